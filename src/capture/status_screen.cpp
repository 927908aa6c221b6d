/*
 * Draws the state of a capture run while it lasts and turns key presses into run commands. Opening
 * the run screens shows either a status window with a take form or, on one screen, a live picture
 * whose title line carries the status. The run then calls back through the hooks: keys are read,
 * status and warning texts are drawn as they come, and a tick per frame refreshes a small part of
 * the numbers. These functions share their state through machine-local structures, so the windows
 * must be open before the hooks draw. Closing restores the old title.
 */
#include "capture/status_screen.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/text.h"
#include "capture/capture_program.h"
#include "capture/take_form.h"
#include "dialogs/program_start.h"
#include "media/system_block.h"
#include "platform/graphics/screen.h"
#include "platform/machine/state.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// The status lines stand at character places of the 30-line screen.
constexpr int kCellHeight = 16;
constexpr int kColumn = 9;
constexpr UiRect kStatusRect = {16, 332, 623, 471};

// Ink: most text is black on the window's face; the status, the messages and the lost frames are red.
constexpr int kNormalInk = kColourBlack;
constexpr int kWarningInk = 12;

// Counted from 0 in cells of 16 pixels' height: row 22 starts at y = 352 and row 25 ends at y =
// 415, both inside the status window's 332 to 471.
struct Place {
    int row;
    int column;
};
constexpr Place kStatusPlace = {22, 35};
constexpr Place kMessagePlace = {23, 20};
constexpr Place kLostPlace = {23, 63};
// The value places follow from the label lines, which start at column 9: "Source Time: " is 13
// characters, so its value starts at 22. A label whose length changes moves its value's place too.
constexpr Place kSourcePlace = {24, 22};
constexpr Place kDropPlace = {24, 33};
constexpr Place kRecordPlace = {24, 61};
constexpr Place kBreaksPlace = {25, 22};
constexpr Place kMaximumPlace = {25, 61};
constexpr int kKeyLineRow = 27;

enum StatusField : int { kRecordTime, kMaximumTime, kMessage, kLostFrames, kSourceCode, kCodeBreaks };
// The modulus of the field turn in the tick. A field added to the enum without raising this would
// never get its turn.
constexpr int kFields = 6;

struct StatusScreen {
    RunStatus status;
    // An own copy of the code's text, since the run status holds just a view of it.
    std::string source = "Not Read   ";
    std::string message;
    std::string state = "Initializing";
    int face = 7;
    // The flags from here on are one-shot: a tick that finds one set clears it, and the frame's
    // drawing ends there.
    bool skip_request = false;
    bool state_pending = false;
    bool in_point_pending = false;
    bool take_pending = false;
    int fast_phase = 0;
    int field_phase = 0;
};

StatusScreen& screen() {
    return machine_local<StatusScreen>();
}

// Clears just as many cells as the text has, so a shorter text would leave the tail of a longer
// one standing. Callers therefore pad values that can shrink.
void write_at(Place place, std::string_view text, int ink = kNormalInk) {
    const int width = ui_char_width();
    const UiPoint corner{static_cast<int16_t>(place.column * width),
                         static_cast<int16_t>(place.row * kCellHeight)};
    ui_paint_rect(UiRect::sized(corner, static_cast<int>(text.size()) * width, kCellHeight), screen().face);
    ui_use_colors(ink, screen().face);
    ui_draw_text({corner.x, static_cast<int16_t>(corner.y + kCellHeight - 3)}, text);
}

// Clamped before the narrowing cast: a negative count shows as zero, and a huge number of free
// frames stops at 2,000,000,000, which still fits a signed 32-bit number.
std::string time_text(std::int64_t frames) {
    return tc_format(static_cast<TimeCode>(std::clamp<std::int64_t>(frames, 0, 2'000'000'000)),
                     system_block().frame_rate());
}

// The length alone does not tell a code from a text: "Not Read   " also has 11 characters.
// "01:00:00:00" passes because it has a digit at both ends.
bool source_is_live() {
    const std::string& source = screen().source;
    return source.size() == 11 && is_digit(source[0]) && is_digit(source[10]);
}

// ---- The take-log form ----

constexpr UiRect kLogFormRect = {24, 236, 615, 326};
constexpr int kFieldHeight = 18;

constexpr int kFieldMargin = 4;   // on either side of a field's text
constexpr int kCursorColour = 5;  // amber, under the character at the cursor

UiRect field_box(int x, int y, int characters) {
    return UiRect::sized({static_cast<int16_t>(x), static_cast<int16_t>(y)},
                         characters * ui_char_width() + 2 * kFieldMargin, kFieldHeight);
}

struct LogForm {
    TakeForm form;
    bool paused = true;
    // Empty until the first drawing, which differs from -1, the in-point drawn as dashes.
    std::optional<std::int32_t> drawn_in_point;  // the fields follow each take that the run logs
    std::size_t takes_seen = 0;
};

LogForm& log_form() {
    return machine_local<LogForm>();
}

FormRecord take_log_form() {
    return FormRecord{.text = "Log Input Form",
                      .style = kStyleMenu,
                      .rect = kLogFormRect,
                      .text_items = {{32, 272, "Scene"},
                                     {160, 272, "Take"},
                                     {248, 272, "In-Point"},
                                     {32, 302, "Descr."},
                                     {440, 272, "\"Enter\" = Enter Data"},
                                     {440, 302, "  \"Tab\" = Next Field"}}};
}

void draw_in_point() {
    const TakeLog& log = cap_program().takes;
    const std::string in_point = log.in_point < 0 ? "--:--:--:--" : time_text(log.in_point);
    ui_draw_box_text(in_point, field_box(320, 258, 11), kStyleButton);
    // Remembered so that the tick can tell when the run has moved the in-point since.
    log_form().drawn_in_point = log.in_point;
}

// The character under the cursor keeps its ink on a cell of its own colour, where the field's text puts it.
void draw_cursor(const UiRect& box, const std::string& text, std::size_t cursor) {
    const int width = ui_char_width();
    const int height = ui_line_height();
    // Centres the text as the box does; right is the last pixel inside, hence the + 1. With
    // characters 8 pixels wide, the six-character Scene box spans x = 80 to 135, so the text
    // starts at (80 + 135 + 1 - 48) / 2 = 84, and cursor 2 stands at 100.
    const int left = (box.left + box.right + 1 - static_cast<int>(text.size()) * width) / 2 +
                     static_cast<int>(cursor) * width;
    const int top = (box.top + box.bottom + 1 - height) / 2;
    ui_paint_rect(UiRect::sized({static_cast<int16_t>(left), static_cast<int16_t>(top)}, width, height),
                  kCursorColour);
    // The port is put back afterwards, so that later drawing does not inherit the cursor's
    // colours.
    const Port saved = gfx_port();
    ui_use_colors(ui_style_entry(kStyleButton).pen, kCursorColour);
    ui_draw_text({static_cast<int16_t>(left), static_cast<int16_t>(top + height - 1)},
                 std::string_view(text).substr(cursor, 1));
    gfx_port() = saved;
}

void draw_take_fields() {
    TakeLog& log = cap_program().takes;
    const TakeForm& form = log_form().form;
    const std::array<std::pair<UiPoint, TakeField>, 3> places = {
        {{{80, 258}, TakeField::Scene}, {{200, 258}, TakeField::Take}, {{88, 288}, TakeField::Description}}};
    for (const auto& [corner, field] : places) {
        const std::string& text = TakeForm::text(log, field);
        // The box is as wide as the text, so the texts must keep their padding blanks: "1     "
        // gives Scene six cells, and a trimmed text would shrink the box and leave part of the old
        // one on the screen.
        const UiRect box = field_box(corner.x, corner.y, static_cast<int>(text.size()));
        ui_draw_box_text(text, box, kStyleButton);
        // A cursor at the end of the text has no character to mark, and one beyond it would make
        // substr throw.
        if (field == form.field && form.cursor < text.size()) draw_cursor(box, text, form.cursor);
    }
    draw_in_point();
}

// ---- The windows ----

FormRecord status_window() {
    return FormRecord{.text = "Capture Status",
                      .style = kStyleMenu,
                      .rect = kStatusRect,
                      .text_items = {{kColumn * ui_char_width(), kKeyLineRow * kCellHeight + kCellHeight - 3,
                                      "ESC-Exit  F2-Record  F3-Pause  ENTER-Mark Take"}}};
}

// On one screen the live input takes the whole screen under the title line while a run lasts: the board
// shows the capture slot over the whole monitor, and it shows through the key colour. The jog shows the
// record file there too.
constexpr UiRect kLiveRect = {0, 16, 639, 479};

// Which kind of screen was opened is kept here, so that closing takes down what opening put up.
struct Windows {
    bool single = false;
    FormRecord status;
    FormRecord takes;
    std::optional<LivePictureWindow> live;
    std::string title;
};

Windows& windows() {
    return machine_local<Windows>();
}

}  // namespace

// Needs the status window already shown, as it takes the background from there and draws on top.
// It also resets the take texts, so the take fields are drawn after it.
void cap_screen_start() {
    StatusScreen& shown = screen();
    const CaptureProgram& program = cap_program();
    const CaptureSettings& settings = program.settings;
    shown = StatusScreen{};
    shown.face = ui_ground_colour({40, 380, 600, 420}, 7);
    // Stereo counts only with audio. With video on, the letters are "VLR" for stereo, "VM " for
    // mono and "V  " without audio.
    const bool stereo = settings.audio && settings.stereo;
    write_at({22, kColumn},
             format_text("Source Tape: %03d                           Record File: %03d %c%c%c",
                         settings.source_tape, settings.record_file, settings.video ? 'V' : ' ',
                         settings.audio ? (stereo ? 'L' : 'M') : ' ', stereo ? 'R' : ' '));
    write_at({24, kColumn}, "Source Time: 00:00:00:00       Current Record Time: 00:00:00:00");
    write_at({25, kColumn}, "Code breaks: 0              Estimated Maximum Time: 00:00:00:00");
    write_at({23, 50}, "Lost Frames: 0");
    // Must follow the line above it on row 22, whose blanks cover columns 35 to 46 and would wipe
    // the status.
    write_at(kStatusPlace, shown.state, kWarningInk);
    TakeLog& takes = cap_program().takes;
    takes.scene = "1     ";
    takes.take = "1   ";
    takes.description = std::string(kDescriptionWidth, ' ');
    log_form() = {};
    log_form().form.field = TakeField::Description;
}

void cap_screen_field(int n) {
    const StatusScreen& shown = screen();
    const RunStatus& status = shown.status;
    switch (n) {
        case kRecordTime: write_at(kRecordPlace, time_text(status.frame)); return;
        case kMaximumTime: write_at(kMaximumPlace, time_text(status.frames_left)); return;
        // Padded to 13 cells, the length of "Extrapolating", so an empty message blanks the place.
        case kMessage: write_at(kMessagePlace, fit_width(shown.message, 13), kWarningInk); return;
        // Zero is not drawn, because the label line already ends in 0.
        case kLostFrames:
            if (status.lost_frames != 0)
                write_at(kLostPlace, format_text("%ld", static_cast<long>(status.lost_frames)), kWarningInk);
            return;
        case kSourceCode:
            write_at(kSourcePlace, fit_width(shown.source, 11));
            write_at(kDropPlace, status.drop_frame ? "D" : " ");
            return;
        case kCodeBreaks: write_at(kBreaksPlace, format_text("%-4d", status.breaks)); return;
        default: return;
    }
}

namespace {

// After each take that the run logs, by a key or by itself, the next is typed into Description, after what
// it holds, so that Backspace can clear the description of the take before.
void follow_logged_takes(StatusScreen& shown) {
    LogForm& form = log_form();
    TakeLog& takes = cap_program().takes;
    // The run changes the take log without telling the screen, so the number of records is
    // compared at each tick. Drawing is left to the flags, which spread it over later frames.
    if (takes.records.size() != form.takes_seen) {
        form.takes_seen = takes.records.size();
        form.form.enter(TakeField::Description, takes);
        shown.take_pending = true;
    }
    if (form.drawn_in_point != takes.in_point) shown.in_point_pending = true;
}

}  // namespace

// The real-time run calls this before it checks the frame's length, so slow drawing here can cost
// frames of the tape. Each call therefore draws one pending item, or two digits and at most one
// field. A pending item leaves both phases where they were, so no field loses its turn.
void cap_screen_tick(const RunStatus& status, bool skip) {
    StatusScreen& shown = screen();
    shown.status = status;
    shown.source = std::string(status.source_code);
    follow_logged_takes(shown);
    // Refreshes that are due come first, one a frame.
    if (std::exchange(shown.skip_request, false)) return;
    if (std::exchange(shown.state_pending, false)) return write_at(kStatusPlace, shown.state, kWarningInk);
    if (std::exchange(shown.in_point_pending, false)) return draw_in_point();
    if (std::exchange(shown.take_pending, false)) return draw_take_fields();
    const std::string record = time_text(status.frame);
    // In "01:00:00:00" the seconds start at 6 and the frames at 9. The source's digits thus stand
    // at 22 + 6 = 28 and 22 + 9 = 31, the record time's at 61 + 6 = 67 and 61 + 9 = 70. The live
    // test also keeps substr within the text.
    switch (shown.fast_phase) {
        case 0:
            if (source_is_live()) write_at({24, 28}, shown.source.substr(6, 2));
            break;
        case 1:
            if (source_is_live()) write_at({24, 31}, shown.source.substr(9, 2));
            break;
        case 2: write_at({24, 67}, record.substr(6, 2)); break;
        default: write_at({24, 70}, record.substr(9, 2)); break;
    }
    // Moves on before the skip test, so the digits keep turning over four ticks even when the
    // fields are skipped.
    shown.fast_phase = (shown.fast_phase + 1) % 4;
    if (skip) return;
    cap_screen_field(shown.field_phase);
    shown.field_phase = (shown.field_phase + 1) % kFields;
}

namespace {

// On one screen the title line carries the keys and the status, or a warning in its place.
void show_title_status() {
    const StatusScreen& shown = screen();
    // A warning hides the state but does not replace it, so clearing the message brings the state
    // back.
    const std::string& text = shown.message.empty() ? shown.state : shown.message;
    ui_window_set_title(0, "ESC-Exit  F2-Record  F3-Pause  ENTER-Mark Take         Status: " + text);
}

}  // namespace

void cap_status(std::string_view text) {
    // Compared by its text, so any status other than the exact paused one counts as not paused. It
    // is set before the one-screen return, so it holds for both layouts.
    log_form().paused = text == kStatusPaused;
    screen().state = std::string(text);
    if (system_block().single_screen) return show_title_status();
    screen().state = fit_width(text, 12);
    write_at(kStatusPlace, screen().state, kWarningInk);
}

// Takes at most one event a call. Enter and the run's function keys are tested before the take
// form, so they never reach it as typing.
RunKey cap_read_key() {
    ui_input_poll();
    const std::optional<InputEvent> event = ui_event_next();
    if (!event) return RunKey::None;
    if (event->is(Key::Esc)) return RunKey::End;
    if (event->is(Key::Enter) || event->is_char('\n')) return RunKey::LogTake;
    if (event->is_function(2)) return RunKey::Record;
    if (event->is_function(3)) return RunKey::Pause;
    // The take form is not shown on one screen, so F4 and typed characters end here.
    if (system_block().single_screen) return RunKey::None;
    if (event->is_function(4)) return RunKey::MarkIn;
    if (log_form().form.key(*event, cap_program().takes, log_form().paused)) {
        draw_take_fields();
        // The fields were just redrawn, so the next tick draws nothing more.
        screen().skip_request = true;
    }
    return RunKey::None;
}

// The hooks capture nothing and work on the shared state. Those not set here stay empty.
RunHooks cap_screen_hooks() {
    RunHooks hooks;
    hooks.status = cap_status;
    hooks.tick = [](const RunStatus& status) {
        if (!system_block().single_screen) cap_screen_tick(status, false);
    };
    hooks.key = cap_read_key;
    // A warning stands on the message line until the run clears it.
    hooks.message = [](std::string_view text) {
        screen().message = std::string(text);
        if (system_block().single_screen) return show_title_status();
        cap_screen_field(kMessage);
    };
    return hooks;
}

LivePictureWindow::LivePictureWindow() {
    if (!system_block().single_screen) return;
    form_ = FormRecord{.style = kStyleMenu, .rect = kLiveRect};
    shown_ = ui_form_show_in_place(form_);
    // Painted after the form is shown, or the form would cover the key colour. The rectangle
    // starts at y = 16 and leaves the title line free.
    if (shown_) ui_paint_rect(kLiveRect, kVideoKeyColour);
}

LivePictureWindow::~LivePictureWindow() {
    if (shown_) ui_form_hide(form_);
}

RunScreens::RunScreens() {
    Windows& shown = windows();
    shown.single = system_block().single_screen;
    screen() = StatusScreen{};
    if (shown.single) {
        shown.live.emplace();
    } else {
        shown.status = status_window();
        shown.takes = take_log_form();
        ui_form_show_in_place(shown.status);
        ui_form_show_in_place(shown.takes);
        cap_screen_start();
        draw_take_fields();
    }
    // Saved before the title is replaced, for the destructor to put back; empty if there is no
    // window 0.
    shown.title = ui_window_record(0) != nullptr ? ui_window_record(0)->title : "";
    ui_window_set_title(0, shown.single
                               ? std::string(76, ' ')
                               : format_text("                 Kestrel Pro 2.1 RTV Capture         (%s)",
                                             program_job_name().c_str()));
}

RunScreens::~RunScreens() {
    Windows& shown = windows();
    ui_window_set_title(0, shown.title);
    if (shown.single) {
        shown.live.reset();
    } else {
        // Hidden in the reverse of the order in which they were shown.
        ui_form_hide(shown.takes);
        ui_form_hide(shown.status);
    }
}

}  // namespace kestrel
