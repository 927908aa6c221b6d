// Whether a typed export file name names a file that the tools may write: a DOS name in a place of the job's
// disks, not a device and not the program's own folder.
#pragma once

#include <optional>
#include <string_view>

#include "mainmenu/complete/assembly_results.h"

namespace kestrel {

// The box that says why the name is refused, with a name of its kind as the example; nothing for a name that
// can be written.
std::optional<ResultBox> asm_export_name_refusal(std::string_view name,
                                                 std::string_view example = "EDL001.AVI");

// Whether the file would lie in the program's own folder, whose support files nothing else may replace.
bool menu_in_support_folder(std::string_view name);

}  // namespace kestrel
