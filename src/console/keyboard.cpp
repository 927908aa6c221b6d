/*
 * Turns SDL's key and text events into PC key strokes and shift flags, and hands them on through
 * the gfx_post calls. A key press goes through stroke_of first; where that gives nothing, the text
 * event that follows supplies the character instead. last_key_posted_ links the two, so handle_key
 * must see a press before handle_text gets its text, or one press could count twice.
 */
#include "console/keyboard.h"

#include <algorithm>

#include "base/text.h"
#include "platform/graphics/outside.h"

namespace kestrel {
namespace {

struct KeyMapping {
    SDL_Keycode key;
    KeyStroke stroke;
};

// The second value tells the separate navigation keys from the keypad keys that share their scan
// codes: SDLK_HOME and SDLK_KP_7 both give kHome, but only the first sets it. Keypad digits are
// posted this way whatever Num Lock says; its state travels in the shift flags alone.
constexpr KeyMapping kKeys[] = {
    {SDLK_ESCAPE, {scan::kEsc}},
    {SDLK_BACKSPACE, {scan::kBackspace}},
    {SDLK_TAB, {scan::kTab}},
    {SDLK_RETURN, {scan::kEnter}},
    {SDLK_SPACE, {scan::kSpace}},
    {SDLK_HOME, {scan::kHome, true}},
    {SDLK_END, {scan::kEnd, true}},
    {SDLK_PAGEUP, {scan::kPageUp, true}},
    {SDLK_PAGEDOWN, {scan::kPageDown, true}},
    {SDLK_UP, {scan::kUp, true}},
    {SDLK_DOWN, {scan::kDown, true}},
    {SDLK_LEFT, {scan::kLeft, true}},
    {SDLK_RIGHT, {scan::kRight, true}},
    {SDLK_INSERT, {scan::kInsert, true}},
    {SDLK_DELETE, {scan::kDelete, true}},
    {SDLK_KP_ENTER, {scan::kEnter}},
    {SDLK_KP_DIVIDE, {scan::kSlash}},
    {SDLK_KP_MULTIPLY, {scan::kPadStar}},
    {SDLK_KP_MINUS, {scan::kPadMinus}},
    {SDLK_KP_PLUS, {scan::kPadPlus}},
    {SDLK_KP_PERIOD, {scan::kDelete}},
    {SDLK_KP_0, {scan::kInsert}},
    {SDLK_KP_1, {scan::kEnd}},
    {SDLK_KP_2, {scan::kDown}},
    {SDLK_KP_3, {scan::kPageDown}},
    {SDLK_KP_4, {scan::kLeft}},
    {SDLK_KP_5, {scan::kPadCentre}},
    {SDLK_KP_6, {scan::kRight}},
    {SDLK_KP_7, {scan::kHome}},
    {SDLK_KP_8, {scan::kUp}},
    {SDLK_KP_9, {scan::kPageUp}},
};

struct ModifierMapping {
    std::uint16_t host;
    std::uint16_t flag;
};

// The right Alt key is left to layouts that type characters with it.
constexpr ModifierMapping kModifiers[] = {
    {KMOD_LSHIFT, kStateLeftShift}, {KMOD_RSHIFT, kStateRightShift}, {KMOD_CTRL, kStateCtrl},
    {KMOD_LALT, kStateAlt},         {KMOD_NUM, kStateNumLock},       {KMOD_CAPS, kStateCapsLock},
};

// Locks are states rather than held keys, so release_all leaves them set.
constexpr std::uint8_t kLocks = kStateNumLock | kStateCapsLock;

}  // namespace

// KMOD_CTRL holds the bits of both Ctrl keys, so the test is for any shared bit, not for equality.
std::uint8_t shift_flags_of(std::uint16_t host_modifiers) {
    std::uint8_t flags = 0;
    for (const ModifierMapping& modifier : kModifiers) {
        if ((host_modifiers & modifier.host) != 0) flags |= modifier.flag;
    }
    return flags;
}

std::optional<KeyStroke> stroke_of(SDL_Keycode key, std::uint8_t shift_flags) {
    if (const KeyMapping* mapping = std::ranges::find(kKeys, key, &KeyMapping::key);
        mapping != std::end(kKeys)) {
        return mapping->stroke;
    }
    // Relies on both sets of codes running in sequence: SDLK_F3 gives kF1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F10)
        return KeyStroke{static_cast<std::uint8_t>(scan::kF1 + key - SDLK_F1)};

    // A plain 5 gives nothing here and arrives as text, while Alt+5 gives a stroke. Letters always
    // give one; SDL's code for them is the lower-case one even under Shift, so their case rests on
    // the posted flags.
    const bool is_letter = key >= SDLK_a && key <= SDLK_z;
    const bool is_command = (shift_flags & (kStateCtrl | kStateAlt)) != 0;
    if (!is_printable(key) || !(is_letter || is_command)) return std::nullopt;
    return key_for_character(static_cast<char>(key));
}

void Keyboard::handle_key(const SDL_KeyboardEvent& event) {
    shift_flags_ = shift_flags_of(event.keysym.mod);
    // Posted for releases too, and before the stroke, so that the stroke meets the flags it was
    // typed with.
    gfx_post_shift_flags(shift_flags_);
    // A release leaves last_key_posted_ alone, since it may come between another key's press and
    // that key's text.
    if (event.type != SDL_KEYDOWN) return;
    const bool is_alt_graph = (event.keysym.mod & (KMOD_RALT | KMOD_MODE)) != 0;
    const std::optional<KeyStroke> stroke =
        is_alt_graph ? std::nullopt : stroke_of(event.keysym.sym, shift_flags_);
    last_key_posted_ = stroke.has_value();
    if (stroke) gfx_post_key(*stroke);
}

void Keyboard::handle_text(std::string_view text) {
    if (last_key_posted_) return;
    // The stroke brings the shift that its character needs on the PC, whatever was held to type it here.
    gfx_post_shift_flags(shift_flags_ & kStateNumLock);
    for (const char character : text) {
        // SDL's text is UTF-8 and is taken byte by byte; a byte without a stroke is dropped.
        if (const std::optional<KeyStroke> stroke = key_for_character(character)) gfx_post_key(*stroke);
    }
    gfx_post_shift_flags(shift_flags_);
}

void Keyboard::release_all() {
    shift_flags_ &= kLocks;
    gfx_post_shift_flags(shift_flags_);
}

}  // namespace kestrel
