// The help files of the assembly and export dialogs: F1 opens kshelpN.hlp of the dialog that runs, and the
// one before it again when that dialog ends.
#pragma once

#include "base/text.h"
#include "ui/boxes/help.h"
#include "ui/scoped_value.h"

namespace kestrel {

enum class AssemblyHelp : int { Dialogue = 2, Compression = 3, Avi = 4, Avs = 5, Mov = 6, Wav = 7 };

inline ScopedValue<HelpBook> asm_help_book(AssemblyHelp book) {
    return ScopedValue<HelpBook>(ui_help_book(),
                                 HelpBook{format_text("kshelp%d.hlp", static_cast<int>(book))});
}

}  // namespace kestrel
