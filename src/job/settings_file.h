// ks.ini in the job directory: "Key= value" lines that kinload reads, and capture and the main menu rewrite.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

constexpr std::string_view kSettingsFile = "ks.ini";

struct IniSetting {
    std::string key;  // "CaptureStills"
    std::string value;
};

// Every setting of the file, in order; none when it is missing.
std::vector<IniSetting> ini_read_settings(std::string_view path = kSettingsFile);
// The first value of that key, matched in either case.
std::optional<std::string> ini_value(std::span<const IniSetting> settings, std::string_view key);

// Replaces the lines of these keys and keeps all others; a key without a line is not added. The previous
// file becomes ks.bak. ks.ini changes in one step or, when the result is false, not at all.
bool cap_ini_rewrite(const std::vector<IniSetting>& settings);

}  // namespace kestrel
