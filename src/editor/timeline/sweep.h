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

// The event of a box that stands for a run of narrow events.
constexpr int kNarrowRun = -1;

struct TimelineBox {
    int track = 0;
    UiRect rect{};
    int style = 0;
    std::string label{};
    int label_room = 0;     // pixels that the label may take, left of the box's marks
    bool cut_left = false;  // the event starts before the window and shows ticks there
    bool cut_right = false;
    bool linked = false;     // a bar shows it in sync with a row beside it, and it has no label
    int event = kNarrowRun;  // the EDL event, or the overlay's index in its list
    bool operator==(const TimelineBox&) const = default;
};

// A transition's image, with its top left corner.
struct TimelineMark {
    int icon = 0;
    UiPoint at{};
    bool operator==(const TimelineMark&) const = default;
};

// Beside an overlay's transition mark: "[" where a title comes out of black, "]" where it goes into black.
struct TimelineBracket {
    UiRect rect{};
    bool opening = true;
    bool operator==(const TimelineBracket&) const = default;
};

struct TimelineModel {
    std::vector<TimelineBox> boxes;
    std::vector<UiRect> links;  // between the rows, where a take runs on from one track to the next
    std::vector<UiRect> ticks;
    std::vector<TimelineMark> marks;
    std::vector<TimelineBracket> brackets;
};

// The raw text of a box: the description of an EDL event's take (empty when none is logged), or an overlay
// still's label. The overlay row asks with the track kOverlayTrack.
using TimelineLabel = std::function<std::string(int track, int event)>;

// The label of an event's box: its take's description, or "?? n." with the event's index when its source
// range has no logged take. A transition leads it with a blank, a freeze cut with three, to clear the marks.
std::string ed_timeline_event_text(const EdlEvent& event, EventIndex index, std::string_view description);
// An overlay's still label, led by blanks where its incoming mark stands.
std::string ed_timeline_overlay_text(const OverlayEvent& event, std::string_view still_label);

// Where Ctrl with a click on a row puts the cursor: at the start of the event or overlay under the time, or
// at the time itself where there is none.
TimeCode ed_timeline_snap(const EdlDocument& document, TimeCode time, int track);

TimelineModel ed_timeline_model(const TimelineGeometry& geometry, const TimelineWindow& window,
                                const EdlDocument& document, const TimelineLabel& label);

}  // namespace kestrel
