// The lines of the EDL list window: the tracks merged in record-time order from the cursor on, a video event
// and its matching audio 1 event shown once as both, overlays among them.
#pragma once

#include <string>
#include <vector>

#include <functional>
#include <optional>

#include "edl/edit/edit_state.h"
#include "job/scene_table.h"

namespace kestrel {

constexpr std::string_view kEdlListHeader =
    "EVENT ROLL M  TRANS    PLAY-IN      PLAY-OUT     REC-IN       REC-OUT";
constexpr std::string_view kEdlLoggingHeader = " EV#     SCENE#-TAKE M  TRAN DURATION  DESCRIPTION";

struct EdlListLine {
    std::string text;
    TimeCode record_in = 0;
    TimeCode record_out = 0;  // exclusive
    bool operator==(const EdlListLine&) const = default;
};

// The logged take that an event's source comes from, if any.
using SceneOfEvent = std::function<std::optional<SceneRecord>(const EdlEvent& event)>;

// The title of an overlay still.
using StillTitle = std::function<std::string(int still)>;

// Up to `count` lines, from the events under `from` on: the time codes or, given a scene lookup, the takes,
// and the overlays by their stills' titles.
std::vector<EdlListLine> ed_edl_list_lines(const EdlDocument& document, TimeCode from, int count, int rate,
                                           const SceneOfEvent& scene_of = {},
                                           const StillTitle& title_of = {});

// Where the list starts: the cursor, or the start of the EDL's first event when no video or audio event lies
// under the cursor; an empty EDL leaves the cursor where it is.
TimeCode ed_edl_list_start(const EdlChains& edl, TimeCode cursor);

// Moves the cursor by event boundaries of the video and audio tracks, from the events under it. Past 1 it
// takes the earliest start n times, each time going on to that track's next event; below -1 the latest
// start, going back. 1 goes to the earliest end under the cursor, -1 to just before the latest start.
TimeCode ed_cursor_step_events(const EdlChains& edl, TimeCode cursor, int n, TimeCode edl_end);

}  // namespace kestrel
