#include "ui/last_error.h"

namespace kestrel {
namespace {

UiError g_last_error = UiError::None;

}  // namespace

UiError ui_error_code() {
    return g_last_error;
}

void ui_set_error_code(UiError code) {
    g_last_error = code;
}

}  // namespace kestrel
