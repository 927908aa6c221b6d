// What the time line's strip shows for a window of record time: a box for each visible event, runs of events
// too narrow to draw, the ticks of events cut by the window's edges, transition marks and the bars that link
// pieces of one take across rows. Nothing here draws; coordinates are the strip picture's.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/state.h"
#include "editor/timeline/geometry.h"
#include "editor/timeline/window.h"

namespace kestrel {

struct TimelineBox {
    int track = 0;
    UiRect rect{};
    int style = 0;
    std::string label{};
    bool cut_left = false;  // the event starts before the window and shows ticks there
    bool cut_right = false;
    bool transition = false;  // a dissolve or wipe leads into it: a mark straddles the cut
    bool freeze = false;
    EventIndex event = kNoEvent;  // or the overlay's index; kNoEvent for a run of narrow events
    bool operator==(const TimelineBox&) const = default;
};

struct TimelineModel {
    std::vector<TimelineBox> boxes;
    std::vector<UiRect> links;  // between the rows, where a take runs on from one track to the next
};

// The text of a box that shows an EDL event; the overlay row asks with the track kOverlayTrack.
using TimelineLabel = std::function<std::string(int track, int event)>;

// The label of an event's box: its take's description, or "?? n." with the event's index when its source
// range has no logged take. A transition leads it with a blank, a freeze cut with three, to clear the marks.
std::string ed_timeline_event_text(const EdlEvent& event, EventIndex index, std::string_view description);

TimelineModel ed_timeline_model(const TimelineGeometry& geometry, const TimelineWindow& window,
                                const EdlDocument& document, const TimelineLabel& label);

}  // namespace kestrel
