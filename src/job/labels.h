// The titles of reels and EDLs: the job's table LABELS, and the program's copy of it in memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrel {

constexpr std::string_view kLabelsTable = "LABELS";
constexpr std::size_t kLabelLength = 29;

struct EdlLabel {
    int number = 0;
    std::string label;
};

// Replaces the labels in memory by those of the current job. Without a table there are none.
bool log_load_reel_labels();

// The label without its trailing blanks; one blank when the number has none.
std::string log_reel_label(int number);

// In memory only. A label of blanks removes it at the next save.
void log_set_reel_label(int number, std::string_view label);

// Replaces the table's records by the labels in memory, in one step.
bool log_save_reel_labels();

}  // namespace kestrel
