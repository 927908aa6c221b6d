/*
 * Converts a drive mask to letters and lets the user narrow it to one drive. The result is again a
 * mask, either the system block's whole mask or a single bit of it, so callers handle both alike.
 */
#include "dialogs/optical_drives.h"

#include <vector>

#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr OpticalDriveMask drive_bit(char letter) {
    // A is bit 0, so 'C' gives 4. The letter must be a capital from A to Z.
    return OpticalDriveMask{1} << (letter - 'A');
}

}  // namespace

std::string optical_drive_letters(OpticalDriveMask mask) {
    std::string letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if ((mask & drive_bit(letter)) != 0) letters += letter;
    }
    return letters;
}

std::optional<OpticalDriveMask> menu_pick_optical_drives(int help_topic) {
    const OpticalDriveMask all = system_block().optical_drives;
    const std::string letters = optical_drive_letters(all);
    if (letters.empty()) {
        ui_message_box("Error: No Optical Drives Present", "Specify drives in kssys.ini file");
        return std::nullopt;
    }
    if (letters.size() == 1) return all;

    // "All" takes index 0 and moves the letters down by one. With drives D and E, choice 2 is
    // letters[1], 'E', whose mask is 16.
    std::vector<std::string> lines = {"All"};
    for (const char letter : letters) lines.emplace_back(1, letter);
    const std::optional<int> chosen = ui_list_pick({.title = "Optical Drive to Change",
                                                    .width = 5,
                                                    .buttons = {ui_button("Okay", 'O')},
                                                    .button_width = 5,
                                                    .help_topic = help_topic},
                                                   lines);
    if (!chosen) return std::nullopt;
    return *chosen == 0 ? all : drive_bit(letters[*chosen - 1]);
}

}  // namespace kestrel
