/*
 * Edits the three texts of the take log in place, one key at a time. Every edit leaves a text as
 * long as it was, and the cursor moves between its first and last characters. A false return tells
 * the caller that the key was not the form's.
 */
#include "capture/take_form.h"

#include "base/text.h"

namespace kestrel {
namespace {

TakeField next(TakeField field, int step) {
    // The added 3 keeps the remainder from going negative: back from Scene is (0 - 1 + 3) % 3 = 2,
    // Description.
    return static_cast<TakeField>((static_cast<int>(field) + step + 3) % 3);
}

// On the last character when the field is full, else after the last that is not blank.
std::size_t end_of(const std::string& text) {
    // In a field of four, "AB  " gives 2, "ABCD" gives 3 and all blanks give 0.
    const std::size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) return 0;
    return last + 1 < text.size() ? last + 1 : last;
}

}  // namespace

std::string& TakeForm::text(TakeLog& log, TakeField field) {
    switch (field) {
        case TakeField::Scene: return log.scene;
        case TakeField::Take: return log.take;
        case TakeField::Description: return log.description;
    }
    return log.description;
}

void TakeForm::enter(TakeField into, TakeLog& log) {
    field = into;
    cursor = end_of(text(log, field));
}

bool TakeForm::key(const InputEvent& event, TakeLog& log, bool paused) {
    std::string& buffer = text(log, field);
    const std::size_t last = buffer.empty() ? 0 : buffer.size() - 1;
    if (event.is(Key::Tab) || event.is(Key::ShiftTab)) {
        field = next(field, event.is(Key::Tab) ? 1 : -1);
        cursor = 0;
    } else if (event.is(Key::Home)) {
        cursor = 0;
    } else if (event.is(Key::Left)) {
        cursor = cursor > 0 ? cursor - 1 : 0;
    } else if (event.is(Key::Right)) {
        cursor = std::min(cursor + 1, last);
    } else if (event.is(Key::End)) {
        cursor = end_of(buffer);
    } else if (event.is(Key::Delete)) {
        if (!paused || cursor >= buffer.size()) return true;
        buffer.erase(cursor, 1);
        // The erased character pulled the rest left; the blank restores the width.
        buffer.push_back(' ');
    } else if (event.is(Key::Backspace)) {
        if (cursor > 0) buffer[--cursor] = ' ';
    } else if (event.is_char() && event.code != '|' && is_printable(event.code) && !buffer.empty()) {
        buffer[std::min(cursor, last)] = static_cast<char>(event.code);
        cursor = std::min(cursor + 1, last);
    } else {
        // A '|' is swallowed without being stored.
        return event.is_char('|');
    }
    return true;
}

}  // namespace kestrel
