// Plays a `drive` script in kestrel's real window on a virtual display: keys, typing, clicks and the deck's
// key go in through xdotool as a user's would, and the steps that wait read the screen from the workstation's
// shared block, which this process joins while kestrel runs. Beside the steps of `drive`, `close` closes the
// window as a window manager would, and `signal TERM` or `signal HUP` sends kestrel that signal.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "driver/screen_reader.h"
#include "support/host.h"
#include "support/virtual_display.h"

namespace kestrel {

class WindowPlayer {
public:
    // Starts kestrel with these options on the display.
    WindowPlayer(const VirtualDisplay& display, const std::vector<std::string>& options);
    WindowPlayer(const WindowPlayer&) = delete;
    WindowPlayer& operator=(const WindowPlayer&) = delete;
    ~WindowPlayer();

    // Plays the script of that name in tests/journeys/ to its end.
    testing::AssertionResult play(const std::string& script);
    // Leaves the main menu for DOS, which closes the window; kestrel's output.
    std::optional<CommandResult> quit();
    // Waits for kestrel to end by itself, as after a close; its output.
    std::optional<CommandResult> end();

private:
    testing::AssertionResult open();
    testing::AssertionResult step(std::string_view line);
    testing::AssertionResult wait_for(std::string_view text, bool shown);
    testing::AssertionResult click(std::string_view text);
    void settle(uint32_t posted_before, uint32_t count);
    void pass_fields(int count);
    bool act(const std::vector<std::string>& arguments);

    const VirtualDisplay& display_;
    std::unique_ptr<HostProcess> kestrel_;
    std::string window_;
    ScreenReader reader_;
    bool joined_ = false;
};

}  // namespace kestrel
