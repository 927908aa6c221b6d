// Sector transfers through each of the three drivers, with the trouble that disks can have: every transfer
// ends, and says whether it succeeded.
#include <gtest/gtest.h>

#include <numeric>

#include "media/direct_disk.h"
#include "media/system_block.h"
#include "platform/disks/trouble.h"
#include "platform/machine/clock.h"
#include "platform/machine/memory.h"
#include "platform/machine/program.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kDriveC = 2;
constexpr int kSector = 512;
constexpr uint32_t kScratchSector = 3'000'000;  // far out on a 2 GB disk, where no file lies

const char* controller_name(DiskController controller) {
    switch (controller) {
        case DiskController::Scsi: return "Scsi";
        case DiskController::At: return "At";
        case DiskController::Abios: return "Abios";
    }
    return "";
}

StudioSettings on_controller(DiskController controller) {
    StudioSettings settings{.stream_buffers_in_ems = controller != DiskController::At};
    settings.drives[2].controller = controller;
    return settings;
}

Bytes pattern(size_t size, uint8_t seed) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), seed);
    return bytes;
}

class DirectDisk : public testing::TestWithParam<DiskController> {
protected:
    void SetUp() override { make_test_job(); }
    void TearDown() override { disk_release_hooks(); }

    TestWorkstation workstation_{on_controller(GetParam())};
};

TEST_P(DirectDisk, WritesAndReadsBackWhatItWrote) {
    const Bytes written = pattern(40 * kSector, 3);
    ASSERT_TRUE(disk_write_now(kDriveC, kScratchSector, kSector, written));
    Bytes read(written.size());
    ASSERT_TRUE(disk_read_now(kDriveC, kScratchSector, kSector, read));
    EXPECT_EQ(read, written);
    EXPECT_EQ(disk_pending_mask(), 0);
}

// Each kind of trouble meets a write and then a read. Neither hangs, both say that they failed, and the read
// leaves no stale bytes; the next transfer works again.
TEST_P(DirectDisk, ATransferInTroubleEndsAndSaysSo) {
    const Bytes written = pattern(4 * kSector, 9);
    ASSERT_TRUE(disk_write_now(kDriveC, kScratchSector, kSector, written));
    for (const DiskTrouble trouble :
         {DiskTrouble::MediumError, DiskTrouble::Refused, DiskTrouble::NoAnswer}) {
        SCOPED_TRACE(static_cast<int>(trouble));
        disks_inject_trouble(trouble);
        EXPECT_FALSE(disk_write_now(kDriveC, kScratchSector, kSector, pattern(4 * kSector, 1)));
        disks_inject_trouble(trouble);
        Bytes read(written.size(), 0xEE);
        EXPECT_FALSE(disk_read_now(kDriveC, kScratchSector, kSector, read));
        EXPECT_EQ(std::count(read.begin(), read.end(), 0xEE), 0);
        EXPECT_EQ(disk_pending_mask(), 0);
        ASSERT_TRUE(disk_read_now(kDriveC, kScratchSector, kSector, read));
        EXPECT_NE(read, pattern(4 * kSector, 1)) << "the failed write reached the disk";
    }
}

// A request that the engine starts runs on while the program waits, and marks its stream busy until then.
TEST_P(DirectDisk, ARequestKeepsItsStreamBusyUntilItEnds) {
    const Bytes written = pattern(3 * kSector, 5);
    ASSERT_TRUE(disk_write_now(kDriveC, kScratchSector, kSector, written));
    disks_set_latency(2000);
    MachineBuffer buffer(3 * kSector);
    disk_read_sectors(4, kDriveC, kScratchSector, 3, kSector, buffer.address());
    const uint16_t busy = GetParam() == DiskController::Scsi ? 1 << 4 : 0xFF;
    EXPECT_EQ(disk_pending_mask(), busy);
    disk_wait_all_done();
    EXPECT_FALSE(disk_take_failure(4));
    EXPECT_EQ(Bytes(buffer.bytes().begin(), buffer.bytes().end()), written);
}

// A write that the engine starts is the read's mirror; high bits of the stream ask for the write to sectors
// erased beforehand, and leave the stream its low four bits.
TEST_P(DirectDisk, AStartedWriteReachesTheDiskOnItsStream) {
    for (const int stream : {4, 0x14}) {
        SCOPED_TRACE(stream);
        const Bytes written = pattern(3 * kSector, static_cast<uint8_t>(stream));
        MachineBuffer buffer(written.size());
        std::ranges::copy(written, buffer.bytes().begin());
        disks_set_latency(2000);
        disk_write_sectors(stream, kDriveC, kScratchSector, 3, kSector, buffer.address());
        EXPECT_EQ(disk_pending_mask(), GetParam() == DiskController::Scsi ? 1 << 4 : 0xFF);
        disk_wait_all_done();
        EXPECT_FALSE(disk_take_failure(4));
        Bytes read(written.size());
        ASSERT_TRUE(disk_read_now(kDriveC, kScratchSector, kSector, read));
        EXPECT_EQ(read, written);
    }
}

// One mailbox a stream: the seven streams of a play can all have a read out at once.
TEST(ScsiDisk, SevenStreamsReadAtOnce) {
    TestWorkstation workstation;
    make_test_job();
    std::vector<MachineBuffer> buffers;
    for (int stream = 0; stream < 7; ++stream) {
        ASSERT_TRUE(disk_write_now(kDriveC, kScratchSector + 8 * stream, kSector,
                                   pattern(2 * kSector, static_cast<uint8_t>(stream))));
        buffers.emplace_back(2 * kSector);
    }
    disks_set_latency(5000);
    for (int stream = 0; stream < 7; ++stream) {
        disk_read_sectors(stream, kDriveC, kScratchSector + 8 * stream, 2, kSector,
                          buffers[stream].address());
    }
    EXPECT_EQ(disk_pending_mask(), 0x7F);
    disk_wait_all_done();
    for (int stream = 0; stream < 7; ++stream) {
        EXPECT_FALSE(disk_take_failure(stream));
        EXPECT_EQ(Bytes(buffers[stream].bytes().begin(), buffers[stream].bytes().end()),
                  pattern(2 * kSector, static_cast<uint8_t>(stream)));
    }
    disk_release_hooks();
}

// Seven drives fill an adapter, so the eighth and ninth hang on the second, with an interrupt of its own:
// requests on both complete, each with its own data.
TEST(ScsiDisk, TwoAdaptersCompleteTheirOwnRequests) {
    StudioSettings settings;
    for (int drive = 2; drive < 11; ++drive)
        settings.drives[drive] = {DriveMedium::Hard, DiskController::Scsi, 64};
    TestWorkstation workstation(settings);
    make_test_job();
    constexpr int kDriveJ = 9;
    constexpr uint32_t kNear = 60'000;  // within a small disk, beyond its files
    ASSERT_TRUE(disk_write_now(kDriveC, kNear, kSector, pattern(kSector, 1)));
    ASSERT_TRUE(disk_write_now(kDriveJ, kNear, kSector, pattern(kSector, 2)));
    EXPECT_NE(system_block().drive_kind('C'), system_block().drive_kind('J'));
    MachineBuffer on_c(kSector), on_j(kSector);
    disks_set_latency(3000);
    disk_read_sectors(1, kDriveJ, kNear, 1, kSector, on_j.address());
    disk_read_sectors(2, kDriveC, kNear, 1, kSector, on_c.address());
    EXPECT_EQ(disk_pending_mask(), 0b110);
    disk_wait_all_done();
    EXPECT_EQ(Bytes(on_c.bytes().begin(), on_c.bytes().end()), pattern(kSector, 1));
    EXPECT_EQ(Bytes(on_j.bytes().begin(), on_j.bytes().end()), pattern(kSector, 2));
    disk_release_hooks();
}

// The AT controller moves at most 64 KB from the paragraph in which the buffer starts.
TEST(AtDisk, RefusesATransferOfMoreThan64KilobytesAndFreesItsStreams) {
    TestWorkstation workstation(on_controller(DiskController::At));
    make_test_job();
    MachineBuffer buffer(130 * kSector);
    const LinearAddress aligned = (buffer.address() + 15) / 16 * 16;
    const struct {
        int count;
        LinearAddress address;
        bool taken;
    } cases[] = {
        {128, aligned, true}, {128, aligned + 8, false}, {129, aligned, false}, {1, aligned + 8, true}};
    for (const auto& transfer : cases) {
        SCOPED_TRACE(transfer.count);
        disk_read_sectors(0, kDriveC, kScratchSector, transfer.count, kSector, transfer.address);
        disk_wait_all_done();
        EXPECT_EQ(disk_take_failure(0), !transfer.taken);
    }
    disk_release_hooks();
}

TEST(DirectDiskFaults, ADriveWithoutDirectAccessOrASecondRequestOnABusyStreamIsFatal) {
    TestWorkstation workstation;
    make_test_job();
    MachineBuffer buffer(kSector);
    EXPECT_EXIT(disk_read_sectors(0, 0, 0, 1, kSector, buffer.address()), testing::ExitedWithCode(kExitFatal),
                "");
    EXPECT_EQ(workstation.last_message(), "Durod Fatal error 310.");
    disks_set_latency(5000);
    EXPECT_EXIT(
        {
            disk_read_sectors(3, kDriveC, kScratchSector, 1, kSector, buffer.address());
            disk_read_sectors(3, kDriveC, kScratchSector, 1, kSector, buffer.address());
        },
        testing::ExitedWithCode(kExitFatal), "");
    EXPECT_EQ(workstation.last_message(), "Durod Fatal error 330.");
}

INSTANTIATE_TEST_SUITE_P(Controllers, DirectDisk,
                         testing::Values(DiskController::Scsi, DiskController::At, DiskController::Abios),
                         [](const auto& info) { return std::string(controller_name(info.param)); });

}  // namespace
}  // namespace kestrel
