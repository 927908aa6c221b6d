/*
 * Keeps a queue of actions and runs one each time the workstation goes idle, which is how input
 * reaches code that is itself blocked waiting for it. The methods only add to the queue and return
 * the object, so calls can be chained; nothing is posted until the code under test waits. Steps
 * run in the order they were added.
 */
#include "ui/input_steps.h"

#include <gtest/gtest.h>

#include "platform/graphics/keys.h"
#include "platform/graphics/outside.h"
#include "platform/machine/clock.h"

namespace kestrel {

InputSteps::InputSteps(TestWorkstation& workstation) {
    // The callback holds the address of this object, so the object must stay where it is for as
    // long as the workstation may go idle.
    workstation.when_idle([this] {
        if (steps_.empty()) return;
        // The step is taken off the queue before it runs, so a step that adds others, or that
        // waits and comes back here, does not run twice.
        const std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        step();
    });
}

InputSteps& InputSteps::key(std::string_view name) {
    // The name is looked up when the step is added, so an unknown one fails the test at once; its
    // step stays in the queue but posts nothing.
    const auto stroke = key_from_name(name);
    EXPECT_TRUE(stroke) << name;
    return then([stroke] {
        if (stroke) gfx_post_key(*stroke);
    });
}

InputSteps& InputSteps::keys(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) key(name);
    return *this;
}

InputSteps& InputSteps::type(std::string_view text) {
    // Each character is a step of its own, so the code under test waits once per character.
    for (const char character : text) {
        const auto stroke = key_for_character(character);
        EXPECT_TRUE(stroke) << character;
        then([stroke] {
            if (stroke) gfx_post_key(*stroke);
        });
    }
    return *this;
}

InputSteps& InputSteps::move(Point to) {
    return then([to] { gfx_post_position(to); });
}

InputSteps& InputSteps::press(Point at, std::uint16_t button) {
    return then([at, button] {
        gfx_post_position(at);
        gfx_post_button(button, true);
    });
}

InputSteps& InputSteps::release(std::uint16_t button) {
    return then([button] { gfx_post_button(button, false); });
}

InputSteps& InputSteps::click(Point at, std::uint16_t button) {
    return then([at, button] {
        // The position goes first so that the press happens there. Press and release are posted in
        // one step, so both are queued before the code under test reads either.
        gfx_post_position(at);
        gfx_post_button(button, true);
        gfx_post_button(button, false);
    });
}

InputSteps& InputSteps::click(std::function<Point()> at, std::uint16_t button) {
    return then([at = std::move(at), button] {
        gfx_post_position(at());
        gfx_post_button(button, true);
        gfx_post_button(button, false);
    });
}

InputSteps& InputSteps::shift_flags(std::uint8_t flags) {
    return then([flags] { gfx_post_shift_flags(flags); });
}

InputSteps& InputSteps::wait(int fields) {
    return then([fields] { machine_wait_fields(fields); });
}

InputSteps& InputSteps::then(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
}

}  // namespace kestrel
