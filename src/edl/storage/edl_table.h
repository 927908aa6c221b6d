// EDL tables, REELnnn.DBF with one record for each event, and the files that belong to them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edl/store/chains.h"

namespace kestrel {

// "REEL007", and "UREL007" for the EDL traced back to its tapes.
std::string edl_table_name(int edl_number);
std::string edl_traced_table_name(int edl_number);

bool edl_exists(int edl_number);

// "REEL007.SAV": the journal of a save that is under way, or that a crash interrupted.
std::string edl_journal_name(std::string_view table_name);

// The records in table order, numbered from 1. A table that is missing, damaged or has more than
// kMaxEdlEvents records is reported. An interrupted save of the table's set is finished first.
std::optional<std::vector<EdlEvent>> edl_db_read_all(std::string_view table_name);

// The same into an EDL, with its chains built and its record times as stored. A failure leaves it alone.
bool edl_db_load(EdlChains& edl, std::string_view table_name);

// The first events of the EDL that maps a reel to the tapes it came from, quietly; none when it has no
// such table or that is damaged.
constexpr int kReelEdlEventLimit = 314;
std::vector<EdlEvent> edl_reel_table_read(int reel, std::optional<int> limit = kReelEdlEventLimit);

// Replaces the table, in one step, by a new one with the template's fields and these events, numbered from
// 1, and deletes its index. It refuses what edl_db_read_all would refuse, and an EDL without events. A
// name with an extension is a pending table (REEL007.DB$), whose index its save journal deletes.
bool edl_db_write_all(std::string_view table_name, std::span<const EdlEvent> events);

// The same for the events of an EDL in record-time order.
bool edl_db_save(const EdlChains& edl, std::string_view table_name);

// The mix files and the overlay list.
std::vector<std::string> edl_companion_files(int edl_number);

// Deletes a table and its index and, unless it is a traced table, its companion files. The name may begin
// with a drive. False when one of them is still there.
bool edl_fileset_delete(std::string_view table_name);

}  // namespace kestrel
