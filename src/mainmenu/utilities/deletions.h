// The Delete menu's work on EDLs, digitiser presets and quick-view files, apart from its pickers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/geometry.h"

namespace kestrel {

// The drive chosen: the current one for "Hard Disk", 'A' for "Floppy Disk"; 0 when the user backed out.
char util_pick_disk();
// The numbers marked in the list of a drive's EDLs; none when there are none or the user backed out.
std::vector<int> util_pick_edls(char drive, std::string_view title);

// The file sets of those EDLs on the drive. On the hard disk their titles go too. False when one remains.
bool util_delete_edls(char drive, const std::vector<int>& numbers);
// Every "*.vid" file in the root of each drive from C: on. False when one remains.
bool util_delete_uqv_files();

// Every effect file of the job goes, on each drive, and the edited EDLs forget their rendered effects.
// `effects_removed` is told when the files are gone and the EDLs come next.
bool util_clear_effects(const std::function<void()>& effects_removed = {});

void util_remove_edls();
void util_remove_effects(const UiRect& icon);
void util_delete_presets();
void util_remove_uqv_files();

}  // namespace kestrel
