/*
 * Brings up a graphics screen with its look and desktop for each test, and feeds input to the code
 * under test as a queue of steps. The input helpers put closures in that queue; each runs when the
 * program goes idle, one per wait. Input must therefore be queued before the call that reads it.
 */
#include "ui/screen_fixture.h"

#include <algorithm>

#include "platform/graphics/keys.h"
#include "platform/machine/host.h"
#include "platform/studio/monitors.h"

namespace kestrel {

ScreenTest::ScreenTest() {
    ui_graphics_start(std::vector<std::string>{});
    ui_load_look("ksc.att");
    ui_open_desktop("Desktop");
    ui_input_start();
    workstation.when_idle([this] {
        if (steps_.empty()) return;
        // Taken off the queue before it runs, so a step that waits in its turn gets the next step
        // and not itself again.
        const std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        step();
    });
}

ScreenTest::~ScreenTest() {
    ui_input_stop();
    ui_screen_close();
    ui_saveunder_set_stores(kStoreAny);
}

void ScreenTest::key(std::string_view name) {
    then([name = std::string(name)] { ASSERT_TRUE(gfx_post_key(*key_from_name(name))) << name; });
}

void ScreenTest::type(std::string_view text) {
    for (const char c : text) then([c] { gfx_post_key(*key_for_character(c)); });
}

void ScreenTest::click(UiPoint at) {
    then([at] {
        gfx_post_position(at);
        gfx_post_button(kStateLeftButton, true);
        gfx_post_button(kStateLeftButton, false);
    });
}

// The two presses must fall in different clock ticks, a few fields apart.
void ScreenTest::double_click(UiPoint at) {
    click(at);
    for (int field = 0; field < 5; ++field) then([] {});
    click(at);
}

bool ScreenTest::shows(std::string_view text) const {
    static const Font font = *studio_font(kScreenFontName);
    return gfx_find_text(font, text).has_value();
}

UiRect ScreenTest::changed_area(const Bitmap& before, const Bitmap& after) {
    // Starts inside out, so the first differing pixel sets all four edges; equal pictures leave
    // right at -1, left of the left edge.
    UiRect area{kScreenWidth, kScreenHeight, -1, -1};
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (before.at({x, y}) == after.at({x, y})) continue;
            area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x),
                    std::max(area.bottom, y)};
        }
    }
    return area;
}

}  // namespace kestrel
