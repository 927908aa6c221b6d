// High-resolution capture in two passes. While the tape plays, one field of each frame and its sound go
// uncompressed into one run of free sectors of the video drive, two frames a unit; afterwards the second
// pass reads the units back, compresses the pictures at the capture's resolution and stores the frames and
// their sound in the record file's AVS files.
#pragma once

#include <cstdint>
#include <functional>

#include "base/bytes.h"
#include "capture/capture_files.h"
#include "platform/board/picture/picture.h"

namespace kestrel {

inline constexpr std::size_t kFieldBytes = 34560;  // 256 x 120 luminance, two 64 x 30 colour planes
inline constexpr std::uint32_t kSectorBytes = 512;
inline constexpr std::uint32_t kFewestUnits = 6;

struct RawArea {
    std::uint32_t first_sector = 0;  // of the partition
    std::uint32_t sectors = 0;
    std::uint32_t sectors_per_unit = 0;
    std::uint32_t units_written = 0;
    std::uint32_t frames = 0;  // recorded; the last unit may hold one more
    int channels = 0;          // of sound in each frame

    std::uint32_t units_left() const {
        return (sectors - units_written * sectors_per_unit) / sectors_per_unit;
    }
};

// The largest run of the video file's room from its write position on; false when it holds fewer than six
// units.
bool cap_raw_area(CaptureFiles& files, RawArea& area);

// How many frames a high resolution capture can take: in the largest run, in the room that was free, and in
// all the room from the write position on, which a compaction of the disk would make into one run.
struct CaptureTimes {
    std::int64_t largest = 0;
    std::int64_t quick = 0;
    std::int64_t full = 0;
};
CaptureTimes cap_capture_times(const CaptureFiles& files, const RawArea& area);

// One frame as the raw run keeps it: the picture's first field and a block of sound for each channel.
Bytes cap_raw_frame(const Picture& picture, ByteView left, ByteView right, int channels);
bool cap_raw_write_unit(CaptureFiles& files, RawArea& area, ByteView unit);

// Progress, as frames done of the frames to do; the second pass stops early when it answers false.
using PassProgress = std::function<bool(std::uint32_t done, std::uint32_t total)>;

struct SecondPassResult {
    std::uint32_t frames = 0;
    std::uint32_t reduced = 0;  // UltraQV frames that the size limit cost quality
    bool failed = false;        // a read or a write of the disk
};
SecondPassResult cap_second_pass(CaptureFiles& files, const RawArea& area, const PassProgress& progress);

// The field made whole again, each line twice, as the compressor is given it.
Picture cap_field_picture(ByteView frame);

}  // namespace kestrel
