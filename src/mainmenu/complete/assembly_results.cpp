/*
 * Collects what the assembly tools left in their result files as message boxes, and loads and
 * saves the playback options. A result file is deleted as it is read, so each outcome is shown
 * once. The options go through one table of rows that serves reading and writing alike, which
 * keeps the order of the lines the same both ways.
 */
#include "mainmenu/complete/assembly_results.h"

#include <algorithm>

#include "base/text.h"
#include "job/settings_file.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

constexpr std::string_view kSuccess = "No Error";
constexpr std::size_t kLineLimit = 80;
constexpr std::size_t kStatisticsLineLimit = 120;
constexpr std::size_t kStatisticsLimit = 2000;
constexpr std::string_view kPlaybackOptionsFile = "uqv.cfg";

std::optional<std::vector<std::string>> take_lines(std::string_view file) {
    std::optional<std::vector<std::string>> lines = dos_read_lines(file);
    // The file is removed even if it could not be read, so that it is not met again on the next
    // call.
    if (dos_file_exists(file)) dos_remove(file);
    return lines;
}

std::string first_line(const std::vector<std::string>& lines) {
    // An empty file gives an empty line, which does not begin with the success text and is
    // therefore reported as an error.
    return lines.empty() ? std::string() : std::string(columns(lines[0], 0, kLineLimit));
}

// The lines of uqv.cfg. The third is written as it stands and read as 0.
std::vector<SettingRow> rows_of(CompleteOptions& o) {
    return {{"first", o.first},
            {.name = "second", .field = o.second, .form = SettingForm::Letter},
            {"third", o.third},
            {"all_steps", o.all_steps},
            {"fifth", o.fifth},
            {.name = "sixth", .field = o.sixth, .form = SettingForm::Letter, .when_empty = 'D'}};
}

}  // namespace

std::vector<ResultBox> menu_take_assembly_results() {
    std::vector<ResultBox> boxes;
    // No file means no box, as when the tool was not part of the assembly. Sound that succeeded
    // shows nothing either.
    if (const auto audio = take_lines(kAudioResultFile)) {
        const std::string line = first_line(*audio);
        if (!line.starts_with(kSuccess)) boxes.push_back({"Audio RTV Assembly Returned Error:", line});
    }
    if (const auto video = take_lines(kVideoResultFile)) {
        const std::string line = first_line(*video);
        if (!line.starts_with(kSuccess)) {
            boxes.push_back({"Video RTV Assembly Returned Error:", line});
        } else {
            std::string statistics;
            for (std::size_t i = 1; i < video->size() && statistics.size() < kStatisticsLimit; ++i) {
                if (!statistics.empty()) statistics += '\n';
                statistics += columns((*video)[i], 0, kStatisticsLineLimit);
            }
            boxes.push_back({"Video RTV Assembly Statistics:", statistics});
        }
    }
    return boxes;
}

CompleteOptions menu_complete_options_load(CompleteOptions options) {
    const std::optional<std::vector<std::string>> lines = dos_read_lines(kPlaybackOptionsFile);
    if (!lines) return options;
    const std::vector<SettingRow> rows = rows_of(options);
    // A short file reads as if its last lines were empty.
    std::vector<std::string_view> values(lines->begin(), lines->end());
    // The larger size is taken so that a longer file is not cut here.
    values.resize(std::max(values.size(), rows.size()));
    settings_read(rows, values, NumberReading::Leading);
    options.third = 0;
    return options;
}

bool menu_complete_options_save(const CompleteOptions& options) {
    // The rows need fields that can be changed, which a const object does not offer, hence the
    // copy.
    CompleteOptions copy = options;
    return dos_write_text(kPlaybackOptionsFile, settings_text(rows_of(copy), "\n", "\n"));
}

}  // namespace kestrel
