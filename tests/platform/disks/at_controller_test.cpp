// The AT controller as a driver meets it at its ports: a task file, one interrupt a sector, and a status
// that tells of trouble. And the BIOS disk service that stands in front of it.
#include <gtest/gtest.h>

#include <numeric>

#include "base/bytes.h"
#include "platform/disks/at_controller.h"
#include "platform/disks/bios_disk.h"
#include "platform/disks/trouble.h"
#include "platform/dos/sectors.h"
#include "platform/machine/clock.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Drives the AT controller through its ports and compares what its interrupts deliver with sectors
// written beforehand. The fixture writes a run of known bytes to C:, connects the controller and
// installs an interrupt handler that notes each status and collects the data. A test then sends a
// command and lets the machine's clock run, during which the handler fills the shared counters and
// buffers that the test checks. The last test asks the BIOS disk service for the same sectors
// instead.
constexpr uint32_t kSector = 2'000'000;  // far from the volume's own data
constexpr int kBytes = 512;
constexpr uint8_t kVector = machine_irq_vector(kAtDiskIrq);

StudioSettings on_at() {
    StudioSettings settings{.stream_buffers_in_ems = false};
    // Drives count from A: as 0, so this is C:, the drive the fixture writes to.
    settings.drives[2].controller = DiskController::At;
    return settings;
}

class AtController : public testing::Test {
protected:
    void SetUp() override {
        Bytes written(3 * kBytes);
        // The bytes run 1 to 255, then 0, and round again; the tests build the same run as their
        // expected data.
        std::iota(written.begin(), written.end(), 1);
        ASSERT_TRUE(dos_absolute_write('C', kSector, written));
        disks_connect_at();
        machine_set_vector(kVector, [this] {
            ++interrupts_;
            // On an AT disk, reading the status also acknowledges the drive's interrupt, so it is
            // read once and kept.
            statuses_.push_back(machine_in8(kAtCommandPort));
            Bytes sector(kBytes);
            // Without a data request nothing is taken from the data port, yet a sector of zeros is
            // still added to what was read.
            if ((statuses_.back() & kAtStatusDataRequest) != 0) machine_in_block(kAtDataPort, sector);
            read_.insert(read_.end(), sector.begin(), sector.end());
            machine_pic_end_interrupt(kVector);
        });
        // Unmasked last, when the handler is already in place.
        machine_pic_unmask(kVector);
    }

    // Sends a read of `count` sectors from kSector, in cylinder, head and sector form.
    static void send_read(int count) {
        // Splits the sector number for the task file: the track is divided into cylinder and head,
        // and the sector within it counts from 1. The cylinder goes out in two bytes, low and
        // high.
        const uint32_t track = kSector / kAtSectorsPerTrack;
        const AtTaskFile task{.count = static_cast<uint8_t>(count),
                              .sector = static_cast<uint8_t>(kSector % kAtSectorsPerTrack + 1),
                              .cylinder_low = static_cast<uint8_t>(track / kAtHeads),
                              .cylinder_high = static_cast<uint8_t>(track / kAtHeads >> 8),
                              .drive_head = static_cast<uint8_t>(AtTaskFile::kFixedBits | track % kAtHeads)};
        uint16_t port = kAtTaskFilePort;
        // The task file's bytes go to consecutive ports, so their order in the struct is the order
        // of the registers. The command follows separately because writing it starts the read.
        for (const uint8_t value : bytes_of(task)) machine_out8(port++, value);
        machine_out8(kAtCommandPort, static_cast<uint8_t>(AtCommand::Read));
    }

    TestWorkstation workstation_{on_at()};
    int interrupts_ = 0;
    std::vector<uint8_t> statuses_;
    Bytes read_;
};

TEST_F(AtController, AReadInterruptsOnceASectorWithItsData) {
    send_read(3);
    machine_wait_fields(2);
    EXPECT_EQ(interrupts_, 3);
    Bytes expected(3 * kBytes);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(read_, expected);
    for (const uint8_t status : statuses_) EXPECT_EQ(status & (kAtStatusError | kAtStatusBusy), 0);
    EXPECT_EQ(machine_in8(kAtCommandPort) & kAtStatusBusy, 0);
}

TEST_F(AtController, ABadSectorEndsTheReadWithAnError) {
    disks_inject_trouble(DiskTrouble::MediumError);
    send_read(3);
    machine_wait_fields(2);
    ASSERT_GE(interrupts_, 1);
    EXPECT_NE(statuses_.back() & kAtStatusError, 0);
    // Each interrupt adds 512 bytes, so this holds only if the read ended before a third
    // interrupt.
    EXPECT_LT(read_.size(), size_t{3 * kBytes});
}

TEST_F(AtController, TheBiosServiceReadsAndDescribesItsDisksAndNoOthers) {
    const std::optional<FixedDiskTable> table = bios_fixed_disk_table(0);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->heads, kAtHeads);
    EXPECT_EQ(table->sectors_per_track, kAtSectorsPerTrack);
    EXPECT_EQ(table->bytes_per_sector, uint32_t{kBytes});
    EXPECT_FALSE(bios_fixed_disk_table(1).has_value()) << "D: is on SCSI";

    BiosDiskCall other{.function = BiosDiskFunction::Read, .drive = kBiosFirstFixedDisk + 2, .count = 1};
    EXPECT_NE(bios_disk_service(other), BiosDiskStatus::Ok);
    const uint32_t track = kSector / kAtSectorsPerTrack;
    MachineBuffer buffer(2 * kBytes);
    // The function and drive are left at their defaults. The buffer lies in the machine's memory
    // because the service takes an address, and it has to hold both sectors.
    BiosDiskCall read{.count = 2,
                      .cylinder = static_cast<uint16_t>(track / kAtHeads),
                      .head = static_cast<uint8_t>(track % kAtHeads),
                      .sector = static_cast<uint8_t>(kSector % kAtSectorsPerTrack + 1),
                      .buffer = buffer.address()};
    ASSERT_EQ(bios_disk_service(read), BiosDiskStatus::Ok);
    machine_wait_fields(1);
    Bytes expected(2 * kBytes);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(Bytes(buffer.bytes().begin(), buffer.bytes().end()), expected);
    BiosDiskCall parameters{.function = BiosDiskFunction::Parameters};
    EXPECT_EQ(bios_disk_service(parameters), BiosDiskStatus::Ok);
    // The service answers in the call itself, with the highest head, counted from 0, and the
    // highest sector, counted from 1.
    EXPECT_EQ(parameters.head, kAtHeads - 1);
    EXPECT_EQ(parameters.sector, kAtSectorsPerTrack);
}

}  // namespace
}  // namespace kestrel
