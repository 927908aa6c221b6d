/*
 * Gives the main menu's commands thin wrappers over the board, catalogue, raw-disk and form calls.
 * The two dialogs hand back an index into the caller's own list, with an empty result for backing
 * out, so callers must test the optional before using it. Nothing is kept here between calls.
 */
#include "mainmenu/services.h"

#include "media/catalog.h"
#include "media/drive_map.h"
#include "platform/board/driver.h"
#include "ui/forms/control.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/program/launcher.h"

namespace kestrel {
namespace {

constexpr int kChoiceButtonWidth = 64;
constexpr int kWideChoiceButtonWidth = 88;
constexpr int kChoiceHeight = 120;

}  // namespace

void menu_driver_release() {
    board_show_display(kBlankDisplay);
}

void menu_catalog_handle_free() {
    catalog_detach();
    sys_catalog_release();
}

std::optional<uint32_t> menu_drive_free_bytes(char drive) {
    if (system_block().drive_kind(drive) == kDriveUnusable) return std::nullopt;
    const std::optional<DriveMap> map = ed_rawdisk_open_drive(drive);
    return map ? ed_rawdisk_free_clusters(*map) * map->cluster_bytes() : 0;
}

std::optional<int> menu_numbered_popup(std::string_view title, std::span<const std::string_view> items,
                                       int help_topic, int current) {
    std::vector<ControlRecord> controls;
    // Keys count up from '1', so the third item answers to '3'; past nine items the keys are no
    // longer digits.
    for (std::size_t i = 0; i < items.size(); ++i)
        controls.push_back(ui_button(items[i], static_cast<int>('1' + i)).help(help_topic));
    FormRecord menu{.controls = ControlList(std::move(controls))};
    if (!ui_form_build_bar(menu, Orientation::Down)) return std::nullopt;
    ui_form_title_menu(menu, title);
    const ShownForm shown(menu, kCentred, kCentred);
    // The default of -1 fails this test, and the pointer is then not moved here.
    if (current >= 0 && current < static_cast<int>(items.size())) ui_point_at(menu.controls[current]);
    const int chosen = ui_form_select_dialog(menu);
    if (chosen == kNoControl) return std::nullopt;
    return ui_selected_index(chosen);
}

std::optional<int> menu_choice_dialog(ChoiceBox box) {
    const int per_button = box.wide ? kWideChoiceButtonWidth : kChoiceButtonWidth;
    // Three plain buttons give (3 + 2) * 64 = 320 across, three wide ones 440.
    box.width = (static_cast<int>(box.buttons.size()) + 2) * per_button;
    box.height = kChoiceHeight;
    return ui_choice_box(box);
}

}  // namespace kestrel
