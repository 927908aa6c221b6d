/*
 * Writes a reel and frame number into a picture as a grid of light and dark cells, and reads them
 * back from a luma plane. Writer and reader share the cell geometry, the bit layout and the check
 * byte, so a change to one of these must suit both. The sound half makes clicks at a fixed level
 * and finds them again by looking for loud samples after a stretch of quiet.
 */
#include "support/marked_picture.h"

#include <algorithm>
#include <cstdlib>

#include "platform/board/picture/compose.h"

namespace kestrel {
namespace {

// Forty cells, light for a 1: ten bits of reel, twenty-two of frame and eight of check.
constexpr int kColumns = 10;
constexpr int kCells = 40;
constexpr int kCellWidth = 24;
constexpr int kCellHeight = 16;
constexpr int kLeft = 8;
constexpr int kTop = 32;
constexpr int kReelBits = 10;
constexpr int kValueBits = 32;
constexpr uint8_t kDark = 32;
constexpr uint8_t kLight = 224;
// A sample up to 72 is dark and one from 184 is light; a value between them rejects the whole
// mark.
constexpr int kTolerance = 40;

constexpr int kClickSamples = 24;
constexpr int kQuietSamplesBetweenClicks = 100;

// The check is the top byte of a 32-bit product that wraps, placed above the value in bits 32 to
// 39. The added constant gives value 0 a check of 34, so an all-dark grid, which reads as 0
// throughout, is refused.
uint64_t with_check(uint32_t value) {
    const uint64_t check = (value + 0x5A5A5A5Au) * 2654435761u >> 24;
    return check << kValueBits | value;
}

// Cells run row by row: cell 13 is column 3 of row 1, with its corner at (80, 48).
Point cell_corner(int cell) {
    return Point{static_cast<int16_t>(kLeft + cell % kColumns * kCellWidth),
                 static_cast<int16_t>(kTop + cell / kColumns * kCellHeight)};
}

// Enough detail to compress about as camera pictures do.
const std::vector<uint8_t>& texture() {
    static const std::vector<uint8_t> samples = [] {
        // Each row holds the same texture twice, so a copy can start at any column of the first
        // half and still find a full picture width.
        std::vector<uint8_t> made(2 * kPictureWidth * kPictureHeight);
        for (size_t i = 0; i < made.size(); ++i) {
            const int x = i % (2 * kPictureWidth) % kPictureWidth;
            const int y = static_cast<int>(i / (2 * kPictureWidth));
            // The grain is one value from 0 to 15 for each block of 6 x 6 samples.
            const uint32_t grain = (x / 6 * 73856093u ^ y / 6 * 19349663u) * 2654435761u >> 28;
            made[i] = static_cast<uint8_t>(60 + std::abs(x - 128) / 2 + y / 4 + grain);
        }
        return made;
    }();
    return samples;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const FrameMark& mark) {
    return out << "reel " << mark.reel << " frame " << mark.frame;
}

Picture marked_picture(FrameMark mark) {
    Picture picture({.u = static_cast<uint8_t>(104 + mark.reel * 19 % 48),
                     .v = static_cast<uint8_t>(104 + mark.reel * 29 % 48)});
    const Plane luma = picture.planes().y;
    // The start column follows the frame number, which moves the texture sideways by one sample a
    // frame.
    plane_copy(
        {texture().data() + mark.frame % kPictureWidth, 2 * kPictureWidth, kPictureWidth, kPictureHeight},
        luma);
    // Reel 1 of frame 3 packs to 3 * 1024 + 1 = 3073. A reel above 1023 would spill into the
    // frame's bits.
    const uint64_t bits = with_check(static_cast<uint32_t>(mark.frame) << kReelBits | mark.reel);
    for (int cell = 0; cell < kCells; ++cell) {
        const Point corner = cell_corner(cell);
        plane_fill(luma.part(corner.x, corner.y, kCellWidth, kCellHeight),
                   (bits >> cell & 1) != 0 ? kLight : kDark);
    }
    return picture;
}

std::optional<FrameMark> read_frame_mark(ConstPlane luma) {
    if (luma.empty()) return std::nullopt;
    uint64_t bits = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        const Point corner = cell_corner(cell);
        // The middle of the cell is read, away from edges that scaling blurs. Cell 0 is read at
        // (20, 40) in a 256 x 240 plane and at (10, 20) in one of half that size.
        const int x = (corner.x + kCellWidth / 2) * luma.width / kPictureWidth;
        const int y = (corner.y + kCellHeight / 2) * luma.height / kPictureHeight;
        const int sample = luma.row(y)[x];
        if (sample > kDark + kTolerance && sample < kLight - kTolerance) return std::nullopt;
        if (sample >= kLight - kTolerance) bits |= uint64_t{1} << cell;
    }
    const auto value = static_cast<uint32_t>(bits);
    if (bits != with_check(value)) return std::nullopt;
    return FrameMark{static_cast<int>(value % (1 << kReelBits)), static_cast<int>(value >> kReelBits)};
}

std::optional<FrameMark> monitor_frame_mark(int x, int y) {
    const MonitorPlane luma = machine_monitor_picture().y;
    const ConstPlane screen{luma.pixels.data(), luma.width, luma.width, luma.height};
    return read_frame_mark(screen.part(x, y, kPictureWidth, kPictureHeight));
}

std::vector<int16_t> marked_sound(int frame, int click_interval, int sample_count) {
    std::vector<int16_t> samples(sample_count);
    // Frame 0 clicks at any interval. The interval must not be 0, and a clicking frame needs room
    // for 24 samples.
    if (frame % click_interval == 0) std::fill_n(samples.begin(), kClickSamples, kClickLevel);
    return samples;
}

std::vector<int> find_clicks(std::span<const int16_t> samples) {
    std::vector<int> clicks;
    // Starting with a full count of quiet lets a click at sample 0 be found. Later, loud samples
    // less than 100 quiet ones apart belong to the same click.
    int quiet = kQuietSamplesBetweenClicks;
    for (size_t i = 0; i < samples.size(); ++i) {
        const bool loud = std::abs(samples[i]) > kClickLevel / 5;
        if (loud && quiet >= kQuietSamplesBetweenClicks) clicks.push_back(static_cast<int>(i));
        quiet = loud ? 0 : quiet + 1;
    }
    return clicks;
}

std::vector<int> click_peaks(std::span<const int16_t> samples) {
    // The same number serves as the highest silent level and as the count of silent samples that
    // must precede a new click.
    constexpr int kQuiet = 40;
    std::vector<int> peaks;
    int quiet = kQuiet;
    for (const int16_t sample : samples) {
        const int size = std::abs(int{sample});
        if (size > kQuiet && quiet >= kQuiet) peaks.push_back(0);
        if (size > kQuiet) peaks.back() = std::max(peaks.back(), size);
        quiet = size > kQuiet ? 0 : quiet + 1;
    }
    return peaks;
}

}  // namespace kestrel
