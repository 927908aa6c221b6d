/*
 * Passes the options between the editor's shared state and their text file, leaving the format to
 * the parse and text functions.
 */
#include "editor/settings/settings.h"

#include "editor/state.h"
#include "platform/dos/file.h"

namespace kestrel {

void ed_settings_read() {
    ed_state().settings = ed_settings_parse(dos_read_text(kEditorSettingsFile).value_or(""));
}

void ed_settings_write() {
    dos_write_text(kEditorSettingsFile, ed_settings_text(ed_state().settings));
}

}  // namespace kestrel
