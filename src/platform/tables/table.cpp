// A table as a whole: opening, saving, packing, copying, and its index.
#include "platform/tables/table.h"

#include <utility>

#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/tables/registry.h"
#include "platform/tables/table_state.h"

namespace kestrel {
namespace {

// In full, so that the file is saved where it was opened even if the current directory changes.
std::string file_path(std::string_view name, std::string_view extension) {
    // A name that DOS cannot resolve becomes an empty path, which is passed on without an
    // extension for the caller to fail on.
    const std::string path = dos_full_path(name).value_or("");
    // Only the last part of the path counts, so a dot in a directory's name does not pass for an
    // extension.
    const bool has_extension = sys_file_name_part(path).find('.') != std::string::npos;
    return path.empty() || has_extension ? path : path + std::string(extension);
}

std::string_view directory_of(std::string_view path) {
    return path.substr(0, path.size() - sys_file_name_part(path).size());
}

bool write_table(std::string_view path, const TableContents& contents) {
    if (dos_write_file(path, dbf_serialise(contents))) return true;
    return db_fail(dos_last_error() == DosError::PathNotFound ? DbError::Creating : DbError::Writing);
}

std::shared_ptr<TableState> new_state(std::string path, TableContents contents) {
    auto state = std::make_shared<TableState>(TableState{std::move(path), std::move(contents)});
    // The registry holds the state weakly; the Table made from it is the owner.
    db_register(state);
    return state;
}

}  // namespace

bool TableState::check_open() const {
    // An empty path is what marks a table as closed.
    return !path.empty() || db_fail(DbError::NotOpen);
}

bool TableState::check_record(RecordNumber number) const {
    // The open check comes first, so a closed table reports NotOpen and not NoSuchRecord as well.
    return check_open() && ((number >= 1 && number <= contents.count()) || db_fail(DbError::NoSuchRecord));
}

bool TableState::save() {
    // The table goes before its index, because Index::open() can rebuild an index from the table
    // but not the other way round. `unsaved` is cleared in between, so a retry after a failed
    // index does not write the table again.
    if (unsaved && !write_table(path, contents)) return false;
    unsaved = false;
    return !index || index->save();
}

bool TableState::close() {
    // Emptied first, because the error hook may itself close every table.
    return std::exchange(*this, {}).save();
}

std::optional<Table> Table::open(std::string_view name) {
    std::string path = file_path(name, ".DBF");
    const std::optional<Bytes> file = dos_read_file(path);
    std::optional<TableContents> contents = file ? dbf_parse(*file) : std::nullopt;
    if (!contents) {
        const bool unreadable = dos_last_error() == DosError::ReadFault;
        // When the bytes were read but not understood, `file` decides, and an older DOS error
        // plays no part.
        db_fail(file ? DbError::DamagedTable : unreadable ? DbError::Reading : DbError::Opening);
        return std::nullopt;
    }
    Table table(new_state(std::move(path), std::move(*contents)));
    table.blank();
    return table;
}

std::optional<Table> Table::create(std::string_view name, std::span<const FieldSpec> fields) {
    std::string path = file_path(name, ".DBF");
    std::optional<TableContents> contents = dbf_empty_table(fields);
    // The file itself is not written until the first save, so a missing directory is looked for
    // now.
    if (!contents || path.empty() || !dos_dir_exists(directory_of(path))) {
        db_fail(contents ? DbError::Creating : DbError::IllegalField);
        return std::nullopt;
    }
    Table table(new_state(std::move(path), std::move(*contents)));
    // Without this a new table that never gets a record would leave no file when it is closed.
    table.state_->unsaved = true;
    table.blank();
    return table;
}

// A closed table has an empty state and not a null pointer, so the methods can use state_ without
// a test. Moving from a table leaves it the same way.
Table::Table() : state_(std::make_shared<TableState>()) {}

Table::Table(std::shared_ptr<TableState> state) : state_(std::move(state)) {}

Table::Table(Table&& other) noexcept : state_(std::exchange(other.state_, std::make_shared<TableState>())) {}

Table& Table::operator=(Table&& other) noexcept {
    // The old state goes to `previous`, whose destructor closes it when the new state is already
    // in place. Assigning a table to itself works too: the inner exchange parks a fresh state, the
    // outer one puts the real one back, and only the fresh one is closed.
    const Table previous(std::exchange(state_, std::exchange(other.state_, std::make_shared<TableState>())));
    return *this;
}

Table::~Table() {
    // The result is lost here, so a caller that must know whether the changes were saved has to
    // call close() itself.
    close();
}

bool Table::flush() {
    return state_->check_open() && state_->save();
}

bool Table::close() {
    return state_->close();
}

void Table::discard() {
    *state_ = {};
}

bool Table::pack() {
    TableState& state = *state_;
    if (!state.check_open()) return false;
    TableContents packed{state.contents.fields, {}, state.contents.record_size};
    for (RecordNumber number = 1; number <= record_count(); ++number) {
        const std::string_view record = state.contents.record(number);
        if (record.front() != kDeletedRecord) packed.records += record;
    }
    // Equal counts mean that no record was marked, and the save at the end deals with any other
    // changes.
    if (packed.count() != record_count()) {
        // The file is replaced before the memory is, so after a failure the table still has its
        // marked records.
        if (!write_table(state.path, packed)) return false;
        state.contents = std::move(packed);
        state.unsaved = false;
        // Packing shifts the record numbers: when record 2 of 4 goes, 3 becomes 2 and 4 becomes 3,
        // so the old entries would point to the wrong records.
        if (state.index) state.index->rebuild(state.contents);
    }
    top();
    return state.save();
}

bool Table::copy_to(std::string_view name) const {
    return state_->check_open() && write_table(file_path(name, ".DBF"), state_->contents);
}

bool Table::append_all(const Table& source) {
    if (!state_->check_open() || !source.state_->check_open()) return false;
    const TableContents& from = source.state_->contents;
    // A full copy of the state, put back when a record cannot be appended, so that either all
    // records arrive or none.
    const TableState before = *state_;
    // The count is taken once, because `source` may be this same table; it would then grow with
    // each append and the loop would not end.
    for (RecordNumber number = 1, count = from.count(); number <= count; ++number) {
        blank();
        set_deleted(from.record(number).front() == kDeletedRecord);
        for (const FieldSpec& spec : fields()) {
            // The lookup goes to the contents and not to Table::field(), so a field that the
            // source lacks gives empty text and no error report.
            const std::string_view text = dbf_field_text(from.record(number), from.field(spec.name));
            // Numbers are read and written anew, because the two fields may differ in width and
            // decimals, and set_text() would cut the digits. A number too wide for its new field
            // makes append() fail below.
            if (spec.type == FieldType::Numeric && !text.empty()) {
                set_double(field(spec.name), dbf_number(text));
            } else {
                set_text(field(spec.name), text);
            }
        }
        if (!append()) {
            *state_ = before;
            return false;
        }
    }
    return true;
}

const std::vector<FieldSpec>& Table::fields() const {
    return state_->contents.fields;
}

Field Table::field(std::string_view name) const {
    const Field found = optional_field(name);
    // A closed table has no fields either; check_open() then reports NotOpen, and IllegalField is
    // not added to it.
    if (!found && state_->check_open()) db_fail(DbError::IllegalField);
    return found;
}

Field Table::optional_field(std::string_view name) const {
    return state_->contents.field(name);
}

bool Table::open_index(std::string_view name) {
    if (!state_->check_open()) return false;
    std::optional<Index> index = Index::open(file_path(name, ".NDX"), state_->contents);
    // The index in use is replaced only after the new one has been opened, so a failure leaves it
    // at work.
    if (!index) return false;
    state_->index = std::move(index);
    return true;
}

bool Table::create_index(std::string_view name, std::string_view key_field) {
    if (!state_->check_open()) return false;
    std::optional<Index> index = Index::build(file_path(name, ".NDX"), key_field, state_->contents);
    // Unlike a new table, a new index is written at once, and it is taken into use only if that
    // succeeds.
    if (!index || !index->save()) return false;
    state_->index = std::move(index);
    return true;
}

bool Table::has_index() const {
    return state_->index.has_value();
}

}  // namespace kestrel
