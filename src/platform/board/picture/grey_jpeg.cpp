/*
 * Turns one plane of samples into a greyscale JPEG image and back through TurboJPEG. Each thread
 * keeps its own library handles and output buffer, so calls on different threads share no state.
 */
#include "platform/board/picture/grey_jpeg.h"

#include <turbojpeg.h>

#include <memory>

namespace kestrel {
namespace {

using Handle = std::unique_ptr<void, int (*)(tjhandle)>;

Handle new_decompressor() {
    return {tjInitDecompress(), tjDestroy};
}

bool decompress(tjhandle decompressor, ByteView data, Plane plane) {
    int width = 0;
    int height = 0;
    int sampling = 0;
    int colour_space = 0;
    if (tjDecompressHeader3(decompressor, data.data(), data.size(), &width, &height, &sampling,
                            &colour_space) != 0) {
        return false;
    }
    // The image's own size is passed on below, so without this check a larger image would be
    // written past the plane.
    if (width != plane.width || height != plane.height || sampling != TJSAMP_GRAY) return false;
    return tjDecompress2(decompressor, data.data(), data.size(), plane.data, width, plane.pitch, height,
                         TJPF_GRAY, TJFLAG_ACCURATEDCT | TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING) == 0;
}

}  // namespace

Bytes grey_jpeg_encode(ConstPlane plane, int quality) {
    thread_local const Handle compressor(tjInitCompress(), tjDestroy);
    thread_local Bytes scratch;
    // The worst-case size. TJFLAG_NOREALLOC makes the library write into this buffer instead of
    // allocating one, so it must be large enough beforehand; afterwards `size` holds the image's
    // true length.
    unsigned long size = tjBufSize(plane.width, plane.height, TJSAMP_GRAY);
    if (scratch.size() < size) scratch.resize(size);

    uint8_t* output = scratch.data();
    if (tjCompress2(compressor.get(), plane.data, plane.width, plane.pitch, plane.height, TJPF_GRAY, &output,
                    &size, TJSAMP_GRAY, quality, TJFLAG_ACCURATEDCT | TJFLAG_NOREALLOC) != 0) {
        // An empty result is the only sign of failure.
        return {};
    }
    return {output, output + size};
}

bool grey_jpeg_decode(ByteView data, Plane plane) {
    // Not const, unlike the compressor, because a failed decode replaces it.
    thread_local Handle decompressor = new_decompressor();
    if (data.empty() || plane.empty()) return false;
    if (decompress(decompressor.get(), data, plane)) return true;
    // A failure can leave the library half-way through an image, which would spoil the next one.
    decompressor = new_decompressor();
    return false;
}

}  // namespace kestrel
