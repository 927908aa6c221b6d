/*
 * Brings the capture program up, runs its panel and hands over to another program when the panel
 * is done. Start-up reads the job, starts the engine and opens the desktop before it reads the
 * settings and counts the free space. Both the missing board and the normal end leave through
 * cap_exit, which does not return.
 */
#include "base/text.h"
#include "capture/audio_input.h"
#include "capture/capture_program.h"
#include "capture/error_text.h"
#include "dialogs/program_start.h"
#include "media/fatal.h"
#include "media/system_block.h"
#include "platform/deck/capture_wiring.h"
#include "platform/machine/state.h"
#include "ui/ui.h"

namespace kestrel {

void cap_panel_run(bool begin_at_once);

namespace {

constexpr int kHelpTopics = 30;
constexpr std::int16_t kEngineNotStarted = static_cast<std::int16_t>(0xFEB0);

// The panel's icons, loaded at the start and let go when capture hands over to another program.
struct IconSet {
    int set = kNoImageSet;
};

int& icon_set() {
    return machine_local<IconSet>().set;
}

// The engine's stop, and capture's own: the text of the fatal code, then out.
[[noreturn]] void cap_rtv_fatal_error(int16_t code) {
    const std::string text = cap_error_text(ErrorClass::Fatal, code);
    // The codes are negative, so the negated value is printed: 0xFEB0 is -336 as a 16-bit number
    // and shows as 150 in hexadecimal.
    ui_window_write(format_text("Durod Fatal error %x.  It would be a good idea to reboot.\n", -code));
    ui_message_box("Durod Error: Ungraceful Exit Follows", text);
    rtv_shutdown();
    ui_fatal_stop("Durod ERROR");
}

void start(const Arguments& arguments) {
    CaptureProgram& program = cap_program();
    cap_scan_job(program);
    cap_load_capture_names(program);
    program_start_screen(
        arguments,
        {.toolkit = kCaptureToolkit, .attribute_file = "kscaptc.att", .help = {"capthlp1.hlp", kHelpTopics}});
    rtv_set_fatal_hook(cap_rtv_fatal_error);
    if (!rtv_startup()) cap_rtv_fatal_error(kEngineNotStarted);
    rtv_set_fatal_hook(cap_rtv_fatal_error);
    ui_open_desktop(
        format_text("F1-Help          Kestrel Pro 2.1 RTV Capture         (%s)", program_job_name().c_str()));
    icon_set() = program_load_icons(
        "kscaptc.icn", {.heading = "Error", .message = "Not Enough Low Memory", .last_words = "ICON ERR"});
    cap_settings_read(program.settings);
    {
        const BusyBox busy("Scanning Disks");
        cap_count_free_space(program);
    }
    // The choice needs the EDLs from cap_scan_job and the free space counted just above. With an
    // argument the record file is left as the settings have it.
    if (arguments.empty()) cap_choose_record_file(program);
    deck_connect_board();
    const SystemBlock& block = system_block();
    deck_connect_reader(block.reader_kind, block.reader_port, block.reader_address);
    cap_audio_capture_start(program.settings.input_level, program.settings.audio && program.settings.stereo);
}

[[noreturn]] void cap_exit() {
    {
        const BusyBox busy("Getting Ready...");
        // Capture started again after a compaction takes up its work from these settings, so they
        // are written before any launch.
        cap_settings_write(cap_program().settings);
        rtv_shutdown();
    }
    // A compaction of the video drive comes first; it starts capture again with one argument.
    if (const int compaction = cap_program().compaction; compaction != 0) {
        const char drive = cap_program().settings.drives[0];
        // A full compaction is asked for by a colon after the letter: for drive D, compaction 2
        // passes "D:" and compaction 1 passes "D".
        const std::string target = compaction == 2 ? format_text("%c:", drive) : std::string(1, drive);
        sys_launch({system_block().program_dir() + "\\compakt", {"compakt", target, "ks5", "1"}}, icon_set());
    }
    sys_run_with_arg("ks5sv", icon_set(), "2");
}

}  // namespace

int cap_main(const Arguments& arguments) {
    start(arguments);
    if (!system_block().has_capture_board) {
        ui_message_box("Cannot Continue", "No Capture Board Installed");
        cap_exit();
    }
    for (const CaptureMessage& message : cap_validate_record_file(cap_program())) {
        ui_message_box(message.title, message.text);
    }
    // Any argument makes the panel begin at once, which is how a run put off for a compaction goes
    // on.
    cap_panel_run(!arguments.empty());
    cap_exit();
}

}  // namespace kestrel
