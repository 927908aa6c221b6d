// All the support files that a folder of sources gives.
#pragma once

#include <filesystem>
#include <span>

#include "tools/assetgen/source.h"

namespace kestrel::assetgen {

BuiltFiles build_support_files(const std::filesystem::path& assets);

// A help file with DOS line ends. Stops when a line is wider than the viewer or when the index (topic 0)
// has more lines than the viewer shows, for it cannot be scrolled.
Bytes build_help(const std::filesystem::path& source);

// A PPM picture of the named icon sets, or of all, each set starting a new row.
Bytes build_icon_sheet(const std::filesystem::path& assets, std::span<const std::string> names);

}  // namespace kestrel::assetgen
