/*
 * Generates the built-in tape from the scene table: its shots with their positions and codes, its
 * clips, and single frames by position. Shots follow the table's order, and a frame finds its shot
 * by division, so all shots must have the same length. Picture and sound are worked out afresh
 * from the offset into the shot, and nothing is kept between calls.
 */
#include "platform/deck/built_in_tape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/deck/built_in/scenes.h"

namespace kestrel {
namespace {

constexpr int kShotsBeforeBreak = 3;
constexpr TimeCodeFields kFirstCode = {.hours = 1};
// An odd second, so that in PAL the code keeps the odd-even sequence of frames across the break.
constexpr TimeCodeFields kCodeAfterBreak = {.hours = 2, .minutes = 10, .seconds = 5};

constexpr double kRootFrequency = 220;
constexpr double kLoudness = 9000;
constexpr double kAttackSeconds = 0.004;

void paint_time_code(Canvas& canvas, TimeCode code, int rate) {
    constexpr double kDot = 2.5;  // two pixels
    constexpr double kMargin = 5;
    constexpr double kTop = 215;
    const std::string text = tc_format(code, rate);
    const double width = static_cast<double>(text.size()) * Canvas::kDigitAdvance * kDot;
    const double left = (Canvas::kWidth - width) / 2;
    // Each character's advance ends in an empty dot; the last of these is taken off to keep the
    // margins equal.
    canvas.box(left - kMargin, kTop - kMargin, width + 2 * kMargin - kDot, 5 * kDot + 2 * kMargin, 0x000000);
    canvas.digits(left, kTop, kDot, text, 0xFFFFFF);
}

// Plucked notes that lean to the left and the right in turn.
StereoSample tune_sample(const BuiltInScene& scene, std::int32_t sample) {
    // At 2 notes a second, 1.25 seconds is beat 2.5: the third note, half over and 0.25 seconds
    // old.
    const double beats = static_cast<double>(sample) * scene.notes_per_second / kSpeakerRate;
    const auto note = static_cast<std::size_t>(beats);
    const double progress = beats - static_cast<double>(note);
    const double seconds = progress / scene.notes_per_second;
    const double frequency = kRootFrequency * std::exp2(scene.tune[note % scene.tune.size()] / 12.0);
    const double phase = 2 * std::numbers::pi * frequency * seconds;
    // The short rise and the squared fall make each note begin and end in silence, so the phase
    // can restart without a click.
    const double envelope = std::min(seconds / kAttackSeconds, 1.0) * (1 - progress) * (1 - progress);
    const double value = kLoudness * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    const auto strong = static_cast<std::int16_t>(value);
    const auto weak = static_cast<std::int16_t>(value * 0.6);
    return note % 2 == 0 ? StereoSample{strong, weak} : StereoSample{weak, strong};
}

}  // namespace

std::vector<BuiltInShot> deck_built_in_shots(int rate) {
    const std::int32_t frames = kBuiltInSceneSeconds * rate;
    std::vector<BuiltInShot> shots;
    BuiltInShot shot = {
        .description = {}, .position = 0, .frames = frames, .code = tc_join(kFirstCode, rate)};
    for (const BuiltInScene& scene : built_in_scenes()) {
        // At 30 frames a second the fourth shot starts at position 450, and its code is 2:10:05:00
        // where an unbroken one would reach 1:00:15:00.
        if (shots.size() == kShotsBeforeBreak) shot.code = tc_join(kCodeAfterBreak, rate);
        shot.description = scene.description;
        shots.push_back(shot);
        shot.position += frames;
        shot.code += frames;
    }
    return shots;
}

std::vector<TapeClip> deck_built_in_clips(int rate) {
    const std::vector<BuiltInShot> shots = deck_built_in_shots(rate);
    // This needs a scene table of more than three entries.
    const BuiltInShot& after_break = shots[kShotsBeforeBreak];
    const std::int32_t end = shots.back().position + shots.back().frames;
    return {{"", after_break.position, {shots.front().code, false}},
            {"", end - after_break.position, {after_break.code, false}}};
}

TapeFrame deck_built_in_frame(std::int32_t position, int rate) {
    TapeFrame frame(rate);
    const auto index = static_cast<std::size_t>(position / (kBuiltInSceneSeconds * rate));
    // Division rounds toward zero, so position -1 would give index 0 and needs a test of its own.
    if (position < 0 || index >= built_in_scenes().size()) return frame;
    const BuiltInScene& scene = built_in_scenes()[index];
    const BuiltInShot shot = deck_built_in_shots(rate)[index];
    const std::int32_t offset = position - shot.position;

    Canvas canvas;
    scene.paint(canvas, static_cast<double>(offset) / rate);
    paint_time_code(canvas, shot.code + offset, rate);
    frame.picture = canvas.picture().to_picture();

    // Samples are numbered from the start of the shot, so that the tune runs on from frame to
    // frame although each frame is made separately.
    std::int32_t sample = offset * (kSpeakerRate / rate);
    for (StereoSample& value : frame.sound) value = tune_sample(scene, sample++);
    return frame;
}

}  // namespace kestrel
