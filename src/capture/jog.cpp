/*
 * Plays a record file's picture and two sound files together so that the operator can pick a
 * frame. The plan is worked out first from the catalog entries alone: it checks them, settles one
 * common length and fills an event for every stream. Only a plan without an error is then copied
 * into the engine's event table and request. The engine's play call returns the frame that becomes
 * the truncation point.
 */
#include "capture/jog.h"

#include "capture/audio_input.h"
#include "engine/board/display.h"
#include "engine/engine.h"
#include "engine/file_play.h"
#include "engine/play_settings.h"
#include "media/catalog.h"
#include "media/system_block.h"

namespace kestrel {
namespace {

bool present(const CatalogFileEntry& entry) {
    // An entry marked Present but without frames is treated as if the file were missing.
    return entry.status == FileStatus::Present && entry.frame_count > 0;
}

// A sound file of another length than the picture's stays silent.
void fit_audio(PlayEvent& audio, const CatalogFileEntry& entry, std::uint32_t& end) {
    if (!present(entry)) {
        audio = PlayEvent{.record_out = end, .kind = PlayKind::Black};
        return;
    }
    if (entry.frame_count == end) return;
    // Without a picture the end is still open, and the first sound file that has frames sets it.
    // With 300 frames on the left and 200 on the right, the end becomes 300 and the right stream
    // plays black up to 300.
    if (end == kJogOpenEnd) {
        end = entry.frame_count;
        return;
    }
    audio.kind = PlayKind::Black;
    audio.record_out = end;
}

}  // namespace

JogPlan cap_jog_plan(int record_file, std::int32_t start_frame) {
    JogPlan plan;
    const CatalogFileEntry& video = rtv_file_entry(kVideoFileBase + record_file);
    const CatalogFileEntry& left = rtv_file_entry(kLeftAudioFileBase + record_file);
    const CatalogFileEntry& right = rtv_file_entry(kRightAudioFileBase + record_file);
    for (const CatalogFileEntry* entry : {&video, &left, &right}) {
        // Absent is acceptable here because a record file need not have all three streams; other
        // states refuse the jog.
        if (entry->status != FileStatus::Present && entry->status != FileStatus::Absent) {
            plan.result = kJogBadEntry;
            return plan;
        }
    }
    if (!present(video) && !present(left) && !present(right)) {
        plan.result = kJogNoFrames;
        return plan;
    }
    PlayEvent& picture = plan.events[0];
    if (present(video)) {
        picture = rtv_whole_file_event(kVideoFileBase + record_file);
    } else {
        // The picture's caption names the file.
        picture = PlayEvent{.record_out = kJogOpenEnd,
                            .file = static_cast<uint16_t>(kVideoFileBase + record_file),
                            .kind = present(left) ? PlayKind::AudioOnly : PlayKind::Missing};
    }
    plan.end = picture.record_out;
    PlayEvent& left_event = plan.events[1];
    left_event = rtv_whole_file_event(kLeftAudioFileBase + record_file);
    left_event.left_level = left.left_level;
    // A left file of kind 'L' is heard on the left side alone; other kinds use their right level
    // too. The right file's event below has its left level at 0.
    left_event.right_level = left.audio_kind == 'L' ? 0 : left.right_level;
    fit_audio(left_event, left, plan.end);
    PlayEvent& right_event = plan.events[2];
    right_event = rtv_whole_file_event(kRightAudioFileBase + record_file);
    right_event.left_level = 0;
    right_event.right_level = right.right_level;
    fit_audio(right_event, right, plan.end);
    // The placeholder for a missing picture was made with an open end and takes its length from
    // the sound once that is known.
    if (!present(video)) picture.record_out = plan.end;
    for (std::size_t stream = 3; stream < kPlayStreams; ++stream) {
        plan.events[stream] = PlayEvent{.record_out = plan.end, .kind = PlayKind::Black};
    }
    const auto last = static_cast<std::int32_t>(plan.end) - 1;
    // A start outside the file is moved to its nearest frame: with an end of 300, -5 becomes 0 and
    // 400 becomes 299.
    plan.start = static_cast<std::uint32_t>(start_frame < 0 ? 0 : start_frame >= last ? last : start_frame);
    return plan;
}

int cap_jog(int record_file, std::int32_t start_frame, std::int32_t& truncation_point) {
    const JogPlan plan = cap_jog_plan(record_file, start_frame);
    // Checked before the display mode changes, so a refused file leaves the screen, the engine and
    // the caller's truncation point alone.
    if (plan.result != 0) return plan.result;
    dvi_set_display_mode(system_block().single_screen ? BoardLayout::Plain : BoardLayout::FullScreen);
    PlayRequest& request = rtv_request();
    for (std::size_t stream = 0; stream < kPlayStreams; ++stream) {
        const uint16_t number = rtv_sole_event(static_cast<int>(stream));
        rtv_event_entry(number) = plan.events[stream];
        request.heads[stream] = number;
    }
    request.mode = PlayMode::Jog;
    request.in_limit = 0;
    request.out_limit = plan.end - 1;
    request.start = plan.start;
    request.speed = 0;
    request.ends_at_in_limit = request.ends_at_out_limit = false;
    request.x = request.y = 0;
    ShuttleStripSettings& strip = rtv_settings().shuttle_strip;
    strip.on = true;
    cap_audio_play_start();
    truncation_point = static_cast<std::int32_t>(rtv_play());
    strip.on = false;
    return 0;
}

}  // namespace kestrel
