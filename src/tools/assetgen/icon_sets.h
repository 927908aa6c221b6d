// Icon sets: from the drawing lines described in assets/README.md to the image-set file.
#pragma once

#include <filesystem>
#include <vector>

#include "base/bytes.h"
#include "platform/graphics/screen.h"

namespace kestrel::assetgen {

// At least one icon, all of one size.
std::vector<Bitmap> draw_icon_set(const std::filesystem::path& source, const Palette& palette);

Bytes encode_icon_set(const std::vector<Bitmap>& icons);

}  // namespace kestrel::assetgen
