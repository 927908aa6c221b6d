#include "media/disk/drivers.h"
#include "platform/disks/at_controller.h"
#include "platform/disks/bios_disk.h"
#include "platform/machine/clock.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/ports.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr uint8_t kVector = machine_irq_vector(kAtDiskIrq);
constexpr uint32_t kLargestTransfer = 0x10000;  // counted from the paragraph in which the buffer starts
constexpr uint32_t kParagraph = 16;
constexpr int kPatience = 64;  // waits before the controller counts as dead

struct AtDriver {
    BiosDiskHandler saved_service;
    InterruptHandler saved_interrupt;
    bool hooked = false;

    AtCommand command = AtCommand::Read;
    LinearAddress next_address = 0;
    uint32_t sector_size = 0;
    int sectors_left = 0;
};

AtDriver& driver() {
    return machine_local<AtDriver>();
}

bool is_healthy(uint8_t status) {
    constexpr uint8_t kGood = kAtStatusReady | kAtStatusSeekComplete;
    return (status & (kGood | kAtStatusWriteFault | kAtStatusError)) == kGood;
}

bool wait_until_not_busy() {
    for (int waits = 0; waits < kPatience; ++waits) {
        if ((machine_in8(kAtCommandPort) & kAtStatusBusy) == 0) return true;
        machine_wait();
    }
    return false;
}

void move_sector() {
    AtDriver& state = driver();
    const ByteSpan sector = machine_memory(state.next_address, state.sector_size);
    if (state.command == AtCommand::Read) {
        machine_in_block(kAtDataPort, sector);
    } else {
        machine_out_block(kAtDataPort, sector);
    }
    state.next_address += state.sector_size;
}

void end_transfer(bool succeeded) {
    driver().sectors_left = 0;
    disk_close_requests(kAllStreamsPending, succeeded);
}

// A read interrupts when a sector is ready, a write when one has been taken.
void on_disk_interrupt() {
    AtDriver& state = driver();
    if (state.sectors_left == 0 && state.saved_interrupt) return state.saved_interrupt();
    machine_pic_end_interrupt(kVector);
    if (state.sectors_left == 0) return;
    if (!is_healthy(machine_in8(kAtCommandPort))) return end_transfer(false);
    --state.sectors_left;
    if (state.command == AtCommand::Read || state.sectors_left > 0) move_sector();
    if (state.sectors_left == 0) end_transfer(true);
}

AtTaskFile make_task_file(const BiosDiskCall& call, const FixedDiskTable& table) {
    const uint8_t disk_bit = call.drive == kBiosFirstFixedDisk ? 0 : AtTaskFile::kSecondDisk;
    return {.precompensation = static_cast<uint8_t>(table.precompensation_cylinder / 4),
            .count = static_cast<uint8_t>(call.count),
            .sector = call.sector,
            .cylinder_low = static_cast<uint8_t>(call.cylinder),
            .cylinder_high = static_cast<uint8_t>(call.cylinder >> 8),
            .drive_head = static_cast<uint8_t>(AtTaskFile::kFixedBits | disk_bit |
                                               (call.head & AtTaskFile::kHeadMask))};
}

BiosDiskStatus send_command(const AtTaskFile& task, AtCommand command) {
    if (!wait_until_not_busy()) return BiosDiskStatus::TimeOut;
    machine_out8(kAtDriveHeadPort, task.drive_head);
    if (!is_healthy(machine_in8(kAtCommandPort))) return BiosDiskStatus::TimeOut;
    uint16_t port = kAtTaskFilePort;
    for (const uint8_t value : bytes_of(task)) machine_out8(port++, value);
    machine_out8(kAtCommandPort, static_cast<uint8_t>(command));
    return BiosDiskStatus::Ok;
}

BiosDiskStatus start_transfer(const BiosDiskCall& call, const FixedDiskTable& table) {
    const uint32_t size = static_cast<uint32_t>(call.count) * table.bytes_per_sector;
    if (call.buffer % kParagraph + size > kLargestTransfer || machine_memory(call.buffer, size).empty()) {
        return BiosDiskStatus::BadRequest;
    }
    AtDriver& state = driver();
    const AtCommand command = call.function == BiosDiskFunction::Read ? AtCommand::Read : AtCommand::Write;
    machine_out8(kAtControlPort, table.control_byte);
    const BiosDiskStatus status = send_command(make_task_file(call, table), command);
    if (status != BiosDiskStatus::Ok) return status;

    state.command = command;
    state.next_address = call.buffer;
    state.sector_size = table.bytes_per_sector;
    state.sectors_left = call.count;
    // A controller that does not ask for the first sector reports its error by interrupt.
    if (command == AtCommand::Write && (machine_in8(kAtCommandPort) & kAtStatusDataRequest) != 0)
        move_sector();
    return BiosDiskStatus::Ok;
}

// In the BIOS's place: reads and writes of the two fixed disks return at once and go on under interrupts.
BiosDiskStatus disk_service(BiosDiskCall& call) {
    const bool is_transfer =
        call.function == BiosDiskFunction::Read || call.function == BiosDiskFunction::Write;
    const std::optional<FixedDiskTable> table = bios_fixed_disk_table(call.drive - kBiosFirstFixedDisk);
    return is_transfer && table ? start_transfer(call, *table) : driver().saved_service(call);
}

}  // namespace

void disk_at_hook() {
    AtDriver& state = driver();
    if (state.hooked) return;
    disks_connect_at();
    state.saved_service = bios_set_disk_handler(disk_service);
    state.saved_interrupt = machine_set_vector(kVector, on_disk_interrupt);
    state.hooked = true;
}

void disk_at_unhook() {
    AtDriver& state = driver();
    if (!state.hooked) return;
    bios_set_disk_handler(std::move(state.saved_service));
    machine_set_vector(kVector, std::move(state.saved_interrupt));
    state = {};
}

bool disk_at_start(const DiskRequest& request, int unit) {
    const int disk = unit & 1;
    const std::optional<FixedDiskTable> table = bios_fixed_disk_table(disk);
    if (!table || table->bytes_per_sector != static_cast<uint32_t>(request.sector_size)) return false;
    const uint32_t track = request.sector / table->sectors_per_track;
    if (track / table->heads >= table->cylinders) return false;
    BiosDiskCall call{.function = request.operation == DiskOperation::Read ? BiosDiskFunction::Read
                                                                           : BiosDiskFunction::Write,
                      .drive = static_cast<uint8_t>(kBiosFirstFixedDisk | disk),
                      .count = request.count,
                      .cylinder = static_cast<uint16_t>(track / table->heads),
                      .head = static_cast<uint8_t>(track % table->heads),
                      .sector = static_cast<uint8_t>(request.sector % table->sectors_per_track + 1),
                      .buffer = request.buffer};
    return bios_disk_service(call) == BiosDiskStatus::Ok;
}

}  // namespace kestrel
