// Find: a take by tape and time code, by scene, or by words of its description.
#pragma once

#include "platform/tables/table.h"
#include "ui/forms/form.h"

namespace kestrel {

FormRecord log_find_menu_build();
// The record to show first: the take found, else the first one shown; 0 when the list is empty.
RecordNumber log_find();

}  // namespace kestrel
