/*
 * Holds a single error code that each new one overwrites, so a reader sees only the latest.
 */
#include "ui/last_error.h"

#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct ErrorState {
    UiError last = UiError::None;
};

ErrorState& state() {
    return machine_local<ErrorState>();
}

}  // namespace

UiError ui_error_code() {
    return state().last;
}

void ui_set_error_code(UiError code) {
    state().last = code;
}

}  // namespace kestrel
