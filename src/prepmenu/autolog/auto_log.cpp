#include "prepmenu/autolog/auto_log.h"

namespace kestrel {

void prep_autolog_command() {}

}  // namespace kestrel
