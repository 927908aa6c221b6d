#include "mainmenu/complete/assembly_results.h"

#include "base/text.h"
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
    if (dos_file_exists(file)) dos_remove(file);
    return lines;
}

std::string first_line(const std::vector<std::string>& lines) {
    return lines.empty() ? std::string() : std::string(columns(lines[0], 0, kLineLimit));
}

}  // namespace

std::vector<ResultBox> menu_take_assembly_results() {
    std::vector<ResultBox> boxes;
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
    const auto line = [&](std::size_t i) {
        return i < lines->size() ? std::string_view((*lines)[i]) : std::string_view();
    };
    options.first = leading_int(line(0));
    if (!line(1).empty()) options.second = line(1)[0];
    options.third = 0;
    options.all_steps = leading_int(line(3)) != 0;
    options.fifth = leading_int(line(4));
    options.sixth = line(5).empty() ? 'D' : line(5)[0];
    return options;
}

bool menu_complete_options_save(const CompleteOptions& o) {
    return dos_write_text(kPlaybackOptionsFile, format_text("%d\n%c\n%d\n%d\n%d\n%c\n", o.first, o.second,
                                                            o.third, o.all_steps, o.fifth, o.sixth));
}

}  // namespace kestrel
