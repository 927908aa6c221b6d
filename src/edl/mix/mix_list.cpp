/*
 * Edits volume envelopes and converts them to gains for the playback engine. Lookups go through
 * ed_mix_point_before, and the edits rely on the head and the end point staying in place, so that
 * each position has a point before it and one after it. Splitting and pasting build on
 * ed_mix_value_at and ed_mix_insert_point. ed_mix_gain_points then turns levels and pans into left
 * and right gains.
 */
#include "edl/mix/mix_list.h"

#include <algorithm>

namespace kestrel {
namespace {

constexpr std::array<uint16_t, kHighestLevel + 1> kGainTable = {
    0,    0,    1,     1,     1,     1,     1,     2,     2,     2,      //
    2,    2,    2,     3,     3,     3,     4,     4,     4,     5,      //
    5,    5,    6,     6,     7,     8,     8,     9,     10,    11,     //
    11,   12,   13,    14,    16,    17,    18,    20,    21,    23,     //
    25,   27,   29,    32,    34,    37,    40,    43,    47,    51,     //
    55,   59,   64,    69,    74,    80,    87,    94,    101,   110,    //
    118,  128,  138,   149,   161,   174,   188,   203,   219,   237,    //
    256,  287,  322,   362,   406,   456,   511,   574,   645,   724,    //
    812,  912,  1023,  1149,  1290,  1448,  1625,  1824,  2047,  2298,   //
    2580, 2896, 3250,  3649,  4095,  4597,  5160,  5792,  6501,  7298,   //
    8191, 9195, 10321, 11585, 13003, 14596, 16383, 16384, 16384, 16384,  //
};

// What the engine is given for a track that the system does not have.
constexpr int kAbsentTrackGain = 70;

int point_count(const MixList& list) {
    return static_cast<int>(list.points.size());
}

// The head and the end point are not movable, which keeps them out of every shift and range
// removal.
bool is_movable(const VolumePoint& point) {
    return point.position > 0 && point.position < kMixEndPosition;
}

// Ends a ramp that leads up to the position one frame early, so that it no longer depends on what follows.
bool pin_ramp_before(MixList& list, TimeCode position) {
    // With a ramp from 80 to 120 and position 100, this puts a point at 99 with the ramp's value
    // there and clears its flag. The ramp from 80 to 99 keeps its slope, and the value then holds.
    if (position <= 0 || !list.points[ed_mix_point_before(list, position - 1)].fade) return true;
    if (!ed_mix_split_at(list, position - 1)) return false;
    list.points[ed_mix_point_before(list, position - 1)].fade = false;
    return true;
}

}  // namespace

// The search leaves out the first and last points, so the result runs from 0 to size - 2 and index
// + 1 is always valid. A position before the head gives the head.
int ed_mix_point_before(const MixList& list, TimeCode position) {
    const auto later =
        std::partition_point(list.points.begin() + 1, list.points.end() - 1,
                             [&](const VolumePoint& point) { return point.position <= position; });
    return static_cast<int>(later - list.points.begin()) - 1;
}

VolumePoint ed_mix_value_at(const MixList& list, TimeCode position) {
    const int index = ed_mix_point_before(list, position);
    const VolumePoint& next = list.points[index + 1];
    VolumePoint value = list.points[index];
    if (value.fade) {
        // Never zero, because positions rise strictly. Going from level 70 at 100 to level 40 at
        // 110, position 105 gives 70 + (-30 * 5 / 10) = 55.
        const int32_t span = next.position - value.position;
        const int32_t passed = std::clamp(position - value.position, 0, span);
        value.level += (next.level - value.level) * passed / span;
        value.pan += (next.pan - value.pan) * passed / span;
    }
    value.position = position;
    return value;
}

MixResult ed_mix_insert_point(MixList& list, VolumePoint point, bool fade_to) {
    // Frame 0 belongs to the head, so a new point goes to frame 1 at the earliest.
    point.position = std::max(point.position, 1);
    int before = ed_mix_point_before(list, point.position);
    // With points at 10 and 11, a new point for 10 lands on 12. The end point is never returned
    // here, so the loop stops at kMixEndPosition at the latest.
    while (list.points[before].position == point.position)
        before = ed_mix_point_before(list, ++point.position);
    if (point.position >= kMixEndPosition) return MixResult::PastEnd;
    if (point_count(list) >= kMaxMixPoints) return MixResult::ListFull;
    list.points[before].fade = fade_to;
    list.points.insert(list.points.begin() + before + 1, point);
    return MixResult::Done;
}

void ed_mix_adjust_point(MixList& list, int index, const VolumePoint& values, bool fade_to) {
    VolumePoint& point = list.points[index];
    point = {.position = point.position, .level = values.level, .pan = values.pan, .fade = values.fade};
    if (index > 0) list.points[index - 1].fade = fade_to;
}

bool ed_mix_unlink_point(MixList& list, int index) {
    if (index <= 0 || index >= point_count(list) - 1) return false;
    list.points.erase(list.points.begin() + index);
    return true;
}

// A ramp that led to a removed point stays set on its predecessor and now runs to the end point.
void ed_mix_clear_from(MixList& list, TimeCode position) {
    std::erase_if(list.points,
                  [&](const VolumePoint& point) { return is_movable(point) && point.position >= position; });
}

bool ed_mix_split_at(MixList& list, TimeCode position) {
    if (position <= 0 || list.points[ed_mix_point_before(list, position)].position == position) return true;
    const VolumePoint value = ed_mix_value_at(list, position);
    // The old point keeps its ramp flag and the new one takes the same, so a ramp carries on in
    // two parts. PastEnd counts as success, since no envelope is left there to split.
    return ed_mix_insert_point(list, value, value.fade) != MixResult::ListFull;
}

void ed_mix_shift_points(MixList& list, TimeCode position, int32_t delta) {
    std::vector<VolumePoint> shifted;
    for (VolumePoint point : list.points) {
        if (is_movable(point) && point.position > position) {
            point.position += delta;
            // With position 10 and delta -5, a point at 12 would land on 7 and goes, while one at
            // 15 lands on 10 and stays.
            if (point.position < std::max(position, 0) || point.position >= kMixEndPosition) continue;
            // All moved points keep their distances, so only the last unmoved point can be hit.
            // That may be the head, whose place at 0 is then taken by the moved point.
            if (point.position == shifted.back().position) shifted.pop_back();
        }
        shifted.push_back(point);
    }
    list.points = std::move(shifted);
}

void ed_mix_tidy(MixList& list) {
    // A point that starts or ends a ramp is kept even when its values equal its neighbour's,
    // because it fixes the ramp's shape.
    const auto changes_nothing = [](const VolumePoint& before, const VolumePoint& point) {
        return !before.fade && !point.fade && before.level == point.level && before.pan == point.pan;
    };
    const auto end_point = list.points.end() - 1;
    list.points.erase(std::unique(list.points.begin(), end_point, changes_nothing), end_point);
}

std::vector<VolumePoint> ed_mix_copy_range(const MixList& list, TimeCode position, int32_t length) {
    // The first entry is the value at the start, interpolated if need be, so a point exactly there
    // is not copied again below.
    std::vector<VolumePoint> copy = {ed_mix_value_at(list, position)};
    const TimeCode last_frame = position + length - 1;
    for (const VolumePoint& point : list.points) {
        if (is_movable(point) && point.position > position && point.position <= last_frame)
            copy.push_back(point);
    }
    // A ramp that leaves the range must not aim at whatever follows the copy in its new place.
    if (copy.back().fade && copy.back().position < last_frame)
        copy.push_back(ed_mix_value_at(list, last_frame));
    copy.back().fade = false;
    for (VolumePoint& point : copy) point.position -= position;
    return copy;
}

bool ed_mix_paste_range(MixList& list, TimeCode position, int32_t length, std::span<const VolumePoint> copy) {
    // The work is done on a copy, so a full list leaves the original untouched.
    MixList result = list;
    // The split must come first: a ramp across the whole range still has its true value at the far
    // end, which is lost once the ramp is pinned and the points inside are erased.
    if (!ed_mix_split_at(result, position + length) || !pin_ramp_before(result, position)) return false;
    std::erase_if(result.points, [&](const VolumePoint& point) {
        return is_movable(point) && point.position >= position && point.position < position + length;
    });
    for (VolumePoint point : copy) {
        if (point.position >= length) break;
        point.position += position;
        // Passing the predecessor's own flag back leaves it unchanged, so ramps inside the copy
        // survive.
        const bool fade_to = result.points[ed_mix_point_before(result, point.position)].fade;
        if (point.position == 0) {
            result.points.front() = point;
        } else if (ed_mix_insert_point(result, point, fade_to) == MixResult::ListFull) {
            return false;
        }
    }
    ed_mix_tidy(result);
    list = std::move(result);
    return true;
}

// Level 70 reads 256 from the table, so a share of 50 gives 128.
int ed_mix_gain(int level, int share_percent) {
    return kGainTable[std::clamp(level, 0, kHighestLevel)] * share_percent / 100;
}

std::vector<GainPoint> ed_mix_gain_points(const MixList& list) {
    std::vector<GainPoint> gains;
    for (const VolumePoint& point : list.points) {
        gains.push_back({.position = point.position,
                         .ramp = point.fade,
                         .left = ed_mix_gain(point.level, kRightPan - point.pan),
                         .right = ed_mix_gain(point.level, point.pan)});
    }
    return gains;
}

std::array<std::vector<GainPoint>, kAudioTrackLimit> ed_mix_build_engine_lists(const AudioMix& mix,
                                                                               int audio_track_count) {
    std::array<std::vector<GainPoint>, kAudioTrackLimit> lists;
    // Each track starts with a flat list, so the engine gets one for every slot; those of existing
    // tracks are replaced below.
    lists.fill({{0, false, kAbsentTrackGain, kAbsentTrackGain},
                {kMixEndPosition, false, kAbsentTrackGain, kAbsentTrackGain}});
    for (int track = kFirstAudioTrack; track <= std::min(audio_track_count, kAudioTrackLimit); ++track) {
        lists[track - kFirstAudioTrack] = ed_mix_gain_points(mix[track]);
    }
    return lists;
}

}  // namespace kestrel
