#include "logger/state.h"

#include "logger/screen/list_view.h"
#include "ui/forms/kinds.h"

namespace kestrel {

Logger& logger() {
    static Logger running;
    return running;
}

Controls log_scroll_bar() {
    return {logger().table.data() + kScrollBarFirst, ScrollBarPartCount};
}

}  // namespace kestrel
