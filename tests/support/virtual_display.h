// An X display of the test's own, for the real window: Xvfb, with xdotool to act on it as a user would.
//
//     VirtualDisplay display;
//     if (!display.is_running()) GTEST_SKIP() << display.error();
//     HostProcess window({"kestrel", ...}, {display.variable()});
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/host.h"

namespace kestrel {

class VirtualDisplay {
public:
    VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    bool is_running() const { return server_ != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }
    // "DISPLAY=:3", for the environment of the programs that use it.
    std::string variable() const { return "DISPLAY=" + name_; }

    // Runs xdotool on this display: xdotool({"key", "Return"}).
    CommandResult xdotool(const std::vector<std::string>& arguments) const;
    // The window of that title, once it is mapped and so takes input; empty if it does not come within a few
    // seconds.
    std::string find_window(const std::string& title) const;
    // Runs xdotool until the server takes the request, for a few seconds on a busy host. The request may name
    // `window`, the window of that title: when the program makes its window anew, as it may once while it
    // chooses how to draw, the request follows it there and `window` becomes the new one.
    bool xdotool_on(std::string& window, const std::string& title, std::vector<std::string> arguments) const;
    // What xdotool said when it last refused a request to the end.
    const std::string& last_refusal() const { return last_refusal_; }
    // What the whole display shows: three bytes a pixel (red, green, blue), row after row; empty on failure.
    std::string pixels() const;
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

private:
    std::unique_ptr<HostProcess> server_;
    std::string name_;
    mutable std::string last_refusal_;
    std::string error_;
};

}  // namespace kestrel
