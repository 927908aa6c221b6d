// A started screen with the installed look and a desktop, and input that arrives one step each time the
// program waits for it.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string_view>

#include "platform/graphics/outside.h"
#include "support/test_workstation.h"
#include "ui/ui.h"

namespace kestrel {

class ScreenTest : public testing::Test {
public:
    ScreenTest();
    ~ScreenTest() override;

    // Queued input: a key by its name ("Enter", "Alt+F", "c"), typed text, or a click at a point.
    void key(std::string_view name);
    void type(std::string_view text);
    void click(UiPoint at);
    void double_click(UiPoint at);
    void then(std::function<void()> step) { steps_.push_back(std::move(step)); }

    // Whether the screen shows the text in the screen font.
    bool shows(std::string_view text) const;

    // The smallest rectangle that holds every pixel that differs between the two pictures.
    static UiRect changed_area(const Bitmap& before, const Bitmap& after);

protected:
    TestWorkstation workstation{SupportFiles::Installed};

private:
    std::deque<std::function<void()>> steps_;
};

}  // namespace kestrel
