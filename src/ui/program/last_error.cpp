/*
 * Keeps one error code for the toolkit, None until set; reading does not clear it.
 */
#include "ui/last_error.h"

namespace kestrel {
namespace {

UiError& last_error() {
    static UiError code = UiError::None;
    return code;
}

}  // namespace

UiError ui_error_code() {
    return last_error();
}

void ui_set_error_code(UiError code) {
    last_error() = code;
}

}  // namespace kestrel
