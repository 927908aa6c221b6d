/*
 * Runs outside programs for the tests and gathers what they print. A HostProcess sends the child's
 * output and errors to two temporary files of its own, so a child that prints a lot is not held up
 * by a full pipe; wait() collects the child and reads both files, and the destructor ends a child
 * still running and removes them. pid_ ties these together: it is above zero as long as a child
 * remains to be collected.
 */
#include "support/host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "base/text.h"
#include "platform/studio/host_file.h"

namespace kestrel {

CommandResult run_host_command(const std::vector<std::string>& command) {
    return *HostProcess(command).wait();
}

namespace {

// posix_spawnp wants a list ended by a null pointer. The pointers lead into words, which must stay
// alive and unchanged until the call is over.
std::vector<char*> pointers_to(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

HostProcess::HostProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment)
    : output_(std::filesystem::temp_directory_path() / format_text("kestrel-output-%d-%p", getpid(), this)),
      errors_(output_.string() + "-errors") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> words = command;
    // The disk tools lie outside an ordinary user's PATH.
    if (std::filesystem::exists("/usr/sbin/" + words.front())) words.front().insert(0, "/usr/sbin/");
    std::vector<std::string> variables = environment;
    const auto is_replaced = [&](std::string_view variable) {
        // The name keeps its equals sign, so a new HOME= does not also push out a variable that
        // merely begins with HOME.
        const std::string_view name = variable.substr(0, variable.find('=') + 1);
        return std::ranges::any_of(environment,
                                   [&](const std::string& each) { return each.starts_with(name); });
    };
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!is_replaced(*variable)) variables.emplace_back(*variable);
    }
    const int error = posix_spawnp(&pid_, words.front().c_str(), &actions, nullptr, pointers_to(words).data(),
                                   pointers_to(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0) return;
    // Marks that there is no child to wait for or to kill; wait() then answers with failure_.
    pid_ = 0;
    failure_ = "cannot start " + command.front();
}

HostProcess::~HostProcess() {
    // Asked first, so that a server can take its sockets and lock files away.
    if (pid_ > 0 && kill(pid_, SIGTERM) == 0 && !wait(2)) kill(pid_, SIGKILL);
    // A killed child still has to be collected. After a wait that succeeded pid_ is 0, and this is
    // passed over.
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove(output_, ignored);
    std::filesystem::remove(errors_, ignored);
}

std::optional<CommandResult> HostProcess::wait(double seconds) {
    if (pid_ <= 0) return CommandResult{.output = failure_};
    int status = 0;
    if (seconds < 0) {
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) continue;
    } else {
        // Asks every hundredth of a second: wait(2) gives up after 200 sleeps and leaves pid_ set,
        // so the caller may wait again.
        for (auto left = static_cast<int>(seconds * 100); waitpid(pid_, &status, WNOHANG) == 0; --left) {
            if (left <= 0) return std::nullopt;
            usleep(10'000);
        }
    }
    pid_ = 0;
    // A child ended by a signal gives -1. Errors follow all ordinary output, whatever the order in
    // which they were printed.
    return CommandResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                         read_host_file(output_) + read_host_file(errors_)};
}

std::filesystem::path build_program(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

std::string disk_image_faults(const std::filesystem::path& image) {
    // With -n the image is examined and not repaired.
    const CommandResult result = run_host_command({"fsck.fat", "-n", image.string()});
    // A clean disk gives the program's version and the totals, and nothing else.
    const bool is_clean = result.exit_code == 0 && split_lines(trim(result.output)).size() <= 2;
    return is_clean ? "" : "fsck.fat: " + result.output;
}

std::string read_host_file(const std::filesystem::path& path) {
    // A file that cannot be read looks the same as an empty one.
    return host_read_file(path).value_or("");
}

void write_host_file(const std::filesystem::path& path, std::string_view contents) {
    EXPECT_TRUE(host_write_file(path, contents)) << path;
}

}  // namespace kestrel
