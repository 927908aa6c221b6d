/*
 * Keeps the list of tape numbers and flags as text. Each change reads the whole list, alters it in
 * memory and writes it all back, while the lookups scan the lines and show no error.
 */
#include "job/desttape.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "job/messages.h"
#include "platform/dos/directory.h"

namespace kestrel {
namespace {

using TapeList = std::vector<DestTapeEntry>;

constexpr std::size_t kNumberWidth = 3;
constexpr std::size_t kFlagColumn = 4;

// "007 D", or "  7 D" from other writers.
std::optional<DestTapeEntry> parse_line(std::string_view line) {
    line = trim_right(line);
    const std::optional<int32_t> tape = parse_int(columns(line, 0, kFlagColumn));
    // Trimming takes a blank flag off the line, so "007" comes back as tape 7 with kEditedTape.
    const char flag = line.size() > kFlagColumn ? line[kFlagColumn] : kEditedTape;
    // The column after the number must be blank: "0071" is refused, though its four columns would
    // parse as 71.
    const bool separated = line.size() <= kNumberWidth || line[kNumberWidth] == ' ';
    if (!tape || *tape < 0 || !separated || !is_printable(flag)) return std::nullopt;
    return DestTapeEntry{*tape, flag};
}

std::string list_text(const TapeList& list) {
    std::string text;
    // Numbers have to stay within 0 to 999, since a fourth digit would fall in the column that
    // parse_line needs blank.
    for (const DestTapeEntry& entry : list) text += format_text("%03d %c\n", entry.tape, entry.flag);
    return text;
}

bool remove_lines(TapeList& list, int tape) {
    return std::erase_if(list, [&](const DestTapeEntry& entry) { return entry.tape == tape; }) > 0;
}

// Returns false so that callers can chain it after a failed write. The cause comes from
// dos_last_error, so call it before any other DOS operation.
bool report_write_failure() {
    const bool full = dos_last_error() == DosError::DiskFull;
    edl_file_error_box(full ? FileErrorCode::DiskFull : FileErrorCode::Unwritable);
    return false;
}

}  // namespace

bool DestTapeEntry::is_drop_frame() const {
    return to_upper(flag) == kDropFrameTape;
}

bool DestTapeEntry::is_captured() const {
    return is_drop_frame() || to_upper(flag) == kNonDropTape;
}

std::optional<TapeList> edl_desttape_read() {
    const auto lines = dos_read_lines(kDestTapeList);
    if (!lines) {
        if (dos_last_error() == DosError::FileNotFound) return TapeList{};
        edl_file_error_box(FileErrorCode::Unreadable);
        return std::nullopt;
    }
    TapeList list;
    for (const std::string& line : *lines) {
        if (trim(line).empty()) continue;
        const std::optional<DestTapeEntry> entry = parse_line(line);
        // One bad line rejects the whole list, so a later rewrite cannot silently drop it.
        if (!entry) {
            edl_file_error_box(FileErrorCode::Damaged);
            return std::nullopt;
        }
        list.push_back(*entry);
    }
    return list;
}

std::optional<DestTapeEntry> edl_desttape_find(int tape) {
    const auto lines = dos_read_lines(kDestTapeList);
    if (!lines) return std::nullopt;
    for (const std::string& line : *lines) {
        const std::optional<DestTapeEntry> entry = parse_line(line);
        // Where a tape is listed twice, the first line counts.
        if (entry && entry->tape == tape) return entry;
    }
    return std::nullopt;
}

char menu_desttape_flag(int tape) {
    return to_upper(edl_desttape_find(tape).value_or(DestTapeEntry{}).flag);
}

bool ed_tape_is_drop_frame(int tape) {
    return menu_desttape_flag(tape) == kDropFrameTape;
}

std::optional<std::string> edl_desttape_text(int tape, char flag) {
    std::optional<TapeList> list = edl_desttape_read();
    if (!list) return std::nullopt;
    // All lines for the tape go first, so duplicates shrink to one. Setting 9 in a list of 3, 7,
    // 12 then puts it before 12; the other lines keep their order.
    remove_lines(*list, tape);
    const auto later = std::find_if(list->begin(), list->end(),
                                    [&](const DestTapeEntry& entry) { return entry.tape > tape; });
    list->insert(later, {tape, flag});
    return list_text(*list);
}

bool edl_desttape_set(FileBatch& batch, int tape, char flag) {
    const std::optional<std::string> text = edl_desttape_text(tape, flag);
    // edl_desttape_read has already reported the cause, so nothing more is shown here.
    if (!text) return false;
    batch.add_text(kDestTapeList, *text);
    // A batch that had failed before this call also ends here, with a report.
    return batch.is_written() || report_write_failure();
}

bool edl_desttape_set(int tape, char flag) {
    FileBatch batch;
    if (!edl_desttape_set(batch, tape, flag)) return false;
    return batch.commit() || report_write_failure();
}

bool edl_desttape_remove(int tape) {
    std::optional<TapeList> list = edl_desttape_read();
    if (!list) return false;
    // An unlisted tape counts as success, and nothing is written.
    if (!remove_lines(*list, tape)) return true;
    return dos_write_text(kDestTapeList, list_text(*list)) || report_write_failure();
}

}  // namespace kestrel
