/*
 * Turns a seeded generator into lines of driver script, and supplies the key lists it can draw
 * from. The generator is the state shared by successive steps, so a script depends on the seed,
 * the key list and the number of steps already taken.
 */
#include "support/random_input.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "base/text.h"

namespace kestrel {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

constexpr std::array<std::string_view, 3> kButtons{"left", "right", "middle"};

// Letters in both cases, digits, the keys of entries and lists, function keys and Alt with a letter.
constexpr auto kEveryKey = std::to_array<std::string_view>(
    {"a",     "b",         "c",         "d",     "e",     "f",     "g",     "h",     "i",     "j",
     "k",     "l",         "m",         "n",     "o",     "p",     "q",     "r",     "s",     "t",
     "u",     "v",         "w",         "x",     "y",     "z",     "A",     "B",     "C",     "D",
     "E",     "F",         "G",         "H",     "I",     "J",     "K",     "L",     "M",     "N",
     "O",     "P",         "Q",         "R",     "S",     "T",     "U",     "V",     "W",     "X",
     "Y",     "Z",         "0",         "1",     "2",     "3",     "4",     "5",     "6",     "7",
     "8",     "9",         "-",         "+",     ".",     ",",     "/",     "Enter", "Esc",   "Tab",
     "Space", "Backspace", "Home",      "End",   "Up",    "Down",  "Left",  "Right", "PgUp",  "PgDn",
     "Ins",   "Del",       "F1",        "F2",    "F3",    "F4",    "F5",    "F6",    "F7",    "F8",
     "F9",    "F10",       "Shift+Tab", "Alt+A", "Alt+B", "Alt+C", "Alt+D", "Alt+E", "Alt+F", "Alt+G",
     "Alt+H", "Alt+I",     "Alt+L",     "Alt+M", "Alt+N", "Alt+O", "Alt+P", "Alt+R", "Alt+S", "Alt+T",
     "Alt+U", "Alt+V",     "Alt+W",     "Alt+X", "Alt+Z"});

}  // namespace

// A click takes four draws and a key two. Another draw, or another order of them, would change the
// later steps for a given seed. The plain remainder gives the same result with each standard
// library, which the library's distributions do not promise. The key list must not be empty.
std::string RandomInput::step() {
    if (random_() % 4 == 0) {
        const std::string_view button = kButtons[random_() % kButtons.size()];
        // Each coordinate has its own statement because the order in which function arguments are
        // evaluated is not fixed. A draw of 1000 gives x = 360.
        const int x = static_cast<int>(random_() % kScreenWidth);
        const int y = static_cast<int>(random_() % kScreenHeight);
        // A string_view need not end in NUL, so its length is passed along.
        return format_text("click %.*s %d %d", static_cast<int>(button.size()), button.data(), x, y);
    }
    const std::string_view key = keys_[random_() % keys_.size()];
    return "key " + std::string(key);
}

std::string RandomInput::steps(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += step() + "\n";
    return script;
}

std::span<const std::string_view> every_key() {
    return kEveryKey;
}

// Keeps the order of the list and compares exactly: leaving out "q" keeps "Q", and a name that is
// not in the list has no effect. RandomInput holds a view of its keys, so the returned vector must
// outlive the generator it is given to.
std::vector<std::string_view> keys_without(std::span<const std::string_view> keys,
                                           std::initializer_list<std::string_view> left_out) {
    std::vector<std::string_view> kept;
    std::ranges::copy_if(keys, std::back_inserter(kept), [&](std::string_view key) {
        return std::ranges::find(left_out, key) == left_out.end();
    });
    return kept;
}

}  // namespace kestrel
