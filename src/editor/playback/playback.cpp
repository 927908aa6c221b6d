/*
 * Runs the engine's plays: a source file or still, the whole EDL, and the single frames that
 * refresh the two pictures. Each play takes the same path: set the layout, build the streams, fill
 * in the engine's request and settings, then call rtv_play, which gives the frame reached. Request
 * and settings outlive a play, so each play writes what it depends on, and an EDL play puts the
 * file captions back and turns the mix off. The refusal box bypasses the streams and draws on the
 * display buffer, keeping a copy of what it covers.
 */
#include "editor/playback/playback.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dialogs/program_start.h"
#include "editor/commands/commands.h"
#include "editor/deck/deck_control.h"
#include "editor/playback/play_events.h"
#include "editor/playback/play_mix.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/file_play.h"
#include "media/catalog.h"
#include "media/still_file.h"
#include "platform/board/memory.h"
#include "platform/machine/state.h"
#include "ui/boxes/boxes.h"
#include "ui/scoped_value.h"

namespace kestrel {
namespace {

constexpr int kHalfPictureTop = 120;
constexpr int kOneMonitorPictureTop = 24;
constexpr int kHalfPictureLeft = 256;
// Up to 99 events without cached positions are looked up without a notice; the hundredth brings it
// up.
constexpr int kQuietlyInitialised = 99;
// Under a half picture the caption and the shuttle strip share a row; in a whole picture each has its own.
constexpr int kCaptionBelowHalf = 248;
constexpr int kCaptionBelowHalfOneMonitor = 246;
constexpr int kStripBesideCaption = 124;
constexpr int kWholePictureCaptionTop = 220;
constexpr int kWholePictureStripTop = 236;

int caption_below_picture() {
    return ed_single_screen() ? kCaptionBelowHalfOneMonitor : kCaptionBelowHalf;
}
constexpr int kLastStill = 595;

struct Playback {
    int play_file = kBlackRoll;
    // True just while rtv_play runs a jog. The record key and the refusal box read it to tell
    // whether a jog is under way.
    bool source_jogging = false;
    // Goes into the burn-in at each EDL play. ed_show_record_frame changes it for one play and
    // puts it back.
    std::string end_caption = "End of EDL";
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

// The caption is placed from the picture's corner, so it moves with the layout: on two monitors
// the source half has it at x 5, y 120 + 248 = 368, and a whole picture at y 220.
void set_burn_in(DisplayType layout, TimeCode origin, bool on) {
    BurnInSettings& burn_in = rtv_settings().burn_in;
    const Point corner = ed_picture_corner(layout);
    burn_in.on = on;
    burn_in.origin = origin;
    burn_in.factor = 1;
    burn_in.box = layout != DisplayType::OnePicture;
    burn_in.x = corner.x + 5;
    burn_in.y = layout == DisplayType::OnePicture ? corner.y + kWholePictureCaptionTop
                                                  : corner.y + caption_below_picture();
}

void set_style(PlayStyle style) {
    // The request keeps its values from play to play, so every style writes mode, speed and both
    // end flags. Leaving one out would carry over the last play's value.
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
            // A jog starts at a standstill, and neither limit ends it.
            request.speed = 0;
            request.ends_at_in_limit = request.ends_at_out_limit = false;
            break;
    }
}

// The engine calls this for R while the source jogs: the press happens at the frame shown.
void ed_play_record_key(uint32_t frame) {
    // The hook stays installed for all plays, so R has no effect here during an EDL play or a
    // single frame.
    if (!playback().source_jogging) return;
    EditorState& state = ed_state();
    state.source_position = static_cast<TimeCode>(frame);
    // The jog's rtv_play has not returned yet, so the streams are waited for before the edit is
    // made.
    for (int stream = 0; stream < kPlayStreams; ++stream) rtv_stream_wait_idle(stream);
    ed_record_command(true);
}

// A still plays on the overlay stream over black, or over grey in the paged list of stills.
uint32_t build_still_events(int still) {
    constexpr uint32_t kStillLength = 18000;
    // Every stream gets its filler first. The still is then made by changing the overlay stream's
    // filler in place, so this order matters.
    for (int stream = 0; stream < kPlayStreams; ++stream) rtv_fill_stream(stream, kStillLength);
    if (ed_paged_list_is_up()) rtv_event_entry(rtv_sole_event(kVideoStream)).kind = PlayKind::Grey;
    // The black roll needs no overlay: the fillers are the whole picture.
    if (still == kBlackRoll) return kStillLength;
    PlayEvent& overlay = rtv_event_entry(rtv_sole_event(kOverlayStream));
    // Built for its path alone: one overlay that holds the still for the entire length.
    const OverlayEvent held{.record_out = static_cast<TimeCode>(kStillLength),
                            .still = still,
                            .hold = static_cast<int>(kStillLength)};
    overlay.set_overlay_path(held.path());
    overlay.file = static_cast<uint16_t>(still + kStillFileBase);
    // A number above 595 is Missing without still_present being asked.
    overlay.kind = still <= kLastStill && still_present(still) ? PlayKind::Normal : PlayKind::Missing;
    return kStillLength;
}

}  // namespace

bool ed_engine_start() {
    // The mix is off outside EDL plays; ed_play_edl turns it on for its own play.
    rtv_settings().mix.on = false;
    EngineOptions options;
    // The hooks travel in the options, so they have to be set before the engine starts.
    options.hooks.deck = ed_deck_hook;
    options.hooks.reposition = ed_play_record_key;
    if (!program_start_engine(options)) return false;
    // The file captions are the resting values, to which an EDL play returns.
    rtv_settings().burn_in.start_text = "Start of File";
    rtv_settings().burn_in.end_text = "End of File";
    // Calibration follows a successful start; a failed one has returned already.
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
    // The board's mode is switched when the new layout differs from the state's or from the one
    // the board is in. Going from the source half to the record half needs no switch, as both use
    // TwoPictures.
    if (board_layout_of(type) != board_layout_of(state.display_type) ||
        dvi_display_mode() != board_layout_of(type)) {
        dvi_set_display_mode(board_layout_of(type));
    }
    state.display_type = type;
    // The list has no single picture position. ed_play_source sets the cell's corner and the half
    // size for each cell.
    if (type == DisplayType::PagedList) return;
    const Point corner = ed_picture_corner(type);
    rtv_request().x = corner.x;
    rtv_request().y = corner.y;
    // Also undoes the half size that a play in a list cell leaves in the request.
    rtv_request().buffer_mode = BufferMode::FullSize;
    // The shuttle strip stands beside the caption under a half picture, and inside a whole one.
    ShuttleStripSettings& strip = rtv_settings().shuttle_strip;
    if (type == DisplayType::OnePicture) {
        strip.x = 0;
        strip.y = kWholePictureStripTop;
    } else {
        strip.x = corner.x + kStripBesideCaption;
        strip.y = corner.y + caption_below_picture();
    }
}

// On one monitor the pictures are halves, but for a play that has the whole screen.
DisplayType ed_source_display() {
    const EditorState& state = ed_state();
    if (state.screen_covered) return DisplayType::OnePicture;
    return ed_single_screen() || state.settings.two_pictures ? DisplayType::SourceHalf
                                                             : DisplayType::OnePicture;
}

DisplayType ed_record_display() {
    const EditorState& state = ed_state();
    if (state.screen_covered) return DisplayType::OnePicture;
    return ed_single_screen() || state.settings.two_pictures ? DisplayType::RecordHalf
                                                             : DisplayType::OnePicture;
}

// The limits are left out, so the play may use the whole file.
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
    const uint32_t end = play.is_still ? build_still_events(play.file) : rtv_build_file_events(play.file);
    // With " Original Source TC " the pictures of a reel assembled from tapes read the tapes' time code.
    EditorState& state = ed_state();
    const bool outside_trim =
        play.layout != DisplayType::TrimOutgoing && play.layout != DisplayType::TrimIncoming;
    // This has to follow rtv_build_file_events, whose video event is copied into each piece.
    // Stills, the trim pictures, the paged list and the black roll keep the single event.
    if (state.settings.original_source_tc && !play.is_still && outside_trim &&
        play.layout != DisplayType::PagedList && play.file > 0 && play.file < kBlackRoll)
        ed_split_source_at_tapes(state, play.file, end);
    PlayRequest& request = rtv_request();
    // `end` lies one past the last frame: a file of 300 frames has the range 0 to 299.
    const FrameRange range = play.limits.value_or(FrameRange{0, static_cast<TimeCode>(end) - 1});
    request.in_limit = static_cast<uint32_t>(std::max(0, range.first));
    request.out_limit = static_cast<uint32_t>(std::max(range.first, range.last));
    // A position outside the limits starts at the nearer one: 50 with limits 100 to 200 starts at
    // 100.
    request.start = static_cast<uint32_t>(std::clamp(play.position, range.first, range.last));
    set_style(play.style);
    // At full screen the time code is burned into the picture, unless the settings hide it.
    const bool hidden = play.layout == DisplayType::OnePicture && state.settings.hide_time_code;
    set_burn_in(play.layout, play.caption_origin, play.layout != DisplayType::PagedList && !hidden);
    // Comes after set_style, which would turn the strip on again for a jog, and supplies the
    // corner and size that ed_set_display_type leaves alone for the list.
    if (play.layout == DisplayType::PagedList) {
        request.x = play.cell.x;
        request.y = play.cell.y;
        request.buffer_mode = BufferMode::HalfSize;
        rtv_settings().shuttle_strip.on = false;
    }
    // Set right round rtv_play, because the record key's hook is called from inside it.
    playback().source_jogging = play.style == PlayStyle::Jog;
    const uint32_t shown = rtv_play();
    playback().source_jogging = false;
    return static_cast<TimeCode>(shown);
}

namespace {

// Beside the busy box on the VGA screen, the same notice on the video picture; the play draws over it.
void show_initializing_on_video() {
    if (ed_single_screen()) return;
    constexpr std::string_view kText = "Initializing EDL";
    constexpr int kFont = 0;
    constexpr int kBorder = 3;
    // At least 128 wide, otherwise the text with 8 to spare on either side.
    const int width = std::max(128, dvi_text_width(kFont, kText) + 16);
    // Centred on x 348: a width of 176 starts at 260.
    const int left = 284 + 64 - width / 2;
    constexpr int kTop = 160;
    constexpr int kHeight = 108;
    const int buffer = dvi_current_buffer();
    dvi_fill_rect_rgb(buffer, left, kTop, width, kHeight, {0, 0, 0});
    dvi_fill_rect_rgb(buffer, left + kBorder, kTop + kBorder, width - 2 * kBorder, kHeight - 2 * kBorder,
                      {200, 200, 140});
    dvi_draw_text(buffer, left + (width - dvi_text_width(kFont, kText)) / 2, kTop + 44, kFont, kText,
                  kBlackLuma);
}

}  // namespace

std::optional<TimeCode> ed_play_edl(PlayStyle style) {
    EditorState& state = ed_state();
    const TimeCode end = ed_edl_end_time(state);
    // An empty EDL gives no value, and layout, streams and request stay untouched.
    if (end <= 0) return std::nullopt;
    const DisplayType layout = ed_record_display();
    // Coming from a single picture, a trim or the list, the source half does not hold the source
    // frame yet. It is shown first, so that the record half does not appear beside something else.
    if (layout == DisplayType::RecordHalf && state.display_type != DisplayType::SourceHalf &&
        state.display_type != DisplayType::RecordHalf && state.current_source > 0)
        ed_show_source_frame();
    ed_set_display_type(layout);
    {
        // Looking up the file positions of many events takes a while: say so. Muted streams look up nothing.
        std::ptrdiff_t uncached = 0;
        for (int track = kVideoTrack; track <= std::min(state.edl.audio_track_count, kAudioTrackLimit);
             ++track) {
            if (!state.stream_enable[track]) continue;
            // Unmarked black events count at every play, since build_event returns for them before
            // it sets the mark.
            uncached += std::ranges::count_if(edl_track_events(state.edl, track), [&](EventIndex index) {
                return state.edl[index].mark != EventMark::PositionsCached;
            });
        }
        // Declared outside the condition so that the box stays up during the build.
        std::optional<BusyBox> busy;
        if (uncached > kQuietlyInitialised) {
            busy.emplace("Initializing EDL");
            show_initializing_on_video();
        }
        ed_build_play_events(state, static_cast<uint32_t>(end));
    }
    PlayRequest& request = rtv_request();
    request.in_limit = 0;
    request.out_limit = static_cast<uint32_t>(end - 1);
    // With an end of 500, a cursor at 499 starts there. A cursor at 500, the value a finished play
    // returns, starts again from 0.
    request.start = static_cast<uint32_t>(
        state.record_cursor >= 0 && state.record_cursor < end ? state.record_cursor : 0);
    set_style(style);
    set_burn_in(layout, 0, !state.settings.hide_time_code);
    rtv_settings().burn_in.start_text = "Start of EDL";
    rtv_settings().burn_in.end_text = playback().end_caption;
    if (state.settings.mixing_enabled)
        rtv_settings().mix = ed_mix_engine_settings(state.mix, state.edl.audio_track_count);
    const uint32_t last = rtv_play();
    // Source plays do not set these captions or the mix themselves, so they are put back here
    // before anything else plays.
    rtv_settings().burn_in.start_text = "Start of File";
    rtv_settings().burn_in.end_text = "End of File";
    rtv_settings().mix.on = false;
    playback().play_file = state.current_source;
    const TimeCode reached = static_cast<TimeCode>(last);
    // The last frame reached is the end, from which the next edit goes on.
    return reached >= end - 1 && style != PlayStyle::OneFrame ? end : reached;
}

TimeCode ed_show_source_frame() {
    EditorState& state = ed_state();
    // Without a source nothing is drawn, and the position is returned unchanged.
    if (state.current_source <= 0) return state.source_position;
    const TimeCode shown = ed_play_source(ed_current_source(PlayStyle::OneFrame, ed_source_display()));
    return shown;
}

void ed_show_record_frame(OverlayShown overlay) {
    EditorState& state = ed_state();
    // With one whole picture on the video monitor, the record frame would replace the source
    // there, so it is shown only when Update Rec VCR asks for it.
    if (!ed_single_screen() && !state.settings.two_pictures && !state.settings.update_rec_vcr) return;
    const TimeCode end = ed_edl_end_time(state);
    if (end <= 0) {
        // The scoped value puts the former caption back on return, so it must live until the play
        // is over.
        const ScopedValue caption(rtv_settings().burn_in.start_text, std::string("New EDL"));
        ed_play_source({.file = kBlackRoll, .position = 0, .layout = ed_record_display()});
        // ed_play_source has noted the black roll as the file played; this names the current
        // source again.
        playback().play_file = state.current_source;
        return;
    }
    const bool overlay_on = state.stream_enable[kOverlayTrack];
    // The stream builder reads this switch from the state, so hiding the overlay means turning it
    // off for the one play and restoring it below.
    if (overlay == OverlayShown::No) state.stream_enable[kOverlayTrack] = false;
    const TimeCode cursor = state.record_cursor;
    const bool past_end = state.record_cursor >= end;
    // ed_play_edl would start at 0 for a cursor at or past the end. With an end of 500, a cursor
    // at 600 shows frame 499 under "Past EDL End", and is then 600 again.
    if (past_end) state.record_cursor = end - 1;
    playback().end_caption = past_end ? "Past EDL End" : "End of EDL";
    ed_play_edl(PlayStyle::OneFrame);
    playback().end_caption = "End of EDL";
    state.record_cursor = cursor;
    state.stream_enable[kOverlayTrack] = overlay_on;
}

void ed_show_both_frames() {
    const EditorState& state = ed_state();
    // With the video at full screen and Update Rec VCR on, the monitor shows the record side alone.
    const bool record_side_only =
        !ed_single_screen() && !state.settings.two_pictures && state.settings.update_rec_vcr;
    if (!record_side_only) {
        if (state.current_source > 0) {
            ed_show_source_frame();
        } else {
            ed_play_source({.file = kBlackRoll, .position = 0, .layout = ed_source_display()});
            playback().play_file = state.current_source;
        }
    }
    // Comes last. In the one-picture layout without Update Rec VCR it returns at once, which
    // leaves the source on the monitor.
    ed_show_record_frame();
}

namespace {

// The refusal box on the video picture, with its shadow.
constexpr int kRefusalLeft = 96;
constexpr int kRefusalTop = 80;
constexpr int kRefusalWidth = 256;
constexpr int kRefusalHeight = 180;
constexpr int kRefusalShadow = 12;

// What the box covers in the display buffer that it is drawn into: the margins round the pictures are
// redrawn by nothing, so it is put back when the box goes.
struct RefusalUnder {
    // -1 while no box is up, which makes putting back a second time do nothing.
    int buffer = -1;
    std::array<std::vector<uint8_t>, 3> planes;
};

RefusalUnder& refusal_under() {
    return machine_local<RefusalUnder>();
}

void copy_under(RefusalUnder& under, bool save) {
    // The copy reads and writes the board's memory directly, so the drawing commands already
    // queued have to finish first.
    dvi_cmdlist_wait();
    // The area takes in the shadow: 268 by 192.
    const Planes planes = board_planes(dvi_buffer_at(under.buffer, kRefusalLeft, kRefusalTop),
                                       kRefusalWidth + kRefusalShadow, kRefusalHeight + kRefusalShadow);
    const std::array<Plane, 3> parts = {planes.y, planes.u, planes.v};
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Plane& plane = parts[p];
        std::vector<uint8_t>& kept = under.planes[p];
        // Each plane is measured by its own width and height, as the three need not be the same
        // size.
        if (save) kept.resize(static_cast<std::size_t>(plane.width) * static_cast<std::size_t>(plane.height));
        for (int row = 0; row < plane.height; ++row) {
            // The kept copy is packed line after line, while the board's lines need not follow one
            // another, so each line's address is asked for.
            uint8_t* line = plane.row(row);
            uint8_t* copy =
                kept.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(plane.width);
            if (save) {
                std::copy_n(line, plane.width, copy);
            } else {
                std::copy_n(copy, plane.width, line);
            }
        }
    }
}

void put_back_under_refusal() {
    RefusalUnder& under = refusal_under();
    if (under.buffer < 0) return;
    copy_under(under, false);
    under.buffer = -1;
}

}  // namespace

void ed_video_refusal(std::string_view title, std::string_view text) {
    if (ed_single_screen()) return;
    constexpr int kBorder = 3;
    constexpr int kTextFont = 0;
    // A box still up is removed first. Otherwise the new copy would hold the old box, and clearing
    // would bring it back.
    put_back_under_refusal();
    const int buffer = dvi_current_buffer();
    RefusalUnder& under = refusal_under();
    // copy_under takes the buffer from here, so it is set before the copy, and the copy is made
    // before the first fill. The number is kept because another buffer may be current when the box
    // goes.
    under.buffer = buffer;
    copy_under(under, true);
    dvi_fill_rect_rgb(buffer, kRefusalLeft + kRefusalShadow, kRefusalTop + kRefusalShadow, kRefusalWidth,
                      kRefusalHeight, {30, 30, 30});
    dvi_fill_rect_rgb(buffer, kRefusalLeft, kRefusalTop, kRefusalWidth, kRefusalHeight, {0, 0, 0});
    dvi_fill_rect_rgb(buffer, kRefusalLeft + kBorder, kRefusalTop + kBorder, kRefusalWidth - 2 * kBorder,
                      kRefusalHeight - 2 * kBorder, {200, 200, 140});
    dvi_draw_text(buffer, kRefusalLeft + 17, kRefusalTop + 48, kTextFont, title, kBlackLuma);
    dvi_draw_text(buffer, kRefusalLeft + 17, kRefusalTop + 96, kTextFont, text, kBlackLuma);
    // The OK button, which the box on the VGA screen answers for.
    dvi_fill_rect_rgb(buffer, 200 + 6, 224 + 6, 48, 20, {60, 60, 60});
    dvi_fill_rect_rgb(buffer, 200, 224, 48, 20, {0, 0, 0});
    dvi_fill_rect_rgb(buffer, 201, 225, 46, 18, {200, 200, 200});
    dvi_draw_text(buffer, 216, 228, kTextFont, "OK", kBlackLuma);
}

void ed_video_refusal_clear() {
    if (ed_single_screen()) return;
    // The saved copy restores the margins, and the frames shown next renew the pictures.
    put_back_under_refusal();
    // A jog under way shows its next frame itself.
    if (!playback().source_jogging) ed_show_both_frames();
}

bool ed_source_jogging() {
    return playback().source_jogging;
}

void ed_refresh_record_frame() {
    // Showing a record frame would switch the board away from the list's layout.
    if (ed_paged_list_is_up()) return;
    ed_show_record_frame();
}

}  // namespace kestrel
