// The host's files and commands, for tests that let an outside program judge a result.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

struct CommandResult {
    int exit_code = -1;
    std::string output;  // standard output, then standard error
};

// Runs a host program to its end, without a shell: run_host_command({"mdir", "-i", image, "::"}).
CommandResult run_host_command(const std::vector<std::string>& command);
// A host program that runs beside the test, with `environment` ("NAME=value") added to the test's own.
// It is ended if it still runs when this ends.
class HostProcess {
public:
    explicit HostProcess(const std::vector<std::string>& command,
                         const std::vector<std::string>& environment = {});
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;
    ~HostProcess();

    bool is_started() const { return pid_ > 0; }
    int pid() const { return pid_; }
    // Its exit code (-1 after a signal) and output; nothing when it still runs after `seconds`. Without a
    // limit it waits for the end.
    std::optional<CommandResult> wait(double seconds = -1);

private:
    int pid_ = 0;
    std::filesystem::path output_;
    std::filesystem::path errors_;
    std::string failure_;
};

// One of the build's own executables, which lie beside the test's.
std::filesystem::path build_program(std::string_view name);

// What `fsck.fat -n` has against a disk image; empty when it is clean.
std::string disk_image_faults(const std::filesystem::path& image);

// Empty when the file is missing.
std::string read_host_file(const std::filesystem::path& path);
void write_host_file(const std::filesystem::path& path, std::string_view contents);

}  // namespace kestrel
