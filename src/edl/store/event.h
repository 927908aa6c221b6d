// One event of an EDL: a stretch of a source reel at a place on one track.
#pragma once

#include <cstdint>

#include "base/timecode.h"

namespace kestrel {

// Tracks are numbered like the playback engine's streams. Only the first seven hold events.
constexpr int kVideoTrack = 0;
constexpr int kFirstAudioTrack = 1;
constexpr int kAudioTrackLimit = 6;
constexpr int kChainCount = 7;
constexpr int kOverlayTrack = 7;
constexpr int kTrackCount = 8;

constexpr int kBlackRoll = 999;
// Black starts well into its reel, so that a transition or trim can reach before it.
constexpr TimeCode kBlackSourceIn = 150;

// An event's place in its EDL, from 1.
using EventIndex = int;
constexpr EventIndex kNoEvent = 0;

// Both is video together with audio 1. The editor splits such events as it loads them.
enum class EventMode : char { Video = 'V', Audio = 'A', Both = 'B' };

// Tables from elsewhere may hold other letters.
enum class Transition : char { Cut = 'C', Dissolve = 'D', Wipe = 'W', FadeOut = 'O' };

enum class EventMark : char {
    None = ' ',
    Kept = 'D',             // edits leave this mark alone
    JoinOnTrim = 'J',       // a piece of a freeze that a trim may join to the piece before it
    PositionsCached = 'R',  // the cached file positions are valid
};

// A removed event keeps its links, negated.
struct ChainLinks {
    EventIndex next = kNoEvent;
    EventIndex prev = kNoEvent;
    bool operator==(const ChainLinks&) const = default;
};

struct EdlEvent {
    int number = 0;
    int roll = kBlackRoll;
    EventMode mode = EventMode::Video;
    int channel = 0;  // the audio track; 0 for Video, 1 for Both

    // The transition leads into this event and is centred on record_in.
    Transition transition = Transition::Cut;
    int wipe = 0;
    int length = 0;
    int fx_file = 0;  // the rendered transition; 0 when there is none or it is stale

    // The out-points are exclusive.
    TimeCode play_in = 0;
    TimeCode play_out = 0;
    TimeCode record_in = 0;
    TimeCode record_out = 0;

    bool freeze = false;      // shows the frame at play_in throughout
    bool drop_frame = false;  // the source times are drop-frame labels (RECORDED 'D')
    EventMark mark = EventMark::None;

    // File positions of the first and last source frame, and just past the last.
    uint32_t cached_first = 0;
    uint32_t cached_last = 0;
    uint32_t cached_end = 0;

    ChainLinks video = {};
    ChainLinks audio = {};

    int32_t duration() const { return play_out - play_in; }
    bool is_black() const { return roll == kBlackRoll; }
    bool dissolves_or_wipes() const {
        return transition == Transition::Dissolve || transition == Transition::Wipe;
    }
    TimeCode source_at(TimeCode record_time) const { return play_in + (record_time - record_in); }
    // The source frame that shows at a record time: a freeze holds its first throughout.
    TimeCode picture_at(TimeCode record_time) const { return freeze ? play_in : source_at(record_time); }

    ChainLinks& links(int track) { return track == kVideoTrack ? video : audio; }
    const ChainLinks& links(int track) const { return track == kVideoTrack ? video : audio; }

    void make_cut() {
        transition = Transition::Cut;
        wipe = length = fx_file = 0;
    }
    void put_on_track(int track) {
        mode = track == kVideoTrack ? EventMode::Video : EventMode::Audio;
        channel = track;
    }
    // Called when an edit may have made the cached positions wrong.
    void clear_mark() {
        if (mark != EventMark::Kept) mark = EventMark::None;
    }

    bool operator==(const EdlEvent&) const = default;
};

// A cut to `frames` frames of a reel, not yet linked into an EDL.
EdlEvent edl_cut_event(int track, int roll, TimeCode source_in, TimeCode record_in, int32_t frames);

}  // namespace kestrel
