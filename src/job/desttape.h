// DESTTAPE.NOS: the numbers of the job's captured reels and saved EDLs, and the kind of time code behind
// each. A reel number that is not listed is an original tape.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/file_batch.h"

namespace kestrel {

constexpr std::string_view kDestTapeList = "DESTTAPE.NOS";

// The flag is a letter, and others than these pass through unchanged.
constexpr char kEditedTape = ' ';
constexpr char kDropFrameTape = 'D';
constexpr char kNonDropTape = 'S';

struct DestTapeEntry {
    int tape = 0;
    char flag = kEditedTape;

    bool is_drop_frame() const;
    bool is_captured() const;  // with either kind of time code

    bool operator==(const DestTapeEntry&) const = default;
};

// The lines in file order; none when there is no list. A list that is damaged or unreadable is reported.
std::optional<std::vector<DestTapeEntry>> edl_desttape_read();

// These three look quietly: a line that cannot be read is not there.
std::optional<DestTapeEntry> edl_desttape_find(int tape);
char menu_desttape_flag(int tape);  // in upper case; kEditedTape without a line
bool ed_tape_is_drop_frame(int tape);

// Each replaces the list in one step, or reports why not and leaves it as it was.
bool edl_desttape_set(int tape, char flag);
bool edl_desttape_remove(int tape);

// edl_desttape_set as part of a larger save: the list changes when the batch is committed.
bool edl_desttape_set(FileBatch& batch, int tape, char flag);
// The text that the list would have; nothing, after a report, when the list is damaged or unreadable.
std::optional<std::string> edl_desttape_text(int tape, char flag);

}  // namespace kestrel
