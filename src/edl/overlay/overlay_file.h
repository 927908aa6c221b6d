// Overlay list files: one line of fourteen numbers for each event.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "edl/overlay/overlay_list.h"

namespace kestrel {

// "REEL007.OVL"
std::string ed_overlay_file_name(int edl_number);

std::string ed_overlay_text(std::span<const OverlayEvent> events);

// Nothing when the line lacks a number or one is out of range.
std::optional<OverlayEvent> ed_overlay_parse_line(std::string_view line);

enum class OverlayFault { None, Missing, Unreadable, Malformed, IllegalStart, TooLong };

struct OverlayFile {
    OverlayList list;  // empty after a fault
    OverlayFault fault = OverlayFault::None;
};

// Gaps become black, and the list is normalised. No message is shown.
OverlayFile ed_overlay_parse(std::string_view text);
OverlayFile ed_overlay_read(std::string_view path);

// The overlay list of an EDL, empty when it has none. A damaged one is reported and leaves the track empty;
// one that cannot be read is reported, and gives nothing.
std::optional<OverlayList> ed_overlay_list_load(int edl_number);

}  // namespace kestrel
