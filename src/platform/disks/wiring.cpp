#include "platform/disks/wiring.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/text.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kTargetsPerAdapter = 7;  // the eighth is the adapter itself

struct WiringPlan {
    std::array<std::optional<DiskWiring>, kDriveCount> drives;
    int scsi_places = 0;
    int at_units = 0;
    int abios_units = 0;

    WiringPlan() {
        connect_all(DriveMedium::Hard);
        scsi_places = round_up(scsi_places, kTargetsPerAdapter);
        connect_all(DriveMedium::Optical);
    }

    void connect_all(DriveMedium medium) {
        for (size_t drive = 0; drive < drives.size(); ++drive) {
            const DriveSettings& settings = machine_settings().drives[drive];
            if (settings.medium == medium) drives[drive] = next_place(settings.controller);
        }
    }

    DiskWiring next_place(DiskController controller) {
        if (controller == DiskController::At) return {controller, 0, at_units++};
        if (controller == DiskController::Abios) return {controller, 0, abios_units++};
        const int place = scsi_places++;
        return {controller, place / kTargetsPerAdapter, place % kTargetsPerAdapter};
    }
};

}  // namespace

std::optional<DiskWiring> disks_wiring(char drive) {
    const int index = to_upper(drive) - 'A';
    if (index < 0 || index >= kDriveCount) return std::nullopt;
    return machine_local<WiringPlan>().drives[index];
}

std::optional<char> disks_drive_at(const DiskWiring& wiring) {
    const auto& drives = machine_local<WiringPlan>().drives;
    const auto found = std::find(drives.begin(), drives.end(), wiring);
    if (found == drives.end()) return std::nullopt;
    return static_cast<char>('A' + (found - drives.begin()));
}

int disks_scsi_adapter_count() {
    return divide_rounding_up(machine_local<WiringPlan>().scsi_places, kTargetsPerAdapter);
}

}  // namespace kestrel
