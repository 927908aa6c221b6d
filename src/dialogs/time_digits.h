// A time that is typed as on a calculator: each digit enters at the right and pushes the others left.
#pragma once

#include <string>

#include "base/timecode.h"
#include "ui/input/event.h"

namespace kestrel {

// The last `count` digits of hh:mm:ss:ff: 8 for a time code, 5 for m:ss:ff, 4 for ss:ff.
class TimeDigits {
public:
    static constexpr int kFullTimeCode = 8;

    // Of a value too large for the digits, the leading ones are lost.
    TimeDigits(int count, int rate, TimeCode value = 0);

    // Acts on a digit, Backspace or Del; false for any other event.
    bool take(const InputEvent& event);

    // Seconds and frames beyond their range carry: 0:75:00 is 1:15:00.
    TimeCode value() const;
    std::string text() const;

private:
    std::string digits_;
    int rate_;
};

}  // namespace kestrel
