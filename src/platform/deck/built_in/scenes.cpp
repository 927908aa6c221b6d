/*
 * Holds the table of scenes, each a function that paints a whole picture for a given time, with a
 * tune beside it. The paint functions keep no state: motion is worked out from the seconds alone
 * and scattered scenery from fixed seeds, so frames can be asked for in any order. They work from
 * back to front, because later shapes hide earlier ones.
 */
#include "platform/deck/built_in/scenes.h"

#include <cmath>
#include <numbers>

namespace kestrel {
namespace {

constexpr CanvasColour kWhite = 0xFFFFFF;
constexpr double kCentreX = Canvas::kWidth / 2;
constexpr double kCentreY = Canvas::kHeight / 2;

// The same number from 0 to 1 for the same seed: scenery that keeps its place from frame to frame.
double scatter(int seed) {
    // The 1 added keeps seed 0 from giving 0 throughout. The upper 24 bits divided by 2^24 leave a
    // result that is always below 1.
    std::uint32_t bits = static_cast<std::uint32_t>(seed + 1) * 2654435761u;
    bits = (bits ^ bits >> 15) * 2246822519u;
    return (bits >> 8) / static_cast<double>(1 << 24);
}

double wave(double turns) {
    return std::sin(2 * std::numbers::pi * turns);
}

void paint_cloud(Canvas& canvas, double x, double y) {
    canvas.disc(x - 16, y + 3, 10, kWhite);
    canvas.disc(x, y - 2, 15, kWhite);
    canvas.disc(x + 18, y + 3, 10, kWhite);
}

void paint_sunrise(Canvas& canvas, double seconds) {
    constexpr int kHorizon = 150;
    const double day = seconds / kBuiltInSceneSeconds;
    canvas.band(0, kHorizon, canvas_mix(0x2A1E5C, 0x4C8FE0, day), canvas_mix(0xF0552B, 0xFFD27A, day));
    // The sun's centre climbs from 155 to 70 during the scene. The sea is painted after it and
    // hides what is still below the horizon.
    canvas.disc(200, kHorizon + 5 - 85 * day, 26, 0xFFF0B0);
    canvas.band(kHorizon, 240, canvas_mix(0x4A3566, 0x2E7FB0, day), 0x0B2545);
    for (int ripple = 0; ripple < 14; ++ripple) {
        const double width = 18 + 4 * ripple + 10 * wave(seconds * 0.7 + scatter(ripple));
        canvas.box(200 - width / 2, kHorizon + 3 + 5 * ripple, width, 1.5, 0xFFC878);
    }
    const double boat = 30 + 18 * seconds;
    const double deck = kHorizon + 14 + 1.5 * wave(seconds * 0.6);
    // Each line is 1.5 high and so overlaps the next by half a unit, which leaves no seams while
    // the boat bobs at fractional heights.
    for (int line = 0; line < 44; ++line) canvas.box(boat, deck - 47 + line, line * 0.55, 1.5, 0xF6EFE2);
    for (int line = 0; line < 8; ++line)
        canvas.box(boat - 20 + line, deck + line, 50 - 2 * line, 1.5, 0x3A1C14);
}

void paint_windmill(Canvas& canvas, double seconds) {
    canvas.band(0, 240, 0x3E9BE8, 0xDDF1FF);
    for (int cloud = 0; cloud < 4; ++cloud) {
        paint_cloud(canvas, -60 + 95 * cloud + 14 * seconds, 25 + 55 * scatter(cloud));
    }
    canvas.disc(270, 400, 245, 0x6DBE45);
    canvas.disc(80, 430, 265, 0x3F9A36);
    // The left edge moves out by half of what the width gains, so the tower stays centred on x =
    // 110, under the hub.
    for (int line = 0; line < 80; ++line)
        canvas.box(101 - line * 0.14, 95 + line, 18 + line * 0.28, 1, 0xA8432F);
    canvas.box(105, 157, 10, 18, 0x3A1C14);
    for (int sail = 0; sail < 4; ++sail) canvas.spoke(110, 95, seconds * 0.2 + sail / 4.0, 58, 9, 0xFFF6E0);
    canvas.disc(110, 95, 6, 0x3A1C14);
}

void paint_ball(Canvas& canvas, double seconds) {
    constexpr int kFloor = 180;
    constexpr double kRadius = 24;
    canvas.band(0, kFloor, 0xFFE9A0, 0xF7B733);
    canvas.band(kFloor, 240, 0x8A5A33, 0x4E2F18);
    const double x = 35 + 50 * seconds;
    // The absolute value of a sine at half speed gives one bounce a second: at 0.5 seconds the
    // ball is 115 up and its shadow has shrunk from 48 to 25.
    const double height = 115 * std::abs(wave(seconds / 2));
    const double shadow = 2 * kRadius - height / 5;
    canvas.box(x - shadow / 2, kFloor + 4, shadow, 4, 0x3A2210);
    const double y = kFloor + 5 - kRadius - height;
    canvas.disc(x, y, kRadius, 0xD7263D);
    for (int half = 0; half < 2; ++half)
        canvas.spoke(x, y, seconds * 0.4 + half / 2.0, kRadius - 4, 7, kWhite);
}

void paint_building(Canvas& canvas, double left, int seed) {
    constexpr int kStreet = 200;
    // This gives 4 to 10 floors, so at most 30 windows; the step of 100 in the window seeds keeps
    // neighbouring buildings from sharing them.
    const int floors = 4 + static_cast<int>(7 * scatter(seed));
    canvas.box(left, kStreet - 13 * floors - 6, 44, 13 * floors + 6, 0x11142B);
    for (int window = 0; window < 3 * floors; ++window) {
        const int storey = window / 3;
        const bool lit = scatter(100 * seed + window) > 0.4;
        canvas.box(left + 6 + 12 * (window % 3), kStreet - 13 * (storey + 1), 8, 7,
                   lit ? 0xFFD75E : 0x262B4D);
    }
}

void paint_city(Canvas& canvas, double seconds) {
    canvas.band(0, 200, 0x070A2B, 0x7A3B8F);
    canvas.disc(262, 38, 17, 0xF2F0DC);
    for (int far = 0; far < 14; ++far) {
        // The far blocks slide at 15 units a second and the near ones at 55, which gives depth.
        // Some reach below 200, where the street painted last covers them.
        canvas.box(30 * far - 15 * seconds, 80 + 60 * scatter(far + 50), 28, 120, 0x352A63);
    }
    // Twelve buildings last the whole scene: after 5 seconds the right edge of the last is at 638
    // - 275 = 363, still beyond the screen's 320.
    for (int near = 0; near < 12; ++near) paint_building(canvas, 54 * near - 55 * seconds, near);
    canvas.band(200, 240, 0x23232B, 0x0C0C10);
}

void paint_space(Canvas& canvas, double seconds) {
    canvas.band(0, 240, 0x00020C, 0x061A2E);
    for (int star = 0; star < 90; ++star) {
        // The remainder sends a star that has reached its farthest point back to the middle, and
        // the square below makes it speed up on the way out.
        const double nearness = std::fmod(scatter(star) + seconds * 0.35, 1.0);
        const double distance = 10 + 210 * nearness * nearness;
        const double turns = scatter(star + 1000);
        canvas.disc(kCentreX + distance * wave(turns), kCentreY + distance * wave(turns + 0.25),
                    0.6 + 1.6 * nearness, canvas_mix(0x405070, kWhite, 1.5 * nearness));
    }
    const double radius = 14 + 11 * seconds;
    canvas.disc(kCentreX, kCentreY - 8, radius, 0x0E5C63);
    canvas.disc(kCentreX - radius * 0.1, kCentreY - 8 - radius * 0.08, radius * 0.86, 0x22B8A6);
    canvas.disc(kCentreX + 1.6 * radius * wave(seconds * 0.2),
                kCentreY - 8 + 0.5 * radius * wave(seconds * 0.2 + 0.25), radius / 6, 0xE8E0D0);
}

void paint_countdown(Canvas& canvas, double seconds) {
    constexpr std::array<CanvasColour, 7> kBars = {0xBFBFBF, 0xBFBF00, 0x00BFBF, 0x00BF00,
                                                   0xBF00BF, 0xBF0000, 0x0000BF};
    constexpr double kBarWidth = Canvas::kWidth / kBars.size();
    double left = 0;
    for (const CanvasColour bar : kBars) {
        // Twice the width, so that the next bar's partly covered edge pixel blends with this bar's
        // colour.
        canvas.box(left, 0, 2 * kBarWidth, Canvas::kHeight, bar);
        left += kBarWidth;
    }
    constexpr double kMiddle = 105;
    canvas.disc(kCentreX, kMiddle, 82, kWhite);
    canvas.disc(kCentreX, kMiddle, 77, 0x30343C);
    canvas.spoke(kCentreX, kMiddle, seconds, 73, 5, 0xFFB000);
    // Shows 5 in the first second and 1 in the last; the scene length must stay a single digit.
    const char count = static_cast<char>('0' + kBuiltInSceneSeconds - static_cast<int>(seconds));
    canvas.digits(kCentreX - 22.5, kMiddle - 37.5, 15, {&count, 1}, kWhite);
}

// The order here is the order of the shots on the tape.
constexpr std::array<BuiltInScene, 6> kScenes = {{
    {"Sunrise at sea", paint_sunrise, {3, 7, 10, 15, 19, 15, 10, 7}, 3},
    {"Windmill on the hill", paint_windmill, {10, 14, 17, 14, 12, 15, 19, 17}, 5},
    {"Bouncing ball", paint_ball, {-5, 7, -5, 7, -2, 10, -5, 7}, 2},
    {"City at night", paint_city, {0, 0, 3, 0, 5, 0, 7, 3}, 6},
    {"Approaching a planet", paint_space, {17, 24, 20, 27, 15, 22, 19, 24}, 4},
    {"Countdown on colour bars", paint_countdown, {26, 26, 26, 26, 26, 26, 26, 26}, 1},
}};

}  // namespace

std::span<const BuiltInScene> built_in_scenes() {
    return kScenes;
}

}  // namespace kestrel
