// Writes changed settings back into the installation's ks.ini, which the preparation program reads at the
// next start. Only lines that are there are replaced; everything else is copied as it stands.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kestrel {

inline constexpr std::string_view kIniFile = "ks.ini";
inline constexpr std::string_view kIniBackup = "ks.bak";
inline constexpr std::string_view kIniTemporary = "tmpksini.tmp";

struct IniSetting {
    std::string key;   // "CaptureStills", matched in any case at the start of a line, with its '='
    std::string line;  // the whole replacement, "CaptureStills= 12"
};

// Replaces the settings' lines of ks.ini in the current directory, keeping the old file as ks.bak. On any
// failure ks.ini stays as it was, and at no moment is there none.
void cap_ini_rewrite(std::span<const IniSetting> settings);

// "Key= value": the line form of a setting.
IniSetting cap_ini_setting(std::string_view key, std::string_view value);
IniSetting cap_ini_setting(std::string_view key, long value);

}  // namespace kestrel
