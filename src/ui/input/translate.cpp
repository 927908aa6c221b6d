/*
 * Turns a key's ASCII code, scan code and state word into one event. ui_translate_key sends the
 * key through one of three functions, for Ctrl, for Alt or for neither, and each yields a kind
 * with a code. Several combinations with scan codes of their own are brought back to the code of
 * the plain key, so that Ctrl+Left is the same arrow as Left and differs only in its state.
 */
#include "ui/input/translate.h"

#include <array>

#include "platform/graphics/keys.h"

namespace kestrel {
namespace {

// The letters 'A' to 'Z' by the scan codes of their keys.
constexpr std::array<std::uint8_t, 26> kLetterScans = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Ctrl and Alt with a key give their own scan codes for these.
constexpr std::uint8_t kCtrlLeft = 115;
constexpr std::uint8_t kCtrlRight = 116;
constexpr std::uint8_t kCtrlEnd = 117;
constexpr std::uint8_t kCtrlPageDown = 118;
constexpr std::uint8_t kCtrlHome = 119;
constexpr std::uint8_t kCtrlPageUp = 132;
constexpr std::uint8_t kCtrlUp = 141;
constexpr std::uint8_t kCtrlDown = 145;
constexpr std::uint8_t kCtrlInsert = 146;
constexpr std::uint8_t kCtrlDelete = 147;
constexpr std::uint8_t kCtrlTab = 148;
constexpr std::uint8_t kAltTab = 165;
constexpr std::uint8_t kLeftShiftKey = 42;
constexpr std::uint8_t kBackslashKey = 43;
constexpr std::uint8_t kFirstFunctionKeys = scan::kF1;
// From this scan code up, a printable ASCII code counts as a character only with Num Lock on.
constexpr std::uint8_t kAfterMainBlock = 58;

struct Translated {
    int kind;
    int code;
};

// Scan code 30 gives 'A', whether or not Shift is held. A key that is no letter keeps its scan
// code as its code.
int letter_or_scan(std::uint8_t scan_code) {
    for (std::size_t i = 0; i < kLetterScans.size(); ++i) {
        if (kLetterScans[i] == scan_code) return 'A' + static_cast<int>(i);
    }
    return scan_code;
}

constexpr Translated control(Key key) {
    return {EVENT_KEY_CONTROL, static_cast<int>(key)};
}

Translated tab(unsigned state) {
    return control((state & kStateShift) ? Key::ShiftTab : Key::Tab);
}

bool in_range(std::uint8_t scan_code, std::uint8_t first, int count) {
    // The sum is an int, so it cannot wrap at 255. The end, first + count, is itself outside the
    // range.
    return scan_code >= first && scan_code < first + count;
}

Translated with_ctrl(std::uint8_t scan_code, unsigned state) {
    // Function keys are numbered from 1: two codes above kCtrlF1 is F3. The Alt, Shift and plain
    // ranges work the same way.
    if (in_range(scan_code, scan::kCtrlF1, 10)) return {EVENT_KEY_FUNCTION, scan_code - scan::kCtrlF1 + 1};
    switch (scan_code) {
        case scan::kEsc: return control(Key::Esc);
        case scan::kBackspace: return control(Key::Backspace);
        case scan::kEnter: return control(Key::Enter);
        case kCtrlTab: return tab(state);
        case kCtrlLeft: return {EVENT_KEY_ARROW, scan::kLeft};
        case kCtrlRight: return {EVENT_KEY_ARROW, scan::kRight};
        case kCtrlUp: return {EVENT_KEY_ARROW, scan::kUp};
        case kCtrlDown: return {EVENT_KEY_ARROW, scan::kDown};
        case kCtrlHome: return {EVENT_KEY_PAGING, scan::kHome};
        case kCtrlEnd: return {EVENT_KEY_PAGING, scan::kEnd};
        case kCtrlPageUp: return {EVENT_KEY_PAGING, scan::kPageUp};
        case kCtrlPageDown: return {EVENT_KEY_PAGING, scan::kPageDown};
        case kCtrlInsert: return control(Key::Insert);
        case kCtrlDelete: return control(Key::Delete);
        // The letter has to come from the scan code, because Ctrl with a letter reports a control
        // code as its ASCII, not the letter.
        default: return {EVENT_KEY_CHAR, letter_or_scan(scan_code)};
    }
}

Translated with_alt(std::uint8_t scan_code, unsigned state) {
    if (in_range(scan_code, scan::kAltF1, 10)) return {EVENT_KEY_FUNCTION, scan_code - scan::kAltF1 + 1};
    switch (scan_code) {
        case scan::kEsc: return control(Key::Esc);
        case scan::kBackspace: return control(Key::Backspace);
        case scan::kEnter: return control(Key::Enter);
        case kAltTab: return tab(state);
        default: return {EVENT_KEY_CHAR, letter_or_scan(scan_code)};
    }
}

Translated plain(std::uint8_t ascii, std::uint8_t scan_code, unsigned state) {
    // Left in place, the marker could pass for a printable character with Num Lock on, and a grey
    // arrow key would not reach the switch below.
    if (ascii == kExtendedKeyAscii) ascii = 0;
    if ((state & kStateShift) && in_range(scan_code, scan::kShiftF1, 10)) {
        return {EVENT_KEY_FUNCTION, scan_code - scan::kShiftF1 + 1};
    }
    if (in_range(scan_code, kFirstFunctionKeys, 10)) return {EVENT_KEY_FUNCTION, scan_code - scan::kF1 + 1};
    // The keypad's 7 shares its key with Home. With Num Lock on, its '7' is a character here; with
    // it off, the key goes on to the paging case below.
    if (ascii >= ' ' && (scan_code < kAfterMainBlock || (state & kStateNumLock)))
        return {EVENT_KEY_CHAR, ascii};
    // Goes by the ASCII code, so Enter is recognised whichever scan code comes with it.
    if (ascii == '\r') return control(Key::Enter);
    switch (scan_code) {
        case scan::kEsc: return control(Key::Esc);
        case scan::kBackspace: return control(Key::Backspace);
        case scan::kTab: return tab(state);
        case scan::kEnter: return control(Key::Enter);
        case kLeftShiftKey:
        case scan::kPadStar: return {EVENT_KEY_CHAR, '*'};
        case kBackslashKey:
        case scan::kPadPlus: return {EVENT_KEY_CHAR, '+'};
        case scan::kHome:
        case scan::kPageUp:
        case scan::kEnd:
        case scan::kPageDown: return {EVENT_KEY_PAGING, scan_code};
        case scan::kUp:
        case scan::kLeft:
        case scan::kRight:
        case scan::kDown: return {EVENT_KEY_ARROW, scan_code};
        case scan::kInsert: return control(Key::Insert);
        case scan::kDelete: return control(Key::Delete);
        // The keypad's minus with Num Lock off ends here, and its ASCII code still makes it a
        // character.
        default: return {EVENT_KEY_CHAR, ascii};
    }
}

}  // namespace

InputEvent ui_translate_key(std::uint8_t ascii, std::uint8_t scan_code, unsigned state) {
    // Ctrl is tested first, so Ctrl+Alt goes by the Ctrl table. The ASCII code matters only to
    // plain.
    const Translated key = (state & kStateCtrl)  ? with_ctrl(scan_code, state)
                           : (state & kStateAlt) ? with_alt(scan_code, state)
                                                 : plain(ascii, scan_code, state);
    // These two read as shifted whichever key typed them.
    if (key.kind == EVENT_KEY_CHAR && (key.code == '+' || key.code == '*')) state |= kStateLeftShift;
    return {EVENT_SOURCE_KEYBOARD, key.kind, key.code, state};
}

}  // namespace kestrel
