// The overlay track: stills shown over the video. Each travels in, holds, and travels out.
//
// The track has no gaps: it starts at 0, and a stretch without a picture is a black event. An edit that
// gives false found the list full, and has changed nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/timecode.h"
#include "media/overlay_path.h"

namespace kestrel {

constexpr int kMaxOverlayEvents = 594;
constexpr int kNoStill = 999;

// Any other transition code is a wipe pattern, with kOverlayWipeReversed added when it runs backwards.
constexpr int kOverlayCut = 0;
constexpr int kOverlayOtherFade = 253;
constexpr int kOverlayFade = 254;
constexpr int kOverlayDissolve = 255;
constexpr int kOverlayWipeReversed = 256;

// The offset of the still's top left corner from the picture's.
struct OverlayPosition {
    int x = 0;
    int y = 0;
    bool operator==(const OverlayPosition&) const = default;
};

// Every number but the record times fits the 16 bits that the playback engine has for it.
struct OverlayEvent {
    TimeCode record_in = 0;
    TimeCode record_out = 0;  // exclusive
    int still = kNoStill;

    OverlayPosition start = {};
    int in_travel = 0;
    OverlayPosition home = {};  // where it holds
    int hold = 0;
    int out_travel = 0;
    OverlayPosition end = {};

    int transition = kOverlayCut;
    int in_length = 0;
    int out_length = 0;  // fades only

    int32_t length() const { return in_travel + hold + out_travel; }
    OverlayPath path() const;
    bool is_black() const { return still == kNoStill; }
    bool fades() const { return transition == kOverlayFade || transition == kOverlayOtherFade; }
    bool operator==(const OverlayEvent&) const = default;
};

struct OverlayList {
    std::vector<OverlayEvent> events;  // in record-time order

    TimeCode end() const { return events.empty() ? 0 : events.back().record_out; }
    bool operator==(const OverlayList&) const = default;
};

// The index of the first event that ends after the time.
std::optional<int> ed_overlay_event_at(const OverlayList& list, TimeCode time);

// Recomputes the record times from the lengths, and shortens or removes transitions that do not fit.
void ed_overlay_normalise(OverlayList& list);

enum class PastTheEnd { Ignore, FillWithBlack };

// Makes the time a boundary between events.
bool ed_overlay_split_at(OverlayList& list, TimeCode time, PastTheEnd past_the_end);

// Inserts events of any length; later ones move on.
//
//     |----a----|-b-|   ->   |-a-|--new--|--a--|-b-|
bool ed_overlay_insert(OverlayList& list, TimeCode time, std::span<const OverlayEvent> events);

enum class OverlayLift { Remove, Blacken };

//     |--a--[--|-b-]-|   ->   |--a--|b|   or   |--a--|black|b|
bool ed_overlay_lift_range(OverlayList& list, TimeCode time, int32_t length, OverlayLift lift);

// The events of a range, timed from its start and filled with black where the track ends early.
std::vector<OverlayEvent> ed_overlay_copy_range(const OverlayList& list, TimeCode from, TimeCode to);

// Trims the cut at the start of the event at `time`, or of the last one: that event's head and its
// predecessor's tail grow by these amounts, or shrink by negative ones.
bool ed_overlay_trim_cut(OverlayList& list, TimeCode time, int32_t head_amount, int32_t tail_amount);

}  // namespace kestrel
