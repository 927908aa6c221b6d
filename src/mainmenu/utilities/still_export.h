// Export Still: the editor's exported still, or every frame of an AVS file, written as pictures by FRAMEOUT.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/geometry.h"

namespace kestrel {

// The words that FRAMEOUT takes, in the order of "Select Target Format".
std::string_view util_still_format_word(int index);

// Why the entries cannot be exported, or nothing. `avs` is the AVS number of an animation sequence.
std::optional<std::string> util_still_source_fault(std::string_view file, std::optional<int> avs);

void util_export_still(const UiRect& icon);

}  // namespace kestrel
