// The Jobs form: changing to another job, making one and removing one.
#pragma once

#include "ui/geometry.h"

namespace kestrel {

// Opens under the main menu's icon. Once the job has changed it hands over to have the catalogue rebuilt.
void job_menu(const UiRect& icon);

// Warns when the current directory is no job.
bool job_check_current();

}  // namespace kestrel
