/*
 * Converts typed names to the fixed 8.3 form, eight stem and three extension characters padded
 * with spaces, and back. Patterns use the same form with '?' in the open places, so matching is a
 * comparison column by column. Device names are recognised separately, from the text of a path.
 */
#include "platform/dos/names.h"

#include <algorithm>

#include "base/text.h"
#include "platform/dos/path.h"

namespace kestrel {
namespace {

constexpr size_t kStemLength = 8;

bool fill_part(std::span<char> part, std::string_view text) {
    const auto allowed = [](char c) { return is_name_character(c) || c == '*' || c == '?'; };
    if (!std::all_of(text.begin(), text.end(), allowed)) return false;
    const size_t star = text.find('*');
    set_field_text(part, to_upper(text.substr(0, star)), star == text.npos ? ' ' : '?');
    return true;
}

}  // namespace

bool is_name_character(char c) {
    return c != ' ' && is_printable(c) && std::string_view("\"*+,./:;<=>?[\\]|").find(c) == std::string::npos;
}

bool has_wildcards(std::string_view text) {
    return text.find_first_of("*?") != text.npos;
}

std::optional<FatName> fat_pattern(std::string_view text) {
    // The first dot divides the name. A second one falls into the extension, where a dot is not
    // allowed, so "A.B.C" is refused.
    const size_t dot = std::min(text.find('.'), text.size());
    const std::string_view stem = trim_right(text.substr(0, dot));
    FatName name;
    if (stem.empty() || !fill_part(std::span(name).first(kStemLength), stem) ||
        !fill_part(std::span(name).subspan(kStemLength), trim_right(columns(text, dot + 1)))) {
        return std::nullopt;
    }
    return name;
}

std::optional<FatName> fat_name(std::string_view name) {
    return has_wildcards(name) ? std::nullopt : fat_pattern(name);
}

std::string fat_name_text(const FatName& name) {
    const std::string_view text(name.data(), name.size());
    const std::string stem(trim_right(text.substr(0, kStemLength)));
    const std::string extension(trim_right(text.substr(kStemLength)));
    return extension.empty() ? stem : stem + '.' + extension;
}

bool pattern_matches(const FatName& pattern, const FatName& name) {
    return std::equal(pattern.begin(), pattern.end(), name.begin(),
                      [](char wanted, char c) { return wanted == '?' || wanted == c; });
}

std::optional<Device> device_named(std::string_view path) {
    path = trim(path);
    // "CON:" loses its colon so that it is not taken for a drive; the length test leaves "A:"
    // alone.
    if (path.size() > 2 && path.ends_with(':')) path.remove_suffix(1);
    const std::string_view name = sys_file_name_part(path);
    // Directory and extension do not count: "C:\X\nul.txt" is the NUL device.
    const std::string stem = to_upper(name.substr(0, name.find('.')));
    if (stem == "NUL") return Device::Nul;
    if (stem == "CON") return Device::Console;
    if (stem == "LPT1" || stem == "PRN") return Device::Printer1;
    if (stem == "LPT2") return Device::Printer2;
    return std::nullopt;
}

}  // namespace kestrel
