/*
 * Builds the event lists that play a single file from its start. Every stream first gets one
 * silent or black event of the common length, and the streams that have matching material are then
 * overwritten with events from the catalogue. Each stream uses one fixed event entry, so building
 * again replaces the earlier events.
 */
#include "engine/file_play.h"

#include "media/catalog.h"

namespace kestrel {
namespace {

constexpr int kLeftStream = kFirstAudioStream;
constexpr int kRightStream = kFirstAudioStream + 1;

// A file that is not in the catalogue counts as having no frames.
uint32_t frames_of(int file) {
    return rtv_file_present(file) ? rtv_file_entry(file).frame_count.get() : 0;
}

PlayEvent& play_whole_file(int stream, int file) {
    return rtv_fill_stream(stream, rtv_file_entry(file).frame_count) = rtv_whole_file_event(file);
}

// Sound plays only when its length equals the common length exactly; otherwise the silent event
// stays.
void add_sound(int file, uint32_t length) {
    const int left = file + kLeftAudioFileBase;
    if (frames_of(left) == length) {
        const CatalogFileEntry& entry = rtv_file_entry(left);
        PlayEvent& event = play_whole_file(kLeftStream, left);
        event.left_level = entry.left_level;
        // Kind 'L' silences the right side of the left stream; other kinds take the level from the
        // catalogue.
        event.right_level = entry.audio_kind == 'L' ? 0 : entry.right_level;
    }
    const int right = file + kRightAudioFileBase;
    if (frames_of(right) == length) {
        play_whole_file(kRightStream, right).right_level = rtv_file_entry(right).right_level;
    }
}

}  // namespace

PlayEvent rtv_whole_file_event(int file) {
    const CatalogFileEntry& entry = rtv_file_entry(file);
    return {.record_out = entry.frame_count,
            .first_position = entry.first_frame_position,
            .last_position = entry.last_frame_position,
            .end_position = entry.end_position,
            .file = static_cast<uint16_t>(file),
            .kind = PlayKind::Normal};
}

// Makes the event the head of its stream and resets its other fields to their defaults. Stream 0
// uses event 2999 and stream 1 event 2998.
PlayEvent& rtv_fill_stream(int stream, uint32_t length) {
    rtv_request().heads.at(stream) = rtv_sole_event(stream);
    return rtv_event_entry(rtv_sole_event(stream)) = {.record_out = length};
}

uint32_t rtv_build_file_events(int file) {
    const bool is_black = file <= 0 || file == kBlackFileNumber;
    const bool is_reel = !is_black && file < kLeftAudioFileBase;
    const uint32_t video = is_black ? 0 : frames_of(file);
    const uint32_t left = is_reel ? frames_of(file + kLeftAudioFileBase) : 0;
    const uint32_t right = is_reel ? frames_of(file + kRightAudioFileBase) : 0;
    // Video decides the length, then the left sound. With no video and 900 frames of left sound
    // the length is 900, and right sound of 800 frames stays silent.
    const uint32_t length = video != 0 ? video : left != 0 ? left : kOpenEnd;

    for (int stream = 0; stream < kPlayStreams; ++stream) rtv_fill_stream(stream, length);
    if (is_reel) add_sound(file, length);
    if (video != 0) {
        play_whole_file(kVideoStream, file);
    } else if (!is_black) {
        // There is no picture to play, but the file number is kept so that the caption can name
        // it.
        PlayEvent& event = rtv_event_entry(rtv_sole_event(kVideoStream));
        event.file = static_cast<uint16_t>(file);
        event.kind = left != 0 || right != 0 ? PlayKind::AudioOnly : PlayKind::Missing;
    }
    return length;
}

}  // namespace kestrel
