// The capture program's settings, kept between runs in kscapt.cfg in the job directory.
#pragma once

#include <array>
#include <cstdint>

#include "capture/capture_files.h"

namespace kestrel {

inline constexpr const char* kCaptureSettingsFile = "kscapt.cfg";

struct CaptureSettings {
    int source_tape = 0;
    bool time_code = false;
    bool auto_log_breaks = false;
    bool auto_log_pause = true;
    bool video = true;
    bool audio = true;
    bool stereo = false;
    int input_level = 256;  // 0 to 512
    int record_file = 0;
    std::int32_t record_from = 0;
    std::array<char, kStreamCount> drives = {'C', 'C', 'C'};
};

// False, with the settings unchanged, when the file is missing or not of that form.
bool cap_settings_read(CaptureSettings& settings);
bool cap_settings_write(const CaptureSettings& settings);

}  // namespace kestrel
