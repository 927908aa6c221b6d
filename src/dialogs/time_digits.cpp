/*
 * Keeps a typed time as a string of fixed length, so that each key is a shift by one place: a
 * digit comes in at the right, a deletion brings a zero in at the left.
 */
#include "dialogs/time_digits.h"

#include "base/text.h"

namespace kestrel {

TimeDigits::TimeDigits(int count, int rate, TimeCode value) : rate_(rate) {
    const TimeCodeFields time = tc_split(value, rate);
    const std::string all =
        format_text("%02d%02d%02d%02d", time.hours, time.minutes, time.seconds, time.frames);
    // Cut from the right: 1:15:00 is 00011500 in full, and a count of 4 keeps 1500.
    digits_ = all.substr(all.size() - count);
}

bool TimeDigits::take(const InputEvent& event) {
    if (event.is_char() && is_digit(event.code) && !event.with_alt() && !event.with_ctrl()) {
        digits_ = digits_.substr(1) + static_cast<char>(event.code);
        return true;
    }
    if (event.is(Key::Backspace) || event.is(Key::Delete)) {
        digits_ = '0' + digits_.substr(0, digits_.size() - 1);
        return true;
    }
    return false;
}

TimeCode TimeDigits::value() const {
    // Zeros restore the full eight digits, so that each field has its fixed columns.
    const std::string all = std::string(kFullTimeCode - digits_.size(), '0') + digits_;
    const auto field = [&](int index) { return leading_int(columns(all, 2 * index, 2)); };
    return tc_join({field(0), field(1), field(2), field(3)}, rate_);
}

std::string TimeDigits::text() const {
    std::string text;
    for (std::size_t index = 0; index < digits_.size(); ++index) {
        // Pairs are counted from the right, so 11500 reads 1:15:00.
        const bool starts_field = (digits_.size() - index) % 2 == 0;
        if (index > 0 && starts_field) text += ':';
        text += digits_[index];
    }
    return text;
}

}  // namespace kestrel
