// The texts of capture's error messages, from KSCAPT.ERR in the program directory. A line begins with its
// key, four hexadecimal digits of the class and the code; a '\' in it starts a new line of the message.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

enum class ErrorClass : std::uint16_t {
    Streams = 0,        // preparing and finishing the files: the negated result
    TimeCode = 0x4000,  // 3, 4 tape code type found wrong; 5, 6, 7 the start of a high-resolution run
    TakeLog = 0x4100,
    NameLog = 0x4200,
    Fatal = 0x6000,  // the negated fatal code
};

inline constexpr const char* kCaptureErrorFile = "KSCAPT.ERR";

// The key, for a code that capture's operations returned (a negative 16-bit value) or a small number.
int cap_error_key(ErrorClass error_class, int code);

// The whole matching line, its key included, or "0x..." of the key when KSCAPT.ERR has none.
std::string cap_error_text(ErrorClass error_class, int code);

}  // namespace kestrel
