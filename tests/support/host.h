// The host's files and commands, for tests that let an outside program judge a result.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

struct CommandResult {
    int exit_code = -1;
    std::string output;  // standard output, then standard error
};

// Runs a host program, without a shell: run_host_command({"mdir", "-i", image, "::"}).
CommandResult run_host_command(const std::vector<std::string>& command);
// What `fsck.fat -n` has against a disk image; empty when it is clean.
std::string disk_image_faults(const std::filesystem::path& image);

// Empty when the file is missing.
std::string read_host_file(const std::filesystem::path& path);
void write_host_file(const std::filesystem::path& path, std::string_view contents);

}  // namespace kestrel
