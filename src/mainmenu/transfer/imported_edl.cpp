#include <algorithm>

#include "base/text.h"
#include "job/desttape.h"
#include "job/messages.h"
#include "mainmenu/transfer/cmx_import.h"
#include "mainmenu/transfer/edl_files.h"
#include "media/system_block.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

bool on_track(const EdlEvent& event, int track) {
    if (track == kVideoTrack) return event.mode != EventMode::Audio;
    return event.channel == track && event.mode != EventMode::Video;
}

// A list from elsewhere may have letters the editor does not know, or times that run backwards. The source
// out stays the list's own, as on drop-frame tape it counts labels, not the frames of the record times;
// black, whose source some lists leave at zero, and a source range without frames last as long as their
// record times.
void make_loadable(EdlEvent& event) {
    if (!event.dissolves_or_wipes()) event.make_cut();
    event.record_out = std::max(event.record_out, event.record_in);
    const int32_t record_length = event.record_out - event.record_in;
    const bool own_source = !event.is_black() && event.play_out > event.play_in;
    const int32_t source_length = own_source ? event.duration() : record_length;
    if (event.is_black()) event.play_in = kBlackSourceIn;
    event.play_out = event.play_in + source_length;
    event.mark = EventMark::None;
    event.fx_file = 0;
}

void sort_by_record_time(std::vector<EdlEvent>& events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const EdlEvent& a, const EdlEvent& b) { return a.record_in < b.record_in; });
}

void extend(EdlEvent& event, int32_t frames) {
    event.play_out += frames;
    event.record_out += frames;
}

// The controller starts a transition where the incoming event starts; the EDL centres it there. Odd lengths
// are split as the list writer split them, the larger half before the cut. The outgoing picture runs on into
// the transition; its sound does so only where the incoming sound moves with it, so that sync holds:
//
//     list:   B 1 |------|              EDL:   V 1 |---------|
//             V 2        |D30-----|            A1 1 |------|
//             A 3        |--------|            V 2      D30 |------|
//                                               A1 3        |--------|
void centre_transitions(std::vector<EdlEvent>& events) {
    std::optional<std::size_t> last_picture;
    std::optional<std::size_t> last_sound;  // on audio 1
    const std::size_t count = events.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::size_t> picture = last_picture;
        const std::optional<std::size_t> sound = last_sound;
        if (on_track(events[i], kVideoTrack)) last_picture = i;
        if (on_track(events[i], kFirstAudioTrack)) last_sound = i;
        EdlEvent& event = events[i];
        if (!on_track(event, kVideoTrack) || !event.dissolves_or_wipes()) continue;
        const int32_t half = std::min((event.length + 1) / 2, event.record_out - event.record_in);
        const TimeCode cut = event.record_in;
        event.play_in += half;
        event.record_in += half;
        const bool sound_moves = event.mode == EventMode::Both;
        if (picture) {
            EdlEvent& outgoing = events[*picture];
            if (outgoing.mode == EventMode::Both && !sound_moves) {
                EdlEvent outgoing_sound = outgoing;
                outgoing_sound.put_on_track(kFirstAudioTrack);
                outgoing_sound.make_cut();
                outgoing.put_on_track(kVideoTrack);
                events.push_back(outgoing_sound);
            }
            extend(events[*picture], half);
        }
        if (sound_moves && sound && sound != picture && events[*sound].mode == EventMode::Audio &&
            events[*sound].record_out == cut)
            extend(events[*sound], half);
    }
}

EdlEvent black_between(int track, TimeCode from, TimeCode to) {
    return edl_cut_event(track, kBlackRoll, kBlackSourceIn, from, to - from);
}

// Black for the gaps of one track, from the list's earliest record time.
std::vector<EdlEvent> gaps_of(const std::vector<EdlEvent>& events, int track, TimeCode earliest) {
    std::vector<EdlEvent> black;
    TimeCode reached = earliest;
    for (const EdlEvent& event : events) {
        if (!on_track(event, track)) continue;
        if (event.record_in > reached) black.push_back(black_between(track, reached, event.record_in));
        reached = std::max(reached, event.record_out);
    }
    return black;
}

// The editor closes every track up from the EDL's start, so a gap would move what follows it. Black that
// picture and sound 1 share is one Both event, so that it takes as little room as it can.
std::vector<EdlEvent> black_for_gaps(const std::vector<EdlEvent>& events) {
    TimeCode earliest = events.front().record_in;
    for (const EdlEvent& event : events) earliest = std::min(earliest, event.record_in);
    std::vector<EdlEvent> black = gaps_of(events, kVideoTrack, earliest);
    std::vector<EdlEvent> sound = gaps_of(events, kFirstAudioTrack, earliest);
    for (EdlEvent& picture : black) {
        const auto shared = std::find_if(sound.begin(), sound.end(), [&](const EdlEvent& gap) {
            return gap.record_in == picture.record_in && gap.record_out == picture.record_out;
        });
        if (shared == sound.end()) continue;
        picture.mode = EventMode::Both;
        picture.channel = kFirstAudioTrack;
        sound.erase(shared);
    }
    black.insert(black.end(), sound.begin(), sound.end());
    for (int track = kFirstAudioTrack + 1; track < kChainCount; ++track) {
        const std::vector<EdlEvent> more = gaps_of(events, track, earliest);
        black.insert(black.end(), more.begin(), more.end());
    }
    return black;
}

}  // namespace

std::optional<EdlChains> onl_build_imported_edl(std::vector<EdlEvent> events, bool* gaps_kept) {
    if (events.empty() || events.size() > static_cast<std::size_t>(kMaxEdlEvents)) return std::nullopt;
    for (EdlEvent& event : events) make_loadable(event);
    sort_by_record_time(events);
    centre_transitions(events);
    std::vector<EdlEvent> kept;
    for (const EdlEvent& event : events) {
        if (event.record_out > event.record_in) kept.push_back(event);
    }
    if (kept.empty() || kept.size() > static_cast<std::size_t>(kMaxEdlEvents)) return std::nullopt;
    sort_by_record_time(kept);
    // Black is not the list's own: where there is no room for it the gaps stay, as the controller has them.
    const std::vector<EdlEvent> black = black_for_gaps(kept);
    const bool room = kept.size() + black.size() <= static_cast<std::size_t>(kMaxEdlEvents);
    if (room) kept.insert(kept.end(), black.begin(), black.end());
    if (gaps_kept) *gaps_kept = !room;
    sort_by_record_time(kept);
    EdlChains result;
    edl_assign(result, kept);
    return result;
}

std::optional<std::string> onl_save_imported_edl(std::vector<EdlEvent> events, int edl_number, char drop) {
    // The shots of a drop-frame list are labelled so, as a capture from drop-frame tape labels its own, so
    // that the list written from them says so again.
    if (to_upper(drop) == kDropFrameTape) {
        for (EdlEvent& event : events) event.drop_frame = !event.is_black();
    }
    bool gaps_kept = false;
    const std::optional<EdlChains> edl = onl_build_imported_edl(std::move(events), &gaps_kept);
    if (!edl) return "No event in the list has frames";
    if (!onl_save_edl(*edl, edl_number, drop)) return "Conversion Aborted";
    if (gaps_kept) job_message("Imported with Gaps", "No room in the EDL for black between its shots");
    return std::nullopt;
}

bool onl_convert_cmx(char drop, int edl_number) {
    const auto fail = [](std::string_view why) {
        job_message("Import Fails", why);
        return false;
    };
    const std::optional<std::vector<uint8_t>> bytes = dos_read_file(kCmxWorkFile);
    if (!bytes) return fail("The copied list cannot be read");
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::vector<int> line_numbers;
    std::vector<EdlEvent> events = onl_parse_cmx_list(text, system_block().frame_rate(), &line_numbers);
    std::optional<std::string> fault = onl_cmx_list_fault(events, line_numbers);
    if (!fault) fault = onl_save_imported_edl(std::move(events), edl_number, drop);
    return fault ? fail(*fault) : true;
}

}  // namespace kestrel
