/*
 * Moves whole files in binary mode, so bytes pass unchanged.
 */
#include "platform/studio/host_file.h"

#include <fstream>
#include <sstream>

namespace kestrel {

std::optional<std::string> host_read_file(const std::filesystem::path& path) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream contents;
    // An empty file gives an empty string, not nullopt.
    contents << file.rdbuf();
    return contents.str();
}

bool host_write_file(const std::filesystem::path& path, std::string_view contents) {
    std::ofstream file(path, std::ios::binary);
    file << contents;
    // Closing flushes the buffer, so a late write error still counts in the result.
    file.close();
    return !file.fail();
}

}  // namespace kestrel
