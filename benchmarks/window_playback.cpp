// A minute of an EDL played in real time in kestrel's real window on a virtual display, as the user runs it:
// the share of a core that kestrel and the programs it starts take, and the fields that came late.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "figure.h"
#include "journeys/first-film-check.h"
#include "journeys/first-film-window.h"
#include "platform/machine/host.h"
#include "support/virtual_display.h"

namespace kestrel {
namespace {

constexpr int kTapeFrames = 75 * 30;
constexpr auto kMinute = std::chrono::seconds(60);
// The scripts lie beside this file; the players look for them under tests/journeys/.
const std::string kScripts = "../../benchmarks/";

struct ProcessTimes {
    int parent = 0;
    double cpu_seconds = 0;  // its own, and that of its children that it has reaped
};

// From /proc/PID/stat, whose second field, the name, may hold spaces and brackets.
std::optional<ProcessTimes> process_times(const std::filesystem::path& stat) {
    std::ifstream file(stat);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t name_end = text.rfind(')');
    if (name_end == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(name_end + 2));
    std::string state;
    ProcessTimes times;
    fields >> state >> times.parent;
    std::string skipped;
    for (int i = 0; i < 9; ++i) fields >> skipped;  // from the group to the major faults of the children
    long long user = 0, system = 0, children_user = 0, children_system = 0;
    fields >> user >> system >> children_user >> children_system;
    if (!fields) return std::nullopt;
    times.cpu_seconds = double(user + system + children_user + children_system) / sysconf(_SC_CLK_TCK);
    return times;
}

std::map<int, ProcessTimes> all_processes() {
    std::map<int, ProcessTimes> processes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (const auto times = process_times(entry.path() / "stat")) processes[std::stoi(name)] = *times;
    }
    return processes;
}

// This process's child that runs kestrel.
int kestrel_pid() {
    for (const auto& [pid, times] : all_processes()) {
        if (times.parent != getpid()) continue;
        std::ifstream comm(std::filesystem::path("/proc") / std::to_string(pid) / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == "kestrel") return pid;
    }
    return 0;
}

// The processor time of a process and all that descends from it.
double tree_cpu_seconds(int root) {
    const std::map<int, ProcessTimes> processes = all_processes();
    const auto descends = [&](int pid) {
        for (int at = pid; at > 1;) {
            if (at == root) return true;
            const auto found = processes.find(at);
            if (found == processes.end()) return false;
            at = found->second.parent;
        }
        return false;
    };
    double total = 0;
    for (const auto& [pid, times] : processes) total += descends(pid) ? times.cpu_seconds : 0;
    return total;
}

void window_minute_of_play() {
    VirtualDisplay display;
    if (!display.is_running()) return figure_failed("the virtual display: " + display.error());
    FirstFilm film({{.reel = 1, .frames = kTapeFrames, .rate = "30", .time_code = "01:00:00:00"}});
    if (const testing::AssertionResult made = film.drive({kScripts + "window-minute-edl.txt"}); !made)
        return figure_failed(std::string("the EDL was not made: ") + made.message());

    WindowPlayer window(display, film.options());
    if (const testing::AssertionResult started = window.play(kScripts + "window-minute-play.txt"); !started)
        return figure_failed(std::string("the play did not start: ") + started.message());
    const int kestrel = kestrel_pid();
    if (kestrel == 0) return figure_failed("kestrel's process was not found");
    const int64_t late_before = machine_late_fields();
    const double cpu_before = tree_cpu_seconds(kestrel);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kMinute);
    const double cpu = tree_cpu_seconds(kestrel) - cpu_before;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int64_t late = machine_late_fields() - late_before;
    if (!window.play(kScripts + "window-minute-leave.txt")) figure_failed("the editor did not stop playing");
    window.quit();

    // Under a quarter of a core: today's figure lies between 11 and 15 %, so that a two-fold slowdown fails
    // this guard while a busy host still passes it.
    constexpr double kShareGuard = 22;
    figure_at_most("A minute of playback in the window, real time: share of a core, kestrel and its programs",
                   100 * cpu / wall, kShareGuard, "%");
    figure_at_most("A minute of playback in the window, real time: late fields", double(late), 0, "fields");
}
KESTREL_BENCHMARK(window_minute_of_play);

}  // namespace
}  // namespace kestrel
