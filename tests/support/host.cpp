#include "support/host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/text.h"
#include "platform/studio/host_file.h"
#include "support/scratch_folder.h"

namespace kestrel {

CommandResult run_host_command(const std::vector<std::string>& command) {
    const ScratchFolder folder;
    const std::filesystem::path output = folder.path() / "output";
    const std::filesystem::path errors = folder.path() / "errors";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT, 0600);

    std::vector<std::string> words = command;
    // The disk tools lie outside an ordinary user's PATH.
    if (std::filesystem::exists("/usr/sbin/" + words.front())) words.front().insert(0, "/usr/sbin/");
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);

    pid_t pid = 0;
    const int error = posix_spawnp(&pid, pointers.front(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return {.output = "cannot start " + command.front()};
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_host_file(output) + read_host_file(errors)};
}

std::string disk_image_faults(const std::filesystem::path& image) {
    const CommandResult result = run_host_command({"fsck.fat", "-n", image.string()});
    // A clean disk gives the program's version and the totals, and nothing else.
    const bool is_clean = result.exit_code == 0 && split_lines(trim(result.output)).size() <= 2;
    return is_clean ? "" : "fsck.fat: " + result.output;
}

std::string read_host_file(const std::filesystem::path& path) {
    return host_read_file(path).value_or("");
}

void write_host_file(const std::filesystem::path& path, std::string_view contents) {
    EXPECT_TRUE(host_write_file(path, contents)) << path;
}

}  // namespace kestrel
