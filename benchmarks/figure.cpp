/*
 * Runs the registered benchmarks, prints each figure beside its target and turns the tally into
 * the exit status. Registration happens while the program's statics are set up, so main finds the
 * benchmarks already known to the library. The library calls measure_alone, which forks: the child
 * measures and states its figures, and the parent adds the child's counts to its own. The two
 * counters therefore belong to whichever process is running, and the pipe alone carries them back.
 */
#include "figure.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace kestrel {
namespace {

int figures_met = 0;
int figures_missed = 0;

void state_figure(std::string_view what, double measured, const char* bound, double target,
                  std::string_view unit, bool met) {
    ++(met ? figures_met : figures_missed);
    std::printf("%-6s %-66s %10.2f %-9s (%s %g)\n", met ? "ok" : "MISSED", std::string(what).c_str(),
                measured, std::string(unit).c_str(), bound, target);
    std::fflush(stdout);
}

// The figures are the report; the library's own table of run times would only bury them.
class SilentReporter : public benchmark::BenchmarkReporter {
public:
    // Returning true lets the library go on; false would end the run before the first benchmark.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}
};

}  // namespace

void figure_at_most(std::string_view what, double measured, double target, std::string_view unit) {
    state_figure(what, measured, "at most", target, unit, measured <= target);
}

void figure_at_least(std::string_view what, double measured, double target, std::string_view unit) {
    state_figure(what, measured, "at least", target, unit, measured >= target);
}

void figure_failed(std::string_view what) {
    ++figures_missed;
    std::printf("FAILED %s\n", std::string(what).c_str());
}

double elapsed_ms(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median_ms(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) times.push_back(elapsed_ms(work));
    std::sort(times.begin(), times.end());
    // With an even number of runs this is the upper of the two middle times, index 15 of 30. There
    // must be at least one run, since an empty list has no middle.
    return times[times.size() / 2];
}

namespace {

// Each benchmark measures in a process of its own, so that what one leaves behind, such as the memory it
// held, does not count against the next. The child hands its tally back through a pipe.
void measure_alone(const char* name, void (*measure)()) {
    std::array<int, 2> pipe_ends{};
    if (pipe(pipe_ends.data()) != 0) return figure_failed(name);
    // Text still in the buffer would be copied by the fork and printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return figure_failed(name);
    if (child == 0) {
        close(pipe_ends[0]);
        // The child inherits the parent's counts so far, which would be added a second time if
        // they were sent back.
        figures_met = figures_missed = 0;
        measure();
        std::fflush(stdout);
        const std::array<int, 2> tally = {figures_met, figures_missed};
        const bool sent = write(pipe_ends[1], tally.data(), sizeof tally) == sizeof tally;
        // Leaves without running the static destructors and exit handlers copied from the parent.
        // It does not flush stdio either, hence the flush above.
        _exit(sent ? 0 : 1);
    }
    // While the parent held a write end of its own, the read below would never see the end of the
    // pipe if the child died without sending.
    close(pipe_ends[1]);
    std::array<int, 2> tally{};
    const bool received = read(pipe_ends[0], tally.data(), sizeof tally) == sizeof tally;
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed or could not send its tally counts as one missed target, whatever it
    // had stated before.
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return figure_failed(name);
    figures_met += tally[0];
    figures_missed += tally[1];
}

}  // namespace

bool register_benchmark(const char* name, void (*measure)()) {
    // One iteration is fixed because the library would otherwise repeat a short benchmark to
    // gather time, and its figures would be stated again each time.
    benchmark::RegisterBenchmark(name, [name, measure](benchmark::State& state) {
        while (state.KeepRunning()) measure_alone(name, measure);
    })->Iterations(1);
    return true;
}

}  // namespace kestrel

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Status 2 tells a bad command line from status 1, which means missed targets.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    kestrel::SilentReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("%d targets met, %d missed\n", kestrel::figures_met, kestrel::figures_missed);
    return kestrel::figures_missed == 0 ? 0 : 1;
}
