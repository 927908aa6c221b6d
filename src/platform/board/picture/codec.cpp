/*
 * Codes pictures as frames that hold a header, a block map in delta frames, and one grey JPEG. The
 * three planes are first laid out on a single sheet, so the JPEG needs no colour. make_frame
 * builds every kind of frame and lowers the quality until the budget is met or the range of rungs
 * ends. PictureEncoder remembers what it last sent for each block and leaves out those that have
 * hardly changed; decode_picture takes these from the picture it is about to overwrite, so delta
 * frames must be decoded in order into the same picture.
 */
#include "platform/board/picture/codec.h"

#include <cstdlib>

#include "platform/board/picture/compose.h"
#include "platform/board/picture/jpeg_image.h"
#include "platform/board/picture/sheet.h"

namespace kestrel {
namespace {

// JPEG qualities, finest first. A quantisation names a rung; a frame over its budget moves down the ladder.
constexpr std::array kQualityLadder = {97, 95, 93, 90, 87, 83, 78, 72, 65, 57, 48, 38, 28, 20, 14, 9, 5, 1};
constexpr int kLastRung = kQualityLadder.size() - 1;
constexpr int kUltraRung = 0;
constexpr int kCoarsestUltraRung = 3;
constexpr int kFinestRung = 1;
constexpr int kFinestLowRung = 4;

constexpr std::size_t kUltraBudget = 22000;
constexpr std::size_t kWideBudget = 20000;
constexpr std::size_t kNarrowBudget = 10000;

bool is_low(const CompressionBlock& block) {
    return (block.mode_bits & kLowModeBit) != 0;
}

int width_of(const CompressionBlock& block) {
    return block.width_class == kNarrowClass ? kNarrowClass : kWideClass;
}

// A narrow frame in low mode gets 10000 / 2 = 5000 bytes. Any width class other than narrow counts
// as wide.
std::size_t budget_of(const CompressionBlock& block) {
    const std::size_t budget = width_of(block) == kWideClass ? kWideBudget : kNarrowBudget;
    return is_low(block) ? budget / 2 : budget;
}

int in_range(int quantisation) {
    return std::clamp(quantisation, 0, kMaxQuantisation);
}

int rung_of(const CompressionBlock& block, int quantisation) {
    // Quantisation 3 means rung 4, quality 87, or in low mode rung 7, quality 72. The sum indexes
    // kQualityLadder, so the largest quantisation plus 4 must not pass kLastRung.
    return (is_low(block) ? kFinestLowRung : kFinestRung) + in_range(quantisation);
}

Bytes compress_at(const Bytes& sheet, int rung) {
    return jpeg_encode({.planes = {.y = sheet_plane(sheet)}}, {.quality = kQualityLadder[rung]});
}

// The image at the finest rung of the range that fits `room`, or at the range's coarsest when none does.
Bytes compress_to_fit(const Bytes& sheet, int finest, int coarsest, std::size_t room) {
    Bytes image = compress_at(sheet, finest);
    for (int rung = finest; image.size() > room && rung < coarsest;) {
        // A rung saves about a seventh, so a frame far over its budget skips those that cannot be enough.
        const int step = image.size() > 2 * room ? 3 : 1;
        // With room for 10000 bytes, 25000 at rung 2 leads to rung 5, and 12000 there to rung 6.
        // The limit keeps a triple step inside the range.
        rung = std::min(rung + step, coarsest);
        image = compress_at(sheet, rung);
    }
    return image;
}

// The sum wraps at 32 bits, and both halves are folded into 16. Seeding with the reference makes a
// frame's identity depend on the frame it builds on.
uint16_t digest(ByteView bytes, uint16_t seed) {
    uint32_t sum = seed;
    for (const uint8_t byte : bytes) sum = sum * 31 + byte;
    return static_cast<uint16_t>(sum ^ (sum >> 16));
}

struct FrameRecipe {
    int finest_rung = kFinestRung;
    int coarsest_rung = kLastRung;
    std::size_t budget = 0;
    Bytes block_map{};  // a bit for each block that a delta frame carries; empty for a key frame
    uint16_t reference = 0;
};

Bytes make_frame(const Bytes& sheet, const FrameRecipe& recipe) {
    Bytes frame(sizeof(CodedFrameHeader));
    append_bytes(frame, recipe.block_map);
    // The frame is padded to an even size below, so an odd budget is rounded down; otherwise the
    // padding could push a fitting frame over it.
    const std::size_t even_budget = recipe.budget & ~std::size_t{1};
    // Room becomes 0 when header and map alone use up the budget, where a plain subtraction would
    // wrap.
    const std::size_t room = even_budget - std::min(even_budget, frame.size());
    append_bytes(frame, compress_to_fit(sheet, recipe.finest_rung, recipe.coarsest_rung, room));
    frame.resize(round_up(frame.size(), 2));

    CodedFrameHeader header;
    header.flags = recipe.block_map.empty() ? CodedFrameHeader::kKeyFlag : 0;
    header.width_in_blocks = static_cast<uint8_t>(sheet_plane(sheet).width / kSheetBlock);
    header.size_in_bits = static_cast<uint32_t>(frame.size() * 8);
    // The digest is taken while the header's place is still blank, so it covers the map, the image
    // and the padding but none of the header's values.
    header.identity = digest(frame, recipe.reference);
    header.reference = recipe.reference;
    write_record(frame, 0, header);
    return frame;
}

// Noise below the tolerance is not worth sending; one sample far off is an edge that has moved.
bool has_changed(ConstPlane now, ConstPlane before, int tolerance) {
    int total = 0;
    int largest = 0;
    for (int y = 0; y < kSheetBlock; ++y) {
        for (int x = 0; x < kSheetBlock; ++x) {
            const int difference = std::abs(now.row(y)[x] - before.row(y)[x]);
            total += difference;
            largest = std::max(largest, difference);
        }
    }
    // With a tolerance of 3, a block has changed when its samples differ by more than 3 on
    // average, or one of them by more than 24.
    return total > tolerance * kSheetBlock * kSheetBlock || largest > 8 * tolerance;
}

// Flattens the blocks that are still as they were sent, notes the others as sent, and returns their map.
Bytes keep_changed_blocks(Bytes& sheet, Bytes& sent, int tolerance) {
    Bytes map(sheet_block_count(sheet) / 8);
    for (int index = 0; index < sheet_block_count(sheet); ++index) {
        const Plane block = sheet_block(sheet, index);
        // The comparison is with the block as last sent, not with the previous picture, so a slow
        // drift adds up until it passes the tolerance.
        if (has_changed(block, sheet_block(sent, index), tolerance)) {
            // Block 10 is bit 2 of byte 1; restore_kept_blocks reads the map in the same order.
            map[index / 8] |= static_cast<uint8_t>(1 << index % 8);
            plane_copy(block, sheet_block(sent, index));
        } else {
            // A flat block costs the JPEG very little, and the decoder replaces it anyway.
            plane_fill(block, kNeutralChroma);
        }
    }
    return map;
}

void restore_kept_blocks(Bytes& sheet, ByteView map, const ConstPlanes& previous) {
    const Bytes before = sheet_from_decoded_picture(previous, sheet_plane(sheet).width);
    for (int index = 0; index < sheet_block_count(sheet); ++index) {
        const bool carried = (map[index / 8] >> index % 8 & 1) != 0;
        if (!carried) plane_copy(sheet_block(before, index), sheet_block(sheet, index));
    }
}

bool is_whole(const ConstPlanes& picture) {
    const auto is = [](ConstPlane plane, int w, int h) { return plane.width == w && plane.height == h; };
    return is(picture.y, kPictureWidth, kPictureHeight) && is(picture.u, kChromaWidth, kChromaHeight) &&
           is(picture.v, kChromaWidth, kChromaHeight);
}

}  // namespace

std::optional<CodedFrameHeader> coded_frame_header(ByteView data) {
    const auto header = read_record<CodedFrameHeader>(data);
    if (!header || header->mark != CodedFrameHeader::kMark) return std::nullopt;
    // The lower bound lets decode_picture cut the header off; the upper one refuses a truncated
    // frame. Bytes after the frame are allowed.
    if (header->size() < sizeof(CodedFrameHeader) || header->size() > data.size()) return std::nullopt;
    const int width = header->width_in_blocks * kSheetBlock;
    if (width != kWideClass && width != kNarrowClass) return std::nullopt;
    return header;
}

Bytes PictureEncoder::encode(const ConstPlanes& picture, const CompressionBlock& block) {
    if (!is_whole(picture)) return {};
    Bytes sheet = sheet_from_picture(picture, width_of(block));

    // An interval of 4 gives a key frame and three delta frames; 0 or 1 gives key frames only. A
    // change of width also needs a restart, because the remembered blocks no longer match the
    // sheet.
    if (frames_since_key_ >= block.reference_interval || sent_.size() != sheet.size()) restart();
    FrameRecipe recipe{.finest_rung = rung_of(block, block.intra_quantisation), .budget = budget_of(block)};
    if (frames_since_key_ == 0) {
        sent_ = sheet;
    } else {
        recipe.finest_rung = rung_of(block, block.inter_quantisation);
        // This alters both sheets: unchanged blocks are flattened in the new one, and changed ones
        // are copied to sent_. Adding 1 keeps the tolerance above 0 at the finest quantisation.
        recipe.block_map = keep_changed_blocks(sheet, sent_, 1 + in_range(block.inter_quantisation));
        recipe.reference = last_identity_;
    }
    ++frames_since_key_;

    Bytes frame = make_frame(sheet, recipe);
    last_identity_ = read_record<CodedFrameHeader>(frame)->identity;
    return frame;
}

// The range ends at rung 3, so quality stays at 90 or above, and a picture that does not fit even
// there comes back over budget.
Bytes encode_ultra_picture(const ConstPlanes& picture) {
    if (!is_whole(picture)) return {};
    return make_frame(
        sheet_from_picture(picture, kWideClass),
        {.finest_rung = kUltraRung, .coarsest_rung = kCoarsestUltraRung, .budget = kUltraBudget});
}

Bytes limit_coded_frame(ByteView frame, std::size_t size_limit) {
    const auto header = coded_frame_header(frame);
    if (!header) return {};
    if (header->size() <= size_limit) return {frame.begin(), frame.begin() + header->size()};

    Picture picture;
    decode_picture(frame, picture.planes());
    // With no block map the result is a key frame. It starts at rung 4, just below the range used
    // for ultra pictures.
    Bytes reduced = make_frame(sheet_from_picture(picture.planes(), kWideClass),
                               {.finest_rung = kCoarsestUltraRung + 1, .budget = size_limit});
    write_record(reduced, offsetof(CodedFrameHeader, quality_reduced), LeU32{1});
    return reduced;
}

bool decode_picture(ByteView data, const Planes& picture) {
    const auto header = coded_frame_header(data);
    if (!header || !is_whole(picture)) return false;
    const ByteView body = data.first(header->size()).subspan(sizeof(CodedFrameHeader));

    Bytes sheet(std::size_t{header->width_in_blocks} * kSheetBlock * kSheetRows);
    const std::size_t map_size = header->is_key() ? 0 : sheet_block_count(sheet) / 8;
    // The size test comes first because subspan must not start beyond the body. A failure up to
    // here leaves the picture as it was.
    if (body.size() <= map_size || !grey_jpeg_decode(body.subspan(map_size), sheet_plane(sheet)))
        return false;
    // The picture still holds the previous frame at this point, so the kept blocks must be fetched
    // before sheet_to_picture overwrites it.
    if (!header->is_key()) restore_kept_blocks(sheet, body.first(map_size), picture);
    sheet_to_picture(sheet, picture);
    return true;
}

}  // namespace kestrel
