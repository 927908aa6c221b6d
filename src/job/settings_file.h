// The settings files of the job directory: the rows that every file's reader and writer walk, and ks.ini,
// "Key= value" lines that kinload reads, and capture and the main menu rewrite.
#pragma once

#include <concepts>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kestrel {

// The values of a settings file, walked by its reader and its writer alike: one row each, in the file's
// order, naming the struct's field that it keeps. A field's default is the one its struct gives it; a read
// leaves a field alone when its value is missing or refused.
class SettingField {
public:
    template <class T>
    requires(std::integral<T> || std::is_enum_v<T>) SettingField(T& field)
        : field_(&field),
          get_([](const void* f) { return static_cast<long>(*static_cast<const T*>(f)); }),
          set_([](void* f, long value) { *static_cast<T*>(f) = static_cast<T>(value); }) {}
    SettingField(std::string& text) : field_(&text) {}

    long get() const { return get_(field_); }
    void set(long value) const { set_(field_, value); }
    std::string& text() const { return *static_cast<std::string*>(field_); }

private:
    void* field_;
    long (*get_)(const void*) = nullptr;
    void (*set_)(void*, long) = nullptr;
};

enum class SettingForm {
    Number,   // "%ld"; a bool reads as any number but 0
    Letter,   // one character, as it stands
    Capital,  // one character, read in capitals
    Text,     // the rest of the line, up to a NUL, without blanks on the right
};
// What a read does with a value outside the row's range.
enum class OutOfRange { Clamp, Keep };

struct SettingRow {
    std::string_view name;
    SettingField field;
    SettingForm form = SettingForm::Number;
    long lowest = std::numeric_limits<long>::min();
    long highest = std::numeric_limits<long>::max();
    OutOfRange out_of_range = OutOfRange::Clamp;
    // What an empty value reads as; without it, an empty letter keeps its field.
    std::optional<long> when_empty = std::nullopt;
};

// How the numbers of a file are read.
enum class NumberReading {
    Leading,      // the number at the start, 0 when there is none
    Whole,        // the whole value or nothing, which keeps the field
    WholeOrStop,  // as Whole, but the read ends at the first value that is no number
};

// The values, one for each row from the first; rows beyond the values keep their fields.
void settings_read(std::span<const SettingRow> rows, std::span<const std::string_view> values,
                   NumberReading numbers);
// Each row's value with `between` after all but the last, and `after` after that: "1\n0\n" or "7 1 C\n".
std::string settings_text(std::span<const SettingRow> rows, std::string_view between, std::string_view after);

constexpr std::string_view kSettingsFile = "ks.ini";

struct IniSetting {
    std::string key;  // "CaptureStills"
    std::string value;
};

// Every setting of the file, in order; none when it is missing.
std::vector<IniSetting> ini_read_settings(std::string_view path = kSettingsFile);
// The first value of that key, matched in either case.
std::optional<std::string> ini_value(std::span<const IniSetting> settings, std::string_view key);

// "Key= value" of a number.
IniSetting ini_setting(std::string_view key, long value);

// Replaces the lines of these keys and keeps all others; a key without a line is not added. A program reads
// ks.ini `line_piece` characters at a time, so a longer line is compared and replaced piece by piece. The
// previous file becomes ks.bak. ks.ini changes in one step or, when the result is false, not at all.
bool cap_ini_rewrite(std::span<const IniSetting> settings, std::size_t line_piece);

}  // namespace kestrel
