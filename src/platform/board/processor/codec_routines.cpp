/*
 * Carries out the packets that code and decode pictures, reading from board memory and writing the
 * result back there. Intra, delta and slot decoding share `decode`, which builds a delta frame on
 * a clean copy of its reference where one is still kept. Those copies and the delta encoder live
 * in machine-local state, because both must carry over from packet to packet.
 */
#include <list>

#include "platform/board/picture/codec.h"
#include "platform/board/picture/compose.h"
#include "platform/board/picture/jpeg_image.h"
#include "platform/board/processor/routines.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr std::size_t kLargestFrame = 0x10000;

// The last few pictures as they were decoded. A packet's own reference picture has usually had overlays and
// time code drawn on it, which a delta frame would carry forward as trails.
class DecodedPictures {
public:
    const Picture* find(uint16_t identity) const {
        const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                        [&](const Entry& kept) { return kept.identity == identity; });
        return entry == entries_.end() ? nullptr : &entry->picture;
    }

    void keep(uint16_t identity, ConstPlanes picture) {
        // The search leaves out the last entry, so an unknown identity ends there and overwrites
        // the oldest picture. With 4, 3, 2, 1 kept, newest first, picture 5 replaces 1 and the
        // order becomes 5, 4, 3, 2.
        auto entry = std::find_if(entries_.begin(), std::prev(entries_.end()),
                                  [&](const Entry& kept) { return kept.identity == identity; });
        entry->identity = identity;
        picture_copy(picture, entry->picture.planes());
        // Splicing relinks the node, so the reordering copies no samples.
        entries_.splice(entries_.begin(), entries_, entry);
    }

private:
    struct Entry {
        std::optional<uint16_t> identity;
        Picture picture = Picture();
    };
    static constexpr std::size_t kKept = 4;
    std::list<Entry> entries_ = std::list<Entry>(kKept);  // newest first
};

struct CodecState {
    DecodedPictures decoded;
    PictureEncoder encoder;
};

ByteView coded_data_at(BoardAddress address) {
    // Asking for the full 64 KB near the end of memory would yield nothing, so the request shrinks
    // to what is left, and to 0 for an address past the end.
    const std::size_t to_end = address < kBoardMemorySize ? kBoardMemorySize - address : 0;
    return board_memory(address, std::min(kLargestFrame, to_end));
}

void store_frame(const Bytes& frame, BoardAddress address) {
    const ByteSpan place = board_memory(address, frame.size());
    // A frame that does not fit in board memory is dropped whole.
    if (!place.empty()) std::copy(frame.begin(), frame.end(), place.begin());
}

void decode(BoardAddress address, const BoardPicture& destination, const BoardPicture& reference) {
    DecodedPictures& decoded = machine_local<CodecState>().decoded;
    const Planes picture = board_planes(destination);
    const ByteView data = coded_data_at(address);
    const auto header = coded_frame_header(data);
    // A delta frame holds changes, so its reference has to be in the destination before decoding
    // starts. The picture on the board serves when the clean one is no longer kept.
    if (header && !header->is_key()) {
        const Picture* clean = decoded.find(header->reference);
        picture_copy(clean ? clean->planes() : ConstPlanes(board_planes(reference)), picture);
    }
    if (decode_picture(data, picture)) {
        // Kept at once, before later packets can draw on the destination. A failed decode is
        // blanked and not kept.
        decoded.keep(header->identity, picture);
    } else {
        picture_fill(picture, Yuv{});
    }
}

// Three addresses and three line lengths; those of U and V never vary.
BoardPicture picture_with_pitch(Operands& operands) {
    BoardPicture picture = operands.picture();
    picture.pitch = operands.number();
    operands.skip(2);
    return picture;
}

}  // namespace

void routine_decode_intra(Operands operands) {
    BoardPicture picture;
    picture.y = operands.address();
    picture.pitch = operands.number();
    picture.u = operands.address();
    operands.skip(1);
    picture.v = operands.address();
    operands.skip(1);
    decode(operands.address(), picture, picture);
}

void routine_decode_delta(Operands operands) {
    BoardPicture reference = operands.picture();
    const BoardPicture destination = picture_with_pitch(operands);
    // The packet gives the reference as addresses alone, so it borrows the destination's line
    // length.
    reference.pitch = destination.pitch;
    decode(operands.address(), destination, reference);
}

void routine_decode_to_slot(Operands operands) {
    const BoardPicture destination = picture_with_pitch(operands);
    // With the slot as its own reference, a delta frame builds on what the slot holds if no clean
    // picture is kept.
    decode(operands.address(), destination, destination);
}

void routine_decode_plane(Operands operands) {
    operands.skip(2);  // a plane coded by itself needs no reference
    const int pitch = operands.number();
    const PlaneOperand destination{operands.address(), pitch};
    // The line length tells luminance from chroma, and so decides both the plane's size and the
    // fill after a failed decode.
    const bool is_luma = pitch == kWidePitch;
    const Plane plane = is_luma ? destination.sized(kPictureWidth, kPictureHeight)
                                : destination.sized(kChromaWidth, kChromaHeight);
    if (!grey_jpeg_decode(coded_data_at(operands.address()), plane)) {
        plane_fill(plane, is_luma ? kBlackLuma : kNeutralChroma);
    }
}

void routine_compress_delta(Operands operands) {
    PictureEncoder& encoder = machine_local<CodecState>().encoder;
    // A reference with luminance address 0 restarts the encoder. Otherwise it carries on from its
    // own state, and the reference planes on the board are not read.
    if (operands.picture().y == 0) encoder.restart();
    const BoardPicture source = picture_with_pitch(operands);
    const BoardAddress destination = operands.address();
    operands.skip(2);
    const auto block =
        read_record<CompressionBlock>(board_memory(operands.address(), sizeof(CompressionBlock)));
    if (block) store_frame(encoder.encode(board_planes(source), *block), destination);
}

void routine_compress_intra(Operands operands) {
    const BoardPicture source = picture_with_pitch(operands);
    store_frame(encode_ultra_picture(board_planes(source)), operands.address());
}

void routine_copy_bitstream(Operands operands) {
    const ByteView frame = coded_data_at(operands.address());
    const BoardAddress destination = operands.address();
    operands.skip(2);
    // The limit is a count of bits: 120000 allows a frame of 15000 bytes.
    const uint32_t limit_in_bits = operands.address();
    store_frame(limit_coded_frame(frame, limit_in_bits / 8), destination);
}

}  // namespace kestrel
