// The console's screen: character cells, which are drawn into the VGA screen's pixels as they change.
#pragma once

#include <string_view>

namespace kestrel {

// As dos_print, but never redirected.
void text_screen_print(std::string_view text);

}  // namespace kestrel
