/*
 * The deck's tape and buttons live in one shared state, and its position is worked out from the
 * machine's clock. Nothing moves the tape step by step: a button stores a Motion, and
 * deck_status_at() subtracts its anchor from the clock's frame. find_place() then turns the
 * position into a clip and an offset, from which the time code follows. deck_insert() swaps the
 * clips and raises the serial number last, which tells readers to fetch the new list.
 */
#include "platform/deck/transport.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "base/bytes.h"
#include "base/text.h"
#include "platform/machine/clock.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kFieldsPerFrame = 2;
// An hour of 30 * 3600 = 108000 labels loses two in each minute except every tenth: 54 * 2 = 108,
// which leaves 107892.
constexpr std::int32_t kDropFramesPerDay = 24 * 107892;
constexpr int kSecondsPerDay = 24 * 60 * 60;

struct SharedClip {
    std::array<char, kDeckMaxPathLength + 1> path;
    std::int32_t frames;
    TimeCode start;
    bool drop_frame;
};

// One word, so that a program never sees half of a button press.
struct Motion {
    std::int32_t playing = 0;
    // Stopped: the position. Playing: the frame of the clock at which the position was, or would have been,
    // 0.
    std::int32_t anchor = 0;
};

struct DeckState {
    static constexpr std::string_view kSharedName = "deck";
    std::atomic<Motion> motion{Motion{}};
    std::atomic<std::uint32_t> serial{0};
    std::atomic<std::size_t> clip_count{0};
    std::array<SharedClip, kDeckMaxClips> clips;
};
static_assert(std::atomic<Motion>::is_always_lock_free);

DeckState& deck() {
    return machine_shared<DeckState>();
}

std::span<const SharedClip> loaded_clips() {
    return std::span(deck().clips).first(deck().clip_count);
}

TapeCode code_in_clip(const SharedClip& clip, std::int32_t offset) {
    // Only the start is filled in, as the code depends on nothing else in the clip, and the path
    // need not be copied.
    return deck_code_in_clip({.start = {clip.start, clip.drop_frame}}, offset);
}

struct Place {
    const SharedClip* clip = nullptr;
    std::int32_t offset = 0;
};

// Past the end of the tape the place has no clip, and callers must check for that.
Place find_place(std::int32_t position) {
    for (const SharedClip& clip : loaded_clips()) {
        if (position < clip.frames) return {&clip, position};
        position -= clip.frames;
    }
    return {};
}

std::string clip_name(const SharedClip& clip) {
    const std::string_view path = field_text(clip.path);
    if (path.empty()) return "Built-in tape";
    // Without a slash rfind() gives npos, and adding 1 wraps to 0, which keeps the whole text.
    return std::string(path.substr(path.rfind('/') + 1));
}

}  // namespace

TapeCode deck_code_in_clip(const TapeClip& clip, std::int32_t offset) {
    if (!clip.start.drop_frame) {
        return {(clip.start.label + offset) % (kSecondsPerDay * deck_frame_rate()), false};
    }
    // Drop-frame labels skip numbers, so an offset cannot be added to them directly. The label
    // becomes a running count of frames, is moved on and wrapped at a day, and is turned back.
    const std::int32_t frames = tc_drop_label_to_frames(clip.start.label) + offset;
    return {tc_frames_to_drop_label(frames % kDropFramesPerDay), true};
}

void deck_insert(std::span<const TapeClip> clips) {
    DeckState& state = deck();
    // With the count at 0, a reader that looks now finds no tape instead of half-written clips.
    // The real count follows once all are in place.
    state.clip_count = 0;
    deck_rewind();
    std::size_t count = 0;
    for (const TapeClip& clip : clips) {
        // Skipped clips leave no hole, since count rises only for those that are kept.
        if (count == kDeckMaxClips || clip.path.size() > kDeckMaxPathLength || clip.frames <= 0) continue;
        SharedClip& shared = state.clips[count++];
        set_field_text(shared.path, clip.path);
        shared.frames = clip.frames;
        shared.start = clip.start.label;
        shared.drop_frame = clip.start.drop_frame;
    }
    state.clip_count = count;
    ++state.serial;
}

std::vector<TapeClip> deck_clips() {
    std::vector<TapeClip> clips;
    for (const SharedClip& clip : loaded_clips()) {
        clips.push_back({std::string(field_text(clip.path)), clip.frames, {clip.start, clip.drop_frame}});
    }
    return clips;
}

std::uint32_t deck_tape_serial() {
    return deck().serial;
}

void deck_play() {
    const std::int64_t now = deck_frame_clock();
    // The clock is read once, so that both uses agree. At clock 1000 and position 40 the anchor is
    // 960, and at clock 1010 the position is 50.
    deck().motion =
        Motion{.playing = 1, .anchor = static_cast<std::int32_t>(now - deck_status_at(now).position)};
}

void deck_stop() {
    // The anchor now holds the position itself, which no longer depends on the clock.
    deck().motion = Motion{.playing = 0, .anchor = deck_status().position};
}

void deck_toggle_play() {
    if (deck_status().playing) {
        deck_stop();
    } else {
        deck_play();
    }
}

void deck_rewind() {
    deck().motion = Motion{};
}

std::int64_t deck_frame_clock() {
    return machine_fields() / kFieldsPerFrame;
}

int deck_frame_rate() {
    return machine_field_rate() / kFieldsPerFrame;
}

DeckStatus deck_status() {
    return deck_status_at(deck_frame_clock());
}

DeckStatus deck_status_at(std::int64_t frame) {
    const Motion motion = deck().motion;
    DeckStatus status;
    status.playing = motion.playing != 0;
    // A frame from before the anchor would give a negative position, and is held at the start.
    // There is no upper limit: a playing tape runs on past its end, where it has no code.
    status.position =
        status.playing ? std::max(static_cast<std::int32_t>(frame - motion.anchor), 0) : motion.anchor;
    if (const Place place = find_place(status.position); place.clip != nullptr) {
        status.code = code_in_clip(*place.clip, place.offset);
    }
    return status;
}

std::string deck_status_line() {
    const std::span<const SharedClip> clips = loaded_clips();
    if (clips.empty()) return "No tape";
    const DeckStatus status = deck_status();
    const Place place = find_place(status.position);
    if (place.clip == nullptr || !status.code) {
        return clip_name(clips.back()) + "  " + std::string(kNoTimeCodeText) + "  End of tape";
    }
    const std::string code = tc_format(status.code->label, deck_frame_rate(),
                                       {.frame_separator = status.code->drop_frame ? ';' : ':'});
    return clip_name(*place.clip) + "  " + code + (status.playing ? "  Playing" : "  Stopped");
}

}  // namespace kestrel
