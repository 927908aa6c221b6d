// kssys.ini: the workstation's settings as commented text.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine/settings.h"

namespace kestrel {

inline constexpr std::string_view kSettingsFileName = "kssys.ini";

struct ParsedSettings {
    StudioSettings settings;  // the defaults, for keys that the text leaves out
    std::string error;        // empty when every line is good
};

ParsedSettings studio_parse_settings(std::string_view text);
std::string studio_settings_text(const StudioSettings& settings);

}  // namespace kestrel
