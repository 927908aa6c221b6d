/*
 * Turns characters and key names into strokes, and strokes with shift flags into the ASCII byte
 * and scan code that a program reads. Both directions share the tables kPlain and kShifted, in
 * which the position of a character is its scan code. key_translate picks the main block, function
 * keys or number pad by scan code range, and within each Ctrl is tested before Alt and Alt before
 * Shift. An event with both codes 0 means that the stroke gives no key.
 */
#include "platform/graphics/keys.h"

#include <algorithm>

#include "base/text.h"

namespace kestrel {
namespace {

using namespace std::string_view_literals;

// What each key of the main block types, by scan code.
constexpr auto kPlain =
    "\0\x1b"
    "1234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./\0*\0 "sv;
// The sv suffix keeps the zero bytes, which a plain C string would end at. Zeros hold the places
// of keys without a character, so that the positions stay equal to the scan codes.
constexpr auto kShifted = "\0\x1b!@#$%^&*()_+\b\0QWERTYUIOP{}\r\0ASDFGHJKL:\"~\0|ZXCVBNM<>?\0*\0 "sv;
static_assert(kPlain.size() == scan::kSpace + 1 && kShifted.size() == kPlain.size());

// The number pad from Home to Del: what it types, and its scan codes under Ctrl.
constexpr auto kPad = "789-456+1230."sv;
// Indexed like kPad by the scan code minus kHome, so the two must keep the same order.
constexpr uint8_t kCtrlPad[] = {119, 141, 132, 142, 115, 143, 116, 144, 117, 145, 118, 146, 147};
constexpr uint8_t kAltCursorOffset = 80;
constexpr uint8_t kCtrlTab = 148;
constexpr uint8_t kAltTab = 165;

struct NamedKey {
    std::string_view name;
    KeyStroke stroke;
};

constexpr NamedKey kNamedKeys[] = {
    {"Esc", {scan::kEsc}},
    {"Backspace", {scan::kBackspace}},
    {"Tab", {scan::kTab}},
    {"Enter", {scan::kEnter}},
    {"Space", {scan::kSpace}},
    {"Home", {scan::kHome, true}},
    {"End", {scan::kEnd, true}},
    {"Up", {scan::kUp, true}},
    {"Down", {scan::kDown, true}},
    {"Left", {scan::kLeft, true}},
    {"Right", {scan::kRight, true}},
    {"PgUp", {scan::kPageUp, true}},
    {"PgDn", {scan::kPageDown, true}},
    {"Ins", {scan::kInsert, true}},
    {"Del", {scan::kDelete, true}},
    {"Pad*", {scan::kPadStar}},
    {"Pad/", {scan::kSlash, true}},
};

// Only the name and modifiers are used here; the scan code stays 0.
constexpr NamedKey kModifierPrefixes[] = {
    {"Shift+", {.modifiers = kStateLeftShift}},
    {"RShift+", {.modifiers = kStateRightShift}},
    {"Ctrl+", {.modifiers = kStateCtrl}},
    {"Alt+", {.modifiers = kStateAlt}},
};

RawEvent key(int ascii, int scan_code) {
    return {.ascii = static_cast<uint8_t>(ascii), .scan = static_cast<uint8_t>(scan_code)};
}

RawEvent translate_main(uint8_t code, uint16_t flags) {
    const char plain = kPlain[code];
    if (plain == '\0') return {};
    // A letter is recognised by having a different upper case.
    const bool letter = plain != to_upper(plain);
    if (flags & kStateCtrl) {
        if (code == scan::kTab) return key(0, kCtrlTab);
        // Ctrl+C gives 'c' - 'a' + 1 = 3. Other keys give ASCII 0 and are told apart by their scan
        // code.
        return key(letter ? plain - 'a' + 1 : 0, code);
    }
    if (flags & kStateAlt) return key(0, code == scan::kTab ? kAltTab : code);
    // Caps Lock reverses Shift for letters alone: with both on, the A key types 'a' but the 1 key
    // still types '!'.
    const bool shifted = ((flags & kStateShift) != 0) != (letter && (flags & kStateCapsLock));
    return key(shifted ? kShifted[code] : plain, code);
}

// The index counts from 0, so Shift+F3 gives 84 + 2 = 86.
RawEvent translate_function(int index, uint16_t flags) {
    if (flags & kStateCtrl) return key(0, scan::kCtrlF1 + index);
    if (flags & kStateAlt) return key(0, scan::kAltF1 + index);
    return key(0, ((flags & kStateShift) ? scan::kShiftF1 : scan::kF1) + index);
}

RawEvent translate_pad(const KeyStroke& stroke, uint16_t flags) {
    const int index = stroke.scan - scan::kHome;
    const uint8_t cursor_ascii = stroke.extended ? kExtendedKeyAscii : 0;
    if (flags & kStateCtrl) return key(cursor_ascii, kCtrlPad[index]);
    // The extended Left key becomes 75 + 80 = 155, while the pad's own keys give nothing under
    // Alt.
    if (flags & kStateAlt) return stroke.extended ? key(0, stroke.scan + kAltCursorOffset) : RawEvent{};
    const bool sign = stroke.scan == scan::kPadMinus || stroke.scan == scan::kPadPlus;
    // Num Lock and Shift cancel each other, and extended keys never type digits. Minus and plus
    // type their sign either way.
    const bool digits = !stroke.extended && ((flags & kStateNumLock) != 0) != ((flags & kStateShift) != 0);
    return key(sign || digits ? kPad[index] : cursor_ascii, stroke.scan);
}

std::optional<KeyStroke> bare_key_from_name(std::string_view name) {
    // Lower case makes "E" the bare key. A character that needs Shift, such as '?', still brings
    // that modifier along.
    if (name.size() == 1) return key_for_character(to_lower(name[0]));
    for (const NamedKey& named : kNamedKeys) {
        if (equals_ignoring_case(name, named.name)) return named.stroke;
    }
    if (name.size() == 4 && starts_with_ignoring_case(name, "Pad")) {
        // "Pad5" is found at index 5, which gives scan code 71 + 5 = 76. "Pad*" and "Pad/" have
        // scan codes outside this run and were matched in the table above.
        const auto index = kPad.find(name.back());
        if (index != kPad.npos) return KeyStroke{static_cast<uint8_t>(scan::kHome + index)};
    }
    // A number that does not parse becomes 0 and fails the range check below, as does "F12".
    const int function = starts_with_ignoring_case(name, "F") ? parse_int(name.substr(1)).value_or(0) : 0;
    if (function < 1 || function > scan::kF10 - scan::kF1 + 1) return std::nullopt;
    return KeyStroke{static_cast<uint8_t>(scan::kF1 + function - 1)};
}

}  // namespace

std::optional<KeyStroke> key_for_character(char character) {
    // Control characters stand in the tables too, so they are turned away before the search.
    if (!is_printable(character)) return std::nullopt;
    const std::size_t plain = kPlain.find(character);
    const std::size_t shifted = kShifted.find(character);
    // A character missing from one table gives npos there, the largest value, so the other table
    // wins. '*' is at 55 in kPlain but at 9 in kShifted, and so becomes Shift+8. Space is in both
    // at 57 and needs no Shift.
    if (plain <= shifted) return KeyStroke{static_cast<uint8_t>(plain)};
    return KeyStroke{.scan = static_cast<uint8_t>(shifted), .modifiers = kStateLeftShift};
}

std::optional<KeyStroke> key_from_name(std::string_view name) {
    for (const NamedKey& prefix : kModifierPrefixes) {
        if (!starts_with_ignoring_case(name, prefix.name)) continue;
        // Each call strips one prefix, so "Ctrl+Shift+Tab" collects both modifiers on the way
        // back. If the rest names no key, neither does the whole.
        auto stroke = key_from_name(name.substr(prefix.name.size()));
        if (stroke) stroke->modifiers |= prefix.stroke.modifiers;
        return stroke;
    }
    return bare_key_from_name(name);
}

// The stroke's own modifiers are not looked at, so the caller must merge them into the flags, as
// gfx_post_key does.
RawEvent key_translate(const KeyStroke& stroke, uint16_t shift_flags) {
    if (stroke.scan <= scan::kSpace) return translate_main(stroke.scan, shift_flags);
    if (stroke.scan >= scan::kF1 && stroke.scan <= scan::kF10) {
        return translate_function(stroke.scan - scan::kF1, shift_flags);
    }
    if (stroke.scan >= scan::kHome && stroke.scan <= scan::kDelete) return translate_pad(stroke, shift_flags);
    return {};
}

}  // namespace kestrel
