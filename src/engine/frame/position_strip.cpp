/*
 * Moves a marker along a strip of the VGA screen by writing inverted ink bytes into its rows. The
 * byte where the marker was last drawn is remembered, so an update wipes that place before it
 * draws again, and a clear wipes it before it fills the strip with background.
 */
#include "engine/frame/position_strip.h"

#include <optional>

#include "engine/play_settings.h"
#include "platform/graphics/screen.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr uint8_t kBackground = 0xFF;
constexpr uint32_t kMarkerOffset = 4;

// The marker's rows in the upper byte, a set bit for ink: a block that narrows to a point.
constexpr std::array<uint16_t, PositionStripSettings::kRows> kMarkerRows = {0xFF00, 0xFF00, 0xFF00,
                                                                            0x7E00, 0x3C00, 0x1800};

struct PositionMarker {
    std::optional<int> byte_index;
};

void write_pair(int offset, uint16_t ink) {
    gfx_write_screen_byte(offset, static_cast<uint8_t>(~ink >> 8));
    gfx_write_screen_byte(offset + 1, static_cast<uint8_t>(~ink));
}

void erase_marker(const PositionStripSettings& strip) {
    auto& index = machine_local<PositionMarker>().byte_index;
    if (!index) return;
    // No ink inverts to 0xFF in both bytes, which is the background.
    for (const int row : strip.rows) write_pair(row + *index, 0);
    index.reset();
}

uint32_t column_of(const PositionStripSettings& strip, uint32_t frame) {
    // These two tests also keep the subtraction from wrapping and, when start equals end, the
    // division from being reached.
    if (frame <= strip.start) return 0;
    if (frame >= strip.end) return strip.width - 1;
    // With start 100, end 300 and width 480, frame 150 gives 50 * 480 / 200 = column 120.
    return static_cast<uint32_t>(uint64_t{frame - strip.start} * strip.width / (strip.end - strip.start));
}

}  // namespace

void rtv_update_position_strip(uint32_t frame) {
    const PositionStripSettings& strip = rtv_settings().position_strip;
    if (!strip.on) return;
    erase_marker(strip);
    const uint32_t column = std::min(column_of(strip, frame) + kMarkerOffset, strip.width);
    const int index = static_cast<int>(column / 8);
    for (int row = 0; row < PositionStripSettings::kRows; ++row) {
        // The shift places the marker within a pair of bytes: column 13 is byte 1, shifted by 5,
        // so 0xFF00 becomes 0x07F8.
        write_pair(strip.rows[row] + index, kMarkerRows[row] >> column % 8);
    }
    machine_local<PositionMarker>().byte_index = index;
}

void rtv_clear_position_strip() {
    const PositionStripSettings& strip = rtv_settings().position_strip;
    if (!strip.on) return;
    erase_marker(strip);  // near the end it reaches beyond the width
    for (const int row : strip.rows) {
        for (uint32_t index = 0; index < strip.width / 8; ++index) {
            gfx_write_screen_byte(row + static_cast<int>(index), kBackground);
        }
    }
}

}  // namespace kestrel
