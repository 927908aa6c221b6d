// Small services that the main menu's commands share.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/boxes/boxes.h"

namespace kestrel {

// Leaves the board quiet, before another program takes it over or the user leaves to DOS.
void menu_driver_release();
// Frees the catalogue's handle, so that the next start of kinload builds a new one.
void menu_catalog_handle_free();

// By the drive's FAT. Nothing for a drive that is marked unusable; 0 for one that cannot be read.
std::optional<uint32_t> menu_drive_free_bytes(char drive);

// The main menu's row of buttons under a question: 64 pixels a button and two more (88 for a wide box)
// across, and 120 down, at the box's place. The index of the button chosen; nothing after Esc or a press
// outside.
std::optional<int> menu_choice_dialog(ChoiceBox box);

}  // namespace kestrel
