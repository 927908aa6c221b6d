/*
 * Works out by how many frames an audio track is out of step with the video, without drawing
 * anything. ed_sync_tracks picks the tracks to count, ed_sync_offset measures one as the EDL
 * stands, ed_sync_pending_offset corrects that figure for the edit under way and ed_sync_text
 * words it. The functions read the state and change nothing. The eventwise setting selects the way
 * of measuring and also decides how each correction counts, so a change to one side must be
 * carried over to the other.
 */
#include "editor/sync/sync_counter.h"

#include <cstdlib>

#include "base/text.h"

namespace kestrel {
namespace {

constexpr int kNoSyncTrack = 0;

bool any_audio_open(const EditState& state) {
    for (int track = kFirstAudioTrack; track <= kAudioTrackLimit; ++track) {
        if (state.record_open[track]) return true;
    }
    return false;
}

// Compares where the last events end: with the video ending at 300 and the audio at 288 the offset
// is 12, and it turns negative when the audio runs longer. A track without events gives 0.
int32_t tail_offset(const EditorState& state, int track) {
    if (edl_is_empty(state.edl) || state.edl.tail[kVideoTrack] == kNoEvent) return 0;
    const EventIndex audio = state.edl.tail[track];
    if (audio == kNoEvent) return 0;
    return state.edl[state.edl.tail[kVideoTrack]].record_out - state.edl[audio].record_out;
}

int32_t eventwise_offset(const EditorState& state, int track) {
    const EventIndex video = edl_event_at(state.edl, state.record_cursor, kVideoTrack);
    if (video == kNoEvent) return 0;
    const EventIndex audio = edl_event_at(state.edl, state.record_cursor, track);
    if (audio == kNoEvent || state.edl[audio].roll != state.edl[video].roll) return 0;
    return state.edl[video].source_at(state.record_cursor) - state.edl[audio].source_at(state.record_cursor);
}

// V: the video button is on, A: the track's; each moves the offset its own way, both cancel out.
int32_t adjust(bool video, bool audio, int32_t offset, int32_t amount) {
    if (video && !audio) return offset + amount;
    if (audio && !video) return offset - amount;
    return offset;
}

}  // namespace

std::array<int, 2> ed_sync_tracks(const EditState& state) {
    std::array<int, 2> tracks{kNoSyncTrack, kNoSyncTrack};
    int found = 0;
    for (int track = kFirstAudioTrack; track <= kAudioTrackLimit && found < 2; ++track) {
        if (state.record_enable[track]) tracks[found++] = track;
    }
    if (found == 0) return {1, 2};
    // A single button pairs its track with the next one: track 3 gives 3 and 4, while the last
    // track has no successor and leaves the second slot unused.
    if (found == 1) tracks[1] = tracks[0] < kAudioTrackLimit ? tracks[0] + 1 : kNoSyncTrack;
    return tracks;
}

int32_t ed_sync_offset(const EditorState& state, int track) {
    if (track < kFirstAudioTrack || track > kAudioTrackLimit) return 0;
    return state.settings.eventwise_sync_counter ? eventwise_offset(state, track) : tail_offset(state, track);
}

int32_t ed_sync_adjust_lift(const EditorState& state, int track, int32_t offset) {
    const int32_t length = std::abs(state.lift_mark - state.record_cursor);
    // Lifting 5 frames from the video alone turns a tail offset of 12 into 7; eventwise the same
    // lift turns 12 into 17.
    const int32_t amount = state.settings.eventwise_sync_counter ? length : -length;
    return adjust(state.record_enable[kVideoTrack], state.record_enable[track], offset, amount);
}

int32_t ed_sync_adjust_record(const EditorState& state, int track, int32_t offset) {
    if (state.settings.eventwise_sync_counter) return offset;
    int32_t length = 0;
    // The open video event supplies the length even if the audio is open too, since adjust then
    // leaves the offset alone.
    if (state.record_open[kVideoTrack]) {
        length = std::abs(state.source_position - state.record_source_in[kVideoTrack]);
    } else if (state.record_open[track]) {
        length = std::abs(state.source_position - state.record_source_in[track]);
    }
    return adjust(state.record_open[kVideoTrack], state.record_open[track], offset, length);
}

int32_t ed_sync_adjust_trim(const EditorState& state, int track, int32_t offset) {
    const int32_t amount = state.settings.eventwise_sync_counter ? -state.trim_total : state.trim_total;
    return adjust(state.record_enable[kVideoTrack], state.record_enable[track], offset, amount);
}

int32_t ed_sync_pending_offset(const EditorState& state, int track, int32_t offset) {
    // At most one correction applies: a lift goes before an open record event, and that before a
    // trim.
    if (state.lift_pending && !state.follow_source) return ed_sync_adjust_lift(state, track, offset);
    if (!state.follow_source && !state.settings.keep_sync_on_rec &&
        (state.record_open[kVideoTrack] || any_audio_open(state)))
        return ed_sync_adjust_record(state, track, offset);
    if (state.trim_active) return ed_sync_adjust_trim(state, track, offset);
    return offset;
}

std::string ed_sync_text(int track, int32_t offset, int rate) {
    if (offset == 0) return {};
    return format_text("Sync %1d: ", track) + (offset < 0 ? "-" : "") +
           tc_format_duration(std::abs(offset), rate);
}

}  // namespace kestrel
