// Reading an edit controller's list into an EDL. The controller puts a transition at its start and
// cuts the outgoing shot there; the EDL keeps it centred on the incoming event:
//
//     list:  001 reel 1 |---------|           EDL:  001 reel 1 |------------|
//            001 reel 1           | (no frames)      001 reel 2      D30 |-----------|
//            001 reel 2  D030 |--------------|
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edl/store/chains.h"

namespace kestrel {

// The work file that a chosen list is copied to before it is read.
constexpr std::string_view kCmxWorkFile = "cmxfile.edl";

// The events of one line: none for a line that is not an event line, two for a code that names a video or
// both event together with audio 2. Malformed numbers read as 0.
std::vector<EdlEvent> onl_parse_cmx_line(std::string_view line, int rate);

// Every event line of a list, whose lines end in LF, CR LF or CR, each read whole. It stops after one event
// more than an EDL holds. `line_numbers` gets the line of each event, from 1.
std::vector<EdlEvent> onl_parse_cmx_list(std::string_view text, int rate,
                                         std::vector<int>* line_numbers = nullptr);

// Why the events so read cannot become an EDL, for the user: "No event lines in the list", or the line at
// which there are more events than an EDL holds. Nothing when they can.
std::optional<std::string> onl_cmx_list_fault(const std::vector<EdlEvent>& events,
                                              const std::vector<int>& line_numbers);

// Sorted by record time, transitions centred, gaps on each track filled with black from the list's earliest
// record time where the EDL has room for it (`gaps_kept` says where not). Nothing for a list without events
// with frames or with more than an EDL can hold.
std::optional<EdlChains> onl_build_imported_edl(std::vector<EdlEvent> events, bool* gaps_kept = nullptr);

// Saves the events so built as EDL `edl_number`, with the drop flag in the destination-tape list. Why not,
// with an EDL of that number as it was, when there is nothing to save or it cannot be written.
std::optional<std::string> onl_save_imported_edl(std::vector<EdlEvent> events, int edl_number, char drop);

// Reads the work file and saves it as EDL `edl_number`, with the drop flag in the destination-tape list.
// A failure shows "Import Fails" with what went wrong, and leaves an EDL of that number as it was.
bool onl_convert_cmx(char drop, int edl_number);

}  // namespace kestrel
