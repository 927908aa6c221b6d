// Tables and indexes, judged by dbf_dump and index_dump.
#include "platform/tables/table.h"

#include <gtest/gtest.h>

#include <random>

#include "base/bytes.h"
#include "base/text.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// The widths matter below: KEY holds 12 characters, so 1e12 with its 13 digits does not fit, and
// the dump shows NOTE at its full 8.
const FieldSpec kFields[] = {{"KEY", FieldType::Numeric, 12}, {"NOTE", FieldType::Character, 8}};

struct Tables : testing::Test {
    TestWorkstation workstation;
    std::vector<DbError> reported;

    void SetUp() override {
        db_set_error_hook([this](DbError error) { reported.push_back(error); });
    }

    // Each record's note is its number.
    static Table make(const std::string& name, const std::vector<double>& keys) {
        // The index is made before the records, so appending has to keep it up. A table of the
        // same name is replaced, which lets the loops below start afresh.
        Table table = *Table::create(name, kFields);
        EXPECT_TRUE(table.create_index(name, "KEY"));
        for (const double key : keys) {
            table.set_double(table.field("key"), key);
            table.set_int(table.field("note"), table.record_count() + 1);
            EXPECT_TRUE(table.append());
        }
        EXPECT_TRUE(table.flush());
        return table;
    }

    // Walks in index order and leaves the table past its last record. Deleted records are visited
    // too and get a star, as in "4 3* 2 1 ".
    static std::string notes(Table& table) {
        std::string list;
        for (bool found = table.top(); found; found = table.skip()) {
            list += std::to_string(table.get_int(table.field("NOTE"))) + (table.is_deleted() ? "* " : " ");
        }
        return list;
    }

    static std::string notes_in_file(const std::string& name) {
        std::optional<Table> table = Table::open(name);
        return table && table->open_index(name) ? notes(*table) : "(unreadable)";
    }
};

TEST_F(Tables, OutsideReadersAgreeOnManyRecordsWithDuplicateKeys) {
    for (const size_t count : {0, 31, 32, 10'000}) {
        std::mt19937 random(3);
        std::vector<double> keys(count);
        std::vector<std::pair<double, size_t>> order;
        std::string records;
        for (double& key : keys) {
            // There are at most 3000 different keys for 10,000 records, so many must be equal. The
            // fixed seed gives the same keys in each run.
            key = 9'990'000'000.0 + random() % 3000;
            order.emplace_back(key, order.size() + 1);
            records += format_text("%.0f:%8zu\n", key, order.size());
        }
        make("a:big", keys);
        // Pairs sort by key and then by record number: equal keys are expected in the order in
        // which their records were appended.
        std::sort(order.begin(), order.end());
        std::string entries;
        for (const auto& [key, record] : order) entries += format_text("%.0f %zu\n", key, record);

        const std::string stem = workstation.studio() / "floppy-a/big";
        EXPECT_EQ(run_host_command({"dbf_dump", stem + ".dbf"}).output, records);
        EXPECT_EQ(run_host_command({"index_dump", stem + ".ndx", "KEY"}).output, entries);
        EXPECT_TRUE(Table::open("a:big")->open_index("a:big"));
    }
}

TEST_F(Tables, MovesAndSeeksFollowTheIndexThroughChanges) {
    Table table = make("t", {30, 10, 20, 10});
    EXPECT_EQ(notes(table), "2 4 3 1 ");
    // Keys 30, 10, 20, 10 belong to records 1 to 4. A seek for 10 stops at the first of its two,
    // record 2; 11 goes on to 20 in record 3; 31 lies past the end, which is numbered one above
    // the count, 5.
    const std::tuple<double, SeekResult, RecordNumber> seeks[] = {
        {10, SeekResult::Found, 2}, {11, SeekResult::NextGreater, 3}, {31, SeekResult::PastEnd, 5}};
    for (const auto& [key, result, record] : seeks) {
        EXPECT_EQ(table.seek(key), result);
        EXPECT_EQ(table.record_number(), record);
    }
    EXPECT_TRUE(table.at_end() && table.skip(-1));
    EXPECT_EQ(table.record_number(), 1);
    EXPECT_FALSE(table.skip(-9));
    EXPECT_EQ(table.record_number(), 2);

    // Record 2 is still current, so its key goes from 10 to 25 and it moves between 20 and 30.
    // go(3) counts by record, not by index order.
    table.set_int(table.field("KEY"), 25);
    EXPECT_TRUE(table.write() && table.go(3) && table.mark_deleted());
    EXPECT_EQ(notes(table), "4 3* 2 1 ");
    EXPECT_TRUE(table.pack());
    EXPECT_EQ(notes_in_file("t"), "4 2 1 ");
    EXPECT_TRUE(reported.empty());
}

TEST_F(Tables, CopiesKeepMarksAndALaggingIndexCatchesUp) {
    Table source = make("source", {5, 1});
    ASSERT_TRUE(source.go(1) && source.mark_deleted());
    make("target", {9});
    // The copy replaces the record with key 9, but target's index was made for that record, so
    // opening it has to bring it up to date. The append below goes through a table opened without
    // the index, which lags again.
    ASSERT_TRUE(source.copy_to("\\target"));
    EXPECT_EQ(notes_in_file("target"), "2 1* ");
    ASSERT_TRUE(Table::open("target")->append_all(source));
    EXPECT_EQ(notes_in_file("target"), "2 2 1* 1* ");
}

TEST_F(Tables, AnInterruptedPackLeavesTheOldOrTheNewTable) {
    for (const DiskFault fault : {DiskFault::PowerCut, DiskFault::DiskFull}) {
        bool struck = true;
        // healthy rises by one a round, so the fault is tried at one count after another; the loop
        // ends when pack finishes without meeting it.
        for (uint32_t healthy = 0; struck; ++healthy) {
            Table table = make("t", {3, 2, 1});
            ASSERT_TRUE(table.go(2) && table.mark_deleted() && table.flush());
            dos_inject_fault(fault, healthy);
            const bool packed = table.pack();
            struck = dos_fault_struck();
            workstation.restart();
            const std::string found = notes_in_file("t");
            // A pack that reports success must have dropped record 2. One that reports failure may
            // have left either table, but no mixture of them.
            EXPECT_TRUE(found == "3 1 " || (found == "3 2* 1 " && !packed)) << found;
        }
    }
}

TEST_F(Tables, MistakesAreReported) {
    Table table = make("t", {1});
    EXPECT_FALSE(table.optional_field("FXFILE"));
    {
        // The quiet scope keeps the error from the hook, so Opening is absent from the list at the
        // end, yet db_last_error() still gives it.
        const DbQuiet quiet;
        EXPECT_FALSE(Table::open("missing"));
    }
    EXPECT_EQ(db_last_error(), DbError::Opening);
    EXPECT_FALSE(table.field("FXFILE"));
    EXPECT_FALSE(table.go(2));
    table.set_double(table.field("KEY"), 1e12);
    EXPECT_FALSE(table.append());
    EXPECT_FALSE(Table::create("nowhere\\t", kFields));
    EXPECT_TRUE(db_close_all());
    EXPECT_FALSE(table.top());
    using enum DbError;
    // In order: the unknown field, record 2 of 1, the number too wide for KEY, the folder that
    // does not exist, and the table used after all were closed. optional_field() reports nothing.
    EXPECT_EQ(reported, (std::vector{IllegalField, NoSuchRecord, IllegalField, Creating, NotOpen}));
}

TEST_F(Tables, DamagedFilesAreRefused) {
    struct Damage {
        const char* path;
        size_t offset;
        uint8_t value;
    };
    const Damage cases[] = {
        {"t.dbf", 4, 200},      // more records than the file holds
        {"t.dbf", 9, 200},      // a header longer than the file
        {"t.dbf", 48, 0},       // a field without width
        {"t.ndx", 0, 99},       // a root page outside the file
        {"t.ndx", 24, 'X'},     // a key that is no field
        {"t.ndx", 512, 99},     // too many keys in a page
        {"t.ndx", 512 + 4, 1},  // a page that is its own child
    };
    for (const Damage& damage : cases) {
        // Both files are made anew for each case, so one damage does not add to another.
        make("t", {1, 2});
        DosFile::open(damage.path, OpenMode::Update)->write_at(damage.offset, bytes_of(damage.value));
        EXPECT_EQ(notes_in_file("t"), "(unreadable)") << damage.path << damage.offset;
        EXPECT_EQ(db_last_error(), damage.path[2] == 'd' ? DbError::DamagedTable : DbError::DamagedIndex);
    }
}

}  // namespace
}  // namespace kestrel
