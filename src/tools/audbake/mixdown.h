// The channels of a sound script mixed into one or two buses, frame by frame, at the reels' sample rate.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "edl/mix/mix_list.h"
#include "engine/sound/mix_levels.h"
#include "platform/board/sound/sound.h"
#include "tools/audbake/audio_script.h"

namespace kestrel {

// The gains of a mix point, as playback gives them: 256 is unity, the level picks a gain from the table and
// the pan shares it between the sides.
struct BusGains {
    int left = kUnityGain;
    int right = kUnityGain;
    bool operator==(const BusGains&) const = default;
};
BusGains bake_point_gains(const VolumePoint& point);
BusGains bake_gains_at(const MixList& list, TimeCode frame);

// One frame of a reel's sound as samples, or nothing when the reel is missing; an empty block is silence.
using ReelFrameSource =
    std::function<std::optional<std::vector<int16_t>>(char side, int file, int32_t frame)>;

// The editor's master levels of the two sides, in percent, which playback applies to every track.
using MasterLevels = PercentLevels;

// A sound file's own levels, and whether it is mono, as playback finds them in the catalogue.
struct ReelSound {
    PercentLevels levels{};
    bool mono = false;
};
// Of the file that plays a side of a reel; without one every file is at full level, and 'M' is mono.
using ReelSoundSource = std::function<ReelSound(char side, int file)>;
// From the editor's settings file in the job directory; 100 when it has none.
MasterLevels bake_read_master_levels();

// Mixes one frame at a time, so that nothing grows with the length of the programme. Each track is heard
// as playback has it: at its file's levels under the masters and, with the mix, by its list; without the
// mix (the neutral list) a stereo side keeps to its own side.
class SoundMixer {
public:
    SoundMixer(const SoundScript& script, const std::vector<MixList>& mixes, ReelFrameSource reels,
               int samples_per_frame, MasterLevels masters = {}, ReelSoundSource sounds = {});

    // The frame's samples on both buses, the right the same as the left for mono. False, with error() set,
    // when a reel is missing.
    bool mix(int32_t frame, std::vector<int16_t>& left, std::vector<int16_t>& right);
    const std::string& error() const { return error_; }

private:
    BusGains gains(std::size_t channel, const SoundPiece& piece, int32_t frame) const;

    const SoundScript& script_;
    const std::vector<MixList>& mixes_;
    ReelFrameSource reels_;
    MasterLevels masters_;
    ReelSoundSource sounds_;
    std::vector<int64_t> left_;
    std::vector<int64_t> right_;
    std::string error_;
};

// The whole mix at once, for short programmes.
struct MixedSound {
    std::vector<int16_t> left;
    std::vector<int16_t> right;  // the same as left for mono
    std::string error;           // not empty when a reel was missing or the mix was stopped
};

// `stop` is asked once a frame; a true ends the mix with "Stopped by Esc".
MixedSound bake_mix(const SoundScript& script, const std::vector<MixList>& mixes,
                    const ReelFrameSource& reels, int samples_per_frame,
                    const std::function<bool(int32_t frame)>& stop = {}, MasterLevels masters = {},
                    const ReelSoundSource& sounds = {});

}  // namespace kestrel
