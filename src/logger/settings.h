// The logger's two options, kept in log.cfg of the job directory, and the layout chosen at start.
#pragma once

#include <string_view>

namespace kestrel {

constexpr std::string_view kLoggerSettingsFile = "log.cfg";

struct LoggerSettings {
    bool limit_motion = false;      // play stays inside the take, and its captions say so
    bool timecode_display = false;  // time code burned into the board picture
};

LoggerSettings& log_settings();

// A missing or unreadable file keeps the defaults.
void log_load_config();
// False when the file cannot be written; the options then hold only until the program ends.
bool log_save_config();

// What differs between a system with the board's picture on the VGA screen and one with two screens.
struct LoggerLayout {
    int rows = 16;          // of the take list, and cells of the picture wall
    int list_height = 410;  // pixels
    int wall_x = 0;         // the wall's origin in the board picture
    int wall_y = 0;
    int wall_columns = 4;
    bool single_screen = false;

    // The picture wall answers row numbers below this and command letters at or above it.
    int command_threshold() const { return rows + 1; }
};

LoggerLayout log_layout_for(bool single_screen);
// The layout that the running logger chose at start.
LoggerLayout& log_layout();

}  // namespace kestrel
