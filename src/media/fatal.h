// The stop for faults that playback and the disk drivers cannot recover from.
#pragma once

#include <cstdint>

namespace kestrel {

// Programs print a code's negation in hexadecimal: NoCatalog reads "150".
enum class FatalCode : int16_t {
    None = 0,
    NoEms = -0x110,
    NoEventMemory = -0x120,
    CatalogNotMapped = -0x131,
    BadFileEntry = -0x135,
    BadEventEntry = -0x136,
    BadMixEntry = -0x137,
    BadExtentEntry = -0x13A,
    NoCatalog = -0x150,
    BadStreamBuffer = -0x160,
    NoSectorBuffers = -0x210,
    NoDirectAccess = -0x310,
    StreamBusy = -0x330,
    ExtentsEndedAtPosition = -0x410,
    ExtentsEndedInDirectory = -0x411,
    ExtentsEndedForward = -0x412,
    ExtentsEndedBackward = -0x413,
    ExtentsEndedAtReadStart = -0x414,
    ExtentsEndedInKeySearch = -0x415,
    NoEventAtSeek = -0x530,
    FramePastEnd = -0x540,
    BufferStillLoading = -0x630,
    NothingToReadForward = -0x650,
    NothingToReadBackward = -0x651,
    NoEventAtFrame = -0x730,
    CommandListFull = -0x910,
    EventWithoutField = -0x920,
};

// A program's way of stopping. It gets the negative code and does not return.
using FatalHook = void (*)(int16_t code);
void rtv_set_fatal_hook(FatalHook hook);

// Calls the hook. Without one, prints the code and ends the program.
[[noreturn]] void rtv_fatal_error(FatalCode code);

}  // namespace kestrel
