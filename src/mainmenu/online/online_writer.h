// The on-line list of an EDL: traced back to its tapes when asked, written into the job directory and copied
// to a floppy, with the list of B-roll copies beside it.
#pragma once

#include <string>

#include "edl/store/chains.h"
#include "mainmenu/online/online_options.h"

namespace kestrel {

constexpr std::string_view kBRollEventsFile = "BROLL.EDL";

// The list text of an EDL already loaded; `b_roll_text` gets the B-roll list, or stays empty when none is
// due.
struct OnlineListTexts {
    std::string list;
    std::string b_roll;
    std::vector<EdlEvent> b_roll_events;
};
OnlineListTexts onl_list_texts(const EdlChains& edl, const OnlineEdlOptions& options, int rate);

// Traces, loads, writes and copies. False, with the files of that name as they were, when the trace, the
// load or a write fails or the EDL has no events. `options.list_name` must be a checked name.
bool onl_write_online_edl(const OnlineEdlOptions& options);

// "xfrcpy NAME B: > NUL" on a text screen; a failure is shown there until a key is pressed.
int onl_copy_to_floppy(const std::string& list_name, char drive);

void onl_remove_traced_edl(int edl_number);

}  // namespace kestrel
