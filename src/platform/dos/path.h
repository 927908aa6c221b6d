// DOS paths as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

std::optional<std::string> sys_env_path();
std::string sys_path_next(std::string_view& list);  // takes the first element off a ';'-separated list

std::string dos_join_path(std::string_view directory, std::string_view name);  // one backslash between
std::string dos_support_path(std::string_view name);         // in the METAPATH directory, when that is set
std::string_view sys_file_name_part(std::string_view path);  // what follows the last ':' or '\'

// The path with drive and directory filled in, in capitals and 8.3 form; nothing when it is not valid.
std::optional<std::string> dos_full_path(std::string_view path);

// Whether DOS would store this file or directory name as it is: nothing forbidden, nothing cut off.
bool dos_is_valid_name(std::string_view name);

}  // namespace kestrel
