/*
 * Turns an effect code and a step number into a picture that mixes two sources, A and B.
 * ed_wipe_step() finds the pattern by the code's low byte and calls its shape function, which only
 * computes geometry; ed_wipe_run() then issues the board commands for the resulting WipeStep.
 * Simple shapes are lists of rectangle copies, while iris, diagonal and diamond paint a mask that
 * is merged afterwards. A forward iris or diamond builds on what earlier steps left in the mask,
 * so its steps have to run in order from 0.
 */
#include "editor/effects/wipe_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/board/commands.h"
#include "platform/graphics/screen.h"

namespace kestrel {
namespace {

constexpr int kWidth = kPictureWidth;
constexpr int kHeight = kPictureHeight;
// The colours with which a mask background shows each source.
constexpr Rgb kMaskColourA{60, 75, 100};
constexpr Rgb kMaskColourB{0, 0, 0};
constexpr int kIrisLargest = 200;
constexpr int kDiamondTallest = 320;

bool is_reversed(int16_t code) {
    return (code & kEffectReversed) != 0;
}

// The part of `whole` that step s of n has reached; the last step stops short of the whole.
int portion(int step, int n, int whole) {
    // Counting step + 1 out of n + 1 leaves out both pure pictures: with n = 4 and a whole of 255
    // the steps give 51, 102, 153 and 204. The division truncates, so many steps over a small
    // whole can give 0.
    return (step + 1) * whole / (n + 1);
}

WorkArea other(WorkArea source) {
    return source == WorkArea::SourceA ? WorkArea::SourceB : WorkArea::SourceA;
}

WipeRect whole(WorkArea source) {
    return {source, 0, 0, kWidth, kHeight};
}

// The whole of one source, then a rectangle of the other.
WipeStep rectangle_over(WorkArea below, int x, int y, int width, int height) {
    return {.copies = {whole(below), {other(below), x, y, width, height}}};
}

// Reversed, the level runs down instead of up: 204, 153, 102, 51 for n = 4, from mostly B to
// mostly A.
WipeStep dissolve(int step, int n, int16_t code) {
    const int level = portion(step, n, 255);
    return {.kind = WipeStep::Kind::Dissolve,
            .level = static_cast<uint8_t>(is_reversed(code) ? 255 - level : level)};
}

WipeStep top(int step, int n, int16_t code) {
    const int f = portion(step, n, kHeight);
    if (!is_reversed(code))
        return {
            .copies = {{WorkArea::SourceB, 0, 0, kWidth, f}, {WorkArea::SourceA, 0, f, kWidth, kHeight - f}}};
    // Reversed, B still gains f rows, but from the bottom edge upwards, and A keeps the g rows
    // above.
    const int g = kHeight - f;
    return {.copies = {{WorkArea::SourceA, 0, 0, kWidth, g}, {WorkArea::SourceB, 0, g, kWidth, kHeight - g}}};
}

WipeStep left(int step, int n, int16_t code) {
    const int f = portion(step, n, kWidth);
    if (!is_reversed(code))
        return {.copies = {{WorkArea::SourceB, 0, 0, f, kHeight},
                           {WorkArea::SourceA, f, 0, kWidth - f, kHeight}}};
    const int g = kWidth - f;
    return {
        .copies = {{WorkArea::SourceA, 0, 0, g, kHeight}, {WorkArea::SourceB, g, 0, kWidth - g, kHeight}}};
}

WipeStep corner_tl(int step, int n, int16_t code) {
    const int g = portion(step, n, kWidth);
    const int f = portion(step, n, kHeight);
    if (!is_reversed(code)) return rectangle_over(WorkArea::SourceA, 0, 0, g, f);
    return rectangle_over(WorkArea::SourceB, 0, 0, kWidth - g, kHeight - f);
}

WipeStep corner_tr(int step, int n, int16_t code) {
    const int g = portion(step, n, kWidth);
    const int f = portion(step, n, kHeight);
    if (!is_reversed(code)) return rectangle_over(WorkArea::SourceA, kWidth - g, 0, g, f);
    return rectangle_over(WorkArea::SourceB, g, 0, kWidth - g, kHeight - f);
}

// The centred rectangle of the given size: from B over A, or reversed from A over B.
WipeStep centred(int16_t code, int width, int height) {
    const bool reversed = is_reversed(code);
    // Reversed callers pass the progress as usual; the complement taken here makes the rectangle
    // of A shrink.
    if (reversed) {
        width = kWidth - width;
        height = kHeight - height;
    }
    return rectangle_over(reversed ? WorkArea::SourceB : WorkArea::SourceA, kWidth / 2 - width / 2,
                          kHeight / 2 - height / 2, width, height);
}

WipeStep box(int step, int n, int16_t code) {
    return centred(code, portion(step, n, kWidth), portion(step, n, kHeight));
}
// centred() subtracts the size from the picture when reversed, so a height of 0 comes out as the
// full height.
WipeStep vertical_band(int step, int n, int16_t code) {
    return centred(code, portion(step, n, kWidth), is_reversed(code) ? 0 : kHeight);
}
WipeStep horizontal_band(int step, int n, int16_t code) {
    return centred(code, is_reversed(code) ? 0 : kWidth, portion(step, n, kHeight));
}

// Normal: the mask starts out showing A once, and the growing polygon shows B. Reversed: the mask shows B
// afresh at every step and the shrinking polygon shows A.
WipeStep growing_mask(int step, int16_t code, std::vector<Vertex> outline) {
    const bool reversed = is_reversed(code);
    WipeStep shape{.kind = WipeStep::Kind::Mask, .outline = std::move(outline)};
    // Forward, only step 0 paints a background; later steps leave it empty and add to the mask
    // already there, which works because the polygon only grows.
    if (reversed || step == 0) shape.background = reversed ? WorkArea::SourceB : WorkArea::SourceA;
    // Step 0 prepares the mask of the other display buffer too, for later steps that are drawn
    // there.
    shape.background_in_both = !reversed;
    shape.outline_shows = reversed ? WorkArea::SourceA : WorkArea::SourceB;
    return shape;
}

// 10,000 times the sine of k 64ths of a turn.
const std::array<int, 64>& sine_table() {
    static const std::array<int, 64> table = [] {
        std::array<int, 64> values{};
        for (int k = 0; k < 64; ++k)
            values[k] = static_cast<int>(std::lround(10000 * std::sin(k * std::numbers::pi / 32)));
        return values;
    }();
    return table;
}

WipeStep iris(int step, int n, int16_t code) {
    int r = portion(step, n, kIrisLargest);
    if (is_reversed(code)) r = kIrisLargest - r;
    const std::array<int, 64>& sine = sine_table();
    std::vector<Vertex> outline;
    for (int k = 0; k < 64; ++k) {
        const int y = std::clamp(sine[k] * r / 10000 + kHeight / 2, 0, kHeight - 1);
        // Sixteen entries on is a quarter turn, which makes the sine a cosine. The divisor 12500
        // narrows the shape: r = 40 reaches 40 rows up but 32 columns sideways. Clamping flattens
        // the outline along the picture edges.
        const int x = std::clamp(sine[(k + 16) % 64] * r / 12500 + kWidth / 2, 0, kWidth - 1);
        outline.push_back({x, y});
    }
    return growing_mask(step, code, std::move(outline));
}

// The dividing line sweeps from the top left corner to the bottom right (reversed: back). While it is in the
// top left half a triangle there holds the incoming side, after that a triangle in the other corner holds
// the outgoing side.
WipeStep diagonal(int step, int n, int16_t code) {
    const bool reversed = is_reversed(code);
    // Running the steps backwards reverses the sweep: with n = 3, steps 0, 1, 2 take the lines of
    // 2, 1, 0.
    if (reversed) step = n - step - 1;
    // Twice the picture size, because halfway through, where g equals kWidth, the line joins two
    // opposite corners.
    const int h = portion(step, n, 2 * kHeight);
    const int g = portion(step, n, 2 * kWidth);
    if (g < kWidth) {
        WipeStep shape = growing_mask(step, code, {{0, 0}, {g, 0}, {0, h}});
        if (reversed) shape.background = WorkArea::SourceB;
        return shape;
    }
    const WorkArea corner = reversed ? WorkArea::SourceB : WorkArea::SourceA;
    // This half repaints the whole background at each step; going forward the triangle shrinks,
    // and the old one would otherwise still show.
    return {.kind = WipeStep::Kind::Mask,
            .background = other(corner),
            .outline = {{kWidth - 1, kHeight - 1}, {g - kWidth, kHeight - 1}, {kWidth - 1, h - kHeight}},
            .outline_shows = corner};
}

// A diamond of half-width f and half-height g about the centre, cut to the picture.
std::vector<Vertex> diamond_outline(int f, int g) {
    // Each tip is stored as two vertices. They coincide while the tip is inside the picture; once
    // it passes an edge they move apart along that edge, and the tip becomes a flat side.
    constexpr int cx = kWidth / 2;
    constexpr int cy = kHeight / 2;
    const int m = cx + f >= kWidth ? (f - 127) * 120 / 128 : 0;
    const int right = std::min(cx + f, kWidth - 1);
    // With g = 220 the offset is 100 * 128 / 200 = 64 either side of the centre; at 320 it would
    // be 128 and is held to 127.
    const int o_top = g >= 121 ? std::min((g - 120) * 128 / 200, 127) : 0;
    const int top = std::max(cy - g, 0);
    const int u = f > 128 ? (f - 128) * 120 / 128 : 0;
    const int left = std::max(cx - f, 0);
    const int o_bottom = g >= 120 ? std::min((g - 119) * 128 / 200, 127) : 0;
    const int bottom = std::min(cy + g, kHeight - 1);
    return {{right, cy + m}, {right, cy - m}, {cx + o_top, top},       {cx - o_top, top},
            {left, cy - u},  {left, cy + u},  {cx - o_bottom, bottom}, {cx + o_bottom, bottom}};
}

WipeStep diamond(int step, int n, int16_t code) {
    // Both are measured from the centre, so f heads for twice the distance to the sides. The
    // excess lets the slanting edges move out towards the corners.
    int f = portion(step, n, kWidth);
    int g = portion(step, n, kDiamondTallest);
    if (is_reversed(code)) {
        f = kWidth - f;
        g = kDiamondTallest - g;
    }
    return growing_mask(step, code, diamond_outline(f, g));
}

using ShapeOf = WipeStep (*)(int step, int n, int16_t code);

struct Pattern {
    WipePattern number;
    ShapeOf shape;
};

constexpr Pattern kPatterns[] = {
    {WipePattern::Dissolve, dissolve},
    {WipePattern::Top, top},
    {WipePattern::Left, left},
    {WipePattern::CornerTopLeft, corner_tl},
    {WipePattern::CornerTopRight, corner_tr},
    {WipePattern::Box, box},
    {WipePattern::VerticalBand, vertical_band},
    {WipePattern::HorizontalBand, horizontal_band},
    {WipePattern::Iris, iris},
    {WipePattern::Diagonal, diagonal},
    {WipePattern::Diamond, diamond},
};

const Pattern* find_pattern(int16_t code) {
    const auto number = static_cast<WipePattern>(code & 0xFF);
    const auto found = std::ranges::find(kPatterns, number, &Pattern::number);
    return found == std::end(kPatterns) ? nullptr : &*found;
}

void fill_mask(int buffer, WorkArea shown) {
    const Rgb colour = shown == WorkArea::SourceB ? kMaskColourB : kMaskColourA;
    dvi_fill_rect_rgb(buffer, kWidth, 0, kWidth, kHeight, colour);
}

}  // namespace

std::optional<WipeStep> ed_wipe_step(int step, int n, int16_t code) {
    const Pattern* pattern = find_pattern(code);
    // The shape functions rely on this check for n >= 1 and 0 <= step < n, which also keeps the
    // divisor in portion() above zero.
    if (pattern == nullptr || n < 1 || step < 0 || step >= n) return std::nullopt;
    return pattern->shape(step, n, code);
}

// Every pattern is drawn the same way: its step's geometry, run on the board.
void ed_wipe_generate(int buffer, int step, int n, int16_t code) {
    if (const std::optional<WipeStep> shape = ed_wipe_step(step, n, code)) ed_wipe_run(buffer, *shape);
}

WipeGenerator ed_wipe_generator(int16_t code) {
    return find_pattern(code) == nullptr ? nullptr : ed_wipe_generate;
}

void ed_wipe_run(int buffer, const WipeStep& step) {
    switch (step.kind) {
        case WipeStep::Kind::Dissolve: ed_dvi_dissolve(buffer, step.level); return;
        case WipeStep::Kind::Copies:
            for (const WipeRect& rect : step.copies) {
                // An early step can have an empty rectangle: top() gets f = 0 at step 0 when n + 1
                // exceeds kHeight.
                if (rect.width > 0 && rect.height > 0)
                    ed_dvi_copy_source_rect(buffer, rect.source, rect.x, rect.y, rect.width, rect.height);
            }
            return;
        case WipeStep::Kind::Mask:
            if (step.background) {
                fill_mask(buffer, *step.background);
                if (step.background_in_both) fill_mask(1 - buffer, *step.background);
            }
            // The polygon goes over the background, and the merge comes last because it needs the
            // finished mask.
            ed_dvi_fill_polygon(buffer, step.outline, step.outline_shows);
            ed_dvi_mask_merge(buffer);
            return;
    }
}

}  // namespace kestrel
