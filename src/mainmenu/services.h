// Small services that the main menu's commands share.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ui/boxes/boxes.h"

namespace kestrel {

// Leaves the board quiet, before another program takes it over or the user leaves to DOS.
void menu_driver_release();
// Frees the catalogue's handle, so that the next start of kinload builds a new one.
void menu_catalog_handle_free();

// By the drive's FAT. Nothing for a drive that is marked unusable; 0 for one that cannot be read.
std::optional<uint32_t> menu_drive_free_bytes(char drive);

// A centred pop-up of items " 1: ... " to " 9: ... ", chosen by the pointer, by their digits, or by Enter on
// the one under the pointer, which starts on `current` when there is one. Nothing after Esc or a press
// outside it.
std::optional<int> menu_numbered_popup(std::string_view title, std::span<const std::string_view> items,
                                       int help_topic, int current = -1);

// The main menu's row of buttons under a question: 64 pixels a button and two more (88 for a wide box)
// across, and 120 down, at the box's place. The index of the button chosen; nothing after Esc or a press
// outside.
std::optional<int> menu_choice_dialog(ChoiceBox box);

}  // namespace kestrel
