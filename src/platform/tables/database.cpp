/*
 * Keeps the last error, the error hook and the list of open tables. Failures come in through
 * db_fail() and tables through db_register(). The list holds weak pointers, so it keeps no table
 * alive, and dead entries are swept out at the next registration.
 */
#include "platform/tables/database.h"

#include <utility>
#include <vector>

#include "platform/machine/state.h"
#include "platform/tables/registry.h"
#include "platform/tables/table_state.h"

namespace kestrel {
namespace {

struct Errors {
    DbErrorHook hook;
    DbError last = DbError::None;
    // A depth and not a flag: with two nested DbQuiet objects the hook stays silent until the
    // outer one ends too.
    int quiet_depth = 0;
};

struct OpenTables {
    // The workstation is being switched off: a table that outlives this must not reach for the drives.
    ~OpenTables() {
        for (const auto& entry : tables) {
            if (const auto table = entry.lock()) *table = {};
        }
    }
    std::vector<std::weak_ptr<TableState>> tables;
};

}  // namespace

void db_set_error_hook(DbErrorHook hook) {
    machine_local<Errors>().hook = std::move(hook);
}

DbError db_last_error() {
    return machine_local<Errors>().last;
}

DbQuiet::DbQuiet() {
    ++machine_local<Errors>().quiet_depth;
}

DbQuiet::~DbQuiet() {
    --machine_local<Errors>().quiet_depth;
}

bool db_fail(DbError error) {
    Errors& errors = machine_local<Errors>();
    // Recorded before the hook runs, so that the hook can ask db_last_error(). A quiet error is
    // recorded as well.
    errors.last = error;
    if (errors.hook && errors.quiet_depth == 0) errors.hook(error);
    return false;
}

void db_start() {
    machine_local<Errors>().last = DbError::None;
}

void db_register(const std::shared_ptr<TableState>& table) {
    auto& tables = machine_local<OpenTables>().tables;
    std::erase_if(tables, [](const auto& entry) { return entry.expired(); });
    tables.push_back(table);
}

bool db_close_all() {
    bool all_saved = true;
    // The list is taken out first, because a failed close() runs the hook, which may call this
    // function again and must not change the list being walked.
    for (const auto& entry : std::exchange(machine_local<OpenTables>().tables, {})) {
        if (const auto table = entry.lock()) all_saved &= table->close();
    }
    return all_saved;
}

}  // namespace kestrel
