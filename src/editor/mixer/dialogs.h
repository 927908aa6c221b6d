// The mixer's dialogs. `locked` is the switch that moves the level gauges together; it outlasts the dialog.
#pragma once

#include "editor/mixer/point_settings.h"

namespace kestrel {

// Changes the settings as the gauges are moved; true when Okay ended it.
bool ed_mix_run_point_dialog(MixPointSettings& settings, bool& locked);

// The levels are in per cent of unity, and stay as they were set however the dialog ends. True after Save.
bool ed_mix_run_master_dialog(int& left_level, int& right_level, bool& locked);

}  // namespace kestrel
