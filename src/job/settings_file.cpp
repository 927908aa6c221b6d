#include "job/settings_file.h"

#include "base/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

constexpr std::string_view kNewFile = "tmpksini.tmp";
constexpr std::string_view kBackupFile = "ks.bak";

std::string rewritten_line(const std::string& line, const std::vector<IniSetting>& settings) {
    for (const IniSetting& setting : settings) {
        if (starts_with_ignoring_case(line, setting.key + "=")) return setting.key + "= " + setting.value;
    }
    return line;
}

}  // namespace

std::vector<IniSetting> ini_read_settings(std::string_view path) {
    std::vector<IniSetting> settings;
    const auto lines = dos_read_lines(path);
    if (!lines) return settings;
    for (const std::string& line : *lines) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        settings.push_back({line.substr(0, equals), std::string(trim(columns(line, equals + 1)))});
    }
    return settings;
}

std::optional<std::string> ini_value(std::span<const IniSetting> settings, std::string_view key) {
    for (const IniSetting& setting : settings) {
        if (equals_ignoring_case(setting.key, key)) return setting.value;
    }
    return std::nullopt;
}

bool cap_ini_rewrite(const std::vector<IniSetting>& settings) {
    const auto lines = dos_read_lines(kSettingsFile);
    if (!lines) return false;
    std::string text;
    for (const std::string& line : *lines) text += rewritten_line(line, settings) + "\n";

    // The backup is a copy: renaming would leave a moment without ks.ini.
    return dos_write_text(kNewFile, text) && dos_copy_file(kSettingsFile, kBackupFile) &&
           dos_replace(kNewFile, kSettingsFile);
}

}  // namespace kestrel
