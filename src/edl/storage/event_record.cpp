/*
 * Converts events to and from the fixed records kept in files, and decides whether a set of events
 * may enter an EDL at all. Encoding copies the fields without checking them. Decoding reads record
 * by record and then hands the whole set to edl_events_are_sound, so that one bad event rejects
 * everything. That check takes events, not bytes, and looks first at each event alone, then at the
 * total length of each track.
 */
#include "edl/storage/event_record.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "base/text.h"

namespace kestrel {
namespace {

// Both flags share one word: a drop-frame freeze is stored as 0x8001, and from_record tests each
// bit by itself.
constexpr uint16_t kFreezeFlag = 0x8000;
constexpr uint16_t kDropFrameFlag = 0x0001;

// Far beyond any tape, yet small enough that sums of a few times cannot overflow.
constexpr TimeCode kEarliestTime = -100'000'000;
// Five times this is 2,000,000,000, still below the 32-bit limit of 2,147,483,647.
constexpr TimeCode kLatestTime = 400'000'000;

EdlEventRecord to_record(const EdlEvent& event) {
    // These fields have 16 bits in the record, and a larger value wraps silently: 40,000 would be
    // stored as -25,536.
    const auto word = [](int value) { return static_cast<int16_t>(value); };
    return {.event = word(event.number),
            .roll = word(event.roll),
            .cached_first = event.cached_first,
            .cached_last = event.cached_last,
            .mode = static_cast<char>(event.mode),
            .transition = static_cast<char>(event.transition),
            .wipe = static_cast<uint8_t>(event.wipe),
            .length = word(event.length),
            .play_in = event.play_in,
            .play_out = event.play_out,
            .record_in = event.record_in,
            .record_out = event.record_out,
            .mark = static_cast<char>(event.mark),
            .channel = static_cast<uint8_t>(event.channel),
            .video_next = word(event.video.next),
            .video_prev = word(event.video.prev),
            .audio_next = word(event.audio.next),
            .audio_prev = word(event.audio.prev),
            .cached_end = event.cached_end,
            .fx_file = word(event.fx_file),
            .flags = static_cast<uint16_t>((event.freeze ? kFreezeFlag : 0) |
                                           (event.drop_frame ? kDropFrameFlag : 0))};
}

// The stored links are not trusted: every reader builds the chains anew.
EdlEvent from_record(const EdlEventRecord& record) {
    // The mode byte is cast as it stands, so an unknown value gets through here and is refused
    // later by is_sound.
    return {.number = record.event,
            .roll = record.roll,
            .mode = static_cast<EventMode>(record.mode),
            .channel = record.channel,
            .transition = static_cast<Transition>(record.transition),
            .wipe = record.wipe,
            .length = record.length,
            .fx_file = record.fx_file,
            .play_in = record.play_in,
            .play_out = record.play_out,
            .record_in = record.record_in,
            .record_out = record.record_out,
            .freeze = (record.flags & kFreezeFlag) != 0,
            .drop_frame = (record.flags & kDropFrameFlag) != 0,
            .mark = static_cast<EventMark>(record.mark),
            .cached_first = record.cached_first,
            .cached_last = record.cached_last,
            .cached_end = record.cached_end};
}

bool within(int32_t value, int32_t lowest, int32_t highest) {
    return value >= lowest && value <= highest;
}

bool is_sound(const EdlEvent& event) {
    for (TimeCode time : {event.play_in, event.play_out, event.record_in, event.record_out}) {
        if (!within(time, kEarliestTime, kLatestTime)) return false;
    }
    // An audio event must name its track, because edl_build_chains would otherwise link it
    // nowhere. Video and Both events may carry channel 0, since edl_build_chains sets their
    // channel from the mode.
    const bool has_track = event.mode == EventMode::Video || event.mode == EventMode::Both ||
                           (event.mode == EventMode::Audio && event.channel >= kFirstAudioTrack);
    return has_track && within(event.channel, 0, kAudioTrackLimit) && within(event.roll, 0, kBlackRoll) &&
           is_printable(static_cast<char>(event.transition)) && is_printable(static_cast<char>(event.mark)) &&
           within(event.length, 0, std::numeric_limits<int16_t>::max()) &&
           within(event.fx_file, 0, kBlackRoll);
}

}  // namespace

Bytes edl_encode_events(std::span<const EdlEvent> events) {
    Bytes bytes;
    bytes.reserve((events.size() + 1) * sizeof(EdlEventRecord));
    for (const EdlEvent& event : events) append_record(bytes, to_record(event));
    return bytes;
}

// Empty input gives an empty list, not a failure.
std::optional<std::vector<EdlEvent>> edl_decode_events(ByteView bytes) {
    std::vector<EdlEvent> events;
    for (std::size_t offset = 0; offset < bytes.size(); offset += sizeof(EdlEventRecord)) {
        const std::optional<EdlEventRecord> record = read_record<EdlEventRecord>(bytes, offset);
        if (!record) return std::nullopt;
        events.push_back(from_record(*record));
    }
    if (!edl_events_are_sound(events)) return std::nullopt;
    return events;
}

bool edl_events_are_sound(std::span<const EdlEvent> events) {
    // The sums have 64 bits because a few long events could overflow 32. Two events of 250,000,000
    // on one track pass is_sound singly, but their sum of 500,000,000 exceeds kLatestTime and the
    // set is refused.
    std::array<int64_t, kChainCount> track_lengths{};
    for (const EdlEvent& event : events) {
        if (!is_sound(event)) return false;
        // The absolute value keeps an event of negative duration from hiding the length of others.
        // A Both event counts on video and on audio, where channel 0 is taken as track 1.
        if (event.mode != EventMode::Audio) track_lengths[kVideoTrack] += std::abs(event.duration());
        if (event.mode != EventMode::Video)
            track_lengths[std::max(event.channel, 1)] += std::abs(event.duration());
    }
    return *std::max_element(track_lengths.begin(), track_lengths.end()) <= kLatestTime;
}

}  // namespace kestrel
