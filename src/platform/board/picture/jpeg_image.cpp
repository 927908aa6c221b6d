/*
 * Makes JPEG images from grey, RGB or planar 4:2:0 pictures and decodes grey ones into a plane,
 * all through TurboJPEG. Encoding sizes a scratch buffer for the worst case, compresses into it
 * and copies out the bytes used. Handles and scratch memory belong to the calling thread and last
 * from call to call.
 */
#include "platform/board/picture/jpeg_image.h"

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
    // Checked before any sample is written, since the decoder is then given the image's own width
    // and height.
    if (width != plane.width || height != plane.height || sampling != TJSAMP_GRAY) return false;
    // TJFLAG_STOPONWARNING turns data that the library could patch over into a failure, and
    // TJFLAG_LIMITSCANS refuses progressive images with an excessive number of scans. Even so, a
    // failure may leave the plane partly written.
    return tjDecompress2(decompressor, data.data(), data.size(), plane.data, width, plane.pitch, height,
                         TJPF_GRAY, TJFLAG_ACCURATEDCT | TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING) == 0;
}

// Into `output`, which is large enough for any image of the source's size.
int compress(tjhandle compressor, const JpegSource& source, const JpegOptions& options, uint8_t*& output,
             unsigned long& size) {
    const ConstPlanes& in = source.planes;
    const int flags = (options.fast_transform ? TJFLAG_FASTDCT : TJFLAG_ACCURATEDCT) | TJFLAG_NOREALLOC;
    switch (source.input) {
        case JpegInput::Grey:
            return tjCompress2(compressor, in.y.data, in.y.width, in.y.pitch, in.y.height, TJPF_GRAY, &output,
                               &size, TJSAMP_GRAY, options.quality, flags);
        case JpegInput::Rgb:
            return tjCompress2(compressor, in.y.data, in.y.width, in.y.pitch, in.y.height, TJPF_RGB, &output,
                               &size, TJSAMP_420, options.quality, flags);
        case JpegInput::Colour420: {
            // The samples go in as they are, with no colour conversion or subsampling, so the U
            // and V planes must already have half the width and height.
            const unsigned char* planes[] = {in.y.data, in.u.data, in.v.data};
            const int pitches[] = {in.y.pitch, in.u.pitch, in.v.pitch};
            return tjCompressFromYUVPlanes(compressor, planes, in.y.width, pitches, in.y.height, TJSAMP_420,
                                           &output, &size, options.quality, flags);
        }
    }
    // Reached for a value outside the enumeration, and reported like a library failure.
    return -1;
}

}  // namespace

bool jpeg_encode(const JpegSource& source, const JpegOptions& options, Bytes& image) {
    thread_local const Handle compressor(tjInitCompress(), tjDestroy);
    thread_local Bytes scratch;
    // Clearing first means that a failure leaves the image empty, while its memory is kept for the
    // next one.
    image.clear();
    const ConstPlane& picture = source.planes.y;
    if (!compressor || picture.empty()) return false;
    // Must agree with the sampling that compress() picks for the same input, because the buffer's
    // size is worked out from it.
    const int sampling = source.input == JpegInput::Grey ? TJSAMP_GRAY : TJSAMP_420;
    unsigned long size = tjBufSize(picture.width, picture.height, sampling);
    if (scratch.size() < size) scratch.resize(size);

    uint8_t* output = scratch.data();
    if (compress(compressor.get(), source, options, output, size) != 0) return false;
    image.assign(output, output + size);
    return true;
}

// The result of the other overload can be ignored, as it leaves the image empty on failure.
Bytes jpeg_encode(const JpegSource& source, const JpegOptions& options) {
    Bytes image;
    jpeg_encode(source, options, image);
    return image;
}

bool grey_jpeg_decode(ByteView data, Plane plane) {
    thread_local Handle decompressor = new_decompressor();
    if (data.empty() || plane.empty()) return false;
    if (decompress(decompressor.get(), data, plane)) return true;
    // A failure can leave the library half-way through an image, which would spoil the next one.
    decompressor = new_decompressor();
    return false;
}

}  // namespace kestrel
