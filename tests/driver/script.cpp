/*
 * Runs a driver script line by line. run_step takes the first word of a line, looks it up in
 * kSteps and hands the rest to that step's function, which parses it and calls the Driver. A step
 * reports failure by returning false, with the reason kept in the driver, and run_script turns the
 * first failure into a message for the reader.
 */
#include "driver/script.h"

#include <algorithm>

#include "base/text.h"
#include "platform/deck/transport.h"

namespace kestrel {
namespace {

// Takes the first word off the text.
std::string_view take_word(std::string_view& text) {
    // The remainder also loses its leading blanks, so callers can test it for empty or compare it
    // directly: "  wait idle" gives "wait" and leaves "idle".
    text = trim_left(text);
    const std::string_view word = text.substr(0, std::ranges::find_if(text, is_space) - text.begin());
    text = trim_left(text.substr(word.size()));
    return word;
}

std::string_view without_comment(std::string_view line) {
    bool in_quotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A # between quotes belongs to the text, so see "Take #3" stays whole. There is no escape
        // for a quote, so each one switches the state.
        if (line[i] == '"') in_quotes = !in_quotes;
        if (line[i] == '#' && !in_quotes) return trim(line.substr(0, i));
    }
    return trim(line);
}

std::optional<std::string_view> quoted_text(std::string_view text) {
    // Three characters are the least that hold a text between two quotes, so "" is refused. Quotes
    // further inside are kept as part of the text.
    if (text.size() < 3 || text.front() != '"' || text.back() != '"') return std::nullopt;
    return text.substr(1, text.size() - 2);
}

// Takes a button's name off the text, if it starts with one.
std::uint16_t take_button(std::string_view& text) {
    // Works on a copy, so that a first word that is no button stays in the text for the caller:
    // "10 20" gives the left button and is still "10 20" afterwards.
    std::string_view rest = text;
    const std::string_view word = take_word(rest);
    if (word != "left" && word != "middle" && word != "right") return kStateLeftButton;
    text = rest;
    return word == "left" ? kStateLeftButton : word == "middle" ? kStateMiddleButton : kStateRightButton;
}

// X Y, or the middle of a text once the screen shows it.
std::optional<Point> find_place(Driver& driver, std::string_view text) {
    if (const auto label = quoted_text(text)) {
        const std::optional<Rect> place = driver.see(*label);
        // A text that was not seen gives no place, and no message is added here, unlike for bad
        // coordinates below.
        return place ? std::optional(place->centre()) : std::nullopt;
    }
    // take_word moves the text on past X, so this must come before the line that reads Y from what
    // is left.
    const std::optional<int> x = parse_int(take_word(text));
    const std::optional<int> y = parse_int(text);
    if (x && y) return Point{*x, *y};
    driver.fail("expected X Y or \"Text\"");
    return std::nullopt;
}

bool key_step(Driver& driver, std::string_view text) {
    if (text.empty()) return driver.fail("expected the names of keys");
    // Stops at the first key that fails, so the names after it are not pressed.
    return std::ranges::all_of(split_words(text), [&](std::string_view name) { return driver.key(name); });
}

bool move_step(Driver& driver, std::string_view text) {
    const std::optional<Point> place = find_place(driver, text);
    return place && driver.move(*place);
}

template <int kCount>
bool click_step(Driver& driver, std::string_view text) {
    const std::uint16_t button = take_button(text);
    const std::optional<Point> place = find_place(driver, text);
    return place && driver.click(*place, button, kCount);
}

template <bool kDown>
bool button_step(Driver& driver, std::string_view text) {
    const std::uint16_t button = take_button(text);
    // take_button leaves an unknown word in place, so anything still here is an error. A bare
    // "press" or "release" means the left button.
    return text.empty() ? driver.button(button, kDown) : driver.fail("expected left, middle or right");
}

bool see_step(Driver& driver, std::string_view text) {
    const auto label = quoted_text(text);
    return label ? driver.see(*label).has_value() : driver.fail("expected \"Text\"");
}

bool gone_step(Driver& driver, std::string_view text) {
    const auto label = quoted_text(text);
    return label ? driver.gone(*label) : driver.fail("expected \"Text\"");
}

bool wait_step(Driver& driver, std::string_view text) {
    // "idle" has to be tested before the number, which it would fail to be.
    if (text == "idle") return driver.wait_for_idle();
    const std::optional<int> fields = parse_int(text);
    return fields && *fields >= 0 ? driver.wait(*fields) : driver.fail("expected a number of fields");
}

bool deck_step(Driver& driver, std::string_view text) {
    if (text == "play") {
        deck_play();
    } else if (text == "stop") {
        deck_stop();
    } else if (text == "rewind") {
        deck_rewind();
    } else {
        return driver.fail("expected play, stop or rewind");
    }
    return true;
}

bool shot_step(Driver& driver, std::string_view text) {
    return text.empty() ? driver.fail("expected a file name") : driver.shot(text);
}

bool record_step(Driver& driver, std::string_view text) {
    if (text.empty()) return driver.fail("expected a name, or off");
    // "off" is taken as the command to stop, so it cannot serve as the name of a recording.
    return text == "off" ? driver.record_off() : driver.record(text);
}

bool kill_step(Driver& driver, std::string_view) {
    // The step itself succeeds; run_script sees was_killed afterwards and ends the script there.
    driver.kill();
    return true;
}

bool close_step(Driver& driver, std::string_view) {
    driver.close();
    return true;
}

// One kind of step: the word that starts its line and the function that gets the rest of the line,
// without the comment and outer blanks.
struct Step {
    std::string_view name;
    bool (*run)(Driver& driver, std::string_view text);
};

constexpr Step kSteps[] = {
    {"key", key_step},
    {"move", move_step},
    {"click", click_step<1>},
    {"doubleclick", click_step<2>},
    {"press", button_step<true>},
    {"release", button_step<false>},
    {"see", see_step},
    {"gone", gone_step},
    {"wait", wait_step},
    {"deck", deck_step},
    {"shot", shot_step},
    {"record", record_step},
    {"kill", kill_step},
    {"close", close_step},
};

}  // namespace

bool run_step(Driver& driver, std::string_view line) {
    // "type" is handled before comments are removed, so that # and quotes reach the program as
    // written: type C# "x" types C# "x". This is why it is not in kSteps.
    if (std::string_view text = line; take_word(text) == "type") return driver.type(text);
    std::string_view text = without_comment(line);
    const std::string_view name = take_word(text);
    // A blank line, or one with only a comment, counts as a step that succeeded.
    if (name.empty()) return true;
    const Step* step = std::ranges::find(kSteps, name, &Step::name);
    return step != std::end(kSteps) ? step->run(driver, text) : driver.fail("there is no such step");
}

std::string run_script(Driver& driver, std::string_view script) {
    int number = 0;
    for (const std::string_view line : split_lines(script)) {
        // Blank and comment lines are counted too, so the number matches the line in the script's
        // text.
        ++number;
        if (!run_step(driver, line)) {
            return format_text("line %d: ", number) + std::string(trim(line)) + "\n" + driver.error() +
                   "\nThe screen shows:\n" + driver.screen_text();
        }
        // Checked after the failure above, so a step that fails is still reported. A script ended
        // by a kill gives the empty result of success.
        if (driver.was_killed()) break;
    }
    return "";
}

}  // namespace kestrel
