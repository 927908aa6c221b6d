#include "tools/audbake/mixdown.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"

namespace kestrel {
namespace {

constexpr int kUnity = 256;
constexpr double kStepsPerTwentyDecibels = 40.0;

int level_gain(int level) {
    if (level <= 0) return 0;
    return static_cast<int>(
        std::lround(kUnity * std::pow(10.0, (level - kUnityLevel) / kStepsPerTwentyDecibels)));
}

int16_t clip(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

// The piece that plays at the frame, if any.
const SoundPiece* piece_at(const SoundChannel& channel, int32_t frame) {
    for (const SoundPiece& piece : channel.pieces) {
        if (frame >= piece.record && frame < piece.record + piece.length) return &piece;
    }
    return nullptr;
}

}  // namespace

BusGains bake_point_gains(const VolumePoint& point) {
    const int gain = level_gain(point.level);
    const int left_share = std::min(100, 2 * (kRightPan - point.pan));
    const int right_share = std::min(100, 2 * point.pan);
    return {gain * left_share / 100, gain * right_share / 100};
}

BusGains bake_gains_at(const MixList& list, TimeCode frame) {
    const std::vector<VolumePoint>& points = list.points;
    std::size_t index = 0;
    while (index + 1 < points.size() && points[index + 1].position <= frame) ++index;
    const BusGains here = bake_point_gains(points[index]);
    if (!points[index].fade || index + 1 >= points.size()) return here;
    const BusGains there = bake_point_gains(points[index + 1]);
    const int64_t span = points[index + 1].position - points[index].position;
    const int64_t into = frame - points[index].position;
    return {static_cast<int>(here.left + (there.left - here.left) * into / span),
            static_cast<int>(here.right + (there.right - here.right) * into / span)};
}

SoundMixer::SoundMixer(const SoundScript& script, const std::vector<MixList>& mixes, ReelFrameSource reels,
                       int samples_per_frame)
    : script_(script),
      mixes_(mixes),
      reels_(std::move(reels)),
      per_frame_(samples_per_frame),
      left_(static_cast<std::size_t>(samples_per_frame)),
      right_(static_cast<std::size_t>(samples_per_frame)) {}

bool SoundMixer::mix(int32_t frame, std::vector<int16_t>& left, std::vector<int16_t>& right) {
    std::fill(left_.begin(), left_.end(), 0);
    std::fill(right_.begin(), right_.end(), 0);
    for (std::size_t c = 0; c < script_.channels.size(); ++c) {
        const SoundPiece* piece = piece_at(script_.channels[c], frame);
        if (!piece || piece->file == kBlackRoll) continue;
        const std::optional<std::vector<int16_t>> samples =
            reels_(piece->side, piece->file, piece->source + (frame - piece->record));
        if (!samples) {
            error_ = format_text("Reel AUD%c%03d.AVS is missing", piece->side, piece->file);
            return false;
        }
        const BusGains gains = c < mixes_.size() ? bake_gains_at(mixes_[c], frame) : BusGains{};
        const std::size_t count = std::min(samples->size(), left_.size());
        for (std::size_t i = 0; i < count; ++i) {
            left_[i] += (*samples)[i] * gains.left / kUnity;
            right_[i] += (*samples)[i] * gains.right / kUnity;
        }
    }
    left.resize(left_.size());
    right.resize(right_.size());
    for (std::size_t i = 0; i < left_.size(); ++i) {
        left[i] = clip(script_.mono ? (left_[i] + right_[i]) / 2 : left_[i]);
        right[i] = script_.mono ? left[i] : clip(right_[i]);
    }
    return true;
}

MixedSound bake_mix(const SoundScript& script, const std::vector<MixList>& mixes,
                    const ReelFrameSource& reels, int samples_per_frame,
                    const std::function<bool(int32_t frame)>& stop) {
    MixedSound sound;
    SoundMixer mixer(script, mixes, reels, samples_per_frame);
    std::vector<int16_t> left;
    std::vector<int16_t> right;
    for (int32_t frame = 0; frame < script.total; ++frame) {
        if (stop && stop(frame)) {
            sound.error = "Stopped by Esc";
            return sound;
        }
        if (!mixer.mix(frame, left, right)) {
            sound.error = mixer.error();
            return sound;
        }
        sound.left.insert(sound.left.end(), left.begin(), left.end());
        sound.right.insert(sound.right.end(), right.begin(), right.end());
    }
    return sound;
}

}  // namespace kestrel
