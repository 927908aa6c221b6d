// One plane as a greyscale JPEG image: the codec's only use of libjpeg-turbo.
#pragma once

#include "base/bytes.h"
#include "platform/board/picture/picture.h"

namespace kestrel {

// Quality runs from 1 to 100.
Bytes grey_jpeg_encode(ConstPlane plane, int quality);

// False when the data is damaged or its image is not of the plane's size.
bool grey_jpeg_decode(ByteView data, Plane plane);

}  // namespace kestrel
