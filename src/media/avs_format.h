// The AVS file: a header made from a template, frames that each begin with a FrameHeader, and a
// frame directory. docs/formats/avs.md has the layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/bytes.h"

namespace kestrel {

enum class AvsKind { Video, Audio };

inline constexpr size_t kAvsTemplateSize = 1024;
inline constexpr size_t kAvsHeaderArea = 2048;  // every header field lies below this
inline constexpr uint16_t kAvsSampleRate = 22050;

// ---- Frames ----

constexpr int avs_part_count(AvsKind kind) {
    return kind == AvsKind::Video ? 2 : 1;
}
constexpr uint32_t frame_header_size(int part_count) {
    return 12 + 4 * static_cast<uint32_t>(part_count);
}
inline constexpr uint32_t kVideoFrameHeaderSize = frame_header_size(2);
inline constexpr uint32_t kAudioFrameHeaderSize = frame_header_size(1);

// A file stores as many part sizes as its kind has; the others are 0 here.
struct FrameHeader {
    static constexpr int kMaxParts = 4;

    uint32_t frame_number = 0;
    uint32_t previous_position = 0;  // of the previous frame's header
    uint32_t check = 0;
    std::array<uint32_t, kMaxParts> part_sizes{};

    uint64_t data_size() const;
};

// Writes the header, with its check, of a frame whose data is one part, or a picture and its sound.
void avs_store_frame_header(ByteSpan bytes, AvsKind kind, uint32_t frame_number, uint32_t previous_position,
                            uint32_t data_size, uint32_t sound_size = 0);

// The header at the start of `bytes`; nothing when they are too few or the check fails.
std::optional<FrameHeader> avs_parse_frame_header(ByteView bytes, int part_count);

// Whether a compressed picture decodes without the one before it.
bool avs_is_key_picture(ByteView picture_data);

// ---- The frame directory ----

struct FrameDirectoryEntry {
    static constexpr uint32_t kKeyFrameBit = 0x80000000;

    uint32_t bits = 0;

    static constexpr FrameDirectoryEntry at(uint32_t position, bool is_key) {
        return {position | (is_key ? kKeyFrameBit : 0)};
    }
    constexpr uint32_t position() const { return bits & ~kKeyFrameBit; }
    constexpr bool is_key() const { return (bits & kKeyFrameBit) != 0; }
};

// ---- The file header ----

// What a file holds.
struct AvsFormat {
    AvsKind kind = AvsKind::Video;
    uint16_t frame_rate = 30;
    // Audio: the size of every block. Video: the largest picture, or 0 to leave the header's value.
    uint32_t bytes_per_frame = 0;
    uint32_t reference_frames = 1;   // video only
    uint16_t resolution_code = 200;  // video only
    uint16_t left_level = 100;       // audio only, in percent
    uint16_t right_level = 100;
    uint16_t sample_rate = kAvsSampleRate;
};

// Formats at the system's frame rate.
AvsFormat avs_video_format(int resolution_code, int reference_frames);
AvsFormat avs_audio_format();

struct AvsFileHeader {
    AvsFormat format;
    uint32_t frame_count = 0;
    uint32_t first_frame_position = 0;
    uint32_t end_position = 0;  // just past the last frame
    uint32_t directory_position = 0;

    // Whether the frames and the directory follow one another within a file of that size.
    bool fits_in(uint32_t file_size) const;
};

enum class AvsHeaderFault {
    None,
    FileMark,
    Version,
    StreamBlockOffset,
    StreamBlockMark,
    MediaBlockOffset,
    MediaBlockMark,
};

// The contents of video.hdr or audio.hdr.
Bytes avs_header_template(AvsKind kind);
const char* avs_template_name(AvsKind kind);

// `bytes` is the start of a file: the header area, or as much of it as the file has.
AvsHeaderFault avs_parse_header(ByteView bytes, AvsKind kind, AvsFileHeader& header);

// A rendered video file carries its largest picture in the stream block and its frame rate a second time
// in the template's image block; a captured one leaves both as the template has them.
enum class AvsTemplateBytes { Filled, Kept };

// Fills in what a writer knows at the end, in a header that avs_parse_header accepts.
void avs_finish_header(ByteSpan bytes, const AvsFormat& format, uint32_t frame_count,
                       uint32_t directory_position, AvsTemplateBytes video_extras = AvsTemplateBytes::Filled);

}  // namespace kestrel
