/*
 * Brings a program from its command line to a working graphics screen, and takes it down again
 * with a message. ui_graphics_start stores the options, settles device and mouse codes, sets up
 * the screen, then loads the font and opens the save-under stores; ui_graphics_restart repeats the
 * later steps with the codes already held. Those codes and a chosen font name live in
 * machine-local state. Failures along the way end in ui_fatal_stop, which does not return.
 */
#include "ui/program/startup.h"

#include <memory>
#include <optional>

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/input.h"
#include "platform/machine/memory.h"
#include "platform/machine/state.h"
#include "platform/tables/database.h"
#include "ui/draw/paint.h"
#include "ui/draw/style.h"
#include "ui/last_error.h"
#include "ui/program/db_error.h"
#include "ui/program/devices.h"
#include "ui/screen/save_under.h"
#include "ui/screen/screen.h"
#include "ui/screen/screen_setup.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

// What the screen answers to the adaptor query: a VGA with its analog monitor.
constexpr unsigned kAdaptorQuery = 0x0300;
// The mouse query: a mouse driver is loaded.
constexpr unsigned kMouseQuery = 0x20;
constexpr int kHighestColour = kScreenColours - 1;
constexpr int kFirstSaveUnderRecords = 10;

// A code of 0 means not chosen yet. Without a font_file the name follows from the screen's height
// and colours.
struct StartupState {
    int device = 0;
    int mouse = 0;
    std::optional<std::string> font_file{};
};

StartupState& state() {
    return machine_local<StartupState>();
}

// The file if it is there and not empty.
std::optional<Bytes> read_font_file(const std::string& path) {
    std::optional<Bytes> file = dos_read_file(path);
    if (!file || file->empty()) return std::nullopt;
    return file;
}

// The file as it is named, else in the program directory, else along PATH. An empty file counts as none.
std::optional<Bytes> find_font(const std::string& name) {
    if (std::optional<Bytes> file = read_font_file(name)) return file;
    if (std::optional<Bytes> file = read_font_file(dos_support_path(name))) return file;
    // `list` is a view into `path`, so that string has to live until the search is over.
    // sys_path_next takes the view by reference and moves it along.
    std::string_view list;
    const std::optional<std::string> path = sys_env_path();
    if (path) list = *path;
    while (!list.empty()) {
        const std::string directory = sys_path_next(list);
        // An empty entry, as between two semicolons, names no directory to search.
        if (directory.empty()) continue;
        if (std::optional<Bytes> file = read_font_file(dos_join_path(directory, name))) return file;
    }
    return std::nullopt;
}

void set_up_screen() {
    ui_screen_setup(kScreenRect, kHighestColour, state().mouse != 0);
    // Two colours cannot show the styles' own pens, so all become 0 and 1. This has to come before
    // the window style's colours are read below.
    if (ui_screen_colours() <= 2) ui_style_set_all_colors(0, 1);
    ui_use_colors(ui_style_pen(kStyleWindow), ui_style_back(kStyleWindow));
    gfx_port().text_align = TextAlign::Bottom;
}

void open_disk_store() {
    ui_saveunder_set_stores(ui_options().save_under_stores);
    // The setting is a set of bits; the file is opened only when the disk bit is among them.
    if (ui_options().save_under_stores & kStoreDisk) ui_saveunder_file_open(kFirstSaveUnderRecords);
}

void report_table_errors() {
    // The hook's answer is dropped here: the box informs the user but does not steer the table
    // layer.
    db_set_error_hook([](DbError error) { sys_db_error_hook(static_cast<int>(error)); });
}

}  // namespace

// The leading '/' or '-' is cut off before the comparison, so "/e:7" is looked up as "e:7". A row
// with code 0 or less ends the table.
int ui_device_from_switch(std::string_view argument) {
    if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-')) return 0;
    for (const DeviceSwitch& row : kAdaptors) {
        if (row.code <= 0) break;
        if (equals_ignoring_case(argument.substr(1), row.name)) return row.code;
    }
    return 0;
}

// Unlike the adaptor switch, the argument is compared whole, with its leading sign.
int ui_mouse_from_switch(std::string_view argument) {
    for (const DeviceSwitch& row : kMice) {
        if (row.code <= 0) break;
        if (equals_ignoring_case(argument, row.name)) return row.code;
    }
    return 0;
}

// Maps a word of flag bits to one adaptor code; the tests run in order of precedence and the first
// match wins. The workstation's 0x0300 has bit 0x200 and the lowest high bit set but not 0x10, so
// it gives 562.
int ui_device_from_query(unsigned query) {
    const unsigned low = query & 0xFF;
    const unsigned high = (query >> 8) & 0xFF;
    // These exact words are codes in themselves and must be caught before the bit tests: 627
    // (0x273) would otherwise come out as 560.
    if (query == 627 || query == 16704 || query == 26186) return static_cast<int>(query);
    if ((query & 0x208) == 0x208 || (query & 0x204) == 0x204) return (low & 0x30) == 0x10 ? 512 : 560;
    if (query & 0x200) {
        if (high & 1) return (low & 0x10) ? 563 : 562;
        if ((low & 0x30) == 0x10) return 512;
        if ((low & 0x30) == 0x30 && (low & 0xC0)) return 560;
        return 528;
    }
    if (low & 0x80) return (low & 1) ? 130 : 128;
    if (high & 0x40) return 16384;
    if (low & 4) return 6;
    if (low & 8) return 8;
    if (low & 0x10) return (low & 2) ? 19 : 16;
    if (high & 4) return 1024;
    if (high & 1) return 256;
    if (high & 8) return (low & 1) ? 2049 : 2048;
    if (low & 0x20) return 32;
    if (low & 0x42) return 66;
    return 0;
}

int ui_mouse_from_query(unsigned query) {
    if (query & 0x20) return 32;
    if (query & 0x02) return 18;
    if (query & 0x01) return 17;
    return 0;
}

int ui_detect_device() {
    return ui_device_from_query(kAdaptorQuery);
}

int ui_detect_mouse() {
    return ui_mouse_from_query(kMouseQuery);
}

void ui_print_device_table() {
    dos_print("\nSw    Description                               HPix  VPix  Clrs\n");
    dos_print("----  ----------------------------------------  ----  ----  ----\n");
    for (const DeviceSwitch& row : kAdaptors) {
        // A row without a name ends the table.
        if (row.name.empty()) break;
        dos_print(format_text("%-4s  %-40s  %4d  %4d  %4d\n", std::string(row.name).c_str(),
                              std::string(row.description).c_str(), row.width, row.height, row.colours));
    }
}

// The limits are exclusive: 480 lines with 256 colours give L8_FONT.ISS, while 350 lines with 16
// colours give MD_FONT.ISS.
std::string ui_font_file_for_screen(int height, int colours) {
    const bool deep = colours >= 256;
    if (height < 300) return deep ? "S8_FONT.ISS" : "SM_FONT.ISS";
    if (height < 400) return deep ? "M8_FONT.ISS" : "MD_FONT.ISS";
    if (height < 500) return deep ? "L8_FONT.ISS" : "LG_FONT.ISS";
    return deep ? "V8_FONT.ISS" : "VX_FONT.ISS";
}

std::string_view ui_font_file_for_size(int size) {
    if (size < 0) return "SM_FONT.ISS";
    return size == 0 ? "MD_FONT.ISS" : "LG_FONT.ISS";
}

void ui_set_font_file(std::string_view name) {
    // Loading does not clear this name, so it holds for later loads too until another is set.
    state().font_file = std::string(name);
}

void ui_load_font() {
    const std::string name =
        state().font_file.value_or(ui_font_file_for_screen(ui_screen_rect().height(), ui_screen_colours()));
    const std::optional<Bytes> file = find_font(name);
    if (!file) ui_fatal_stop(ScreenOnStop::TextMode, kExitFatal, "Mn FATAL err - no font file");
    // The file is kept in the program's own memory for as long as the screen runs.
    MachineBuffer buffer(file->size() + 8);
    if (buffer.empty()) ui_fatal_stop(ScreenOnStop::TextMode, kExitFatal, "Mn FATAL Err - no font buffer");
    std::ranges::copy(*file, buffer.bytes().begin());
    // The parser gets just the file's length, not the 8 spare bytes. It reads from the buffer,
    // since the file's own copy ends with this function.
    std::optional<Font> font = Font::parse(buffer.bytes().first(file->size()));
    if (!font) ui_fatal_stop(ScreenOnStop::TextMode, kExitFatal, "Mn FATAL Err - loading font");
    ui_select_font(std::make_shared<const Font>(std::move(*font)));
    ui_keep_start_font(std::move(buffer));
    gfx_port().text_align = TextAlign::Bottom;
}

void ui_pointer_reset(int value) {
    gfx_set_pointer_shape(static_cast<PointerShape>(value));
}

void ui_graphics_start(std::span<const std::string> arguments, const ToolkitOptions& options) {
    // Stored first, because open_disk_store reads the options back later on.
    ui_set_options(options);
    StartupState& startup = state();
    startup.device = 0;
    startup.mouse = 0;
    if (options.reads_device_switches) {
        for (const std::string& argument : arguments) {
            // The first switch that names a device wins; later ones are skipped once the code is
            // no longer 0.
            if (startup.device == 0) startup.device = ui_device_from_switch(argument);
            if (startup.mouse == 0) startup.mouse = ui_mouse_from_switch(argument);
        }
    }
    if (startup.device == 0) startup.device = ui_detect_device();
    if (startup.mouse == 0) startup.mouse = ui_detect_mouse();
    if (startup.device == 0)
        ui_fatal_stop(ScreenOnStop::Leave, kExitFatal, "Mn Sys Err - FATAL - no valid device detected.");
    gfx_start();
    if (startup.mouse != 0) {
        ui_pointer_reset(0);
    } else {
        // A missing mouse does not stop the start. The code stays recorded, and a later
        // ui_fatal_stop adds it to its message if nothing has replaced it.
        ui_set_error_code(UiError::NoMouse);
    }
    set_up_screen();
    gfx_set_display_mode(DisplayMode::Graphics);
    // The default font is chosen by the screen's size and colours, so set_up_screen must have run.
    ui_load_font();
    ui_windows_reset();
    open_disk_store();
    report_table_errors();
}

void ui_graphics_restart(bool load_font) {
    set_up_screen();
    if (load_font) {
        ui_load_font();
    } else {
        // Selects the port's present font again and keeps it as the start font, without reading a
        // file.
        ui_select_font(gfx_port().font);
        ui_keep_start_font();
    }
    ui_windows_reset();
    open_disk_store();
}

void ui_load_look(std::string_view attribute_file) {
    ui_style_load(dos_support_path(attribute_file));
    // Repeated after the load, which would otherwise leave the file's colours on a two-colour
    // screen.
    if (ui_screen_colours() <= 2) ui_style_set_all_colors(0, 1);
    ui_load_palette();
}

void ui_fatal_stop(ScreenOnStop screen, int exit_code, std::string_view message) {
    ui_saveunder_free_all();
    if (screen == ScreenOnStop::TextMode) {
        // The switch and the clearing come before the printing, or they would wipe the message.
        gfx_set_display_mode(DisplayMode::Text);
        dos_clear_screen();
    }
    std::string text = "\n" + std::string(message);
    // The last error is added in hexadecimal with at least four digits: a code of 18 prints as
    // 0012h.
    if (ui_error_code() != UiError::None)
        text += format_text("\nMn Sys Err = %04Xh", static_cast<unsigned>(ui_error_code()));
    dos_print(text);
    machine_exit(exit_code, trim(text));
}

void ui_fatal_stop(std::string_view message) {
    ui_fatal_stop(ScreenOnStop::TextMode, kExitFatal, message);
}

void ui_exit_with_message(std::string_view message) {
    ui_fatal_stop(ScreenOnStop::TextMode, kExitNormal, message);
}

}  // namespace kestrel
