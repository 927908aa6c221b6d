// The pattern generators of rendered transitions: each builds one frame's output picture from the two decoded
// sources of a work buffer, as the board's plane packets. The same numbers name the wipe picker's icons.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/board/plane_commands.h"

namespace kestrel {

// Low byte of an effect code: a wipe pattern, or the dissolve.
enum class WipePattern : uint8_t {
    Top = 0,
    CornerTopLeft = 1,
    Iris = 3,
    Diagonal = 4,
    Left = 10,
    CornerTopRight = 11,
    HorizontalBand = 20,
    Box = 23,
    VerticalBand = 30,
    Diamond = 33,
    Dissolve = 255,
};
inline constexpr WipePattern kWipePatterns[] = {WipePattern::Top,
                                                WipePattern::CornerTopLeft,
                                                WipePattern::Iris,
                                                WipePattern::Diagonal,
                                                WipePattern::Left,
                                                WipePattern::CornerTopRight,
                                                WipePattern::HorizontalBand,
                                                WipePattern::Box,
                                                WipePattern::VerticalBand,
                                                WipePattern::Diamond};

inline constexpr int16_t kEffectReversed = 0x100;
// An event's wipe number holds the pattern, plus this for the reverse direction. A stored 0 also means "no
// wipe", so pattern 0 in its normal direction and no wipe at all read alike.
inline constexpr int kWipeReverseOffset = 50;

constexpr int16_t ed_fx_wipe_code(int wipe) {
    return static_cast<int16_t>(wipe % kWipeReverseOffset |
                                (wipe / kWipeReverseOffset != 0 ? kEffectReversed : 0));
}
constexpr int16_t ed_fx_effect_code(WipePattern pattern, bool reversed) {
    return static_cast<int16_t>(static_cast<int>(pattern) | (reversed ? kEffectReversed : 0));
}
constexpr int16_t kDissolveCode = static_cast<int16_t>(WipePattern::Dissolve);

// What a generator does for one step s of n, in the order the board does it. Shaped wipes work through the
// mask: an optional background for the whole mask, then one polygon, then the merge.
struct WipeRect {
    WorkArea source = WorkArea::SourceA;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
struct WipeStep {
    enum class Kind { Dissolve, Copies, Mask } kind = Kind::Copies;
    uint8_t level = 0;                   // of a dissolve: 0 shows A, 255 B
    std::vector<WipeRect> copies;        // each to the same place in the output
    std::optional<WorkArea> background;  // the source that the whole mask shows first
    bool background_in_both = false;     // also into the other display buffer
    std::vector<Vertex> outline;
    WorkArea outline_shows = WorkArea::SourceB;
};

// Nothing for a code without a generator.
std::optional<WipeStep> ed_wipe_step(int step, int n, int16_t code);

// Each builds step `step` of `n` into the output area of `buffer`.
using WipeGenerator = void (*)(int buffer, int step, int n, int16_t code);
WipeGenerator ed_wipe_generator(int16_t code);  // nullptr when there is none

// The generator of every pattern: nothing happens for a code or step that has no shape.
void ed_wipe_generate(int buffer, int step, int n, int16_t code);

// Does a step on the board.
void ed_wipe_run(int buffer, const WipeStep& step);

}  // namespace kestrel
