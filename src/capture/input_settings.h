// The installation settings that capture's dialogs change: the compressor's parameters, the video input's
// source, sync, margins and scaling, the audio line level, and the digitiser's picture controls with their
// presets. Each is kept in the system block, sent to the board at once, and on Save written to ks.ini.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/settings_file.h"
#include "media/compression_table.h"
#include "platform/board/digitiser.h"

namespace kestrel {

// Capture reads ks.ini into lines of 150 characters.
inline constexpr std::size_t kCaptureIniLinePiece = 149;

// ---- Compression ----

inline constexpr int kMinReferenceFrames = 1;

CompressionSettings cap_compression_settings();
// The values that the dialog's fields may take.
int cap_limit_reference_frames(int typed);
int cap_limit_quantization(int typed);
int cap_limit_ultra_qv(long typed);
// Into the system block and the board's block, and the ks.ini keys of the compression dialog.
void cap_compression_save(const CompressionSettings& settings);
std::vector<IniSetting> cap_compression_ini(const CompressionSettings& settings);

// ---- The video and audio inputs ----

struct InputSetup {
    int line_level = static_cast<int>(AudioLineLevel::Microphone);
    int source = 0;  // 0 to 4
    int sync = 0;    // 0 camera, 1 VCR
    int blank_top = 0;
    int blank_bottom = 0;
    int vertical_start = 0;  // bit 0 asks for PAL scaling
};

InputSetup cap_input_setup();
void cap_input_save(const InputSetup& setup);
std::vector<IniSetting> cap_input_ini(const InputSetup& setup);
// Sends source, line level, sync, vertical start and field parity to the digitiser.
void cap_digitizer_setup(const InputSetup& setup);

// ---- Picture controls ----

// A slider of `travel` pixels shows a picture control's value 0 to 63 by its thumb's offset along it.
inline constexpr int kPictureControlTop = 63;
int cap_slider_offset(int value, int travel);
int cap_slider_value(int offset, int travel);

PictureControls cap_digitizer_read();
void cap_digitizer_write(const PictureControls& values);

// "NAME.DZC" in the current directory: the nine values on one line.
bool cap_dzc_save(std::string_view name, const PictureControls& values);
std::optional<PictureControls> cap_dzc_read(std::string_view name);
// The letters and digits of what was typed, in the case typed; empty when there are none.
std::string cap_preset_name(std::string_view typed);

}  // namespace kestrel
