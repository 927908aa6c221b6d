/*
 * Loads and saves the export options and works out the names of list files. One table of rows ties
 * the names in the options file to the fields of an options object, and both reading and writing
 * go through it, so the two cannot drift apart. Format names are looked up in the table of
 * online_formats.cpp. A typed list name is checked against the DOS rules before it is accepted.
 */
#include "mainmenu/online/online_options.h"

#include <vector>

#include "base/text.h"
#include "job/settings_file.h"
#include "mainmenu/online/online_formats.h"
#include "platform/dos/file.h"
#include "platform/dos/names.h"

namespace kestrel {
namespace {

// The largest number that fits the three places of "###".
constexpr int kMaxEdlNumber = 999;
constexpr std::string_view kEdlNumberMark = "###";

// The lines of online.cfg, in order.
std::vector<SettingRow> rows_of(OnlineEdlOptions& o) {
    // The rows refer to the fields of o, so o must outlive them. For the two enums the limits are
    // the first and last enumerators, so one added outside those ends needs a new limit here.
    const auto in_range = [](std::string_view name, SettingField field, long lowest, long highest) {
        return SettingRow{.name = name,
                          .field = field,
                          .lowest = lowest,
                          .highest = highest,
                          .out_of_range = OutOfRange::Keep};
    };
    return {{"drop_frame", o.drop_frame},
            {"video", o.video},
            {"audio", o.audio},
            {"overlays", o.overlays},
            {"leave_out_black_audio", o.leave_out_black_audio},
            in_range("effects", o.effects, static_cast<long>(SpecialEffectOption::PreRead),
                     static_cast<long>(SpecialEffectOption::ReferenceBRolls)),
            in_range("trace", o.trace, static_cast<long>(TraceOption::MultipleLevels),
                     static_cast<long>(TraceOption::Untraced)),
            {.name = "start_time", .field = o.start_time, .lowest = 0},
            in_range("format", o.format, 0, kOnlineFormatCount - 1),
            {.name = "list_name", .field = o.list_name, .form = SettingForm::Text},
            in_range("edl_number", o.edl_number, 0, kMaxEdlNumber),
            {.name = "floppy",
             .field = o.floppy,
             .form = SettingForm::Capital,
             .lowest = 'A',
             .highest = 'B',
             .out_of_range = OutOfRange::Keep},
            {"color_frame", o.color_frame},
            {"view", o.view}};
}

}  // namespace

OnlineEdlOptions onl_parse_options(std::string_view text) {
    // Starts from the defaults, so a setting that the text does not supply keeps its default
    // value.
    OnlineEdlOptions options;
    settings_read(rows_of(options), split_lines(text), NumberReading::Whole);
    return options;
}

std::string onl_options_text(const OnlineEdlOptions& options) {
    // rows_of needs an object it may change, hence the copy of the const options.
    OnlineEdlOptions copy = options;
    return settings_text(rows_of(copy), "\n", "\n");
}

OnlineEdlOptions onl_read_options() {
    const std::optional<std::string> text = dos_read_text(kOnlineOptionsFile);
    // Without a readable file the defaults are used, and the caller is not told.
    return text ? onl_parse_options(*text) : OnlineEdlOptions{};
}

bool onl_write_options(const OnlineEdlOptions& options) {
    return dos_write_text(kOnlineOptionsFile, onl_options_text(options));
}

std::string_view onl_format_menu_item(OnlineEdlFormat format) {
    return onl_format_columns(format).menu_item;
}

std::string_view onl_format_short_name(OnlineEdlFormat format) {
    return onl_format_columns(format).short_name;
}

std::string onl_default_list_name(OnlineEdlFormat format, int edl_number) {
    std::string name(onl_format_columns(format).list_name);
    // Number 7 turns "LST###.edl" into "LST007.edl". A name without the mark is returned as it is,
    // and trailing blanks in the table's text are kept.
    if (const std::size_t mark = name.find(kEdlNumberMark); mark != std::string::npos)
        name.replace(mark, kEdlNumberMark.size(), format_text("%03d", edl_number));
    return name;
}

std::optional<std::string> onl_checked_list_name(std::string_view typed) {
    const std::string_view name = trim(typed);
    // The first dot divides the name, so a second one falls into the extension and meets the
    // character test below. Without a dot the whole name is the stem.
    const std::size_t dot = name.find('.');
    const std::string_view stem = name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    // The DOS limit of eight and three characters: "LISTING01" is refused for its nine.
    if (stem.empty() || stem.size() > 8 || extension.size() > 3) return std::nullopt;
    // No extension is fine, but a dot with nothing behind it is not: "LIST" passes and "LIST."
    // fails.
    if (dot != std::string_view::npos && extension.empty()) return std::nullopt;
    for (std::string_view part : {stem, extension}) {
        for (char c : part) {
            if (!is_name_character(c) || has_wildcards(std::string_view(&c, 1))) return std::nullopt;
        }
    }
    // DOS reserves names such as CON and NUL for devices, so a list under one would not become a
    // file on the disk.
    if (device_named(name)) return std::nullopt;
    return to_upper(name);
}

}  // namespace kestrel
