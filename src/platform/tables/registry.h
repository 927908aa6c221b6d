// How the parts of the table kit report an error and keep track of the open tables.
#pragma once

#include <memory>

#include "platform/tables/database.h"

namespace kestrel {

struct TableState;

bool db_fail(DbError error);  // always false
void db_register(const std::shared_ptr<TableState>& table);

}  // namespace kestrel
