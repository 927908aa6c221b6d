/*
 * Converts between the bytes of an AVS file and the structures the program works with. The file
 * header is a chain of three blocks: the file block gives the offset of the stream block, and that
 * one gives the offset of the media block. load_blocks follows and checks the chain for both
 * parsing and finishing, and HeaderBlocks::store writes it back by the same offsets. Frame headers
 * are separate: each carries an XOR check that is made when it is stored and tested when it is
 * parsed.
 */
#include "media/avs_format.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "media/system_block.h"

namespace kestrel {
namespace {

using Mark = std::array<char, 4>;
// The marks are compared byte by byte, so the letters stand here in file order.
constexpr Mark kFileMark = {'I', 'V', 'D', 'V'};
constexpr Mark kStreamMark = {'M', 'R', 'T', 'S'};
constexpr Mark kImageMark = {'G', 'M', 'I', 'C'};
constexpr Mark kAudioMark = {'I', 'D', 'U', 'A'};

constexpr uint16_t kHeaderVersion = 3;
// Starting the check from a value other than 0 makes a header of nothing but zeros fail.
constexpr uint32_t kFrameCheckSeed = 0x46524D48;
// Tested in the third byte of a compressed picture.
constexpr uint8_t kKeyPictureFlag = 0x04;

// Where the templates put things. The frame rate stands a second time in a video file's template.
constexpr uint16_t kTemplateStreamOffset = 132;
// In the template the stream block fills 132 to 175 and the media block 220 to 381, so the second
// frame rate at 516 lies outside all three blocks.
constexpr uint16_t kTemplateMediaOffset = 220;
constexpr size_t kTemplateVideoRateOffset = 516;

// Filler for bytes the code does not interpret. They are loaded and stored with their block, so
// their contents survive a rewrite. Each filler is named after its offset in the block.
template <size_t kSize>
using Unused = std::array<uint8_t, kSize>;

struct FileBlock {
    Mark mark;
    Unused<14> unused_4;
    LeU16 version;
    Unused<16> unused_20;
    LeU16 stream_offset;
    Unused<26> unused_38;
    LeU32 frame_count;
    Unused<4> unused_68;
    LeU32 first_frame_position;
    LeU32 end_position;
    Unused<4> unused_80;
    LeU32 directory_position;
    Unused<2> unused_88;
    LeU16 frame_rate;
};
// The structures are laid directly over file bytes, so padding or a miscounted filler would shift
// every later field; these checks stop the build instead.
static_assert(offsetof(FileBlock, stream_offset) == 36 && offsetof(FileBlock, frame_count) == 64 &&
              offsetof(FileBlock, frame_rate) == 90);

struct StreamBlock {
    Mark mark;
    Unused<16> unused_4;
    LeU32 bytes_per_frame;
    LeU16 media_offset;
    Unused<18> unused_26;
};
static_assert(offsetof(StreamBlock, media_offset) == 24 && sizeof(StreamBlock) == 44);

// The image block of a video file and the audio block of a sound file, each with the other's fields unused.
struct MediaBlock {
    Mark mark;
    Unused<116> unused_4;
    LeU32 reference_frames;
    Unused<4> unused_124;
    LeU16 resolution_code;
    Unused<10> unused_130;
    LeU16 sample_rate;
    Unused<2> unused_142;
    LeU16 left_level;
    LeU16 right_level;
    Unused<12> unused_148;
    LeU16 audio_frame_rate;
};
static_assert(offsetof(MediaBlock, resolution_code) == 128 && offsetof(MediaBlock, left_level) == 144 &&
              sizeof(MediaBlock) == 162);

// The three blocks, held together between load and store. All of them start as zeros.
struct HeaderBlocks {
    FileBlock file{};
    StreamBlock stream{};
    MediaBlock media{};

    // Places the stream and media blocks by the offsets inside the blocks themselves, so those
    // must be set before the call. Bytes between the blocks are left as they are.
    void store(ByteSpan bytes) const {
        write_record(bytes, 0, file);
        write_record(bytes, file.stream_offset, stream);
        write_record(bytes, stream.media_offset, media);
    }
};

Mark media_mark(AvsKind kind) {
    return kind == AvsKind::Video ? kImageMark : kAudioMark;
}

// Each block is checked before its offset is followed, and the fault names the first step that
// failed. `blocks` is assigned only after all checks pass.
AvsHeaderFault load_blocks(ByteView file_start, AvsKind kind, HeaderBlocks& blocks) {
    // Cutting the view to 2048 bytes makes a block beyond the header area a fault even in a long
    // file. A media block at 1900 would end at 2062 and gives MediaBlockOffset.
    const ByteView bytes = file_start.first(std::min(file_start.size(), kAvsHeaderArea));
    const auto file = read_record<FileBlock>(bytes);
    if (!file || file->mark != kFileMark) return AvsHeaderFault::FileMark;
    if (file->version != kHeaderVersion) return AvsHeaderFault::Version;
    const auto stream = read_record<StreamBlock>(bytes, file->stream_offset);
    if (!stream) return AvsHeaderFault::StreamBlockOffset;
    if (stream->mark != kStreamMark) return AvsHeaderFault::StreamBlockMark;
    // Counted from the start of the file, not from the stream block.
    const auto media = read_record<MediaBlock>(bytes, stream->media_offset);
    if (!media) return AvsHeaderFault::MediaBlockOffset;
    if (media->mark != media_mark(kind)) return AvsHeaderFault::MediaBlockMark;
    blocks = {*file, *stream, *media};
    return AvsHeaderFault::None;
}

// Covers every field but the check itself. Unused part sizes are 0 and don't change an XOR, so the
// result is the same for one part or four.
uint32_t frame_check(const FrameHeader& header) {
    return std::accumulate(header.part_sizes.begin(), header.part_sizes.end(),
                           kFrameCheckSeed ^ header.frame_number ^ header.previous_position,
                           std::bit_xor<>());
}

}  // namespace

// The 64-bit start value makes the whole sum 64-bit, so four large sizes can't wrap round to a
// small total and pass a caller's limit.
uint64_t FrameHeader::data_size() const {
    return std::accumulate(part_sizes.begin(), part_sizes.end(), uint64_t{0});
}

void avs_store_frame_header(ByteSpan bytes, AvsKind kind, uint32_t frame_number, uint32_t previous_position,
                            uint32_t data_size, uint32_t sound_size) {
    FrameHeader header{.frame_number = frame_number,
                       .previous_position = previous_position,
                       .part_sizes = {data_size, sound_size}};
    // Both sizes enter the check, but an audio header has room for only the first. Sound must
    // therefore be 0 for audio, or the stored header would fail when parsed.
    header.check = frame_check(header);
    // Copies the leading bytes of the structure: 20 for video with two sizes, 16 for audio with
    // one. A shorter span receives only what fits.
    const size_t size = std::min<size_t>(frame_header_size(avs_part_count(kind)), bytes.size());
    std::copy_n(bytes_of(header).begin(), size, bytes.begin());
}

std::optional<FrameHeader> avs_parse_frame_header(ByteView bytes, int part_count) {
    // Rejects part counts the structure can't hold before they are used as a copy length.
    if (part_count < 1 || part_count > FrameHeader::kMaxParts ||
        bytes.size() < frame_header_size(part_count)) {
        return std::nullopt;
    }
    // Sizes beyond part_count keep their initial 0, which is what the check was computed with.
    FrameHeader header;
    std::copy_n(bytes.begin(), frame_header_size(part_count), writable_bytes_of(header).begin());
    if (header.check != frame_check(header)) return std::nullopt;
    return header;
}

// Pictures of two bytes or fewer have no flag byte and count as not key.
bool avs_is_key_picture(ByteView picture_data) {
    return picture_data.size() > 2 && (picture_data[2] & kKeyPictureFlag) != 0;
}

// bytes_per_frame stays 0 here; AvsWriter::append raises it to the largest picture it sees.
AvsFormat avs_video_format(int resolution_code, int reference_frames) {
    return {.kind = AvsKind::Video,
            .frame_rate = static_cast<uint16_t>(system_block().frame_rate()),
            .reference_frames = static_cast<uint32_t>(reference_frames),
            .resolution_code = static_cast<uint16_t>(resolution_code)};
}

// One block holds the sound of one frame: 22050 / 30 gives 735. The division drops any remainder,
// so a rate of 24 gives 918, and the rate must not be 0.
AvsFormat avs_audio_format() {
    const int rate = system_block().frame_rate();
    return {.kind = AvsKind::Audio,
            .frame_rate = static_cast<uint16_t>(rate),
            .bytes_per_frame = static_cast<uint32_t>(kAvsSampleRate / rate)};
}

// All three positions point just past the template, so the result is a consistent file of no
// frames that passes fits_in(1024). The frame rate stays 0 until avs_finish_header sets it.
Bytes avs_header_template(AvsKind kind) {
    const HeaderBlocks blocks{.file = {.mark = kFileMark,
                                       .version = kHeaderVersion,
                                       .stream_offset = kTemplateStreamOffset,
                                       .first_frame_position = kAvsTemplateSize,
                                       .end_position = kAvsTemplateSize,
                                       .directory_position = kAvsTemplateSize},
                              .stream = {.mark = kStreamMark, .media_offset = kTemplateMediaOffset},
                              .media = {.mark = media_mark(kind)}};
    Bytes bytes(kAvsTemplateSize);
    blocks.store(bytes);
    return bytes;
}

const char* avs_template_name(AvsKind kind) {
    return kind == AvsKind::Video ? "video.hdr" : "audio.hdr";
}

// Checks marks, version and offsets, but not the positions against a file size;
// AvsFileHeader::fits_in does that. `header` is left untouched on a fault.
AvsHeaderFault avs_parse_header(ByteView bytes, AvsKind kind, AvsFileHeader& header) {
    HeaderBlocks blocks;
    const AvsHeaderFault fault = load_blocks(bytes, kind, blocks);
    if (fault != AvsHeaderFault::None) return fault;
    header = {.format = {.kind = kind,
                         .frame_rate = blocks.file.frame_rate,
                         .bytes_per_frame = blocks.stream.bytes_per_frame,
                         .reference_frames = blocks.media.reference_frames,
                         .resolution_code = blocks.media.resolution_code,
                         .left_level = blocks.media.left_level,
                         .right_level = blocks.media.right_level,
                         .sample_rate = blocks.media.sample_rate},
              .frame_count = blocks.file.frame_count,
              .first_frame_position = blocks.file.first_frame_position,
              .end_position = blocks.file.end_position,
              .directory_position = blocks.file.directory_position};
    return AvsHeaderFault::None;
}

// A header that does not parse is left unchanged, and the caller gets no sign of it, so `bytes`
// should have been parsed before.
void avs_finish_header(ByteSpan bytes, const AvsFormat& format, uint32_t frame_count,
                       uint32_t directory_position, AvsTemplateBytes video_extras) {
    HeaderBlocks blocks;
    if (load_blocks(bytes, format.kind, blocks) != AvsHeaderFault::None) return;
    const bool video = format.kind == AvsKind::Video;
    // Audio always gets its block size; for video the caller decides through video_extras.
    const bool fill_extras = !video || video_extras == AvsTemplateBytes::Filled;
    blocks.file.frame_count = frame_count;
    // The directory starts right where the frames end, so both fields get the same value.
    blocks.file.end_position = directory_position;
    blocks.file.directory_position = directory_position;
    blocks.file.frame_rate = format.frame_rate;
    if (format.bytes_per_frame != 0 && fill_extras) blocks.stream.bytes_per_frame = format.bytes_per_frame;
    if (video) {
        blocks.media.reference_frames = format.reference_frames;
        blocks.media.resolution_code = format.resolution_code;
        // The offset of the second frame rate is known only for the template's layout, so it is
        // written only when the media block stands where the template puts it.
        if (blocks.stream.media_offset == kTemplateMediaOffset && fill_extras) {
            write_record(bytes, kTemplateVideoRateOffset, LeU16(format.frame_rate));
        }
    } else {
        blocks.media.sample_rate = format.sample_rate;
        blocks.media.left_level = format.left_level;
        blocks.media.right_level = format.right_level;
        blocks.media.audio_frame_rate = format.frame_rate;
    }
    blocks.store(bytes);
}

// Computed in 64 bits because 0x40000000 entries of 4 bytes would wrap to 0 in 32. With 100 frames
// and the directory at 50000, the file needs at least 50400 bytes. A gap between the frames and
// the directory is allowed.
bool AvsFileHeader::fits_in(uint32_t file_size) const {
    const uint64_t directory_end = directory_position + uint64_t{frame_count} * sizeof(FrameDirectoryEntry);
    return first_frame_position <= end_position && end_position <= directory_position &&
           directory_end <= file_size;
}

}  // namespace kestrel
