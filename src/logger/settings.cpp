/*
 * Loads and saves the logger's options through one shared list of rows, so both directions use the
 * same names and order, and supplies the layout for one or two screens.
 */
#include "logger/settings.h"

#include <optional>
#include <string>
#include <vector>

#include "job/settings_file.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

// The lines of log.cfg.
std::vector<SettingRow> rows_of(LoggerSettings& s) {
    return {{"limit_motion", s.limit_motion}, {"timecode_display", s.timecode_display}};
}

}  // namespace

void log_load_config() {
    const std::optional<std::vector<std::string>> lines = dos_read_lines(kLoggerSettingsFile);
    if (!lines) return;
    // These views point into `lines`, which must live until the settings are read.
    const std::vector<std::string_view> values(lines->begin(), lines->end());
    settings_read(rows_of(log_settings()), values, NumberReading::Leading);
}

bool log_save_config() {
    return dos_write_text(kLoggerSettingsFile, settings_text(rows_of(log_settings()), "\n", "\n"));
}

LoggerLayout log_layout_for(bool single_screen) {
    // Two screens use the defaults of the struct.
    if (!single_screen) return {};
    return {
        .rows = 6, .list_height = 170, .wall_x = 72, .wall_y = 228, .wall_columns = 3, .single_screen = true};
}

}  // namespace kestrel
