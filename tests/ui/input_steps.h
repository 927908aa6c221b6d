// Input for code that waits in the toolkit: each step runs when the code under test next waits for input.
//
//     InputSteps steps(workstation);
//     steps.key("Tab").click({100, 40}).key("Enter");
//     ui_form_run_dialog(form);
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "platform/graphics/geometry.h"
#include "platform/graphics/input.h"
#include "support/test_workstation.h"

namespace kestrel {

class InputSteps {
public:
    explicit InputSteps(TestWorkstation& workstation);

    InputSteps& key(std::string_view name);
    InputSteps& keys(std::initializer_list<std::string_view> names);
    InputSteps& type(std::string_view text);
    InputSteps& move(Point to);
    InputSteps& press(Point at, std::uint16_t button = kStateLeftButton);
    InputSteps& release(std::uint16_t button = kStateLeftButton);
    InputSteps& click(Point at, std::uint16_t button = kStateLeftButton);
    // Where to click is worked out when the step runs.
    InputSteps& click(std::function<Point()> at, std::uint16_t button = kStateLeftButton);
    InputSteps& shift_flags(std::uint8_t flags);
    // Lets that many fields pass before the next step.
    InputSteps& wait(int fields);
    InputSteps& then(std::function<void()> step);

    bool done() const { return steps_.empty(); }

private:
    std::deque<std::function<void()>> steps_;
};

}  // namespace kestrel
