// The Configure form "Configure Options": its two toggles set the options at once.
#pragma once

#include "ui/forms/form.h"

namespace kestrel {

enum class ConfigureControl { TimecodeDisplay, LimitMotion, Count };

FormRecord log_configure_build();
// Runs the form until it is dismissed, and applies the options to the engine, the list and the wall.
void log_configure();

}  // namespace kestrel
