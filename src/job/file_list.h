// Lists of the files that match a DOS pattern, as the pickers show them. No match gives an empty list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

using FileNameList = std::vector<std::string>;

enum class ListOrder { Directory, Sorted };

// The files' DOS names.
FileNameList log_list_files(std::string_view pattern, ListOrder order);

// For names like REEL012.DBF: lines of number and label, "012 Opening titles". A pattern that begins with
// "*:" is tried on every hard drive. The labels are those in memory, so load them first.
FileNameList log_list_reel_files(std::string_view pattern, ListOrder order);

// The number that such a line begins with.
int log_listed_number(std::string_view line);

}  // namespace kestrel
