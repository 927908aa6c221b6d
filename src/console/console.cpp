/*
 * Turns the command line into a running workstation and its exit code. Options are settled first,
 * then the studio is opened, the tapes are loaded and the first program is started, all before the
 * window opens. One loop then serves the window until the program process ends. Closing the window
 * and the ending signals meet in that loop: the first asks the programs to end, and another while
 * they still run stops them.
 */
#include "console/console.h"

#include <csignal>
#include <iostream>

#include "console/desk.h"
#include "platform/deck/tape_loader.h"
#include "platform/machine/host.h"
#include "platform/studio/options.h"
#include "platform/studio/studio.h"

namespace kestrel {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "Usage: kestrel [OPTION]...\n"
    "Kestrel, a non-linear video editing system.\n\n";

constexpr std::string_view kWindowHelp =
    "\nIn the window:\n"
    "  F1                help on whatever the pointer is over\n"
    "  F11, Shift+F11    play or stop the tape; rewind it\n"
    "  F12               release the mouse, which a click in the window captures\n"
    "Media files dropped on the window go into the tape deck.\n";

// The signals with which the host asks a program to end: each is taken as a close of the window.
constexpr int kCloseSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler may do little more than write a variable of this type. A count, unlike a flag,
// lets the main loop tell a second signal from the first.
volatile std::sig_atomic_t g_close_signals = 0;

void count_close_signal(int) {
    g_close_signals = g_close_signals + 1;
}

void take_close_signals() {
    struct sigaction action = {};
    action.sa_handler = count_close_signal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCloseSignals) sigaction(signal, &action, nullptr);
}

// The first close asks the programs to end as their own Exit would; one while they are still at it ends the
// running program at once, between disk operations. True when it did that.
bool close_window(ProgramProcess& process) {
    if (!machine_close_requested()) {
        machine_request_close();
        return false;
    }
    process.stop();
    return true;
}

int complain(const std::string& text, int code) {
    std::cerr << "kestrel: " << text << "\n";
    return code;
}

int report(const ProgramEnd& end) {
    if (end.signal != 0) return complain(end.crash_report(), end.exit_code);
    if (!end.message.empty()) (end.exit_code == kExitSuccess ? std::cout : std::cerr) << end.message << "\n";
    return end.exit_code;
}

int run_workstation(const StudioOptions& options) {
    const TapeLoad tape = deck_load_tapes(options.tapes);
    // Problems are told but do not stop the run by themselves; `loaded` decides that.
    for (const std::string& problem : tape.problems) complain(problem, kExitFailed);
    if (!tape.loaded) return kExitFailed;

    // The program starts up while the window opens.
    take_close_signals();
    ProgramProcess process;
    machine_set_paced(true);
    if (!process.start(options.command, Stepping::Free))
        return complain("cannot start " + options.command, kExitFailed);
    Desk desk;
    if (const std::string fault = desk.open(); !fault.empty()) {
        return complain("cannot open a window: " + fault, kExitFailed);
    }

    std::sig_atomic_t signals_seen = 0;
    while (!process.end()) {
        const bool closed = !desk.attend();
        // Read once, so that a signal arriving between the test and the store below is left for
        // the next pass. Several within one pass act as a single close.
        const std::sig_atomic_t signals = g_close_signals;
        if ((closed || signals != signals_seen) && close_window(process)) return kExitSuccess;
        signals_seen = signals;
    }
    return report(*process.end());
}

}  // namespace

int console_main(const Arguments& arguments) {
    StudioOptions options = studio_parse_options(arguments);
    if (options.help) {
        std::cout << kUsage << kStudioOptionsHelp << kWindowHelp;
        return kExitSuccess;
    }
    // Help has been answered by now, so it wins over a bad option. An unknown option replaces an
    // earlier error.
    if (!options.others.empty()) options.error = "unknown option " + options.others.front();
    if (!options.error.empty()) return complain(options.error + "; try --help", kExitUsage);

    // Held here so that it outlives the whole run.
    Studio studio;
    if (!studio.open(options.studio) || !studio.install_support_files())
        return complain(studio.error(), kExitFailed);
    return run_workstation(options);
}

}  // namespace kestrel
