// The board's sound: mu-law blocks of a frame each, and the mix of six channels into two.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/board/sound/sound.h"

namespace kestrel {
namespace {

TEST(Sound, BlocksHoldAFramesSamples) {
    EXPECT_EQ(sound_block_size(30), 735);
    EXPECT_EQ(sound_block_size(25), 882);
}

// 8-bit mu-law of a full-scale tone measured 37 dB; anything well under that means a broken table.
TEST(Sound, MuLawKeepsATonesShapeAndSilenceSilent) {
    std::vector<int16_t> tone(735);
    for (size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<int16_t>(20000 * std::sin(2 * std::numbers::pi * 440 * i / kSoundRate));
    }
    const Bytes coded = mu_law_encode(tone);
    ASSERT_EQ(coded.size(), tone.size());
    double signal = 0, noise = 0;
    for (size_t i = 0; i < tone.size(); ++i) {
        signal += std::pow(tone[i], 2);
        noise += std::pow(tone[i] - mu_law_decode(coded[i]), 2);
    }
    EXPECT_GT(10 * std::log10(signal / noise), 34);
    EXPECT_EQ(mu_law_decode(kMuLawSilence), 0);
    EXPECT_EQ(mu_law_encode(int16_t{0}), kMuLawSilence);
    EXPECT_EQ(mu_law_decode(mu_law_encode(int16_t{32767})), mu_law_decode(mu_law_encode(int16_t{32000})));
    EXPECT_LT(mu_law_decode(mu_law_encode(int16_t{-32768})), -30000);
}

// Six loud channels saturate instead of wrapping round; gains scale and place each channel.
TEST(Sound, SixChannelsMixWithSaturation) {
    const Bytes loud(10, mu_law_encode(int16_t{20000}));
    const Bytes quiet(10, mu_law_encode(int16_t{-8000}));
    const int16_t loud_level = mu_law_decode(loud[0]);
    const int16_t quiet_level = mu_law_decode(quiet[0]);
    std::vector<SoundVoice> voices(kSoundChannels, {loud, kUnityGain, kUnityGain});
    std::vector<int16_t> stereo(20);
    sound_mix(voices, stereo);
    EXPECT_EQ(stereo[0], 32767);
    EXPECT_EQ(stereo[1], 32767);

    for (SoundVoice& voice : voices) voice = {quiet, kUnityGain, kUnityGain};
    sound_mix(voices, stereo);
    EXPECT_EQ(stereo[0], -32768);

    const std::vector<SoundVoice> placed = {
        {loud, kUnityGain, 0}, {quiet, 0, kUnityGain / 2}, {ByteView(loud).first(4), 0, kUnityGain}};
    sound_mix(placed, stereo);
    EXPECT_EQ(stereo[0], loud_level);
    EXPECT_NEAR(stereo[1], quiet_level / 2.0 + loud_level, 1);
    EXPECT_EQ(stereo[2 * 5], loud_level);
    EXPECT_NEAR(stereo[2 * 5 + 1], quiet_level / 2.0, 1) << "past its block a voice is silent";
}

}  // namespace
}  // namespace kestrel
