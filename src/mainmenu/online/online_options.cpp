#include "mainmenu/online/online_options.h"

#include <array>

#include "base/text.h"
#include "platform/dos/file.h"
#include "platform/dos/names.h"

namespace kestrel {
namespace {

constexpr int kOptionLines = 14;
constexpr int kMaxEdlNumber = 999;

struct FormatNames {
    std::string_view menu_item;
    std::string_view short_name;
};

constexpr std::array<FormatNames, kOnlineFormatCount> kFormatNames = {{
    {" 1: CMX 3400 - New ", "CMX 3400 NEW"},
    {" 2: CMX 340X ", "CMX 340X    "},
    {" 3: Grass Valley - ISC ", "Grass Valley"},
    {" 4: Convergence ", "Convergence "},
    {" 5: CMX 3600 ", "CMX 3600    "},
    {" 6: CMX 3400 - Old ", "CMX 3400 Old"},
    {" 7: ASCII ", "ASCII       "},
    {" 8: United Media ", "United Media"},
}};

SpecialEffectOption effects_from(int value) {
    if (value == 7) return SpecialEffectOption::PreRead;
    if (value == 8) return SpecialEffectOption::BRollEdl;
    return SpecialEffectOption::ReferenceBRolls;
}

TraceOption trace_from(int value) {
    if (value == 1) return TraceOption::SingleLevel;
    if (value == 2) return TraceOption::Untraced;
    return TraceOption::MultipleLevels;
}

void store_line(OnlineEdlOptions& options, int line, std::string_view text) {
    if (line == 10) {
        // The name is written back as a C string, so it ends where a stray NUL would end it.
        options.list_name = std::string(trim_right(text.substr(0, text.find('\0'))));
        return;
    }
    if (line == 12) {
        if (!text.empty()) options.floppy = to_upper(text[0]) == 'A' ? 'A' : 'B';
        return;
    }
    const std::optional<int32_t> value = parse_int(trim(text));
    if (!value) return;
    const bool flag = *value != 0;
    switch (line) {
        case 1: options.drop_frame = flag; break;
        case 2: options.video = flag; break;
        case 3: options.audio = flag; break;
        case 4: options.overlays = flag; break;
        case 5: options.leave_out_black_audio = flag; break;
        case 6: options.effects = effects_from(*value); break;
        case 7: options.trace = trace_from(*value); break;
        case 8: options.start_time = std::max<int32_t>(*value, 0); break;
        case 9:
            if (*value >= 0 && *value < kOnlineFormatCount)
                options.format = static_cast<OnlineEdlFormat>(*value);
            break;
        case 11:
            if (*value >= 0 && *value <= kMaxEdlNumber) options.edl_number = *value;
            break;
        case 13: options.color_frame = flag; break;
        case 14: options.view = flag; break;
        default: break;
    }
}

}  // namespace

OnlineEdlOptions onl_parse_options(std::string_view text) {
    OnlineEdlOptions options;
    int line = 0;
    for (std::string_view row : split_lines(text)) {
        if (++line > kOptionLines) break;
        store_line(options, line, trim_right(row));
    }
    return options;
}

std::string onl_options_text(const OnlineEdlOptions& o) {
    return format_text("%d\n%d\n%d\n%d\n%d\n%d\n%d\n%ld\n%d\n%s\n%d\n%c\n%d\n%d\n", o.drop_frame, o.video,
                       o.audio, o.overlays, o.leave_out_black_audio, static_cast<int>(o.effects),
                       static_cast<int>(o.trace), static_cast<long>(o.start_time), static_cast<int>(o.format),
                       o.list_name.c_str(), o.edl_number, o.floppy, o.color_frame, o.view);
}

OnlineEdlOptions onl_read_options() {
    const std::optional<std::string> text = dos_read_text(kOnlineOptionsFile);
    return text ? onl_parse_options(*text) : OnlineEdlOptions{};
}

bool onl_write_options(const OnlineEdlOptions& options) {
    return dos_write_text(kOnlineOptionsFile, onl_options_text(options));
}

std::string_view onl_format_menu_item(OnlineEdlFormat format) {
    return kFormatNames[static_cast<int>(format)].menu_item;
}

std::string_view onl_format_short_name(OnlineEdlFormat format) {
    return kFormatNames[static_cast<int>(format)].short_name;
}

std::string onl_default_list_name(OnlineEdlFormat format, int edl_number) {
    if (format == OnlineEdlFormat::Convergence) return format_text("%03d.edl   ", edl_number);
    if (format == OnlineEdlFormat::Cmx340X) return "CMX340.edl";
    return format_text("LST%03d.edl", edl_number);
}

std::optional<std::string> onl_checked_list_name(std::string_view typed) {
    const std::string_view name = trim(typed);
    const std::size_t dot = name.find('.');
    const std::string_view stem = name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (stem.empty() || stem.size() > 8 || extension.size() > 3) return std::nullopt;
    if (dot != std::string_view::npos && extension.empty()) return std::nullopt;
    for (std::string_view part : {stem, extension}) {
        for (char c : part) {
            if (!is_name_character(c) || has_wildcards(std::string_view(&c, 1))) return std::nullopt;
        }
    }
    if (device_named(name)) return std::nullopt;
    return to_upper(name);
}

}  // namespace kestrel
