// The parts that the mixer's two dialogs are made of: pairs of upright gauges with a decibel scale between.
#pragma once

#include <span>
#include <string_view>

#include "ui/ui.h"

namespace kestrel {

// Within the form.
constexpr int kFaderTop = 62;
constexpr int kFaderBottom = kFaderTop + 150;
constexpr int kFaderWidth = 16;
constexpr int kFaderPairPitch = 76;  // from the left gauge of a pair to the right one
constexpr int kMixerSwitchRow = kFaderBottom + 34;
constexpr int kMixerButtonRow = kMixerSwitchRow + 32;
constexpr int kMixerFormBottom = kMixerButtonRow + 34;

struct ScaleMark {
    std::string_view text;
    int percent;
};

ControlRecord ed_fader(int left, int width, int percent);
// The strip just below a gauge, where a click takes it to zero.
ControlRecord ed_fader_foot(const ControlRecord& fader);
ControlRecord ed_mixer_switch(std::string_view label, char hot_key, bool on, int left);
ControlRecord ed_mixer_button(std::string_view label, char hot_key, int left);

// A caption centred on x, above or below the gauges.
FormTextItem ed_caption_above(std::string_view text, int x);
FormTextItem ed_caption_below(std::string_view text, int x);

// Draws the scale to the right of a shown gauge, with bars along the part that amplifies.
void ed_draw_fader_scale(const ControlRecord& fader, std::span<const ScaleMark> marks, int unity_percent);

}  // namespace kestrel
