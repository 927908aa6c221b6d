/*
 * Wires the engine's input callbacks to the user interface toolkit, polling right after a pointer
 * move so that the toolkit takes it in.
 */
#include "engine/engine.h"
#include "ui/input/input.h"

namespace kestrel {

EngineInput rtv_toolkit_input() {
    return {.pending = [] { return ui_event_pending(); },
            .take = [] { return ui_event_wait(); },
            .pointer = [] { return ui_pointer_pos(); },
            .move_pointer =
                [](UiPoint to) {
                    ui_pointer_move(to);
                    ui_input_poll();
                }};
}

}  // namespace kestrel
