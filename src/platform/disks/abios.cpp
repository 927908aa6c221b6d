/*
 * Disk requests are answered in stages through the start and interrupt entries that
 * initialise_disk() returns. start() settles simple requests at once, but for a transfer
 * begin_transfer() schedules the work and returns a stage code. When the latency is over, the
 * outcome is left in AbiosDisk and an interrupt is raised, upon which carry_on() hands the outcome
 * to the caller. The first transfer has one more stage, a timed wait, after which carry_on()
 * begins it.
 */
#include "platform/disks/abios.h"

#include "base/bytes.h"
#include "platform/disks/trouble.h"
#include "platform/disks/wiring.h"
#include "platform/dos/sectors.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr uint8_t kInterruptLevel = 14;
constexpr uint32_t kWakeUpMicroseconds = 100;

struct AbiosDisk {
    uint16_t logical_id = 0;
    bool awake = false;  // the first request has to wait for the controller
    bool waking = false;
    std::optional<AbiosCode> result;  // of the transfer that has interrupted
};

std::optional<char> drive_of_unit(int unit) {
    return disks_drive_at({DiskController::Abios, 0, unit});
}

// Units are numbered from 0, and counting stops at the first number without a drive.
uint16_t count_units() {
    uint16_t count = 0;
    while (drive_of_unit(count)) ++count;
    return count;
}

AbiosCode transfer(const AbiosRequest& request) {
    const std::optional<char> drive = drive_of_unit(request.unit);
    const std::optional<DiskGeometry> disk = drive ? dos_disk_geometry(*drive) : std::nullopt;
    if (!disk) return AbiosCode::NotReady;
    const ByteSpan data = machine_memory(request.data_address, request.block_count * disk->bytes_per_sector);
    if (data.empty()) return AbiosCode::BadRequest;
    const bool done = request.function == AbiosFunction::Read ? dos_disk_read(*drive, request.block, data)
                                                              : dos_disk_write(*drive, request.block, data);
    return done ? AbiosCode::Done : AbiosCode::MediumError;
}

AbiosCode begin_transfer(const AbiosRequest& request) {
    const DiskTrouble trouble = disks_take_trouble();
    if (trouble == DiskTrouble::Refused) return AbiosCode::NotReady;
    // Nothing is scheduled in this case, so the caller is told to wait for an interrupt that this
    // request does not raise.
    if (trouble == DiskTrouble::NoAnswer) return AbiosCode::StageOnInterrupt;
    // The request is captured by value, as the caller's block may have changed by the time this
    // runs. The result must be stored before the interrupt is raised, because the handler looks
    // for it.
    machine_schedule(disks_latency(), [request, trouble] {
        machine_local<AbiosDisk>().result =
            trouble == DiskTrouble::None ? transfer(request) : AbiosCode::MediumError;
        machine_raise_irq(kInterruptLevel);
    });
    return AbiosCode::StageOnInterrupt;
}

AbiosCode start(AbiosRequest& request) {
    AbiosDisk& disk = machine_local<AbiosDisk>();
    if (request.logical_id != disk.logical_id) return AbiosCode::BadRequest;
    switch (request.function) {
        case AbiosFunction::LogicalIdParameters:
            request.interrupt_level = kInterruptLevel;
            request.unit_count = count_units();
            return AbiosCode::Done;
        case AbiosFunction::Read:
        case AbiosFunction::Write:
            // Until the controller is awake, the transfer is put off: the caller waits 100
            // microseconds and comes back through carry_on().
            if (disk.awake) return begin_transfer(request);
            disk.waking = true;
            request.wait_microseconds = kWakeUpMicroseconds;
            return AbiosCode::StageOnTime;
    }
    return AbiosCode::BadRequest;
}

AbiosCode carry_on(const AbiosRequest& request) {
    AbiosDisk& disk = machine_local<AbiosDisk>();
    if (disk.waking) {
        disk.waking = false;
        disk.awake = true;
        return begin_transfer(request);
    }
    // An interrupt without a stored result belongs to something else. Clearing the result makes
    // sure that each one is reported once.
    const AbiosCode code = disk.result.value_or(AbiosCode::NotMyInterrupt);
    disk.result.reset();
    return code;
}

AbiosFunctionTable initialise_disk(uint16_t first_logical_id) {
    // Initialising again also clears the awake flag and any old result, so the next transfer has
    // to wait for the controller anew.
    machine_local<AbiosDisk>() = {.logical_id = first_logical_id};
    return {.start = [](AbiosRequest& request) { request.return_code = start(request); },
            .interrupt = [](AbiosRequest& request) { request.return_code = carry_on(request); }};
}

}  // namespace

std::optional<std::vector<AbiosDevice>> abios_initialisation_table() {
    // Without a single fixed disk there is no table at all, not even the entry for the internal
    // device.
    if (count_units() == 0) return std::nullopt;
    return std::vector<AbiosDevice>{{AbiosDeviceId::Internal},
                                    {AbiosDeviceId::FixedDisk, 1, initialise_disk}};
}

}  // namespace kestrel
