// A picture of the workstation's monitors, side by side.
#pragma once

#include <filesystem>

namespace kestrel {

// Writes a PNG file.
bool save_screenshot(const std::filesystem::path& path);

}  // namespace kestrel
