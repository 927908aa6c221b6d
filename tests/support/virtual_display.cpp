/*
 * Runs an Xvfb server for the life of the object, acts on it through xdotool and takes pictures of
 * it with ffmpeg. The constructor leaves an error text if a program is missing or the server gives
 * no display number; the other methods need that number, so is_running() is to be asked first.
 * xdotool_on repeats a refused request, using find_window to follow a window that was replaced.
 */
#include "support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "base/text.h"
#include "support/scratch_folder.h"

namespace kestrel {
namespace {

constexpr int kStartTimeout = 10'000;  // in milliseconds
constexpr int kRequestTries = 25;
constexpr useconds_t kRequestPause = 200'000;

bool is_installed(const std::string& program) {
    return run_host_command({"sh", "-c", "command -v " + program}).exit_code == 0;
}

// Xvfb chooses a free display and writes its number to the descriptor that it is given.
std::string read_display_number(int pipe) {
    std::string number;
    pollfd ready = {.fd = pipe, .events = POLLIN};
    char character = 0;
    // The timeout applies to each character, not to the whole number. A timeout, a closed pipe or
    // a read error ends the loop as a newline does, and if nothing came the result is empty.
    while (poll(&ready, 1, kStartTimeout) == 1 && read(pipe, &character, 1) == 1 && character != '\n') {
        number += character;
    }
    return number;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    for (const char* program : {"Xvfb", "xdotool", "ffmpeg"}) {
        if (!is_installed(program)) error_ = std::string(program) + " is not installed";
    }
    if (!error_.empty()) return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        error_ = "no pipe for Xvfb";
        return;
    }
    // The descriptor must survive the exec, so it is duplicated without the close-on-exec flag.
    const int shared = dup(ends[1]);
    server_ = std::make_unique<HostProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(shared), "-screen", "0",
                                 format_text("%dx%dx24", kWidth, kHeight), "-nolisten", "tcp", "-noreset"});
    // The parent gives up both of its write ends. If it kept one, a server that died early would
    // not close the pipe, and the read would sit out its timeout.
    close(shared);
    close(ends[1]);
    const std::string number = read_display_number(ends[0]);
    close(ends[0]);
    if (number.empty()) error_ = "Xvfb did not start";
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() = default;

CommandResult VirtualDisplay::xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return *HostProcess(command, {variable()}).wait();
}

std::string VirtualDisplay::find_window(const std::string& title) const {
    for (int tries = 0; tries < 100; ++tries) {
        // The anchors ask for the whole title, but xdotool takes it as a regular expression, so
        // special characters in a title keep their meaning. If several windows match, the first
        // line of the output is used.
        const CommandResult found = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
        if (found.exit_code == 0 && !trim(found.output).empty())
            return std::string(split_lines(found.output).front());
        usleep(100'000);
    }
    return "";
}

bool VirtualDisplay::xdotool_on(std::string& window, const std::string& title,
                                std::vector<std::string> arguments) const {
    CommandResult result;
    for (int tries = 0; tries < kRequestTries; ++tries) {
        if (tries > 0) usleep(kRequestPause);
        result = xdotool(arguments);
        if (result.exit_code == 0) return true;
        const std::string found = find_window(title);
        if (found.empty() || found == window) continue;
        // Replaces each argument equal to the old window id: with window "42" and found "57",
        // {"windowfocus", "42"} becomes {"windowfocus", "57"}. If no window or the same one is
        // found, the request is repeated as it was.
        std::replace(arguments.begin(), arguments.end(), window, found);
        window = found;
    }
    last_refusal_ = format_text("xdotool %s: exit %d, %s", arguments.front().c_str(), result.exit_code,
                                result.output.c_str());
    return false;
}

std::string VirtualDisplay::pixels() const {
    const ScratchFolder folder;
    const std::filesystem::path picture = folder.path() / "display.rgb";
    const CommandResult grab =
        run_host_command({"ffmpeg", "-loglevel", "error", "-f", "x11grab", "-video_size",
                          format_text("%dx%d", kWidth, kHeight), "-i", name_, "-frames:v", "1", "-f",
                          "rawvideo", "-pix_fmt", "rgb24", picture.string()});
    std::string bytes = read_host_file(picture);
    // A full grab is 3 * 1920 * 1080 = 6,220,800 bytes. A shorter file counts as a failure even if
    // ffmpeg reports success.
    return grab.exit_code == 0 && bytes.size() == 3u * kWidth * kHeight ? bytes : "";
}

}  // namespace kestrel
