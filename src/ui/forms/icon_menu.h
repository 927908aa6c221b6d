// A menu of captioned icons, each with its action: the face of the main menu and its sub-menus.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/forms/form.h"

namespace kestrel {

struct IconMenuItem {
    std::string caption{};
    char hot_key = 0;
    int image = 1;  // in the current image set
    int help_topic = 0;
    std::function<void(const UiRect& icon)> action{};  // is told where its icon is
};

// A form of `rect` with the icons spread over it in rows of `columns`, each over its caption.
FormRecord ui_icon_menu(std::string_view title, const UiRect& rect, int columns,
                        const std::vector<IconMenuItem>& items);

// Runs a shown menu until Esc or a press outside it. An icon is highlighted while its action runs.
void ui_icon_menu_run(FormRecord& menu);

// Makes the menu, shows it at `rect`, runs it and takes it away.
void ui_icon_menu_open(std::string_view title, const UiRect& rect, int columns,
                       const std::vector<IconMenuItem>& items);

}  // namespace kestrel
