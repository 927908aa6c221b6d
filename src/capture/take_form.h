// The take-log form that the user types into while a capture runs: Scene, Take and Description, each a
// fixed width of characters that are overwritten in place.
#pragma once

#include <cstddef>
#include <string>

#include "capture/logs.h"
#include "ui/input/event.h"

namespace kestrel {

enum class TakeField { Scene, Take, Description };

struct TakeForm {
    TakeField field = TakeField::Description;
    std::size_t cursor = 0;

    // True when the key belonged to the form.
    bool key(const InputEvent& event, TakeLog& log, bool paused);
    // Into the field, after its last character that is not blank, as End puts it.
    void enter(TakeField into, TakeLog& log);
    static std::string& text(TakeLog& log, TakeField field);
};

}  // namespace kestrel
