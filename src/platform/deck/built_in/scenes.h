// What the shots of the built-in tape show and play.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/deck/built_in/canvas.h"

namespace kestrel {

inline constexpr int kBuiltInSceneSeconds = 5;

struct BuiltInScene {
    std::string_view description;
    void (*paint)(Canvas& canvas, double seconds);
    // A repeating figure, in semitones above the A below middle C.
    std::array<int, 8> tune;
    int notes_per_second;
};

std::span<const BuiltInScene> built_in_scenes();

}  // namespace kestrel
