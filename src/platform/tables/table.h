// A dBASE III table (.DBF) with at most one open single-key index (.NDX).
//
// A table is read whole when it is opened and changed in memory. flush(), pack() and close() replace its
// file in one step, so a crash or a full disk leaves the table as it was last saved: test their results.
// Two Tables on one file do not see each other's changes. Every failure goes to the hook of database.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/database.h"

namespace kestrel {

enum class FieldType : char { Character = 'C', Numeric = 'N', Logical = 'L', Date = 'D' };

struct FieldSpec {
    std::string name;  // at most 10 characters
    FieldType type = FieldType::Character;
    int width = 1;
    int decimals = 0;

    bool operator==(const FieldSpec&) const = default;
};

// Where a field lies in the records of its table. A missing one reads as empty and ignores writes.
struct Field {
    int offset = 0;
    int width = 0;
    int decimals = 0;

    explicit operator bool() const { return width > 0; }
};

enum class SeekResult { Error = -1, Found = 0, NextGreater = 2, PastEnd = 3 };

using RecordNumber = int32_t;  // from 1; 0 is none

struct TableState;

class Table {
public:
    // A name is a DOS path; ".DBF" is added when it has no extension.
    static std::optional<Table> open(std::string_view name);
    // An empty table. It takes the place of any file of that name when it is first saved, not before.
    static std::optional<Table> create(std::string_view name, std::span<const FieldSpec> fields);

    Table();  // a closed one
    Table(Table&& other) noexcept;
    Table& operator=(Table&& other) noexcept;
    ~Table();  // closes

    bool flush();
    bool close();    // closed afterwards even when saving failed
    void discard();  // closes without saving
    bool pack();     // drops the records marked deleted and saves; a failure loses nothing
    bool copy_to(std::string_view name) const;  // every record, marked or not
    bool append_all(const Table& source);       // the same, matching fields by name

    const std::vector<FieldSpec>& fields() const;
    Field field(std::string_view name) const;  // reports a missing one
    Field optional_field(std::string_view name) const;

    // An index orders the moves below and follows every change; equal keys stand in record order. ".NDX" is
    // added to the name, and the key is a field's name. One that lags behind its table is brought up to date.
    bool open_index(std::string_view name);
    bool create_index(std::string_view name, std::string_view key_field);  // replaces an existing file
    bool has_index() const;
    SeekResult seek(double key);  // the first record with that key, or with the next greater one

    // A move loads the record buffer, and is false when there is no such record. Beyond the last record
    // at_end() holds, the record number is record_count() + 1, and skip(-1) comes back to the last one.
    // A skip before the first record stops on it. Records marked deleted are visited like the others.
    bool top();
    bool bottom();
    bool go(RecordNumber record);  // reports a bad number
    bool skip(int32_t count = 1);
    bool at_end() const;
    RecordNumber record_number() const;
    RecordNumber record_count() const;
    int32_t position() const;  // of the current record in the order of the moves, from 1

    // The record buffer. Numbers may be kept in character fields too.
    std::string get_text(Field field) const;     // full width, with its padding
    std::string get_trimmed(Field field) const;  // without the trailing blanks
    char get_char(Field field) const;
    int32_t get_int(Field field) const;
    bool is_deleted() const;

    void blank();                                       // all fields empty, not deleted
    void set_text(Field field, std::string_view text);  // cut or padded to fit
    void set_char(Field field, char value);
    // A number that is too wide for its field makes the next append() or write() fail as IllegalField.
    void set_int(Field field, int32_t value);
    void set_double(Field field, double value);
    void set_deleted(bool deleted);

    // The buffer reaches the table only through these; the record stored becomes the current one.
    bool append();
    bool write(RecordNumber record);
    bool write();  // over the current record

    bool mark_deleted();  // the current record, at once

private:
    explicit Table(std::shared_ptr<TableState> state);
    std::shared_ptr<TableState> state_;
};

}  // namespace kestrel
