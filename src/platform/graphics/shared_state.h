// The graphics hardware's state in the shared block. Private to this folder.
#pragma once

#include <array>
#include <atomic>
#include <string_view>

#include "platform/graphics/input.h"
#include "platform/graphics/screen.h"
#include "platform/machine/state.h"

namespace kestrel {

struct ScreenState {
    static constexpr std::string_view kSharedName = "screen";
    std::atomic<uint32_t> version = 0;
    std::atomic<DisplayMode> mode = DisplayMode::Text;
    uint32_t mode_switches = 0;
    // The adaptor's own colours, until a program writes its palette.
    Palette palette = {{{0, 0, 0},
                        {0, 0, 170},
                        {0, 170, 0},
                        {0, 170, 170},
                        {170, 0, 0},
                        {170, 0, 170},
                        {170, 85, 0},
                        {170, 170, 170},
                        {85, 85, 85},
                        {85, 85, 255},
                        {85, 255, 85},
                        {85, 255, 255},
                        {255, 85, 85},
                        {255, 85, 255},
                        {255, 255, 85},
                        {255, 255, 255}}};
    std::array<Colour, kScreenWidth * kScreenHeight> pixels;
};

// The window writes the queue and the program reads it, each in its own process; both move the pointer.
struct InputState {
    static constexpr std::string_view kSharedName = "input";
    static constexpr uint32_t kQueueLength = 256;

    std::array<RawEvent, kQueueLength> queue;
    std::atomic<uint32_t> events_posted = 0;
    std::atomic<uint32_t> events_taken = 0;
    std::atomic<bool> queue_buttons = false;

    std::atomic<uint16_t> shift_flags = 0;
    std::atomic<uint16_t> buttons = 0;
    std::atomic<int> x = kScreenRect.centre().x;
    std::atomic<int> y = kScreenRect.centre().y;
    Rect limits = kScreenRect;

    std::atomic<int> pointer_hides = 1;
    std::atomic<bool> pointer_tracks = false;
    std::atomic<PointerShape> pointer_shape = PointerShape::Arrow;
};

inline ScreenState& screen_state() {
    return machine_shared<ScreenState>();
}
inline InputState& input_state() {
    return machine_shared<InputState>();
}
inline void screen_changed() {
    ++screen_state().version;
}

}  // namespace kestrel
