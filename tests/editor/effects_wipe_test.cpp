// The transitions' patterns between two plain pictures: which part of each frame shows the incoming side,
// frame by frame and in both directions, as the board builds it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "editor/effects/wipe_patterns.h"
#include "engine/board/commands.h"
#include "engine/board/transfer.h"
#include "engine/engine.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Runs the pattern generators directly on the board's work areas, without reels or files, and
// compares each pixel with a shape worked out independently. The fixture fills both sources with
// flat colours that differ in all three components, so a pixel's value tells which side it came
// from. build() plays a pattern up to one step and reads the output back; the table of cases pairs
// that step with a predicate made from the small geometry helpers. The dissolve and the decoding
// of wipe numbers have tests of their own.
constexpr Yuv kColourA{.y = 200, .u = 90, .v = 170};
constexpr Yuv kColourB{.y = 40, .u = 170, .v = 90};

// Whether pixel (x, y) of step s of n shows B.
using Shape = std::function<bool(int x, int y, int s, int n)>;

class WipePatterns : public testing::Test {
protected:
    void SetUp() override {
        make_test_job();
        ASSERT_TRUE(rtv_startup({.input = {}}));
        // Both buffers need the sources, because build() switches between them from step to step.
        for (int buffer : {0, 1}) {
            dvi_fill_picture(ed_dvi_work_area(buffer, WorkArea::SourceA), kPictureWidth, kPictureHeight,
                             kColourA);
            dvi_fill_picture(ed_dvi_work_area(buffer, WorkArea::SourceB), kPictureWidth, kPictureHeight,
                             kColourB);
        }
    }
    void TearDown() override { rtv_shutdown(); }

    // Runs the steps up to `last` on alternating buffers, as a render does, and reads the last one.
    static Picture build(int16_t code, int last, int n) {
        // A code without a generator fails the check and gives an empty picture, so the null
        // pointer is not called.
        const WipeGenerator generator = ed_wipe_generator(code);
        EXPECT_NE(generator, nullptr);
        if (generator == nullptr) return Picture{};
        // The earlier steps run too, not just the wanted one, so a pattern finds in its buffers
        // whatever its previous steps left there.
        for (int step = 0; step <= last; ++step) generator(step % 2, step, n, code);
        // The board works from a command list, so the output may be read only once that list is
        // done. The last step's parity tells which buffer holds it.
        dvi_cmdlist_wait();
        return dvi_read_picture(ed_dvi_work_area(last % 2, WorkArea::Output));
    }

    TestWorkstation workstation_{SupportFiles::Installed};
};

// Rounds down, and the n + 1 keeps the last step short of the whole: of 256, one step of one gives
// 128 and step 8 of 9 gives 230. With many steps the first can be 0, as step 0 of 300 is for a
// radius of 200.
int part(int s, int n, int whole) {
    return (s + 1) * whole / (n + 1);
}

// The half is rounded down, so an odd width has its extra pixel on the right: 5 covers 126 to 130.
// A width or height of 0 contains nothing.
bool centred(int x, int y, int width, int height) {
    const int left = 128 - width / 2;
    const int top = 120 - height / 2;
    return x >= left && x < left + width && y >= top && y < top + height;
}

// The guard avoids a division by zero. The ellipse is r high and 0.8 r wide from its centre, and
// at r = 200 it just meets the corner (0, 0): 128 / 160 = 0.8 and 120 / 200 = 0.6, whose squares
// add up to 1.
bool in_iris(int x, int y, int r) {
    if (r == 0) return false;
    const double dx = (x - 128) / (0.8 * r);
    const double dy = (y - 120) / static_cast<double>(r);
    return dx * dx + dy * dy <= 1;
}

// The line x / g + y / h = 1, multiplied out to avoid dividing. The full sizes are twice the
// picture's, so that the line can travel to the far corner; at step 4 of 9 it is 256 by 240 and
// joins the top right and bottom left corners.
bool below_diagonal(int x, int y, int s, int n) {
    const int64_t g = part(s, n, 512);
    const int64_t h = part(s, n, 480);
    return x * h + y * g <= g * h;
}

bool in_diamond(int x, int y, int f, int g) {
    return f > 0 && g > 0 && std::abs(x - 128) / double(f) + std::abs(y - 120) / double(g) <= 1;
}

// The step and n serve twice: they drive the generator and are passed on to shows_b, so one
// formula can serve several steps.
struct Case {
    const char* name;
    WipePattern pattern;
    bool reversed;
    int step;
    int n;
    Shape shows_b;
    double tolerance;  // the share of pixels that may differ, on the outline of a shape
};

// Reversed, the sides of the picture swap for a plain edge, while the other shapes shrink around
// what is left of A. Their predicates are therefore negated and use the remaining size. Straight
// edges must match to the pixel; curves and slants get a small allowance.
const Case kCases[] = {
    {"top", WipePattern::Top, false, 3, 9, [](int, int y, int s, int n) { return y < part(s, n, 240); }, 0},
    {"top back", WipePattern::Top, true, 3, 9,
     [](int, int y, int s, int n) { return y >= 240 - part(s, n, 240); }, 0},
    {"left", WipePattern::Left, false, 0, 1, [](int x, int, int, int) { return x < 128; }, 0},
    {"left last", WipePattern::Left, false, 8, 9, [](int x, int, int, int) { return x < 230; }, 0},
    {"left back", WipePattern::Left, true, 4, 9,
     [](int x, int, int s, int n) { return x >= 256 - part(s, n, 256); }, 0},
    {"corner top left", WipePattern::CornerTopLeft, false, 5, 9,
     [](int x, int y, int s, int n) { return x < part(s, n, 256) && y < part(s, n, 240); }, 0},
    {"corner top left back", WipePattern::CornerTopLeft, true, 5, 9,
     [](int x, int y, int s, int n) { return !(x < 256 - part(s, n, 256) && y < 240 - part(s, n, 240)); }, 0},
    {"corner top right", WipePattern::CornerTopRight, false, 2, 9,
     [](int x, int y, int s, int n) { return x >= 256 - part(s, n, 256) && y < part(s, n, 240); }, 0},
    {"corner top right back", WipePattern::CornerTopRight, true, 2, 9,
     [](int x, int y, int s, int n) { return !(x >= part(s, n, 256) && y < 240 - part(s, n, 240)); }, 0},
    {"box", WipePattern::Box, false, 4, 9,
     [](int x, int y, int s, int n) { return centred(x, y, part(s, n, 256), part(s, n, 240)); }, 0},
    {"box back", WipePattern::Box, true, 4, 9,
     [](int x, int y, int s, int n) { return !centred(x, y, 256 - part(s, n, 256), 240 - part(s, n, 240)); },
     0},
    {"vertical band", WipePattern::VerticalBand, false, 6, 9,
     [](int x, int y, int s, int n) { return centred(x, y, part(s, n, 256), 240); }, 0},
    {"vertical band back", WipePattern::VerticalBand, true, 6, 9,
     [](int x, int y, int s, int n) { return !centred(x, y, 256 - part(s, n, 256), 240); }, 0},
    {"horizontal band", WipePattern::HorizontalBand, false, 1, 9,
     [](int x, int y, int s, int n) { return centred(x, y, 256, part(s, n, 240)); }, 0},
    {"horizontal band back", WipePattern::HorizontalBand, true, 1, 9,
     [](int x, int y, int s, int n) { return !centred(x, y, 256, 240 - part(s, n, 240)); }, 0},
    {"iris", WipePattern::Iris, false, 3, 9,
     [](int x, int y, int s, int n) { return in_iris(x, y, part(s, n, 200)); }, 0.01},
    {"iris back", WipePattern::Iris, true, 6, 9,
     [](int x, int y, int s, int n) { return !in_iris(x, y, 200 - part(s, n, 200)); }, 0.01},
    // The 64 chords leave a notch of a few pixels in each corner.
    {"iris back at the full radius reaches the corners", WipePattern::Iris, true, 0, 300,
     [](int, int, int, int) { return false; }, 0.002},
    {"diagonal, first half", WipePattern::Diagonal, false, 2, 9, below_diagonal, 0.01},
    {"diagonal, second half", WipePattern::Diagonal, false, 6, 9, below_diagonal, 0.01},
    {"diagonal back, first frame", WipePattern::Diagonal, true, 0, 9,
     [](int x, int y, int s, int n) { return !below_diagonal(x, y, n - s - 1, n); }, 0.01},
    {"diagonal back, late frame", WipePattern::Diagonal, true, 7, 9,
     [](int x, int y, int s, int n) { return !below_diagonal(x, y, n - s - 1, n); }, 0.01},
    {"diamond", WipePattern::Diamond, false, 2, 9,
     [](int x, int y, int s, int n) { return in_diamond(x, y, part(s, n, 256), part(s, n, 320)); }, 0.01},
    {"diamond back", WipePattern::Diamond, true, 6, 9,
     [](int x, int y, int s, int n) {
         // At step 6 of 9 the part of A that is left measures 256 - 179 = 77 by 320 - 224 = 96
         // from its centre.
         return !in_diamond(x, y, 256 - part(s, n, 256), 320 - part(s, n, 320));
     },
     0.01},
};

TEST_F(WipePatterns, EachFrameShowsTheIncomingSideInThePatternsShape) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Picture picture = build(ed_fx_effect_code(c.pattern, c.reversed), c.step, c.n);
        int wrong = 0;
        int other = 0;
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kPictureWidth; ++x) {
                const uint8_t value = picture.y[y * kPictureWidth + x];
                // A pattern only picks sides and doesn't blend, so a value that is neither colour
                // is an error even on an outline, where the tolerance below would let a wrong side
                // pass.
                if (value != kColourA.y && value != kColourB.y) ++other;
                if ((value == kColourB.y) != c.shows_b(x, y, c.step, c.n)) ++wrong;
            }
        }
        EXPECT_EQ(other, 0);
        EXPECT_LE(wrong, c.tolerance * kPictureWidth * kPictureHeight);
        // The colour planes follow at a quarter of the size.
        int chroma_wrong = 0;
        for (int y = 0; y < kChromaHeight; ++y) {
            for (int x = 0; x < kChromaWidth; ++x) {
                // A chroma sample stands for a block of 4 by 4 pixels and is judged by a pixel
                // near its middle. An edge at 230 cuts through the block from 228 to 231, so
                // either side may be right there; the extra 0.05 in the limit, 192 of 3840
                // samples, allows for that.
                const bool b = c.shows_b(4 * x + 2, 4 * y + 2, c.step, c.n);
                const uint8_t u = picture.u[y * kChromaWidth + x];
                const uint8_t v = picture.v[y * kChromaWidth + x];
                if (u != (b ? kColourB.u : kColourA.u) || v != (b ? kColourB.v : kColourA.v)) ++chroma_wrong;
            }
        }
        EXPECT_LE(chroma_wrong, (c.tolerance + 0.05) * kChromaWidth * kChromaHeight);
    }
}

TEST_F(WipePatterns, ADissolveRampsLinearlyAndNeverReachesTheIncomingSide) {
    struct Level {
        bool reversed;
        int step;
        int n;
        int level;
    };
    // The forward level is (step + 1) * 255 / (n + 1), and the reversed one is 255 less that: step
    // 8 of 9 gives 229 or 26.
    for (const Level& l : {Level{false, 0, 1, 127}, Level{true, 0, 1, 128}, Level{false, 0, 9, 25},
                           Level{false, 8, 9, 229}, Level{true, 8, 9, 26}}) {
        const Picture picture = build(ed_fx_effect_code(WipePattern::Dissolve, l.reversed), l.step, l.n);
        // Luminance falls from 200 towards 40, so level 127 should give about 120.3; the margin of
        // 1.5 takes up rounding on the board.
        const double expected = kColourA.y + (kColourB.y - kColourA.y) * l.level / 255.0;
        EXPECT_NEAR(picture.y[120 * kPictureWidth + 128], expected, 1.5) << l.step << " of " << l.n;
        // The first and last pixel must agree, since a dissolve has the same level all over the
        // picture.
        EXPECT_EQ(picture.y[0], picture.y[kPictureWidth * kPictureHeight - 1]);
    }
}

TEST_F(WipePatterns, TheStoredWipeNumberGivesPatternAndDirection) {
    EXPECT_EQ(ed_fx_wipe_code(0), 0);  // also what an event without a wipe holds
    // Numbers from 50 on are the same patterns run backwards: 83 is 33 with the reversed flag set.
    EXPECT_EQ(ed_fx_wipe_code(50), kEffectReversed);
    EXPECT_EQ(ed_fx_wipe_code(33), 33);
    EXPECT_EQ(ed_fx_wipe_code(83), 33 | kEffectReversed);
    // For a code without a pattern both ways in refuse: the lookup gives null, and ed_wipe_step
    // returns false.
    for (const int16_t code : {int16_t{2}, int16_t{49}, int16_t{0x100 | 5}}) {
        EXPECT_EQ(ed_wipe_generator(code), nullptr) << code;
        EXPECT_FALSE(ed_wipe_step(0, 5, code));
    }
}

}  // namespace
}  // namespace kestrel
