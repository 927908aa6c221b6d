// What all tables share: start and release, and the hook that hears of every error.
#pragma once

#include <functional>

namespace kestrel {

enum class DbError {
    None = 0,
    Creating = 100,
    Opening = 120,
    Reading = 140,
    Writing = 160,  // usually a full disk
    DamagedTable = 200,
    NotOpen = 240,
    IllegalField = 270,
    NoSuchRecord = 280,
    DamagedIndex = 320,
    NoIndex = 340,
};

// Called once for each failure, before the failing call returns.
using DbErrorHook = std::function<void(DbError)>;
void db_set_error_hook(DbErrorHook hook);
DbError db_last_error();

// Keeps errors from the hook while it lives, for code that expects a failure and deals with it.
class DbQuiet {
public:
    DbQuiet();
    ~DbQuiet();
    DbQuiet(const DbQuiet&) = delete;
    DbQuiet& operator=(const DbQuiet&) = delete;
};

void db_start();      // clears the last error
bool db_close_all();  // closes every open Table; false when one could not be saved

}  // namespace kestrel
