// Whole files of the host.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

std::optional<std::string> host_read_file(const std::filesystem::path& path);
bool host_write_file(const std::filesystem::path& path, std::string_view contents);

}  // namespace kestrel
