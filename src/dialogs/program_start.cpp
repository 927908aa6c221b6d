/*
 * Sets up the screen, attaches the catalogue or starts the engine, loads icons, and ends the
 * program when it cannot go on. program_start_screen has to run before the steps that show message
 * boxes. Mouse settings come from the system block, so they are taken only after the attach or the
 * engine start has succeeded. Lesser failures return false, while missing icons and fatal engine
 * errors do not return.
 */
#include "dialogs/program_start.h"

#include "base/text.h"
#include "job/messages.h"
#include "media/catalog.h"
#include "media/fatal.h"
#include "media/system_block.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/path.h"
#include "platform/machine/ems.h"
#include "platform/machine/speaker.h"
#include "platform/tables/database.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr std::size_t kRootLength = std::string_view("C:\\").size();

void take_mouse_settings() {
    // A value of zero or less leaves the double-click time as it is.
    const int ticks = system_block().double_click_ticks;
    if (ticks > 0) ui_set_double_click_time(ticks);
}

}  // namespace

void program_start_screen(const Arguments& arguments, const ProgramScreen& screen) {
    ui_graphics_start(arguments, screen.toolkit);
    ui_load_look(screen.attribute_file);
    db_start();
    // Sends messages from the job code to the same boxes as the user interface's own.
    job_set_message_hook([](std::string_view title, std::string_view text) { ui_message_box(title, text); });
    ui_help_book() = screen.help;
    ui_form_set_event_hook(ui_help_hook);
    ui_input_start();
}

std::string program_job_name() {
    // Drops three characters: "C:\JOBS" gives "JOBS", and a root directory gives an empty name.
    return std::string(columns(sys_current_dir(), kRootLength));
}

std::string menu_title() {
    return format_text("F1-Help             Kestrel Pro V2.1               (%s)", sys_current_dir().c_str());
}

bool menu_catalog_attach() {
    switch (catalog_attach()) {
        case AttachResult::Attached: take_mouse_settings(); return true;
        case AttachResult::NoEms: ui_message_box("Durod Error", "No EMS Handler Found"); break;
        case AttachResult::NoHandle:
            ui_message_box("Durod Error: No Kinload Handle", "Check kinload.log file");
            break;
        case AttachResult::MapFailed: ui_message_box("Durod Error", "EMS Map Failed"); break;
    }
    return false;
}

bool program_start_engine(const EngineOptions& options) {
    // Set before the start, so that a fatal error during rtv_startup already reaches the hook.
    rtv_set_fatal_hook(program_rtv_fatal_error);
    if (!rtv_startup(options)) return false;
    take_mouse_settings();
    return true;
}

void program_rtv_fatal_error(int16_t code) {
    // The message would be lost behind the graphics screen.
    gfx_set_display_mode(DisplayMode::Text);
    // The code is negated for display: -31 prints as 1f.
    dos_print(format_text("Durod Fatal error %x. \nPress any key to exit\n", static_cast<unsigned>(-code)));
    // Waits for a key while the text is still on the screen, before the engine and input are shut
    // down.
    dos_read_key();
    rtv_shutdown();
    ui_input_stop();
    ui_fatal_stop("Durod ERROR");
}

bool program_check_ems() {
    if (sys_ems_present()) return true;
    sys_beep();
    ui_message_box("EMS Memory Error:", "EMS Memory not loaded.");
    return false;
}

int program_load_icons(std::string_view file, const IconFailure& failure) {
    const std::string path = dos_support_path(file);
    const int set = ui_iss_load(path);
    if (set != kNoImageSet) return set;
    // An empty text is replaced by the path. With the default IconFailure the heading stays and
    // the path becomes the message.
    const auto or_path = [&](const std::string& text) { return text.empty() ? path : text; };
    sys_beep();
    // Does not return, so no slot number is needed after it.
    program_give_up(or_path(failure.heading), or_path(failure.message), failure.last_words);
}

void program_give_up(std::string_view heading, std::string_view message, std::string_view last_words) {
    // The box comes first, while the engine and the screen are still up.
    ui_message_box(heading, message);
    rtv_shutdown();
    sys_release_for_chain();
    ui_fatal_stop(last_words);
}

}  // namespace kestrel
