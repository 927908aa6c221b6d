// All the support files that a folder of sources gives.
#pragma once

#include <filesystem>
#include <span>

#include "tools/assetgen/source.h"

namespace kestrel::assetgen {

BuiltFiles build_support_files(const std::filesystem::path& assets);

// A PPM picture of the named icon sets, or of all, each set starting a new row.
Bytes build_icon_sheet(const std::filesystem::path& assets, std::span<const std::string> names);

}  // namespace kestrel::assetgen
