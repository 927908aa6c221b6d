// The board's picture compression (docs/formats/pictures.md). It needs no board, and separate encoders and
// decoders may run on separate threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "platform/board/picture/picture.h"

namespace kestrel {

constexpr int kWideClass = kPictureWidth;        // High and UltraQV
constexpr int kNarrowClass = kPictureWidth / 2;  // Medium and Low
constexpr int kMaxQuantisation = 7;

constexpr int16_t kLowModeBit = 0x08;  // in the mode bits: coarser, on half the budget

// The compressor's parameters, twelve words of board memory.
struct CompressionBlock {
    LeI16 word_count = 12;
    LeI16 resolution_code = 200;
    std::array<LeI16, 2> reserved_2{};
    LeI16 width_class = kWideClass;
    LeI16 lines = kPictureHeight;
    LeI16 reference_interval = 1;  // every n-th frame is a key frame
    std::array<LeI16, 2> reserved_7{};
    LeI16 mode_bits = 0;
    LeI16 inter_quantisation = 0;  // 0 finest to 7 coarsest
    LeI16 intra_quantisation = 0;
};
static_assert(sizeof(CompressionBlock) == 24);
static_assert(offsetof(CompressionBlock, width_class) == 8 && offsetof(CompressionBlock, mode_bits) == 18);

// The head of every compressed frame.
struct CodedFrameHeader {
    static constexpr uint16_t kMark = 0x504B;  // "KP"
    static constexpr uint8_t kKeyFlag = 0x04;

    LeU16 mark = kMark;
    uint8_t flags = 0;
    uint8_t width_in_blocks = 0;
    LeU32 size_in_bits;     // of the whole frame; always an even number of bytes
    LeU32 quality_reduced;  // not 0 when the UltraQV size limit cost quality
    LeU16 identity;         // a digest of this frame
    LeU16 reference;        // the identity of the frame that a delta frame builds on

    bool is_key() const { return (flags & kKeyFlag) != 0; }
    uint32_t size() const { return size_in_bits / 8; }
};
static_assert(sizeof(CodedFrameHeader) == 16);
static_assert(offsetof(CodedFrameHeader, flags) == 2 && offsetof(CodedFrameHeader, size_in_bits) == 4 &&
              offsetof(CodedFrameHeader, quality_reduced) == 8);

// The header of a frame that lies whole at the start of `data`; nothing for anything else.
std::optional<CodedFrameHeader> coded_frame_header(ByteView data);

// Compresses the pictures of one stream, in order. No frame exceeds the byte budget of the block's
// resolution.
class PictureEncoder {
public:
    // The picture is 256 x 240 whatever the width class.
    Bytes encode(const ConstPlanes& picture, const CompressionBlock& block);
    // Makes the next frame a key frame.
    void restart() { frames_since_key_ = 0; }

private:
    Bytes sent_;  // every block as it was when last sent
    uint16_t last_identity_ = 0;
    int frames_since_key_ = 0;
};

// An UltraQV key frame. It keeps to the average budget unless that would cost visible quality.
Bytes encode_ultra_picture(const ConstPlanes& picture);
// The frame itself when it has at most `size_limit` bytes; else a coarser one that does, marked as reduced.
Bytes limit_coded_frame(ByteView frame, std::size_t size_limit);

// Decodes into a 256 x 240 picture, which for a delta frame must hold the frame before. False, with the
// picture untouched, for damaged data.
bool decode_picture(ByteView data, const Planes& picture);

}  // namespace kestrel
