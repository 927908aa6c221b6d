// The workstation's own figures: a hand-over between programs, making a studio, and the cost of waiting.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "figure.h"
#include "platform/machine/host.h"
#include "platform/studio/studio.h"
#include "support/host.h"
#include "support/scratch_folder.h"
#include "support/virtual_display.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// The blocks that the files below a folder really take on the host's disk.
double real_megabytes(const fs::path& folder) {
    double bytes = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat status {};
        if (lstat(entry.path().c_str(), &status) == 0) bytes += 512.0 * status.st_blocks;
    }
    return bytes / (1 << 20);
}

void new_studio() {
    const ScratchFolder scratch;
    int made = 0;
    const double time = median_ms(5, [&] {
        Studio studio;
        if (!studio.open(scratch.path() / std::to_string(++made)) || !studio.install_support_files())
            figure_failed("make a studio: " + studio.error());
    });
    figure_at_most("Make a new studio, with its disks and support files", time, 5, "ms");
    figure_at_most("Real disk space of a new studio", real_megabytes(scratch.path() / "1"), 0.9, "MB");
}
KESTREL_BENCHMARK(new_studio);

// Runs a program to its end as fast as the host allows.
double run_ms(const std::string& command) {
    return elapsed_ms([&] {
        ProgramProcess process;
        if (!process.start(command, Stepping::Free)) figure_failed("start " + command);
        while (!process.end()) usleep(200);
        if (process.end()->exit_code != kExitSuccess) figure_failed(command + ": " + process.end()->message);
    });
}

// Each program of the chain reads its font, draws its screen, finds its handle and hands over to the next,
// so the difference between a long and a short chain is the hand-overs alone.
void hand_over() {
    const ScratchFolder scratch;
    Studio studio;
    if (!studio.open(scratch.path()) || !studio.install_support_files()) return figure_failed(studio.error());
    constexpr int kHandOvers = 40;
    const double one = median_ms(5, [] { run_ms("relay_first chain 0"); });
    const double many = median_ms(5, [] { run_ms("relay_first chain " + std::to_string(kHandOvers)); });
    figure_at_most("A hand-over from one program to the next", (many - one) / kHandOvers, 2.8, "ms");
}
KESTREL_BENCHMARK(hand_over);

// User and system time of a process and of its children, in seconds.
double cpu_seconds(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t after_name = text.rfind(')');
    if (after_name == std::string::npos) return 0;
    std::istringstream fields(text.substr(after_name + 2));
    std::string field;
    double ticks = 0;
    for (int number = 3; fields >> field && number <= 15; ++number) {
        if (number >= 14) ticks += std::stod(field);  // utime and stime
    }
    double seconds = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    for (int child = 0; children >> child;) seconds += cpu_seconds(child);
    return seconds;
}

// The window and a program that waits for a key, both in real time, on a display of their own.
void waiting_for_input() {
    const VirtualDisplay display;
    if (!display.is_running()) return figure_failed("waiting for input: " + display.error());
    const ScratchFolder scratch;
    HostProcess window(
        {build_program("kestrel").string(), "--studio", scratch.path().string(), "--program", "relay_first"},
        {display.variable()});
    if (display.find_window("Kestrel").empty()) return figure_failed("waiting for input: no window");
    usleep(1'000'000);  // past the start
    constexpr double kSeconds = 5;
    const double before = cpu_seconds(window.pid());
    usleep(static_cast<useconds_t>(kSeconds * 1e6));
    const double used = cpu_seconds(window.pid()) - before;
    if (window.wait(0)) return figure_failed("waiting for input: kestrel ended");
    figure_at_most("Waiting for input in real time, window included", 100 * used / kSeconds, 1.1,
                   "% of a core");
}
KESTREL_BENCHMARK(waiting_for_input);

}  // namespace
}  // namespace kestrel
