#include "capture/capture_settings.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "capture/audio_input.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

constexpr std::size_t kFields = 13;

char drive_letter(std::string_view word, char old) {
    const char letter = word.empty() ? '\0' : to_upper(word[0]);
    return letter >= 'C' && letter <= 'Z' ? letter : old;
}

}  // namespace

bool cap_settings_read(CaptureSettings& settings) {
    const std::optional<std::vector<std::string>> lines = dos_read_lines(kCaptureSettingsFile);
    if (!lines || lines->empty()) return false;
    const std::vector<std::string_view> words = split_words(lines->front());
    if (words.size() < kFields) return false;
    const auto number = [&words](std::size_t i) { return leading_int(words[i]); };
    CaptureSettings read = settings;
    read.source_tape = std::clamp(number(0), 0, 999);
    read.time_code = number(1) != 0;
    read.auto_log_breaks = number(2) != 0;
    read.auto_log_pause = number(3) != 0;
    read.video = number(4) != 0;
    read.audio = number(5) != 0;
    read.stereo = number(6) != 0;
    read.input_level = std::clamp(number(7), 0, kHighestInputLevel);
    read.record_file = std::clamp(number(8), 0, 999);
    read.record_from = std::max(number(9), 0);
    for (std::size_t s = 0; s < kStreamCount; ++s)
        read.drives[s] = drive_letter(words[10 + s], settings.drives[s]);
    settings = read;
    return true;
}

bool cap_settings_write(const CaptureSettings& settings) {
    return dos_write_text(kCaptureSettingsFile,
                          format_text("%d %d %d %d %d %d %d %d %d %ld %c %c %c\n", settings.source_tape,
                                      settings.time_code, settings.auto_log_breaks, settings.auto_log_pause,
                                      settings.video, settings.audio, settings.stereo, settings.input_level,
                                      settings.record_file, static_cast<long>(settings.record_from),
                                      settings.drives[0], settings.drives[1], settings.drives[2]));
}

}  // namespace kestrel
