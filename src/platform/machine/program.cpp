/*
 * Starts, replaces and ends programs, each a host process of its own. An exec, a start and an exit
 * while the machine is on all pass through prepare_program_switch first, so that hooks can write
 * back their data before another program runs. The name of the running program and the last
 * message lie in shared status, where the next process finds them.
 */
#include "platform/machine/program.h"

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "base/text.h"
#include "platform/machine/host.h"
#include "platform/machine/internal/core.h"
#include "platform/machine/internal/pacing.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

using machine_detail::prepare_program_switch;
using machine_detail::ProgramStatus;

struct ProgramHooks {
    std::vector<std::function<void()>> on_switch;
    // While set, it receives every machine_exec and no program is replaced.
    std::function<void(std::string_view, const Arguments&)> exec_receiver;
};

std::string executable_path(std::string_view program) {
    return std::string(machine_shared<machine_detail::Installation>().executable_folder.view()) + "/" +
           machine_program_name(program);
}

// A command line in the form that the host's exec takes.
class CommandLine {
public:
    CommandLine(std::string_view program, const Arguments& arguments) : words_(arguments) {
        words_.insert(words_.begin(), executable_path(program));
        // Pointers are taken only after the insertion, which may move the strings.
        for (std::string& word : words_) pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
    }

    const char* path() const { return pointers_.front(); }
    char* const* words() const { return pointers_.data(); }

private:
    Arguments words_;
    // Points into words_, so a copy of this object would still refer to the original's strings.
    std::vector<char*> pointers_;
};

}  // namespace

void machine_detail::prepare_program_switch() {
    const auto hooks = machine_local<ProgramHooks>().on_switch;  // a copy, because a hook may add another
    for (const auto& hook : hooks) hook();
    // Neither execv nor _exit writes out buffered streams, so their text would be lost.
    std::fflush(nullptr);
}

int machine_main(int argc, char** argv, int (*body)(const Arguments& arguments)) {
    const std::string name = machine_program_name(argv[0]);
    if (!machine_detail::join_workstation()) {
        std::fprintf(stderr,
                     "%s is a part of Kestrel and runs on its workstation. Start `kestrel` instead.\n",
                     name.c_str());
        return kExitFatal;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a program never outlives its window
    machine_shared<ProgramStatus>().running.assign(name);
    // Leaving through machine_exit rather than returning makes the hooks run after the body too.
    machine_exit(body(Arguments(argv + 1, argv + argc)));
}

std::string machine_program_name(std::string_view path) {
    std::string_view name = trim(path);
    // Without a separator find_last_of gives npos, and npos + 1 is 0, so nothing is removed.
    name.remove_prefix(name.find_last_of(":\\/") + 1);
    // Cuts at the first dot, then trims again: "KS3 .EXE" gives "ks3".
    return to_lower(trim(name.substr(0, name.find('.'))));
}

std::string machine_running_program() {
    return std::string(machine_shared<ProgramStatus>().running.view());
}

// The name is already in lower case and without its folder. An empty name or one with another
// character, such as "ks-3", is refused before the disk is asked.
bool machine_program_exists(std::string_view program) {
    const std::string name = machine_program_name(program);
    const auto is_name_character = [](char c) { return (c >= 'a' && c <= 'z') || is_digit(c) || c == '_'; };
    return !name.empty() && std::ranges::all_of(name, is_name_character) &&
           access(executable_path(name).c_str(), X_OK) == 0;
}

int machine_exec(std::string_view program, const Arguments& arguments) {
    if (const auto& receiver = machine_local<ProgramHooks>().exec_receiver) {
        receiver(program, arguments);
        // The caller sees the same result as for a program that does not exist; no hook has run.
        return ENOENT;
    }
    // Tested before the hooks, so a wrong name does not make them flush or forget anything.
    if (!machine_program_exists(program)) return ENOENT;
    prepare_program_switch();
    const CommandLine command(program, arguments);
    execv(command.path(), command.words());
    return errno;
}

int machine_detail::start_process(std::string_view program, const Arguments& arguments, ProcessGroup group) {
    if (!machine_program_exists(program)) return 0;
    prepare_program_switch();
    const CommandLine command(program, arguments);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The group attribute is 0 by default, which gives the child a new group numbered by its own
    // pid.
    if (group == ProcessGroup::Own) posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    // posix_spawn returns its error instead of setting errno.
    const int error = posix_spawn(&pid, command.path(), nullptr, &attributes, command.words(), environ);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? pid : 0;
}

std::optional<int> machine_run(std::string_view program, const Arguments& arguments) {
    // Saved now, because the child puts its own name into the shared status when it starts.
    const std::string caller = machine_running_program();
    const pid_t pid =
        machine_detail::start_process(program, arguments, machine_detail::ProcessGroup::Inherited);
    if (pid == 0) return std::nullopt;
    // A signal can interrupt the wait while the child still runs, so EINTR starts it again. An
    // exec keeps the pid, so the wait also covers programs that the child hands over to.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) continue;
    machine_shared<ProgramStatus>().running.assign(caller);
    machine_detail::obey_stop_request();
    // A child killed by a signal has no exit code and counts as fatal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : kExitFatal;
}

void machine_exit(int code, std::string_view last_message) {
    if (machine_is_on()) {
        machine_shared<ProgramStatus>().last_message.assign(last_message);
        prepare_program_switch();
    }
    // Ends at once, without running static destructors or atexit handlers.
    _exit(code);
}

void machine_on_program_switch(std::function<void()> hook) {
    machine_local<ProgramHooks>().on_switch.push_back(std::move(hook));
}

// An empty receiver restores the normal exec.
void machine_divert_exec(std::function<void(std::string_view, const Arguments&)> receiver) {
    machine_local<ProgramHooks>().exec_receiver = std::move(receiver);
}

std::string machine_last_message() {
    return std::string(machine_shared<ProgramStatus>().last_message.view());
}

}  // namespace kestrel
