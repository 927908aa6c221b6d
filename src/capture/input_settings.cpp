/*
 * Moves capture's settings between the system block, the digitiser's registers, ks.ini lines and
 * preset files. The system block is the shared state: the getters read it, and the save functions
 * change it and write it back. The ini functions just build lines, which the caller has to pass on
 * to be written. Sending the inputs is a separate step from saving them, while writing the picture
 * controls ends by sending the stored inputs again.
 */
#include "capture/input_settings.h"

#include <algorithm>

#include "base/text.h"
#include "engine/board/input_registers.h"
#include "engine/board/preparation.h"
#include "media/system_block.h"
#include "platform/dos/file.h"
#include "platform/machine/clock.h"

namespace kestrel {
namespace {

constexpr int kSettleTicks = 15;
constexpr int kHighestLine = 239;

void send(InputRegister number, int value) {
    board_input_command(input_write_command(number, value));
}

// Relies on the picture controls' registers being numbered consecutively from FirstPictureControl,
// in the order of the PictureControls array.
InputRegister picture_register(std::size_t index) {
    return static_cast<InputRegister>(static_cast<int>(InputRegister::FirstPictureControl) +
                                      static_cast<int>(index));
}

}  // namespace

CompressionSettings cap_compression_settings() {
    return system_block().compression.get(CompressionPurpose::Capture);
}

int cap_limit_reference_frames(int typed) {
    return std::clamp<int>(typed, kMinReferenceFrames, kMaxReferenceFrames);
}

int cap_limit_quantization(int typed) {
    return std::clamp<int>(typed, 0, kMaxQuantization);
}

int cap_limit_ultra_qv(long typed) {
    return static_cast<int>(std::clamp<long>(typed, kMinUltraQvLimit, kMaxUltraQvLimit));
}

void cap_compression_save(const CompressionSettings& settings) {
    CompressionSettings saved = settings;
    // The frame budget follows from the other parameters, so it is worked out again on a copy;
    // whatever budget the caller passed in is ignored, and the caller's own settings keep it.
    saved.frame_budget = compression_frame_budget(saved);
    system_block().compression.set(CompressionPurpose::Capture, saved);
    dvi_write_compression_block(CompressionPurpose::Capture, dvi_compression_block(saved));
    system_block_write_back();
}

std::vector<IniSetting> cap_compression_ini(const CompressionSettings& settings) {
    std::vector<IniSetting> lines = {{"CaptureRes", resolution_name(settings.resolution())},
                                     ini_setting("CaptureStills", long{settings.reference_frames}),
                                     ini_setting("CaptureStillQuant", long{settings.intra_quantization}),
                                     ini_setting("CaptureRelQuant", long{settings.inter_quantization})};
    // For other resolutions no line is built, so an existing CaptureUQVLimit in ks.ini keeps its
    // value.
    if (settings.is_ultra_qv())
        lines.push_back(ini_setting("CaptureUQVLimit", long{settings.ultra_qv_limit}));
    return lines;
}

InputSetup cap_input_setup() {
    const SystemBlock& block = system_block();
    const int level = block.audio_line_level;
    // A stored level that is neither Microphone nor CdLine is reported as LowLine, so the dialogs
    // always get one of three values.
    const bool known = level == static_cast<int>(AudioLineLevel::Microphone) ||
                       level == static_cast<int>(AudioLineLevel::CdLine);
    return {.line_level = known ? level : static_cast<int>(AudioLineLevel::LowLine),
            .source = block.video_source,
            .sync = block.sync_mode,
            .blank_top = block.blank_top,
            .blank_bottom = block.blank_bottom,
            .vertical_start = block.vertical_start};
}

void cap_input_save(const InputSetup& setup) {
    SystemBlock& block = system_block();
    block.audio_line_level = static_cast<int16_t>(setup.line_level);
    block.video_source = static_cast<int16_t>(setup.source);
    block.sync_mode = static_cast<int16_t>(setup.sync);
    block.blank_top = static_cast<uint8_t>(std::clamp(setup.blank_top, 0, kHighestLine));
    block.blank_bottom = static_cast<uint8_t>(std::clamp(setup.blank_bottom, 0, kHighestLine));
    block.vertical_start = static_cast<int8_t>(std::clamp(setup.vertical_start, -128, 127));
    system_block_write_back();
}

std::vector<IniSetting> cap_input_ini(const InputSetup& setup) {
    return {ini_setting("AudLineLevel", long{setup.line_level}),
            ini_setting("CaptVertStart", long{setup.vertical_start}),
            ini_setting("CaptBlankTop", long{setup.blank_top}),
            ini_setting("CaptBlankBottom", long{setup.blank_bottom}),
            ini_setting("CaptureSyncMode", long{setup.sync}),
            ini_setting("CaptureSource", long{setup.source})};
}

void cap_digitizer_setup(const InputSetup& setup) {
    send(InputRegister::Source, setup.source);
    send(InputRegister::AudioLineLevel, setup.line_level);
    send(InputRegister::SyncMode, setup.sync);
    dvi_send_vertical_start(setup.vertical_start);
    // The parity comes from the system block and not from the setup passed in.
    send(InputRegister::Capture, system_block().frame_start_parity == 1 ? 0x1FF : 0x3FF);
}

// Rounded up, so that a thumb that is picked up and let go where it was reads back the value it showed.
int cap_slider_offset(int value, int travel) {
    // With travel 100, value 10 lies at 1000 / 63, rounded up to 16, and 16 * 63 / 100 reads back
    // as 10; rounded down, 15 would read back as 9. The round trip holds for a travel of at least
    // 63 pixels.
    return divide_rounding_up(travel * std::clamp(value, 0, kPictureControlTop), kPictureControlTop);
}

int cap_slider_value(int offset, int travel) {
    // An offset beyond either end counts as that end, and a slider without travel reads 0 instead
    // of dividing by zero.
    return travel > 0 ? std::clamp(offset, 0, travel) * kPictureControlTop / travel : 0;
}

PictureControls cap_digitizer_read() {
    PictureControls values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Keeps the low six bits of the reply, which gives the range 0 to 63 that the sliders use.
        values[i] = board_input_command(input_read_command(picture_register(i))) & 0x3F;
    }
    return values;
}

void cap_digitizer_write(const PictureControls& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        send(picture_register(i), std::clamp(values[i], 0, kPictureControlTop));
    sys_wait_ticks(kSettleTicks);
    send(InputRegister::Standard, system_block().is_pal ? 0x0C : 0x03);
    // The inputs are sent again from the system block, so a setup that has not been saved yet is
    // replaced on the board by the stored one.
    cap_digitizer_setup(cap_input_setup());
}

bool cap_dzc_save(std::string_view name, const PictureControls& values) {
    std::string line;
    for (const int value : values) line += format_text(line.empty() ? "%d" : " %d", value);
    return dos_write_text(std::string(name) + ".DZC", line + "\n");
}

std::optional<PictureControls> cap_dzc_read(std::string_view name) {
    const std::optional<std::vector<std::string>> lines = dos_read_lines(std::string(name) + ".DZC");
    if (!lines || lines->empty()) return std::nullopt;
    const std::vector<std::string_view> words = split_words(lines->front());
    // Just the first line counts. Too few values reject the whole preset, so a caller never gets a
    // half-filled set; extra words are ignored.
    if (words.size() < kPictureControlCount) return std::nullopt;
    PictureControls values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = std::clamp(leading_int(words[i]), 0, 63);
    return values;
}

std::string cap_preset_name(std::string_view typed) {
    std::string name;
    for (const char c : typed) {
        // Dropping everything else keeps dots, colons and backslashes out of the file name: "my
        // set-1" becomes "myset1".
        if (is_digit(c) || (to_upper(c) >= 'A' && to_upper(c) <= 'Z')) name += c;
    }
    return name;
}

}  // namespace kestrel
