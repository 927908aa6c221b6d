// The picker of a saved EDL, by number and label.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "job/file_list.h"

namespace kestrel {

// By the destination-tape list. A table without a line there is of both kinds.
enum class EdlListKind { Edited, Captured, All };

struct EdlPicker {
    std::string title{};
    EdlListKind kind = EdlListKind::All;
    ListOrder order = ListOrder::Sorted;
    char drive = 0;  // a letter, '*' for every hard drive, or 0 for the current one
    std::string none_heading = "Request Denied";
    int help_topic = 0;
};

// Lines of number and label, for a pattern such as "C:reel???.dbf". Load the labels first.
FileNameList prep_list_edls_by_flag(std::string_view pattern, EdlListKind kind,
                                    ListOrder order = ListOrder::Sorted);

// The number chosen. It says so when there is no EDL to choose.
std::optional<int> edl_select_dialog(const EdlPicker& picker);

}  // namespace kestrel
