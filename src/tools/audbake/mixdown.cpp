/*
 * Mixes the channels of a sound script into 16-bit left and right buses, one frame at a time. For
 * each channel SoundMixer finds the piece under the frame, asks the reel source for that frame's
 * samples and adds them, times the channel's gains, to 64-bit sums that are scaled and clipped
 * after the last channel. The gains combine the file's own levels, the masters and the mix list
 * with the channel's index. bake_mix drives the mixer from frame 0 to the script's total and
 * collects the samples.
 */
#include "tools/audbake/mixdown.h"

#include <algorithm>

#include "base/text.h"
#include "engine/sound/mix_levels.h"
#include "job/editor_settings.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace kestrel {
namespace {

// Saturates where a plain cast would wrap: 40000 becomes 32767, not -25536.
int16_t clip(int64_t value) {
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// The piece that plays at the frame, if any.
const SoundPiece* piece_at(const SoundChannel& channel, int32_t frame) {
    for (const SoundPiece& piece : channel.pieces) {
        // The end is exclusive, so a piece at record 120 with length 200 covers frames 120 to 319.
        // Where two pieces overlap, the earlier one in the list wins.
        if (frame >= piece.record && frame < piece.record + piece.length) return &piece;
    }
    return nullptr;
}

// The list that an assembly without mixing names: no mix, as playback with mixing off.
bool is_unmixed(const SoundChannel& channel) {
    return to_upper(sys_file_name_part(channel.mix_file)) == "UNMIXED.MIX";
}

}  // namespace

MasterLevels bake_read_master_levels() {
    const EditorSettings settings = ed_settings_parse(dos_read_text(kEditorSettingsFile).value_or(""));
    return {settings.master_level_left, settings.master_level_right};
}

// The pan runs from 0, all left, to kRightPan, all right, so each side's share is its distance
// from the opposite end.
BusGains bake_point_gains(const VolumePoint& point) {
    return {ed_mix_gain(point.level, kRightPan - point.pan), ed_mix_gain(point.level, point.pan)};
}

// As playback has it: the engine's list of the track's points, and its levels between them.
BusGains bake_gains_at(const MixList& list, TimeCode frame) {
    std::vector<MixPoint> points;
    for (const GainPoint& point : ed_mix_gain_points(list)) {
        // The position shares its word with the ramp flag. A negative one is raised to 0 first,
        // because -1 as unsigned has every bit set, the flag included.
        const auto position = static_cast<uint32_t>(std::max<TimeCode>(point.position, 0));
        points.push_back({.frame_and_ramp = position | (point.ramp ? MixPoint::kRampBit : 0),
                          .left = static_cast<int16_t>(std::min(point.left, int{INT16_MAX})),
                          .right = static_cast<int16_t>(std::min(point.right, int{INT16_MAX}))});
    }
    const StereoLevels levels = rtv_mix_level_at(points, static_cast<uint32_t>(std::max<TimeCode>(frame, 0)));
    return {levels.left, levels.right};
}

// Script and mix lists are kept by reference and must outlive the mixer; the two sources are moved
// in.
SoundMixer::SoundMixer(const SoundScript& script, const std::vector<MixList>& mixes, ReelFrameSource reels,
                       int samples_per_frame, MasterLevels masters, ReelSoundSource sounds)
    : script_(script),
      mixes_(mixes),
      reels_(std::move(reels)),
      masters_(masters),
      sounds_(std::move(sounds)),
      left_(static_cast<std::size_t>(samples_per_frame)),
      right_(static_cast<std::size_t>(samples_per_frame)) {}

// The gains of a piece's track on the two sides at the frame, in the board's units.
BusGains SoundMixer::gains(std::size_t channel, const SoundPiece& piece, int32_t frame) const {
    // A channel beyond the end of the lists counts as unmixed, like one that names UNMIXED.MIX.
    // Its bus gains stay at unity, and rtv_track_levels is told so through the last argument.
    const bool mixed = channel < mixes_.size() && !is_unmixed(script_.channels[channel]);
    const BusGains mix = mixed ? bake_gains_at(mixes_[channel], frame) : BusGains{};
    const ReelSound sound = sounds_ ? sounds_(piece.side, piece.file) : ReelSound{.mono = piece.side == 'M'};
    const PercentLevels levels =
        rtv_track_levels(sound.levels, masters_, sound.mono, script_.channels[channel].track, mixed);
    return {rtv_channel_gain(levels.left, mix.left), rtv_channel_gain(levels.right, mix.right)};
}

// The output vectors are touched only after every channel has been added, so a missing reel leaves
// them as they were.
bool SoundMixer::mix(int32_t frame, std::vector<int16_t>& left, std::vector<int16_t>& right) {
    std::fill(left_.begin(), left_.end(), 0);
    std::fill(right_.begin(), right_.end(), 0);
    for (std::size_t c = 0; c < script_.channels.size(); ++c) {
        const SoundPiece* piece = piece_at(script_.channels[c], frame);
        // A gap or black roll adds nothing, and the reel source is not asked for it.
        if (!piece || piece->file == kBlackRoll) continue;
        // For a piece at record 120 that starts at source frame 50, record frame 130 reads reel
        // frame 60.
        const std::optional<std::vector<int16_t>> samples =
            reels_(piece->side, piece->file, piece->source + (frame - piece->record));
        if (!samples) {
            error_ = format_text("Reel AUD%c%03d.AVS is missing", piece->side, piece->file);
            return false;
        }
        const BusGains g = gains(c, *piece, frame);
        // A short or empty block leaves the rest of the frame silent; samples beyond the frame's
        // size are dropped.
        const std::size_t count = std::min(samples->size(), left_.size());
        for (std::size_t i = 0; i < count; ++i) {
            left_[i] += int64_t{(*samples)[i]} * g.left;
            right_[i] += int64_t{(*samples)[i]} * g.right;
        }
    }
    left.resize(left_.size());
    right.resize(right_.size());
    // The sums are scaled once, as the board scales its mix.
    for (std::size_t i = 0; i < left_.size(); ++i) {
        // Dividing after the sum keeps the fractions of the single channels. Two channels of 20000
        // at a gain of 256 sum to 10240000, which gives 40000 here and 32767 after clipping.
        const int64_t l = left_[i] / kUnityGain;
        const int64_t r = right_[i] / kUnityGain;
        // Mono is averaged before it is clipped: 40000 and 20000 give 30000, with no loss from the
        // louder side.
        left[i] = clip(script_.mono ? (l + r) / 2 : l);
        right[i] = script_.mono ? left[i] : clip(r);
    }
    return true;
}

MixedSound bake_mix(const SoundScript& script, const std::vector<MixList>& mixes,
                    const ReelFrameSource& reels, int samples_per_frame,
                    const std::function<bool(int32_t frame)>& stop, MasterLevels masters,
                    const ReelSoundSource& sounds) {
    MixedSound sound;
    SoundMixer mixer(script, mixes, reels, samples_per_frame, masters, sounds);
    std::vector<int16_t> left;
    std::vector<int16_t> right;
    for (int32_t frame = 0; frame < script.total; ++frame) {
        // After a stop or a missing reel the frames mixed so far stay in the result, so error has
        // to be checked before the samples are used.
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
