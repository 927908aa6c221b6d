#include "mainmenu/services.h"

#include "media/catalog.h"
#include "media/drive_map.h"
#include "platform/board/driver.h"
#include "ui/program/launcher.h"

namespace kestrel {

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

}  // namespace kestrel
