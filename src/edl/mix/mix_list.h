// The volume envelope of an audio track: its points in record time, and the edits that keep them in step.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "edl/store/event.h"

namespace kestrel {

constexpr TimeCode kMixEndPosition = 1079999;
constexpr int kMaxMixPoints = 1364;
constexpr int kUnityLevel = 70;
constexpr int kHighestLevel = 109;
constexpr int kCentrePan = 50;
constexpr int kRightPan = 100;

struct VolumePoint {
    TimeCode position = 0;
    int level = kUnityLevel;  // an index into the gain table; 0 is silence
    int pan = kCentrePan;     // the right channel's share in per cent
    bool fade = false;        // ramps to the next point instead of stepping there

    bool operator==(const VolumePoint&) const = default;
};

// Positions rise strictly. The head at 0 and the end point at kMixEndPosition are always there.
struct MixList {
    std::vector<VolumePoint> points = {{.position = 0}, {.position = kMixEndPosition}};

    bool operator==(const MixList&) const = default;
};

struct AudioMix {
    std::array<MixList, kAudioTrackLimit> lists;

    MixList& operator[](int track) { return lists[track - kFirstAudioTrack]; }
    const MixList& operator[](int track) const { return lists[track - kFirstAudioTrack]; }
    bool operator==(const AudioMix&) const = default;
};

enum class MixResult { Done, PastEnd, ListFull };

// The index of the last point at or before the position; never the end point.
int ed_mix_point_before(const MixList& list, TimeCode position);
// The envelope at that position, interpolated on a ramp.
VolumePoint ed_mix_value_at(const MixList& list, TimeCode position);

// A point whose position is taken goes to the next free frame. `fade_to` becomes its predecessor's ramp flag.
MixResult ed_mix_insert_point(MixList& list, VolumePoint point, bool fade_to);
// Gives a point the level, pan and ramp flag of `values`.
void ed_mix_adjust_point(MixList& list, int index, const VolumePoint& values, bool fade_to);
// False for the head and the end point.
bool ed_mix_unlink_point(MixList& list, int index);
// Removes the points at and after the position, except the head and the end point.
void ed_mix_clear_from(MixList& list, TimeCode position);

// Puts a point there that leaves the envelope as it is. False when the list is full.
bool ed_mix_split_at(MixList& list, TimeCode position);

// Moves the points after the position. One that passes the position or the end is removed, and one that
// lands on another gives that one its values.
//
//     o--o-|--a--b--c   by -6   ->   o--o-|b--c
void ed_mix_shift_points(MixList& list, TimeCode position, int32_t delta);

// Removes steps that change nothing.
void ed_mix_tidy(MixList& list);

// The envelope of a range, with positions counted from its start.
std::vector<VolumePoint> ed_mix_copy_range(const MixList& list, TimeCode position, int32_t length);
// Lays such a copy over a range; the envelope outside it stays. False when the list is full.
bool ed_mix_paste_range(MixList& list, TimeCode position, int32_t length, std::span<const VolumePoint> copy);

// A point as the playback engine wants it: a gain of 256 is unity.
struct GainPoint {
    TimeCode position = 0;
    bool ramp = false;
    int left = 0;
    int right = 0;

    bool operator==(const GainPoint&) const = default;
};

int ed_mix_gain(int level, int share_percent);
std::vector<GainPoint> ed_mix_gain_points(const MixList& list);
// The lists of audio 1 to 6, in that order.
std::array<std::vector<GainPoint>, kAudioTrackLimit> ed_mix_build_engine_lists(const AudioMix& mix,
                                                                               int audio_track_count);

}  // namespace kestrel
