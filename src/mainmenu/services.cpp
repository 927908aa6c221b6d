#include "mainmenu/services.h"

#include "media/catalog.h"
#include "media/drive_map.h"
#include "platform/board/driver.h"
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

std::optional<int> menu_choice_dialog(ChoiceBox box) {
    const int per_button = box.wide ? kWideChoiceButtonWidth : kChoiceButtonWidth;
    box.width = (static_cast<int>(box.buttons.size()) + 2) * per_button;
    box.height = kChoiceHeight;
    return ui_choice_box(box);
}

}  // namespace kestrel
