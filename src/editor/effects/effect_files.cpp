/*
 * Keeps the set of effect numbers in use and renders missing transitions of the video chain into
 * free ones. A scan replaces the whole set from the directory, and the build pass adds each number
 * it fills, so a scan has to come before validating or building. An event names its file by
 * number, with 0 for none. Validation puts 0 where the file no longer fits, and that is what makes
 * the build pass take the event up again.
 */
#include "editor/effects/effect_files.h"
#include "editor/effects/effects.h"

#include <bitset>

#include "base/text.h"
#include "editor/effects/render.h"
#include "editor/effects/wipe_patterns.h"
#include "job/messages.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

// Bit n stands for effect number n; bit 0 is never handed out, since 0 in an event means no file.
struct EffectFiles {
    std::bitset<kLastEffectNumber + 1> used;
};

EffectFiles& files() {
    return machine_local<EffectFiles>();
}

// A missing file counts as 0 frames, so the range check refuses it without a case of its own.
uint32_t frames_of(int file) {
    return rtv_file_present(file) ? rtv_file_entry(file).frame_count.get() : 0;
}

// One side of a transition: the outgoing event's end, or the incoming event's start.
FxSource side_of(const EdlEvent* event, bool outgoing, int length) {
    if (event == nullptr || event->is_black()) return {.reel = kBlackFileNumber};
    if (event->freeze) return {.reel = event->roll, .start = event->play_in, .frozen = true};
    // Both sides start equally far before their cut, which keeps the cuts aligned. With a cut at
    // 100, length 10 starts at 95 and covers 95 to 104; length 5 starts at 97 and covers 97 to
    // 101, the odd frame falling before the cut.
    const TimeCode cut = outgoing ? event->play_out : event->play_in;
    return {.reel = event->roll, .start = cut - (length + 1) / 2};
}

// The message for a side that the file cannot give, or an empty text.
std::string_view range_fault(const FxSource& side, int length) {
    if (side.reel == kBlackFileNumber) return {};
    if (side.start < 0) return "Before start of file";
    // A frozen side needs only its one frame. Otherwise a start of 95 and a length of 10 need a
    // file of at least 105 frames. The sum is made in 64 bits so that it cannot overflow.
    const int64_t needed = int64_t{side.start} + (side.frozen ? 1 : length);
    if (needed > frames_of(side.reel + kVideoFileBase)) return "Past end of file";
    return {};
}

bool sources_fit(const FxSource& a, const FxSource& b, int length, EventIndex index) {
    if (const std::string_view fault = range_fault(a, length); !fault.empty()) {
        job_message(format_text("Illegal FX start, ev: %d", index), fault);
        return false;
    }
    if (const std::string_view fault = range_fault(b, length); !fault.empty()) {
        job_message(format_text("Illegal FX end, ev: %d", index), fault);
        return false;
    }
    return true;
}

int16_t effect_code(const EdlEvent& event) {
    return event.transition == Transition::Wipe ? ed_fx_wipe_code(event.wipe) : kDissolveCode;
}

}  // namespace

std::string ed_fx_file_path(int number) {
    return MediaName{MediaKind::Effect, number}.job_path(system_block().effects_drive);
}

void ed_fx_scan_files() {
    files().used.reset();
    const std::string path = ed_fx_file_path(1);
    const std::string pattern = path.substr(0, path.rfind('\\') + 1) + "SFXV???.AVS";
    for (const FoundFile& found : dos_find(pattern)) {
        const std::optional<MediaName> name = media_parse_name(found.name);
        if (name && name->kind == MediaKind::Effect) files().used.set(static_cast<size_t>(name->number));
    }
}

// The range is tested first because the bitset throws on a position beyond its size.
bool ed_fx_number_used(int number) {
    return number >= 1 && number <= kLastEffectNumber && files().used.test(static_cast<size_t>(number));
}

// Finding a number does not reserve it. The same one comes back until its bit is set, so the
// number of a failed render is offered again.
int ed_fx_free_number() {
    for (int number = 1; number <= kLastEffectNumber; ++number) {
        if (!files().used.test(static_cast<size_t>(number))) return number;
    }
    return 0;
}

void ed_fx_clear_marks(EdlChains& edl) {
    for (const EventIndex index : edl_track_events(edl, kVideoTrack)) {
        EdlEvent& event = edl[index];
        if (event.transition == Transition::Cut && !event.freeze) continue;
        event.clear_mark();
        if (event.video.prev != kNoEvent) edl[event.video.prev].clear_mark();
    }
}

void ed_fx_clear_marks_all(EdlChains& edl) {
    for (EdlEvent& event : edl.slots) {
        if (event.transition != Transition::Cut || event.freeze) event.clear_mark();
    }
}

void ed_fx_validate_events(EdlChains& edl) {
    for (const EventIndex index : edl_track_events(edl, kVideoTrack)) {
        EdlEvent& event = edl[index];
        if (event.fx_file == 0) continue;
        // A file must match the event's length exactly: an event trimmed from 30 frames to 25 lets
        // go of its 30-frame file.
        const bool fits = ed_fx_number_used(event.fx_file) &&
                          frames_of(event.fx_file + kEffectFileBase) == static_cast<uint32_t>(event.length);
        if (!fits) event.fx_file = 0;
    }
}

FxBuildResult ed_fx_build_all(EdlChains& edl, const FxBuildHooks& hooks) {
    FxBuildResult result;
    bool first_error_shown = false;
    bool working = false;
    // Every way out goes through here, so the working box is taken down exactly when it was put
    // up.
    const auto stop = [&] {
        if (working && hooks.working_box) hooks.working_box(false);
        return result;
    };
    for (const EventIndex index : edl_track_events(edl, kVideoTrack)) {
        EdlEvent& event = edl[index];
        if (!event.dissolves_or_wipes() || event.fx_file != 0) continue;
        const EventIndex previous = event.video.prev;
        event.clear_mark();
        if (previous != kNoEvent) edl[previous].clear_mark();
        if (!working && hooks.working_box) hooks.working_box(true);
        working = true;

        const int number = ed_fx_free_number();
        if (number == 0) {
            job_message("Cannot Build Effect", "No Available Files");
            return stop();
        }
        const FxSource a = side_of(previous != kNoEvent ? &edl[previous] : nullptr, true, event.length);
        const FxSource b = side_of(&event, false, event.length);
        if (!sources_fit(a, b, event.length, index)) continue;
        // Keys are looked at between renders, never during one, and the effects already built stay
        // with their events.
        if (hooks.key_waiting && hooks.key_waiting()) {
            result.disable_effects =
                hooks.ask_yes_no && hooks.ask_yes_no("Interrupted!", "Disable Special Effects?");
            return stop();
        }
        const int16_t error = ed_fx_render(a, b, ed_fx_file_path(number), event.length, effect_code(event));
        if (error != 0) {
            // Only the first render error of a pass is shown, in hex without its sign bit: -0x80
            // reads "-80". Range faults are reported for each event.
            if (!first_error_shown)
                job_message("Cannot Build Effect", format_text("Effect Error -%x ev %d", -error, index));
            first_error_shown = true;
            continue;
        }
        // The number is given out only after a successful render, and its bit is set at once so
        // that the next event gets another.
        event.fx_file = number;
        files().used.set(static_cast<size_t>(number));
        ++result.built;
    }
    // True even if some events were skipped for a bad range or a failed render.
    result.walked_to_end = true;
    return stop();
}

}  // namespace kestrel
