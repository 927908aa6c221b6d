/*
 * Reads and writes settings in two shapes: values known by their position, and "Key= value" lines.
 * For the first, reader and writer walk the same rows, so the order of the rows is the file
 * format, and moving one changes what existing files mean. For the second, lines are split into
 * pairs for reading, while a rewrite swaps the matching lines and copies the others.
 */
#include "job/settings_file.h"

#include <algorithm>

#include "base/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

constexpr std::string_view kNewFile = "tmpksini.tmp";
constexpr std::string_view kBackupFile = "ks.bak";

std::string replaced(std::string_view piece, std::span<const IniSetting> settings) {
    for (const IniSetting& setting : settings) {
        // The equals sign is part of the comparison, so the key "CaptureStill" does not match
        // "CaptureStills= 15". The whole piece is replaced, including anything that follows the
        // old value.
        if (starts_with_ignoring_case(piece, setting.key + "=")) return setting.key + "= " + setting.value;
    }
    return std::string(piece);
}

// A long line is compared piece by piece, as the program reads it.
std::string rewritten_line(std::string_view line, std::span<const IniSetting> settings,
                           std::size_t line_piece) {
    std::string text;
    // With pieces of 10, a line of 25 characters is handled as 10, 10 and 5. The piece length must
    // be at least 1, since a line that never gets shorter would keep the loop running.
    do {
        const std::string_view piece = line.substr(0, line_piece);
        line.remove_prefix(piece.size());
        text += replaced(piece, settings);
    } while (!line.empty());
    return text;
}

// False when the read ends here.
bool read_number(const SettingRow& row, std::string_view value, NumberReading numbers) {
    std::optional<long> number;
    if (numbers == NumberReading::Leading) {
        number = leading_int(value);
    } else if (const std::optional<int32_t> whole = parse_int(value)) {
        number = *whole;
    }
    // Without a number the field keeps its value in either case; only WholeOrStop also ends the
    // read for the rows that follow.
    if (!number) return numbers != NumberReading::WholeOrStop;
    if (*number >= row.lowest && *number <= row.highest) {
        row.field.set(*number);
    } else if (row.out_of_range == OutOfRange::Clamp) {
        // In a row from 0 to 10, the value 12 is stored as 10 under Clamp and ignored under Keep.
        row.field.set(std::clamp(*number, row.lowest, row.highest));
    }
    return true;
}

// The value must have at least one character, which read_value checks before the call.
void read_letter(const SettingRow& row, std::string_view value) {
    const char first = row.form == SettingForm::Capital ? to_upper(value[0]) : value[0];
    // Going through unsigned char makes characters above 127 compare as 128 to 255 and not as
    // negative numbers.
    const long letter = static_cast<unsigned char>(first);
    if (letter >= row.lowest && letter <= row.highest) {
        row.field.set(letter);
    } else if (row.out_of_range == OutOfRange::Clamp) {
        row.field.set(std::clamp(letter, row.lowest, row.highest));
    }
}

// False when the read ends here.
bool read_value(const SettingRow& row, std::string_view value, NumberReading numbers) {
    // This value is stored without a range check. It belongs to rows of numbers and letters only,
    // because a text field has no setter.
    if (value.empty() && row.when_empty) {
        row.field.set(*row.when_empty);
        return true;
    }
    switch (row.form) {
        case SettingForm::Number: return read_number(row, value, numbers);
        case SettingForm::Letter:
        case SettingForm::Capital:
            if (!value.empty()) read_letter(row, value);
            return true;
        case SettingForm::Text:
            row.field.text() = std::string(trim_right(value.substr(0, value.find('\0'))));
            return true;
    }
    return true;
}

std::string value_text(const SettingRow& row) {
    switch (row.form) {
        case SettingForm::Number: return format_text("%ld", row.field.get());
        case SettingForm::Letter:
        case SettingForm::Capital: return std::string(1, static_cast<char>(row.field.get()));
        case SettingForm::Text: return row.field.text().c_str();  // a C string ends at a NUL
    }
    return {};
}

}  // namespace

void settings_read(std::span<const SettingRow> rows, std::span<const std::string_view> values,
                   NumberReading numbers) {
    // The shorter of the two lists sets the end, so surplus values are ignored. When a read stops
    // early, the fields already set keep their new values.
    for (std::size_t i = 0; i < std::min(rows.size(), values.size()); ++i) {
        if (!read_value(rows[i], values[i], numbers)) return;
    }
}

std::string settings_text(std::span<const SettingRow> rows, std::string_view between,
                          std::string_view after) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += value_text(rows[i]);
        text += i + 1 < rows.size() ? between : after;
    }
    return text;
}

std::vector<IniSetting> ini_read_settings(std::string_view path) {
    std::vector<IniSetting> settings;
    const auto lines = dos_read_lines(path);
    if (!lines) return settings;
    for (const std::string& line : *lines) {
        // The first equals sign divides the line, so a value may contain others: "Key= a=b" gives
        // "a=b". Lines without one, such as plain comments, are passed over.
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

IniSetting ini_setting(std::string_view key, long value) {
    return {std::string(key), format_text("%ld", value)};
}

// The complete new text goes to a temporary file, then the backup is made, and the swap comes
// last. Each step runs only if the one before succeeded, so an early failure leaves ks.ini as it
// was.
bool cap_ini_rewrite(std::span<const IniSetting> settings, std::size_t line_piece) {
    const auto lines = dos_read_lines(kSettingsFile);
    if (!lines) return false;
    std::string text;
    for (const std::string& line : *lines) text += rewritten_line(line, settings, line_piece) + "\n";

    // The backup is a copy: renaming would leave a moment without ks.ini.
    return dos_write_text(kNewFile, text) && dos_copy_file(kSettingsFile, kBackupFile) &&
           dos_replace(kNewFile, kSettingsFile);
}

}  // namespace kestrel
