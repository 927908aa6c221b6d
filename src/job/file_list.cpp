/*
 * Turns DOS directory searches into lists of text, either bare file names or lines that pair a
 * reel number with its label. The number comes from fixed columns of the file name, and
 * log_listed_number takes it back from the same width at the start of a line.
 */
#include "job/file_list.h"

#include "base/text.h"
#include "job/labels.h"
#include "platform/dos/directory.h"

namespace kestrel {
namespace {

constexpr std::size_t kNumberColumn = 4;
constexpr std::size_t kNumberWidth = 3;

std::vector<std::string> patterns_by_drive(std::string_view pattern) {
    if (!pattern.starts_with("*:")) return {std::string(pattern)};
    std::vector<std::string> patterns;
    for (char drive = kFirstHardDrive; drive <= dos_last_drive(); ++drive) {
        // Only the asterisk is replaced: "*:\JOB\REEL*.DBF" becomes "C:\JOB\REEL*.DBF" when drive
        // C exists.
        if (dos_drive_exists(drive)) patterns.push_back(drive + std::string(pattern.substr(1)));
    }
    return patterns;
}

}  // namespace

FileNameList log_list_files(std::string_view pattern, ListOrder order) {
    FileNameList names;
    for (const FoundFile& file : dos_find(pattern)) names.push_back(file.name);
    if (order == ListOrder::Sorted) sys_sort_names(names);
    return names;
}

FileNameList log_list_reel_files(std::string_view pattern, ListOrder order) {
    FileNameList lines;
    for (const std::string& drive_pattern : patterns_by_drive(pattern)) {
        for (const FoundFile& file : dos_find(drive_pattern)) {
            // REEL012.DBF has "012" in these columns, which gives 12. A name without a number
            // there is left out.
            const std::optional<int32_t> number = parse_int(columns(file.name, kNumberColumn, kNumberWidth));
            if (number) lines.push_back(format_text("%03d %s", *number, log_reel_label(*number).c_str()));
        }
    }
    if (order == ListOrder::Sorted) sys_sort_names(lines);
    return lines;
}

int log_listed_number(std::string_view line) {
    return leading_int(line.substr(0, kNumberWidth));
}

}  // namespace kestrel
