// The panel's dialogs: compression, the inputs, the digitiser, the drives and the pickers of files and
// drives. Each is a table of controls with short handlers over the work in input_settings.h.
#pragma once

#include <cstdint>
#include <optional>

namespace kestrel {

struct CaptureProgram;
struct ControlRecord;
struct FormRecord;
enum class HookResult : int;

// While a field of the form shown last is typed into, F1 opens the help of the control under the pointer.
FormRecord*& cap_typing_form();
HookResult cap_field_help(ControlRecord* edited);

void cap_compression_dialog();
void cap_config_dialog();
void cap_digitizer_dialog();
void cap_drives_panel(CaptureProgram& program);
// A record file that has streams, or nothing.
std::optional<int> cap_pick_record_file(const CaptureProgram& program);
// "High Resolution Capture Times": 0 continue, 1 quick compaction, 2 full compaction, -1 cancel.
int cap_capture_times_dialog(std::int64_t largest, std::int64_t quick, std::int64_t full);

// A drive letter, by the capture time that fits on it.
char cap_pick_drive(const CaptureProgram& program);

}  // namespace kestrel
