// The window's policies, apart from any window: where the monitors stand, and how host keys become PC keys.
#include <gtest/gtest.h>

#include "console/keyboard.h"
#include "console/layout.h"
#include "platform/graphics/input.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

TEST(Layout, TheFirstWindowIsAsLargeAsTheDisplayAllowsInWholeStepsWherePossible) {
    EXPECT_EQ(desk_size(2), (Size{1280, 500}));
    EXPECT_EQ(desk_size(1), (Size{640, 520})) << "one monitor leaves room for two lines of status";
    const std::tuple<int, Size, Size> cases[] = {
        {2, {1920, 1080}, {1920, 750}},   // a step of 1.5: 1 would waste too much
        {2, {2560, 1440}, {2560, 1000}},  // exactly 2
        {2, {3840, 2160}, {3840, 1500}},  // a HiDPI display: three pixels to one
        {2, {1024, 768}, {1024, 400}},    // smaller than the screen itself
        {1, {1920, 1080}, {1270, 1032}},  // the height is the limit, less a title bar
    };
    for (const auto& [monitors, display, window] : cases) {
        EXPECT_EQ(first_window_size(desk_size(monitors), display), window) << display.width;
    }
}

TEST(Layout, TheDeskIsCentredAndItsPanesMeetWithoutGapOrOverlap) {
    const Size desk = desk_size(2);
    const Placement wide = place_desk(desk, {2000, 600});
    EXPECT_DOUBLE_EQ(wide.scale, 1.2);
    EXPECT_EQ(wide.origin, (Point{232, 0}));
    for (const double width : {1280.0, 1370.0, 1751.0, 2560.0, 3001.0}) {
        const Placement placement = place_desk(desk, {static_cast<int>(width), 2000});
        const Rect left = placement.to_window({0, 0, 639, 479});
        const Rect right = placement.to_window({640, 0, 1279, 479});
        const Rect status = placement.to_window({0, 480, 1279, 499});
        EXPECT_EQ(left.right + 1, right.left) << width;
        EXPECT_EQ(left.bottom + 1, status.top) << width;
        EXPECT_EQ(right.right + 1 - left.left, static_cast<int>(width)) << width;
    }
}

TEST(HostKeys, KeysBecomePcStrokesAndLosingFocusLetsGoOfTheShifts) {
    const std::tuple<SDL_Keycode, std::uint8_t, std::optional<KeyStroke>> cases[] = {
        {SDLK_F10, 0, KeyStroke{scan::kF10}},
        {SDLK_KP_4, 0, KeyStroke{scan::kLeft}},
        {SDLK_LEFT, 0, KeyStroke{scan::kLeft, true}},
        {SDLK_a, 0, key_for_character('a')},
        {SDLK_1, 0, std::nullopt},  // a digit comes as the text that the layout types
        {SDLK_1, kStateAlt, key_for_character('1')},
        {SDLK_F11, 0, std::nullopt},  // the window's own
    };
    for (const auto& [key, flags, stroke] : cases) EXPECT_EQ(stroke_of(key, flags), stroke) << key;

    TestWorkstation workstation;
    Keyboard keyboard;
    SDL_KeyboardEvent shift = {.type = SDL_KEYDOWN};
    shift.keysym = {.sym = SDLK_LSHIFT, .mod = KMOD_LSHIFT | KMOD_CTRL | KMOD_NUM};
    keyboard.handle_key(shift);
    RawEvent present;
    ASSERT_FALSE(gfx_read_event(present));
    EXPECT_EQ(present.state & 0xFF, kStateLeftShift | kStateCtrl | kStateNumLock);

    keyboard.release_all();
    ASSERT_FALSE(gfx_read_event(present));
    EXPECT_EQ(present.state & 0xFF, kStateNumLock) << "a lock stays as it is";
}

}  // namespace
}  // namespace kestrel
