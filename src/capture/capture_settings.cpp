/*
 * Keeps the capture settings as one line of text, read and written through the same table of rows,
 * so the two directions cannot drift apart. The rows refer to fields of the settings object they
 * were built from, which must outlive them. Reading fills a copy and hands it over at the end;
 * writing formats the rows and saves the text.
 */
#include "capture/capture_settings.h"

#include <optional>
#include <vector>

#include "base/text.h"
#include "capture/audio_input.h"
#include "job/settings_file.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

constexpr long kHighestNumber = 999;  // of a source tape or record file

// The words of kscapt.cfg's one line, in order.
std::vector<SettingRow> rows_of(CaptureSettings& s) {
    const auto number = [](std::string_view name, int& field, long highest) {
        return SettingRow{.name = name, .field = field, .lowest = 0, .highest = highest};
    };
    const auto drive = [](std::string_view name, char& field) {
        return SettingRow{.name = name,
                          .field = field,
                          .form = SettingForm::Capital,
                          .lowest = 'C',
                          .highest = 'Z',
                          .out_of_range = OutOfRange::Keep};
    };
    // The order of the rows is the file's format: moving or inserting one changes the meaning of
    // lines already saved.
    return {number("source_tape", s.source_tape, kHighestNumber),
            {"time_code", s.time_code},
            {"auto_log_breaks", s.auto_log_breaks},
            {"auto_log_pause", s.auto_log_pause},
            {"video", s.video},
            {"audio", s.audio},
            {"stereo", s.stereo},
            number("input_level", s.input_level, kHighestInputLevel),
            number("record_file", s.record_file, kHighestNumber),
            {.name = "record_from", .field = s.record_from, .lowest = 0},
            drive("drive 1", s.drives[0]),
            drive("drive 2", s.drives[1]),
            drive("drive 3", s.drives[2])};
}

}  // namespace

bool cap_settings_read(CaptureSettings& settings) {
    const std::optional<std::vector<std::string>> lines = dos_read_lines(kCaptureSettingsFile);
    if (!lines || lines->empty()) return false;
    const std::vector<std::string_view> words = split_words(lines->front());
    CaptureSettings read = settings;
    const std::vector<SettingRow> rows = rows_of(read);
    // Thirteen rows need thirteen words: a line of twelve is refused before a field is touched,
    // while extra words are let through.
    if (words.size() < rows.size()) return false;
    settings_read(rows, words, NumberReading::Leading);
    settings = read;
    return true;
}

bool cap_settings_write(const CaptureSettings& settings) {
    // The rows need fields they could write to, hence a copy of the const settings.
    CaptureSettings copy = settings;
    return dos_write_text(kCaptureSettingsFile, settings_text(rows_of(copy), " ", "\n"));
}

}  // namespace kestrel
