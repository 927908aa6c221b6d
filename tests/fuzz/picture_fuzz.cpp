// The board's compressed pictures, PNG, JPEG and Targa stills, and overlay still files.
//
// The input is read as each of those, and also as changes to two frames of the board's own, a key
// frame and the delta frame after it: three bytes a change, a place in the frame and a value to mix in.
#include "fuzz/fuzz_workstation.h"
#include "media/still_file.h"
#include "platform/board/picture/codec.h"
#include "platform/board/picture/picture.h"
#include "platform/deck/still_picture.h"

using namespace kestrel;

namespace {

struct CodedPair {
    Bytes key;
    Bytes delta;
};

// Stripes, and the same stripes moved by a few pixels.
Picture striped(int shift) {
    Picture picture;
    for (size_t i = 0; i < picture.y.size(); ++i) {
        picture.y[i] =
            static_cast<uint8_t>(((i % kPictureWidth + shift) / 8 % 2) * 200 + i / kPictureWidth % 50);
    }
    for (size_t i = 0; i < picture.u.size(); ++i) picture.u[i] = static_cast<uint8_t>(i % 256);
    return picture;
}

const CodedPair& coded_pair() {
    static const CodedPair pair = [] {
        CompressionBlock block;
        block.reference_interval = 2;
        PictureEncoder encoder;
        CodedPair coded;
        coded.key = encoder.encode(striped(0).planes(), block);
        coded.delta = encoder.encode(striped(3).planes(), block);
        return coded;
    }();
    return pair;
}

Bytes changed(Bytes frame, ByteView changes) {
    for (size_t at = 0; at + 3 <= changes.size(); at += 3) {
        const size_t place = static_cast<size_t>(changes[at] | changes[at + 1] << 8);
        if (place < frame.size()) frame[place] ^= changes[at + 2];
    }
    return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteView bytes(data, size);
    Picture picture;
    if (decode_picture(bytes, picture.planes())) decode_picture(bytes, picture.planes());
    const CodedPair& pair = coded_pair();
    const Bytes key = changed(pair.key, bytes);
    if (decode_picture(key, picture.planes())) decode_picture(changed(pair.delta, bytes), picture.planes());
    deck_decode_still(bytes);
    fuzz_put_file("STIL001.UVI", bytes);
    still_load("STIL001.UVI");
    return 0;
}
