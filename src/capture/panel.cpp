// The panel "Capture Control": one table of controls, each with a short handler, and the status lines that a
// run writes while it captures.
#include <algorithm>

#include "base/text.h"
#include "capture/audio_input.h"
#include "capture/capture_program.h"
#include "capture/dialogs.h"
#include "capture/error_text.h"
#include "capture/jog.h"
#include "capture/logs.h"
#include "capture/status_screen.h"
#include "dialogs/program_start.h"
#include "media/catalog.h"
#include "media/system_block.h"
#include "platform/deck/capture_wiring.h"
#include "platform/graphics/screen.h"
#include "platform/machine/speaker.h"
#include "platform/machine/state.h"
#include "ui/forms/named_controls.h"
#include "ui/scoped_value.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// The images of kscaptc.icn.
enum CaptureIcon : int {
    // Numbering starts at 1 and the rest follow in order, so the order here must match that of the
    // images in the icon file.
    kIconSelectFile = 1,
    kIconTruncate,
    kIconJog,
    kIconBegin,
    kIconDrives,
    kIconCompression,
    kIconDigitiser,
    kIconConfiguration
};

// The panel's controls, in the order of their help topics' table.
enum class PanelControl {
    SelectFile,
    FileNumber,
    FileName,
    Truncate,
    Jog,
    Begin,
    Video,
    Audio,
    Stereo,
    Drives,
    Compression,
    AutoLogPause,
    InputLevel,
    Digitiser,
    Configuration,
    Tape,
    TimeCode,
    AutoLogBreaks,  // not on one screen, where the panel ends before it
    // Not a control but their number, used as the table's limit when all of them are shown.
    Count,
};

constexpr UiRect kPanelRect = {16, 40, 623, 330};
constexpr int kIconWidth = 40;
constexpr int kIconHeight = 32;
constexpr UiPoint kStartFrameLine = {400, 290};

// The state that the handlers share with the loop in cap_panel_run. A handler cannot start a run
// itself; it sets begin_at_once and ends the dialog, and the loop does the rest.
struct Panel {
    FormRecord form;
    bool leave = false;
    bool begin_at_once = false;
};

Panel& panel() {
    return machine_local<Panel>();
}

ControlRecord icon_at(int number, HotKey key, int x, int y, int topic) {
    return ui_icon(number, key)
        .at(UiRect::sized({static_cast<int16_t>(x), static_cast<int16_t>(y)}, kIconWidth, kIconHeight))
        .help(topic);
}

ControlRecord check_at(std::string_view label, HotKey key, int x, int y, int topic) {
    // The panel shows the settings, so the loop does not flip these by itself.
    return ui_check_item(label, key)
        .without(kControlToggle)
        .at(UiRect::sized({static_cast<int16_t>(x), static_cast<int16_t>(y)}, 20, 20))
        .help(topic);
}

// The field is made empty; refresh puts the current setting into it before the panel is first
// used.
ControlRecord field_at(std::string_view label, HotKey key, int length, int x, int y, int width, int topic) {
    return ui_text_field(label, "", length)
        .key(key)
        .at(UiRect::sized({static_cast<int16_t>(x), static_cast<int16_t>(y)}, width, 22))
        .help(topic);
}

void show_messages(const std::vector<CaptureMessage>& messages) {
    for (const CaptureMessage& message : messages) ui_message_box(message.title, message.text);
}

// The window's text output makes no sound of a BEL, so the speaker is sounded itself.
void beep() {
    sys_beep();
}

// ---- Showing the settings ----

void set_on(PanelControl name, bool on) {
    ControlList& controls = panel().form.controls;
    // On one screen the table ends before AutoLogBreaks, and the check skips that control instead
    // of reaching past the list.
    if (index_of(name) < controls.count()) controls[index_of(name)].set(kControlOn, on);
}

// Copies the settings into the controls and draws the form. Nothing flows the other way here: a
// handler first stores its change in the settings and then calls this, which also replaces typed
// text by the value that was accepted, so a file number typed as 7 shows as 007.
void refresh() {
    CaptureProgram& program = cap_program();
    const CaptureSettings& settings = program.settings;
    using enum PanelControl;
    Controls controls = panel().form.controls;
    controls[index_of(FileNumber)].text() = format_text("%03d", settings.record_file);
    controls[index_of(FileName)].text() = fit_width(program.name, 20);
    controls[index_of(Tape)].text() = format_text("%03d", settings.source_tape);
    set_on(Video, settings.video);
    set_on(Audio, settings.audio);
    // Stereo shows as off whenever audio is off, whatever the setting holds.
    set_on(Stereo, settings.audio && settings.stereo);
    set_on(AutoLogPause, settings.auto_log_pause);
    set_on(TimeCode, settings.time_code);
    set_on(AutoLogBreaks, settings.auto_log_breaks);
    // A level of 256 out of 512 fills 50 percent of the gauge, the middle of its scale from 0% to
    // 200%. It is not redrawn here because the whole form is drawn below.
    ui_gauge_set_percent(controls[index_of(InputLevel)], settings.input_level * 100 / kHighestInputLevel,
                         Redraw::No);
    panel().form.text_items = {
        {kStartFrameLine.x, kStartFrameLine.y,
         "Start Frame " + tc_format(settings.record_from, system_block().frame_rate())}};
    ui_form_draw(panel().form);
}

// To be called after a change of level, audio or stereo, and after a record file has been
// validated, since that can change the stereo setting.
void send_level() {
    const CaptureSettings& settings = cap_program().settings;
    cap_audio_set_level(settings.input_level, settings.audio && settings.stereo);
}

// ---- Handlers ----

HookResult toggle_video(ControlRecord&) {
    CaptureSettings& settings = cap_program().settings;
    // A file that is being appended to keeps its streams, so the three stream toggles refuse with
    // a beep and the refresh shows the old state.
    if (cap_program().appending) {
        beep();
    } else {
        settings.video = !settings.video;
        // At least one of picture and sound stays chosen: switching video off while audio is off
        // switches audio on.
        if (!settings.video && !settings.audio) settings.audio = true;
    }
    refresh();
    return HookResult::Handled;
}

HookResult toggle_audio(ControlRecord&) {
    CaptureSettings& settings = cap_program().settings;
    if (cap_program().appending) {
        beep();
    } else if (settings.audio) {
        // Stereo goes off with audio, and video comes on so that something is left to capture.
        settings.audio = settings.stereo = false;
        settings.video = true;
    } else {
        settings.audio = true;
        // Sound that is switched on starts as mono; stereo has to be chosen separately.
        settings.stereo = false;
    }
    send_level();
    refresh();
    return HookResult::Handled;
}

HookResult toggle_stereo(ControlRecord&) {
    CaptureSettings& settings = cap_program().settings;
    if (cap_program().appending) {
        beep();
    } else if (settings.audio) {
        settings.stereo = !settings.stereo;
    } else {
        // Asking for stereo without sound switches both on, so one press is enough.
        settings.audio = settings.stereo = true;
    }
    send_level();
    refresh();
    return HookResult::Handled;
}

// Serves both auto-log checks and tells them apart by the address of the control that was pressed.
HookResult toggle_log_mode(ControlRecord& control) {
    CaptureSettings& settings = cap_program().settings;
    const bool pause = &control == &panel().form.controls[index_of(PanelControl::AutoLogPause)];
    bool& mine = pause ? settings.auto_log_pause : settings.auto_log_breaks;
    mine = !mine;
    // The two ways of logging exclude each other. Switching one on switches the other off, while
    // switching one off leaves the other as it is, so both can be off.
    if (mine) (pause ? settings.auto_log_breaks : settings.auto_log_pause) = false;
    refresh();
    return HookResult::Handled;
}

HookResult toggle_time_code(ControlRecord&) {
    cap_program().settings.time_code = !cap_program().settings.time_code;
    refresh();
    return HookResult::Handled;
}

// The level is the press's place along the gauge: 0 at its left, 512 at its right.
HookResult set_level(ControlRecord& control) {
    const int along = ui_pointer_pos().x - control.rect.left;
    // On a gauge 320 pixels wide, a press 80 pixels from its left gives 80 * 512 / 320 = 128. The
    // limits catch a press beyond either end.
    cap_program().settings.input_level =
        std::clamp(along * kHighestInputLevel / control.rect.width(), 0, kHighestInputLevel);
    send_level();
    return HookResult::Handled;
}

// A new record file puts all its streams on one drive, chosen by the room on each.
void choose_new_drive(CaptureProgram& program) {
    // When appending, the drives stay as they are. Both callers validate the record file before
    // they come here, and refresh the panel afterwards.
    if (!program.appending) program.settings.drives.fill(cap_pick_drive(program));
}

HookResult enter_file_number(ControlRecord& control) {
    CaptureProgram& program = cap_program();
    // The limits keep the number to the three digits that the field and the logs show.
    program.settings.record_file = std::clamp(leading_int(control.text()), 0, 999);
    show_messages(cap_validate_record_file(program));
    choose_new_drive(program);
    send_level();
    refresh();
    return HookResult::Handled;
}

HookResult enter_name(ControlRecord& control) {
    CaptureProgram& program = cap_program();
    program.name = fit_width(control.text(), 20);
    const auto slot = static_cast<std::size_t>(program.settings.record_file);
    // The list of names is updated only when it has a place for this number; the current name and
    // the log line are kept in either case.
    if (slot < program.names.size()) program.names[slot] = program.name;
    // The name has already been taken over at this point, so a failed write is reported but does
    // not undo it. The negative result is turned round for the lookup: kLogNotOpened, -1, becomes
    // code 1 and key 4201.
    if (const int code = cap_write_name(program.settings.record_file, program.name); code != kLogWritten) {
        show_messages({{"File Name Write Error", cap_error_text(ErrorClass::NameLog, -code)}});
    }
    return HookResult::Handled;
}

HookResult enter_tape(ControlRecord& control) {
    CaptureProgram& program = cap_program();
    const int tape = std::clamp(leading_int(control.text()), 0, 999);
    program.settings.source_tape = tape;
    // Tape 0 brings no warning. For the others at most one box appears, the EDL's first, and the
    // number is kept despite it. The test against kRecordFiles comes before the catalog lookup, to
    // keep the index within the record files.
    if (tape > 0 && program.edls[static_cast<std::size_t>(tape)]) {
        ui_message_box("Warning:", "EDL of that Number Already Exists");
    } else if (tape > 0 && tape < kRecordFiles &&
               rtv_file_entry(kVideoFileBase + tape).status != FileStatus::Absent) {
        ui_message_box("Warning:", "AVS File of that Number Already Exists");
    }
    refresh();
    return HookResult::Handled;
}

// Cuts nothing yet. After two confirmations it moves the start of recording to the point chosen by
// the jog and sets the pending flag, which confirm_exit uses for its reminder; Begin completes the
// truncation.
HookResult truncate(ControlRecord&) {
    CaptureProgram& program = cap_program();
    const std::string question =
        "Truncate file at " + tc_format(program.truncation_point, system_block().frame_rate()) + "?";
    if (ui_yes_no_box("Truncate", question) != BoxAnswer::Okay) return HookResult::Handled;
    if (ui_yes_no_box("Truncate", "Sure you're sure?") != BoxAnswer::Okay) return HookResult::Handled;
    program.settings.record_from = program.truncation_point;
    program.truncation_pending = true;
    refresh();
    return HookResult::Handled;
}

HookResult begin(ControlRecord&) {
    panel().begin_at_once = true;
    // Accept ends the form's dialog, so the run starts from the loop in cap_panel_run and not from
    // inside this handler.
    return HookResult::Accept;
}

// A dialog, after which the panel is drawn again.
template <void (*dialog)()>
HookResult open_dialog(ControlRecord&) {
    // The dialog is a template argument because a handler receives nothing but its control; every
    // instance is then a plain function of the handler's type.
    dialog();
    refresh();
    return HookResult::Handled;
}

HookResult jog(ControlRecord&) {
    CaptureProgram& program = cap_program();
    // Works on a copy that serves as both start frame and result. The program's own point is
    // replaced only after a jog that succeeded.
    std::int32_t point = program.truncation_point;
    int result = 0;
    {
        // On one screen the file's picture shows through the key colour over the panel.
        const LivePictureWindow window;
        // The inner block ends the live picture window before a message box can appear.
        result = cap_jog(program.settings.record_file, point, point);
    }
    if (result == kJogNoFrames) ui_message_box("Cannot Jog", "File Does Not Exist");
    if (result != 0 && result != kJogNoFrames) ui_message_box("Cannot Jog", "Kinload Error on Given File");
    if (result == 0) program.truncation_point = point;
    // The jog switched the audio over to playback, so it is set back for capture with the current
    // level. This is done after a refused jog too, where it just repeats the setting.
    cap_audio_capture_start(program.settings.input_level, program.settings.audio && program.settings.stereo);
    refresh();
    return HookResult::Handled;
}

HookResult select_file(ControlRecord&) {
    CaptureProgram& program = cap_program();
    if (const std::optional<int> chosen = cap_pick_record_file(program)) {
        program.settings.record_file = *chosen;
        // Same order as for a typed number: validate, choose the drives, then send the level,
        // because validation can change the stereo setting. A cancelled pick skips all three.
        show_messages(cap_validate_record_file(program));
        choose_new_drive(program);
        send_level();
    }
    refresh();
    return HookResult::Handled;
}

HookResult drives(ControlRecord&) {
    cap_drives_panel(cap_program());
    refresh();
    return HookResult::Handled;
}

std::vector<ControlRecord> panel_controls() {
    // The gauge is a button that does not end the dialog, so a press on it just calls set_level
    // and the panel stays up.
    ControlRecord level =
        ui_button("Input Level:0%:200%").without(kControlEndsDialog).help(6).calls(set_level);
    ui_gauge_setup(level, {40, 278, 360, 292}, Orientation::Across, 4);
    using enum PanelControl;
    // The last argument limits the table by an enumerator's value: AutoLogBreaks gives 17 controls
    // on one screen and Count gives 18 otherwise. AutoLogBreaks must therefore stay the last name
    // before Count.
    return ui_controls_by_name<PanelControl>(
        {
            {SelectFile, icon_at(kIconSelectFile, 'F', 32, 72, 9).calls(select_file)},
            {FileNumber, field_at("File #", 'I', 3, 176, 76, 40, 10).calls(enter_file_number)},
            {FileName, field_at("File Name", 'N', 20, 176, 110, 176, 12).calls(enter_name)},
            {Truncate, icon_at(kIconTruncate, 'r', 32, 150, 17).calls(truncate)},
            {Jog, icon_at(kIconJog, 'j', 80, 150, 18).calls(jog)},
            {Begin, icon_at(kIconBegin, 'b', 128, 150, 19).calls(begin)},
            {Video, check_at("Capture Video", 'V', 400, 66, 13).calls(toggle_video)},
            {Audio, check_at("Capture Audio", 'A', 400, 94, 15).calls(toggle_audio)},
            {Stereo, check_at("Stereo", 'S', 400, 122, 16).calls(toggle_stereo)},
            {Drives, icon_at(kIconDrives, 'D', 176, 150, 11).calls(drives)},
            {Compression,
             icon_at(kIconCompression, 'G', 224, 150, 14).calls(open_dialog<cap_compression_dialog>)},
            {AutoLogPause, check_at("Auto-Log on Pause", 'P', 400, 178, 5).calls(toggle_log_mode)},
            {InputLevel, level},
            {Digitiser, icon_at(kIconDigitiser, 'Z', 272, 150, 7).calls(open_dialog<cap_digitizer_dialog>)},
            {Configuration,
             icon_at(kIconConfiguration, 'M', 320, 150, 8).calls(open_dialog<cap_config_dialog>)},
            {Tape, field_at("Tape #", 'T', 3, 176, 204, 40, 2).calls(enter_tape)},
            {TimeCode, check_at("Capture Time Code", 'o', 400, 150, 3).calls(toggle_time_code)},
            {AutoLogBreaks, check_at("Auto-Log Code Breaks", 'C', 400, 206, 4).calls(toggle_log_mode)},
        },
        // On one screen the live picture needs the room, and code breaks are not logged.
        system_block().single_screen ? AutoLogBreaks : Count);
}

// The boxes that a run's hooks keep up from one call to the next.
struct RunBoxes {
    // The hooks are separate calls with no object of their own, so the boxes live here between
    // them; an empty optional means that no box is up.
    std::optional<ProgressBox> progress;
    std::optional<BusyBox> busy;
};

// Esc asks, under the progress, whether to stop; the next key answers, Esc for yes and any other for no.
bool confirm_stop(const ProgressBox& progress) {
    constexpr int kGap = 12;
    const BusyBox question(kCentred, progress.rect().bottom + kGap, "  Stop Processing? (ESC to confirm)");
    // Pointer events are thrown away until a key comes, so a click cannot answer the question. The
    // box goes when the function returns.
    InputEvent answer = ui_event_wait();
    while (!answer.is_keyboard()) answer = ui_event_wait();
    return answer.is(Key::Esc);
}

// The second pass shows its progress, and Esc twice stops it after the frames under way.
bool second_pass_progress(std::uint32_t done, std::uint32_t total) {
    std::optional<ProgressBox>& box = machine_local<RunBoxes>().progress;
    // A count of 0 marks the start of a pass and makes a fresh box, even if one was left; a later
    // count makes one if none is up.
    if (done == 0 || !box)
        box.emplace(kCentred, kCentred, "Second Pass Video Compression", "Percent Done:0:100");
    // 30 frames of 120 show as 25. A pass without frames shows 100 and avoids dividing by zero.
    box->set(total == 0 ? 100 : static_cast<int>(done * 100 / total));
    ui_input_poll();
    bool go_on = true;
    // Takes at most one waiting event per call; one that is not Esc is used up without effect.
    if (const std::optional<InputEvent> event = ui_event_next(); event && event->is(Key::Esc)) {
        go_on = !confirm_stop(*box);
    }
    // The box goes when the last frame is done or the stop is confirmed. Returning false asks the
    // caller to stop.
    if (done >= total || !go_on) box.reset();
    return go_on;
}

// Starts from the status screen's hooks and replaces three of them by boxes of the panel.
RunHooks run_hooks() {
    RunHooks hooks = cap_screen_hooks();
    hooks.busy = [](std::string_view text) {
        std::optional<BusyBox>& box = machine_local<RunBoxes>().busy;
        box.reset();
        // An empty text takes the box down and puts up no other.
        if (!text.empty()) box.emplace(text);
    };
    hooks.progress = second_pass_progress;
    hooks.capture_times = cap_capture_times_dialog;
    return hooks;
}

void run_capture() {
    std::vector<CaptureMessage> messages;
    {
        // The run's screens last for this block alone, so they are gone before the messages are
        // shown and the panel is drawn.
        const RunScreens screens;
        messages = cap_begin(cap_program(), run_hooks());
    }
    // The record file was validated again, and an existing one fixes the stereo setting: the gains follow.
    send_level();
    show_messages(messages);
    refresh();
}

// A close of the window has already answered the question.
bool confirm_exit() {
    if (ui_close_take()) return true;
    if (cap_program().truncation_pending) {
        // This is a reminder and not a refusal: the exit question still follows, and Okay leaves
        // with the truncation undone.
        ui_message_box("Uncompleted Truncation Pending",
                       "You Must Press \"Begin\" Icon to Complete Truncation");
    }
    return ui_yes_no_box("Exit Capture", "Are you sure?") == BoxAnswer::Okay;
}

}  // namespace

// Shows the panel and alternates between its dialog and capture runs until the user confirms
// leaving or a run asks for compaction. With begin_at_once the first run starts before the dialog
// has been open.
void cap_panel_run(bool begin_at_once) {
    Panel& shown = panel();
    // The field hook and the typing form are set for the time of this call and put back on return,
    // so field help does not outlast the panel.
    const ScopedValue<FieldHook> field_help(ui_field_hook(), FieldHook(cap_field_help));
    const ScopedValue<FormRecord*> typing(cap_typing_form(), &shown.form);
    shown.form = FormRecord{.text = system_block().single_screen ? "DVI Input" : "Capture Control",
                            .style = kStyleMenu,
                            .rect = kPanelRect,
                            .controls = panel_controls()};
    ui_form_show_in_place(shown.form);
    // The controls exist from here on, and their texts and checks are filled in for the first
    // time.
    refresh();
    shown.begin_at_once = begin_at_once;
    while (true) {
        if (shown.begin_at_once) {
            // Cleared before the run, or the loop would start another one straight after it.
            shown.begin_at_once = false;
            run_capture();
            // A run that leaves a compaction to be done ends the panel without the exit question.
            if (cap_program().compaction != 0) break;
            continue;
        }
        // A press on an empty place of the panel is ignored; Esc, or a press outside it, asks to leave. The
        // Esc that closed a dialog or ended the jog is that one's own.
        const bool leaving = ui_form_run_dialog(shown.form) == kNoControl;
        // When Begin ended the dialog, the flag keeps the exit question away and the next round
        // starts the run.
        if (leaving && !shown.begin_at_once && confirm_exit()) break;
    }
    ui_form_hide(shown.form);
}

}  // namespace kestrel
