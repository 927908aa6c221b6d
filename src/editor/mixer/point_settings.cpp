/*
 * Turns the mix at the record cursor into dialog settings, and edited settings back into mix
 * points. Both directions walk the audio tracks from the first one up, so a strip's place in the
 * list is all that ties it to its track. The way back works on a copy of the mix, which replaces
 * the real one only when every track has succeeded.
 */
#include "editor/mixer/point_settings.h"

#include <algorithm>

namespace kestrel {
namespace {

TimeCode latest_point(const EditState& state) {
    TimeCode latest = 0;
    for (const int track : edl_enabled_audio_tracks(state)) {
        const MixList& list = state.mix[track];
        latest = std::max(latest, list.points[ed_mix_point_before(list, state.record_cursor)].position);
    }
    return latest;
}

}  // namespace

MixPointSettings ed_mix_point_settings(const EditState& state, MixPointAction action) {
    const TimeCode latest = latest_point(state);
    MixPointSettings settings;
    for (int track = kFirstAudioTrack; track <= state.edl.audio_track_count; ++track) {
        const auto& points = state.mix[track].points;
        const int index = ed_mix_point_before(state.mix[track], state.record_cursor);
        const VolumePoint& point = points[index];
        const bool inserts = action == MixPointAction::Insert;
        // With points at 300 and 120 on two enabled tracks, the latest is 300, so adjusting
        // enables only the first track and inserting enables both.
        const bool enabled = state.record_enable[track] && (inserts || point.position == latest);
        settings.strips.push_back({enabled, point.level, point.pan});
        if (!enabled) continue;
        settings.fade_from = point.fade;
        // A new point splits a stretch, so both halves start with that stretch's fade. An existing
        // point takes the fade of the one before it, or its own when it is the first. With several
        // enabled tracks, the last one decides both fades.
        settings.fade_to = inserts ? point.fade : points[std::max(index - 1, 0)].fade;
    }
    return settings;
}

MixResult ed_mix_apply_point(EditState& state, MixPointAction action, const MixPointSettings& settings) {
    AudioMix mix = state.mix;
    int track = kFirstAudioTrack;
    for (const MixStrip& strip : settings.strips) {
        // The track number moves on before the test, so that strips which are not enabled still
        // count.
        MixList& list = mix[track++];
        if (!strip.enabled) continue;
        const VolumePoint point{state.record_cursor, strip.level, strip.pan, settings.fade_from};
        // At time 0 an insertion becomes a change of the point already in force there.
        if (action == MixPointAction::Adjust || point.position == 0) {
            ed_mix_adjust_point(list, ed_mix_point_before(list, point.position), point, settings.fade_to);
        } else if (const MixResult result = ed_mix_insert_point(list, point, settings.fade_to);
                   result != MixResult::Done) {
            return result;
        }
    }
    state.mix = std::move(mix);
    return MixResult::Done;
}

}  // namespace kestrel
