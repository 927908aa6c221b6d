/*
 * Turns each incoming frame into a 256 x 240 picture in board memory, adjusted by a bank of
 * registers that command words read and write. The registers sit in shared machine state, and each
 * frame reads them afresh, so a command takes effect from the next frame. board_input_frame finds
 * its target in the input register block, then puts luminance through a level table and colour
 * through a rotation in the U-V plane. Both passes choose their input lines with input_line, which
 * keeps the planes aligned.
 */
#include "platform/board/digitiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/machine/clock.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kRegisterCount = 32;
constexpr int kValueBits = 10;
constexpr int kFrameStartsEvenBit = 0x200;
constexpr int kUnscaled = 0x1FF;
constexpr int kScaledInputLines = 288;
constexpr double kLumaStepsPerBrightnessStep = 2;
constexpr double kRadiansPerTintStep = std::numbers::pi / 128;

struct DigitiserState {
    static constexpr std::string_view kSharedName = "digitiser";
    std::array<int, kRegisterCount> registers{};

    // Registers not set here start at 0, so the digitiser is stopped and the audio gain is 1 until
    // commands change that.
    DigitiserState() {
        std::copy(kDefaultPictureControls.begin(), kDefaultPictureControls.end(),
                  &(*this)[InputRegister::FirstPictureControl]);
        (*this)[InputRegister::VerticalEnd] = kPictureHeight;
        (*this)[InputRegister::VerticalScale] = kUnscaled;
    }
    int& operator[](InputRegister number) { return registers[static_cast<std::size_t>(number)]; }
};

int value_of(InputRegister number) {
    return machine_shared<DigitiserState>()[number];
}

// The table begins at register 11, so Contrast (15) takes entry 4, which is 51. The control must
// be one of registers 11 to 19.
int default_of(InputRegister control) {
    return kDefaultPictureControls[static_cast<std::size_t>(control) -
                                   static_cast<std::size_t>(InputRegister::FirstPictureControl)];
}

// 0 is left out: it would be transparent in an overlay.
std::uint8_t to_sample(double value) {
    // Adding a half makes the cast round to nearest: 99.6 becomes 100. The clamp must come before
    // the cast, as a double outside the byte's range has no defined conversion.
    return static_cast<std::uint8_t>(std::clamp(value + 0.5, 1.0, 255.0));
}

// The input line that lands on a line of the picture; outside 0 to 239 there is only black.
int input_line(int line) {
    const int lines_taken =
        value_of(InputRegister::VerticalScale) == kUnscaled ? kPictureHeight : kScaledInputLines;
    return value_of(InputRegister::VerticalEnd) - lines_taken + line * lines_taken / kPictureHeight;
}

bool is_picture_line(int line) {
    return line >= 0 && line < kPictureHeight;
}

void digitise_luminance(const ConstPlane& input, const Plane& output) {
    // The gain works on the distance from kBlackLuma, so contrast leaves black where it is and
    // only brightness moves it: 45 against the default 40 lifts every level by 10.
    const double gain =
        static_cast<double>(value_of(InputRegister::Contrast)) / default_of(InputRegister::Contrast);
    const double lift = kLumaStepsPerBrightnessStep *
                        (value_of(InputRegister::Brightness) - default_of(InputRegister::Brightness));
    std::array<std::uint8_t, 256> levels{};
    for (int level = 0; std::uint8_t & result : levels)
        result = to_sample((level++ - kBlackLuma) * gain + kBlackLuma + lift);

    for (int y = 0; y < output.height; ++y) {
        const int line = input_line(y);
        if (is_picture_line(line)) {
            std::transform(input.row(line), input.row(line) + output.width, output.row(y),
                           [&levels](std::uint8_t level) { return levels[level]; });
        } else {
            std::fill_n(output.row(y), output.width, kBlackLuma);
        }
    }
}

void digitise_colour(const ConstPlanes& input, const Planes& output) {
    const double gain =
        static_cast<double>(value_of(InputRegister::Colour)) / default_of(InputRegister::Colour);
    // Tint 48 is 16 steps above the default, a turn of pi / 8 or 22.5 degrees. Colour 0 makes the
    // gain 0 and the picture grey at any tint.
    const double angle =
        kRadiansPerTintStep * (value_of(InputRegister::Tint) - default_of(InputRegister::Tint));
    const double along = gain * std::cos(angle);
    const double across = gain * std::sin(angle);
    for (int y = 0; y < std::min(output.u.height, output.v.height); ++y) {
        const int line = input_line(y * kChromaScale);
        for (int x = 0; x < kChromaWidth; ++x) {
            const int u = is_picture_line(line) ? input.u.row(line / kChromaScale)[x] - kNeutralChroma : 0;
            const int v = is_picture_line(line) ? input.v.row(line / kChromaScale)[x] - kNeutralChroma : 0;
            output.u.row(y)[x] = to_sample(kNeutralChroma + u * along - v * across);
            output.v.row(y)[x] = to_sample(kNeutralChroma + u * across + v * along);
        }
    }
}

}  // namespace

std::uint16_t board_input_command(std::uint16_t word) {
    const int number = word >> kValueBits;
    // The remainder drops the read bit, so 47 (read) and 15 (write) both reach register 15.
    int& value =
        machine_shared<DigitiserState>().registers[static_cast<std::size_t>(number % kRegisterCount)];
    // A read stores nothing and returns the value held; a write returns the ten bits it has just
    // stored.
    if (number < kRegisterCount) value = word & ((1 << kValueBits) - 1);
    return static_cast<std::uint16_t>(value);
}

int board_input_status_bit() {
    const int frame_start_parity = (value_of(InputRegister::Capture) & kFrameStartsEvenBit) != 0 ? 0 : 1;
    return static_cast<int>(machine_fields() & 1) ^ frame_start_parity;
}

int board_input_audio_gain() {
    switch (static_cast<AudioLineLevel>(value_of(InputRegister::AudioLineLevel))) {
        case AudioLineLevel::Microphone: return 8;
        case AudioLineLevel::LowLine: return 2;
        default: return 1;
    }
}

bool board_input_running() {
    return value_of(InputRegister::Capture) != 0;
}

// The target is looked up again for each frame, so a program can move it between frames. Only the
// first of the set's two fields is used.
void board_input_frame(const Picture& picture) {
    const InputRegisterSet::Field target =
        read_record<InputRegisterSet>(board_memory(kInputRegisterSetAddress, sizeof(InputRegisterSet)))
            ->fields[0];
    const Planes output = board_planes(
        BoardPicture::at(target.luminance.address(), target.colour.address(), target.luminance.pitch()));
    digitise_luminance(picture.planes().y, output.y);
    digitise_colour(picture.planes(), output);
}

}  // namespace kestrel
