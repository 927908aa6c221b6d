// The board's video input: a bank of registers behind one command word, and the hardware that writes each
// incoming frame into board memory, at the place that the input register set names.
#pragma once

#include <array>
#include <cstdint>

#include "base/bytes.h"
#include "platform/board/memory.h"

namespace kestrel {

inline constexpr std::uint32_t kInputRegisterSetAddress = kInputRegisterBlock;

// A plane in board memory: a 24-bit address under a byte whose low three bits n give lines of 8 << n bytes.
struct InputPlane {
    LeU32 word;
    constexpr std::uint32_t address() const { return word & 0xFFFFFFu; }
    constexpr int pitch() const { return 8 << (word >> 24 & 7u); }
};

// Where the digitiser puts its 256 x 240 picture. V lies 128 bytes after U.
struct InputRegisterSet {
    struct Field {
        InputPlane luminance;
        InputPlane colour;
        LeU32 unused;
    };
    std::array<Field, 2> fields;
    LeU32 control;
};
static_assert(sizeof(InputRegisterSet) == 28);

// Picture controls take values from 0 to 63.
enum class InputRegister {
    VerticalStart = 5,
    VerticalEnd = 6,
    VerticalScale = 7,
    FirstPictureControl = 11,
    Contrast = 15,
    Tint = 16,
    Brightness = 17,
    Colour = 19,
    SyncMode = 22,
    Source = 23,
    AudioLineLevel = 24,
    Standard = 25,
    Capture = 26,  // 0 stops the digitiser; bit 9 is set when frames start with field parity 0
};

enum class AudioLineLevel { CdLine = 1, LowLine = 3, Microphone = 7 };

inline constexpr int kPictureControlCount = 9;
using PictureControls = std::array<int, kPictureControlCount>;
// The values at switching on, which leave the picture unchanged.
inline constexpr PictureControls kDefaultPictureControls = {32, 32, 32, 32, 51, 32, 40, 16, 16};

// A command word is a register number in bits 10 to 15 over a value in bits 0 to 9.
constexpr std::uint16_t input_write_command(InputRegister number, int value) {
    return static_cast<std::uint16_t>((static_cast<int>(number) << 10) + value);
}
constexpr std::uint16_t input_read_command(InputRegister number) {
    return static_cast<std::uint16_t>((static_cast<int>(number) | 0x20) << 10);
}

// Gives the block a command and waits until it is ready again. The result is the answer to a read command.
std::uint16_t board_input_command(std::uint16_t word);
// The parity of the incoming field, 0 or 1.
int board_input_status_bit();

// How much the audio input amplifies, by the line level that its register selects.
int board_input_audio_gain();

// For the equipment on the input: whether pictures are wanted, and the one that has just passed.
bool board_input_running();
void board_input_frame(const Picture& picture);

}  // namespace kestrel
