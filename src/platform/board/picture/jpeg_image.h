// JPEG images, made and read back: the one place that uses the JPEG library, and through one interface of
// it. The board's codec, the movies and the exported stills all make their images here.
#pragma once

#include "base/bytes.h"
#include "platform/board/picture/picture.h"

namespace kestrel {

// The forms of picture that an image is made from, each as the library takes it without a copy.
enum class JpegInput {
    Grey,       // one plane, `y`
    Colour420,  // full-range Y, Cb and Cr planes in `y`, `u` and `v`; Cb and Cr of half the width and height
    Rgb,        // `y` alone, three samples a pixel (red, green, blue), which become 4:2:0 colour
};

struct JpegSource {
    JpegInput input = JpegInput::Grey;
    // For Rgb, `y.width` counts pixels and `y.pitch` bytes.
    ConstPlanes planes;
};

struct JpegOptions {
    int quality = 75;  // 1 to 100
    // The exact transform, or the fast one, which costs a little precision that a movie's pictures can spare.
    bool fast_transform = false;
};

// The image; empty when the library fails.
Bytes jpeg_encode(const JpegSource& source, const JpegOptions& options);
// The same into `image`, whose memory serves again; false when the library fails.
bool jpeg_encode(const JpegSource& source, const JpegOptions& options, Bytes& image);

// False when the data is damaged or its image is not a grey one of the plane's size.
bool grey_jpeg_decode(ByteView data, Plane plane);

}  // namespace kestrel
