/*
 * Matches hot keys regardless of letter case, given a common shift bit or equal low four shift
 * bits.
 */
#include "ui/input/event.h"

#include "base/text.h"

namespace kestrel {

bool ui_hotkey_match(HotKey a, HotKey b) {
    const auto fold = [](int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; };
    if (fold(a.key) != fold(b.key)) return false;
    return (a.shift & b.shift) != 0 || (a.shift & 0x0F) == (b.shift & 0x0F);
}

}  // namespace kestrel
