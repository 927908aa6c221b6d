// Installing the build's fonts, icons, help and templates into the studio's program directory.
#pragma once

#include <filesystem>
#include <string>

namespace kestrel {

// Copies each file of `source` that is missing, or that the build has changed since it was last copied; so a
// user's own files and changes stay. Returns what went wrong, or nothing.
std::string studio_install_files(const std::filesystem::path& source);

}  // namespace kestrel
