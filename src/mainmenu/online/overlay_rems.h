// The overlays of an EDL as an on-line list mentions them: one REM line for each still, in record order.
//
//     REM OVLY# 4:        Opening title in: 01:00:10:00 len: 00:00:02:00
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/timecode.h"
#include "edl/overlay/overlay_list.h"

namespace kestrel {

class OverlayRemLines {
public:
    // `no_more` is where next_start() stays once no overlay is left; `start_label` is added to each in-point,
    // as the list's record times start there.
    OverlayRemLines(TimeCode no_more, TimeCode start_label) : no_more_(no_more), start_label_(start_label) {}

    // The overlays of REELnnn.OVL. False, with none, when the file is missing or damaged.
    bool load(int edl_number);
    void take(std::vector<OverlayEvent> events);

    // The record time of the next overlay with a picture.
    TimeCode next_start() const;
    // The line of that overlay, which is then passed; nothing when none is left.
    std::optional<std::string> next_line(int rate);

private:
    void skip_black();

    std::vector<OverlayEvent> events_;
    std::size_t current_ = 0;
    TimeCode no_more_;
    TimeCode start_label_;
};

}  // namespace kestrel
