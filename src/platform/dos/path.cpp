/*
 * Takes DOS paths apart and joins them as text, and leaves drives and current directories to
 * resolve_path. The validity check relies on the 8.3 conversion of names.
 */
#include "platform/dos/path.h"

#include "base/text.h"
#include "platform/dos/drives.h"
#include "platform/dos/names.h"
#include "platform/machine/program.h"

namespace kestrel {

std::optional<std::string> sys_env_path() {
    return machine_getenv("PATH");
}

// "C:\DOS;C:\BIN" returns "C:\DOS" and leaves "C:\BIN" in the list.
std::string sys_path_next(std::string_view& list) {
    const std::string element(list.substr(0, list.find(';')));
    list = columns(list, element.size() + 1);
    return element;
}

std::string dos_join_path(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // An empty directory adds no backslash, which would otherwise turn a relative name into one at
    // the root.
    if (!path.empty() && !path.ends_with('\\')) path += '\\';
    return path.append(name);
}

std::string dos_support_path(std::string_view name) {
    return dos_join_path(machine_getenv("METAPATH").value_or(""), name);
}

std::string_view sys_file_name_part(std::string_view path) {
    return path.substr(path.find_last_of(":\\/") + 1);
}

std::optional<std::string> dos_full_path(std::string_view path) {
    const std::optional<Place> place = resolve_path(path);
    if (!place) return std::nullopt;
    return place->text();
}

bool dos_is_valid_name(std::string_view name) {
    const std::optional<FatName> stored = fat_name(name);
    // Converting there and back shows what would be lost: LONGFILENAME returns as LONGFILE and is
    // refused. Case does not matter.
    return stored && equals_ignoring_case(fat_name_text(*stored), name) && !device_named(name);
}

}  // namespace kestrel
