#include "logger/settings.h"

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/dos/file.h"

namespace kestrel {

void log_load_config() {
    const std::optional<std::vector<std::string>> lines = dos_read_lines(kLoggerSettingsFile);
    if (!lines) return;
    LoggerSettings& settings = log_settings();
    if (lines->size() > 0) settings.limit_motion = leading_int((*lines)[0]) != 0;
    if (lines->size() > 1) settings.timecode_display = leading_int((*lines)[1]) != 0;
}

bool log_save_config() {
    const LoggerSettings& settings = log_settings();
    return dos_write_text(kLoggerSettingsFile, format_text("%d\n%d\n", settings.limit_motion ? 1 : 0,
                                                           settings.timecode_display ? 1 : 0));
}

LoggerLayout log_layout_for(bool single_screen) {
    if (!single_screen) return {};
    return {
        .rows = 6, .list_height = 170, .wall_x = 72, .wall_y = 228, .wall_columns = 3, .single_screen = true};
}

}  // namespace kestrel
