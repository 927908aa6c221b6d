#include "editor/playback/playback.h"

#include <algorithm>

#include "dialogs/program_start.h"
#include "editor/deck/deck_control.h"
#include "editor/record/record_command.h"
#include "engine/board/display.h"
#include "engine/file_play.h"
#include "media/catalog.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kHalfPictureTop = 120;
constexpr int kOneMonitorPictureTop = 24;
constexpr int kHalfPictureLeft = 256;
constexpr uint16_t kFirstOverlayEvent = 1900;
constexpr int kPercent = 100;

struct Playback {
    int play_file = kBlackRoll;
    bool source_jogging = false;
};

Playback& playback() {
    return machine_local<Playback>();
}

// Which board layout a picture layout needs: halves, trim halves, one picture or the paged list.
BoardLayout board_layout_of(DisplayType type) {
    switch (type) {
        case DisplayType::OnePicture: return BoardLayout::FullScreen;
        case DisplayType::TrimOutgoing:
        case DisplayType::TrimIncoming: return BoardLayout::Trim;
        case DisplayType::PagedList: return BoardLayout::SceneList;
        default: return BoardLayout::TwoPictures;
    }
}

uint32_t frames_of(int file) {
    return rtv_file_present(file) ? rtv_file_entry(file).frame_count.get() : 0;
}

bool is_stereo(int roll) {
    return rtv_file_present(roll + kLeftAudioFileBase) &&
           rtv_file_entry(roll + kLeftAudioFileBase).audio_kind == 'L';
}

// The kind of an event that cannot play its file: beyond its end, sound without picture, or missing.
PlayKind missing_kind(int file, bool video) {
    if (rtv_file_present(file)) return PlayKind::PastEndOfFile;
    if (video &&
        (rtv_file_present(file + kLeftAudioFileBase) || rtv_file_present(file + kRightAudioFileBase)))
        return PlayKind::AudioOnly;
    return PlayKind::Missing;
}

void set_levels(PlayEvent& play, int file, int channel, const EditorSettings& settings) {
    if (!rtv_file_present(file)) return;
    const CatalogFileEntry& entry = rtv_file_entry(file);
    const bool mono = entry.audio_kind != 'L' && file < kRightAudioFileBase;
    play.left_level = static_cast<uint16_t>(settings.master_level_left * entry.left_level / kPercent);
    play.right_level = static_cast<uint16_t>(settings.master_level_right * entry.right_level / kPercent);
    const bool odd = channel % 2 == 1;
    if (odd && !settings.mixing_enabled && !mono) play.right_level = 0;
    if (!odd && !settings.mixing_enabled && !mono) play.left_level = 0;
}

// The play event of one EDL event, with its file positions cached in the event.
void build_event(EdlEvent& event, int track, const EditorSettings& settings) {
    PlayEvent& play = rtv_event_entry(event.number);
    const int32_t duration = event.duration();
    play = {.record_in = static_cast<uint32_t>(event.record_in),
            .record_out = static_cast<uint32_t>(event.record_out),
            .source_in = static_cast<uint32_t>(event.play_in)};
    if (event.is_black()) {
        play.kind = PlayKind::Black;
        return;
    }
    int file = event.roll;
    if (track != kVideoTrack) {
        file =
            event.roll + (track % 2 == 0 && is_stereo(event.roll) ? kRightAudioFileBase : kLeftAudioFileBase);
        set_levels(play, file, track, settings);
    }
    play.file = static_cast<uint16_t>(file);
    if (event.play_in < 0 || static_cast<uint32_t>(event.play_in) + duration > frames_of(file)) {
        play.kind = missing_kind(file, track == kVideoTrack);
        return;
    }
    play.kind = event.freeze && settings.spfx_enabled ? PlayKind::Freeze : PlayKind::Normal;
    if (event.mark == EventMark::PositionsCached) {
        play.first_position = event.cached_first;
        play.last_position = event.cached_last;
        play.end_position = event.cached_end;
        return;
    }
    play.find_positions(static_cast<uint32_t>(duration));
    event.cached_first = play.first_position;
    event.cached_last = play.last_position;
    event.cached_end = play.end_position;
    if (event.mark != EventMark::Kept) event.mark = EventMark::PositionsCached;
}

// Links a stream's events in chain order and fills what the chain leaves of the EDL's length with black.
void build_stream(EditorState& state, int track, uint32_t end) {
    const std::vector<EventIndex> events = edl_track_events(state.edl, track);
    if (events.empty() || !state.stream_enable[track]) {
        rtv_fill_stream(track, end);
        return;
    }
    uint16_t previous = kNoPlayEvent;
    for (const EventIndex index : events) {
        build_event(state.edl[index], track, state.settings);
        PlayEvent& play = rtv_event_entry(index);
        play.previous = previous;
        if (previous != kNoPlayEvent) rtv_event_entry(previous).next = static_cast<uint16_t>(index);
        previous = static_cast<uint16_t>(index);
    }
    rtv_request().heads[track] = static_cast<uint16_t>(events.front());
    const uint32_t track_end = rtv_event_entry(previous).record_out;
    if (track_end < end) {
        const uint16_t filler = rtv_sole_event(track);
        rtv_event_entry(filler) = {.record_in = track_end, .record_out = end, .previous = previous};
        rtv_event_entry(previous).next = filler;
    }
}

void build_overlay_stream(const EditorState& state, uint32_t end) {
    const std::vector<OverlayEvent>& events = state.overlays.events;
    if (events.empty() || !state.stream_enable[kOverlayTrack]) {
        rtv_fill_stream(kOverlayStream, end);
        return;
    }
    uint16_t previous = kNoPlayEvent;
    for (int k = 0; k < std::ssize(events); ++k) {
        const OverlayEvent& overlay = events[k];
        const uint16_t number = static_cast<uint16_t>(kFirstOverlayEvent + k);
        PlayEvent& play = rtv_event_entry(number);
        play = {.record_in = static_cast<uint32_t>(overlay.record_in),
                .record_out = static_cast<uint32_t>(overlay.record_out),
                .previous = previous};
        play.set_overlay_path(overlay.path());
        const int file = overlay.still + kStillFileBase;
        if (overlay.is_black()) {
            play.kind = PlayKind::Black;
        } else {
            play.file = static_cast<uint16_t>(file);
            play.kind = rtv_file_present(file) ? PlayKind::Normal : PlayKind::Missing;
        }
        if (previous != kNoPlayEvent) rtv_event_entry(previous).next = number;
        previous = number;
    }
    rtv_request().heads[kOverlayStream] = kFirstOverlayEvent;
    const uint32_t overlay_end = rtv_event_entry(previous).record_out;
    if (overlay_end < end) {
        const uint16_t filler = rtv_sole_event(kOverlayStream);
        rtv_event_entry(filler) = {.record_in = overlay_end, .record_out = end, .previous = previous};
        rtv_event_entry(previous).next = filler;
    }
}

void set_burn_in(DisplayType layout, TimeCode origin, bool on) {
    BurnInSettings& burn_in = rtv_settings().burn_in;
    const Point corner = ed_picture_corner(layout);
    burn_in.on = on;
    burn_in.origin = origin;
    burn_in.factor = 1;
    burn_in.box = layout != DisplayType::OnePicture;
    burn_in.x = corner.x + 5;
    burn_in.y =
        layout == DisplayType::OnePicture ? corner.y + 220 : corner.y + (ed_single_screen() ? 246 : 248);
}

void set_style(PlayStyle style) {
    PlayRequest& request = rtv_request();
    rtv_settings().shuttle_strip.on = style == PlayStyle::Jog;
    switch (style) {
        case PlayStyle::OneFrame:
            request.mode = PlayMode::SingleFrame;
            request.speed = kShowOnce;
            request.ends_at_in_limit = request.ends_at_out_limit = false;
            break;
        case PlayStyle::Play:
            request.mode = PlayMode::DeckControl;
            request.speed = kNormalSpeed;
            request.ends_at_in_limit = false;
            request.ends_at_out_limit = true;
            break;
        case PlayStyle::Jog:
            request.mode = PlayMode::Jog;
            request.speed = 0;
            request.ends_at_in_limit = request.ends_at_out_limit = false;
            break;
    }
}

// The engine calls this for R while the source jogs: the press happens at the frame shown.
void record_while_jogging(uint32_t frame) {
    if (!playback().source_jogging) return;
    EditorState& state = ed_state();
    state.source_position = static_cast<TimeCode>(frame);
    for (int stream = 0; stream < kPlayStreams; ++stream) rtv_stream_wait_idle(stream);
    ed_record_press(state);
}

}  // namespace

bool ed_engine_start() {
    rtv_settings().mix.on = false;
    EngineOptions options;
    options.hooks.deck = ed_deck_hook;
    options.hooks.reposition = record_while_jogging;
    if (!program_start_engine(options)) return false;
    rtv_settings().burn_in.start_text = "Start of File";
    rtv_settings().burn_in.end_text = "End of File";
    ed_deck_hook(DeckPhase::Calibrate);
    return true;
}

void ed_engine_stop() {
    rtv_shutdown();
}

Point ed_picture_corner(DisplayType type) {
    const int top = ed_single_screen() ? kOneMonitorPictureTop : kHalfPictureTop;
    switch (type) {
        case DisplayType::SourceHalf:
        case DisplayType::TrimOutgoing: return {0, top};
        case DisplayType::RecordHalf:
        case DisplayType::TrimIncoming: return {kHalfPictureLeft, top};
        default: return {0, 0};
    }
}

void ed_set_display_type(DisplayType type) {
    EditorState& state = ed_state();
    if (board_layout_of(type) != board_layout_of(state.display_type) ||
        dvi_display_mode() != board_layout_of(type)) {
        dvi_set_display_mode(board_layout_of(type));
    }
    state.display_type = type;
    if (type == DisplayType::PagedList) return;
    const Point corner = ed_picture_corner(type);
    rtv_request().x = corner.x;
    rtv_request().y = corner.y;
    rtv_request().buffer_mode = BufferMode::FullSize;
}

DisplayType ed_source_display() {
    return ed_single_screen() || ed_state().settings.two_pictures ? DisplayType::SourceHalf
                                                                  : DisplayType::OnePicture;
}

DisplayType ed_record_display() {
    return ed_single_screen() || ed_state().settings.two_pictures ? DisplayType::RecordHalf
                                                                  : DisplayType::OnePicture;
}

SourcePlay ed_current_source(PlayStyle style, DisplayType layout) {
    const EditorState& state = ed_state();
    return {.file = state.current_source,
            .is_still = state.source_is_still,
            .position = state.source_position,
            .layout = layout,
            .style = style};
}

TimeCode ed_play_source(const SourcePlay& play) {
    playback().play_file = play.file;
    ed_set_display_type(play.layout);
    const uint32_t end = rtv_build_file_events(play.file);
    PlayRequest& request = rtv_request();
    const FrameRange range = play.limits.value_or(FrameRange{0, static_cast<TimeCode>(end) - 1});
    request.in_limit = static_cast<uint32_t>(std::max(0, range.first));
    request.out_limit = static_cast<uint32_t>(std::max(range.first, range.last));
    request.start = static_cast<uint32_t>(std::clamp(play.position, range.first, range.last));
    set_style(play.style);
    set_burn_in(play.layout, play.caption_origin, true);
    playback().source_jogging = play.style == PlayStyle::Jog;
    const uint32_t shown = rtv_play();
    playback().source_jogging = false;
    return static_cast<TimeCode>(shown);
}

std::optional<TimeCode> ed_play_edl(PlayStyle style) {
    EditorState& state = ed_state();
    const TimeCode end = ed_edl_end_time(state);
    if (end <= 0) return std::nullopt;
    const DisplayType layout = ed_record_display();
    if (layout == DisplayType::RecordHalf && state.display_type != DisplayType::SourceHalf &&
        state.display_type != DisplayType::RecordHalf && state.current_source > 0)
        ed_show_source_frame();
    ed_set_display_type(layout);
    for (int track = kVideoTrack; track <= kAudioTrackLimit; ++track) {
        if (track > state.edl.audio_track_count) {
            rtv_fill_stream(track, static_cast<uint32_t>(end));
            continue;
        }
        build_stream(state, track, static_cast<uint32_t>(end));
    }
    build_overlay_stream(state, static_cast<uint32_t>(end));
    PlayRequest& request = rtv_request();
    request.in_limit = 0;
    request.out_limit = static_cast<uint32_t>(end - 1);
    request.start = static_cast<uint32_t>(
        state.record_cursor >= 0 && state.record_cursor < end ? state.record_cursor : 0);
    set_style(style);
    set_burn_in(layout, 0, !state.settings.hide_time_code);
    rtv_settings().burn_in.start_text = "Start of EDL";
    rtv_settings().burn_in.end_text = "End of EDL";
    const uint32_t last = rtv_play();
    rtv_settings().burn_in.start_text = "Start of File";
    rtv_settings().burn_in.end_text = "End of File";
    playback().play_file = state.current_source;
    const TimeCode reached = static_cast<TimeCode>(last);
    return reached >= end - 1 && style == PlayStyle::Play ? end : reached;
}

TimeCode ed_show_source_frame() {
    EditorState& state = ed_state();
    if (state.current_source <= 0) return state.source_position;
    const TimeCode shown = ed_play_source(ed_current_source(PlayStyle::OneFrame, ed_source_display()));
    return shown;
}

void ed_show_record_frame(OverlayShown overlay) {
    EditorState& state = ed_state();
    if (!ed_single_screen() && !state.settings.two_pictures && !state.settings.update_rec_vcr) return;
    const TimeCode end = ed_edl_end_time(state);
    if (end <= 0) {
        ed_play_source({.file = kBlackRoll, .position = 0, .layout = ed_record_display()});
        playback().play_file = state.current_source;
        return;
    }
    const bool overlay_on = state.stream_enable[kOverlayTrack];
    if (overlay == OverlayShown::No) state.stream_enable[kOverlayTrack] = false;
    const TimeCode cursor = state.record_cursor;
    if (state.record_cursor >= end) state.record_cursor = end - 1;
    ed_play_edl(PlayStyle::OneFrame);
    state.record_cursor = cursor;
    state.stream_enable[kOverlayTrack] = overlay_on;
}

void ed_show_both_frames() {
    ed_show_source_frame();
    ed_show_record_frame();
}

void ed_refresh_record_frame() {
    if (ed_paged_list_is_up()) return;
    ed_show_record_frame();
}

}  // namespace kestrel
