// The job's effect files: which numbers are taken, which events' files still fit them, and the pass that
// renders every transition of the video chain that has no file yet.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "edl/store/chains.h"

namespace kestrel {

// "D:\JOB\SFXV007.AVS", in the job directory on the drive for effects and stills.
std::string ed_fx_file_path(int number);

// The lowest number from 1 to 499 without a file at the last scan; 0 when all are taken.
int ed_fx_free_number();
bool ed_fx_number_used(int number);

// What the pass asks of the screen. Messages go out through job/messages.h.
struct FxBuildHooks {
    std::function<void(bool shown)> working_box;
    std::function<bool()> key_waiting;
    std::function<bool(std::string_view title, std::string_view text)> ask_yes_no;
};

struct FxBuildResult {
    bool walked_to_end = false;  // false when it stopped: no free number, or the user interrupted
    int built = 0;
    bool disable_effects = false;  // the user's answer on interruption
};

// Renders each dissolve and wipe of the video chain that has no file, centred on its cut in both sources.
// A transition that cannot be built keeps no file and is tried again in the next pass.
FxBuildResult ed_fx_build_all(EdlChains& edl, const FxBuildHooks& hooks);

// Makes playback look up the file positions again around every transition and freeze: of the video events
// and the events before them, or of every event.
void ed_fx_clear_marks(EdlChains& edl);
void ed_fx_clear_marks_all(EdlChains& edl);

// The same checks as ed_fx_validate_files, on any EDL.
void ed_fx_validate_events(EdlChains& edl);

}  // namespace kestrel
