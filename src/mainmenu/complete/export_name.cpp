/*
 * Checks a typed export name in three steps and returns the box for the first that fails: a device
 * name, a name that is not valid DOS, then a place in the program's own folder. The folder test
 * works on the full path, so relative names are caught too, while the validity test looks at the
 * parts as typed.
 */
#include "mainmenu/complete/export_name.h"

#include "base/text.h"
#include "platform/dos/names.h"
#include "platform/dos/path.h"
#include "platform/machine/settings.h"

namespace kestrel {
namespace {

constexpr std::string_view kRefusal = "Cannot Export: File Name";

// Each part between the backslashes as DOS stores it, so that nothing is cut off or changed.
bool every_part_valid(std::string_view name) {
    // "C:\\JOB\\A.AVI" loses its drive and first backslash, leaving "JOB" and "A.AVI" to check. A
    // name with nothing left, or ending in a backslash, names no file.
    if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
    if (name.starts_with('\\')) name.remove_prefix(1);
    if (name.empty() || name.ends_with('\\')) return false;
    for (std::string_view part : split(name, '\\')) {
        if (!dos_is_valid_name(part)) return false;
    }
    return true;
}

// "PRN" of "C:\\JOB\\prn.avi" or "LPT1:".
std::string device_stem(std::string_view name) {
    name = trim(name);
    // The size test keeps the colon of a bare drive such as "C:".
    if (name.size() > 2 && name.ends_with(':')) name.remove_suffix(1);
    const std::string_view part = sys_file_name_part(name);
    return to_upper(part.substr(0, part.find('.')));
}

}  // namespace

std::optional<ResultBox> asm_export_name_refusal(std::string_view name, std::string_view example) {
    if (device_named(name))
        return ResultBox{std::string(kRefusal),
                         format_text("%s is a device, not a file", device_stem(name).c_str())};
    const std::optional<std::string> full = dos_full_path(name);
    if (!full || !every_part_valid(trim(name)))
        return ResultBox{std::string(kRefusal),
                         format_text("Must be a DOS file name, as %s", std::string(example).c_str())};
    if (menu_in_support_folder(*full))
        return ResultBox{std::string(kRefusal), format_text("%s holds the program's own files",
                                                            std::string(kProgramDirectory).c_str())};
    return std::nullopt;
}

bool menu_in_support_folder(std::string_view name) {
    const std::optional<std::string> full = dos_full_path(name);
    // The added backslash keeps a folder whose name merely begins like the program's from
    // matching.
    return full && starts_with_ignoring_case(*full, std::string(kProgramDirectory) + "\\");
}

}  // namespace kestrel
