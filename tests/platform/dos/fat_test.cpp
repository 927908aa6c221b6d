// FAT16 images, judged by fsck.fat and mtools: random work, crashes, damage and sector access.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "base/text.h"
#include "platform/dos/fat/records.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "platform/dos/sectors.h"
#include "platform/dos/setup.h"
#include "small_disks.h"
#include "support/host.h"

namespace kestrel {
namespace {

// Works on FAT volumes through the DOS file and sector calls, then checks the result against a
// model, an earlier copy or outside tools reading the image. RandomWork makes the same changes to
// a drive and to a map of strings; other tests stop a change at successive writes, fill the disk
// or damage sectors by hand. Contents are compared as text, with "(missing)" standing for a file
// that cannot be read, so that absence can be an expected result too. Tests that change an image
// from outside restart the workstation before DOS uses it.
std::string contents_of(std::string_view path) {
    const std::optional<Bytes> bytes = dos_read_file(path);
    return bytes ? std::string(bytes_text(*bytes)) : "(missing)";
}

bool put(std::string_view path, std::string_view contents) {
    return dos_write_file(path, text_bytes(contents));
}

// An image of C:'s volume alone, for the outside tools: c.img itself, or a copy of its partition.
std::filesystem::path volume_of_c(const TestWorkstation& workstation) {
    const std::filesystem::path image = workstation.studio() / "c.img";
    const std::optional<DiskGeometry> geometry = dos_disk_geometry('C');
    // A volume that starts at sector 0 fills the whole image, so no copy is needed. Otherwise the
    // copy shows the volume as it is now and does not follow later writes.
    if (!geometry || geometry->partition_start == 0) return image;
    const std::filesystem::path volume = workstation.studio() / "volume.img";
    // Widened before multiplying, so the byte offset is not worked out in 32 bits.
    const size_t start = size_t{geometry->partition_start} * geometry->bytes_per_sector;
    write_host_file(volume, read_host_file(image).substr(start));
    return volume;
}

// Does the same random things to the disk and to a map of strings.
class RandomWork {
public:
    // The drive is put before every path and so is part of the model's keys.
    explicit RandomWork(std::string drive = "") : drive_(std::move(drive)) {}

    void step() {
        const std::string path = any_path();
        // Two draws in seven, 5 and 6, compare contents; the other five make changes, and a
        // remove, patch or rename must succeed or fail as the model says it should.
        switch (below(7)) {
            case 0: return rewrite(path, OpenMode::Replace);
            case 1: return rewrite(path, OpenMode::Create);
            case 2: return patch(path);
            case 3: ASSERT_EQ(dos_remove(path), model.erase(path) == 1); return;
            case 4: return rename(path, any_path(), below(2) == 0);
            default: ASSERT_EQ(contents_of(path), model.contains(path) ? model[path] : "(missing)") << path;
        }
    }

    // Keys look like /JOB/UNDO/F3.DAT, with the drive in front if one was given, so a test can
    // hang them on a host folder's path.
    std::map<std::string, std::string> model;

private:
    // From 0 to limit - 1. The limit must be above zero, which is why sizes that may be zero have
    // 600 added.
    int below(int limit) { return static_cast<int>(random_() % limit); }
    // One piece in eight may be as long as 69,999 bytes, the rest at most 2,099, and either may be
    // empty.
    std::string any_data() { return pattern(below(below(8) == 0 ? 70'000 : 2100), below(1000)); }
    std::string any_path() {
        // Forty names in three directories make 120 paths, few enough for the steps to keep
        // meeting files that already exist.
        return drive_ + format_text("%s/F%d.DAT", std::array{"", "/JOB", "/JOB/UNDO"}[below(3)], below(40));
    }

    void rewrite(const std::string& path, OpenMode mode) {
        auto file = DosFile::open(path, mode);
        // Both modes start from an empty file, whether or not there was one before. With no pieces
        // drawn, that empty file is the result.
        model[path].clear();
        for (int pieces = below(4); pieces > 0; --pieces) {
            const std::string data = any_data();
            file->write(data);
            model[path] += data;
        }
        ASSERT_TRUE(file->close());
    }

    void patch(const std::string& path) {
        auto file = DosFile::open(path, OpenMode::Update);
        // Update opens what exists and creates nothing.
        ASSERT_EQ(file.has_value(), model.contains(path));
        if (!file) return;
        std::string& expected = model[path];
        // The added dot means there is at least one byte to write, so the file really does reach
        // at + data.size().
        const std::string data = any_data() + '.';
        const size_t at = below(expected.size() + 600);
        ASSERT_TRUE(file->write_at(at, text_bytes(data)));
        // A write past the end leaves a gap that must read as zeros, which resize puts into the
        // model. For a file of 1,000 bytes, ten bytes written at 1,500 make 1,510, with zeros from
        // 1,000 to 1,499.
        expected.resize(std::max(expected.size(), at + data.size()));
        expected.replace(at, data.size(), data);
        Bytes middle(expected.size() / 2);
        // A third of the way in plus half the length is at most five sixths of the file, so the
        // read stays inside it.
        ASSERT_TRUE(file->read_at(expected.size() / 3, middle));
        ASSERT_EQ(bytes_text(middle), expected.substr(expected.size() / 3, middle.size()));
        // Half the time the size changes, to something shorter or up to 599 bytes longer, with
        // zeros in the new part. Otherwise the file is cut to the size it already has, which must
        // change nothing.
        if (below(2) == 0) expected.resize(below(expected.size() + 600));
        ASSERT_TRUE(file->truncate(expected.size()));
    }

    void rename(const std::string& from, const std::string& to, bool replace) {
        // Both calls need the source; only dos_replace may land on an existing file. Renaming a
        // file to its own name therefore fails, while replacing it with itself succeeds.
        const bool possible = model.contains(from) && (replace || !model.contains(to));
        ASSERT_EQ(replace ? dos_replace(from, to) : dos_rename(from, to), possible);
        // The right side of an assignment is evaluated first, so the old entry is out of the map
        // before model[to] is made. That keeps the contents when both paths are the same.
        if (possible) model[to] = model.extract(from).mapped();
    }

    std::string drive_;
    std::mt19937 random_{7};
};

TEST(Fat, RandomWorkMatchesAModelAndOutsideTools) {
    for (const auto& [sector_size, partitioned] :
         {std::pair{512, false}, {1024, false}, {512, true}, {1024, true}}) {
        TestWorkstation workstation(small_disks(sector_size, partitioned));
        // The steps never make directories, so the two they write into must exist first.
        ASSERT_TRUE(dos_make_dir("job") && dos_make_dir("job\\undo"));
        RandomWork work;
        // A fatal assertion inside step returns from that function alone; this wrapper is what
        // stops the loop and names the step.
        for (int step = 0; step < 3000; ++step) ASSERT_NO_FATAL_FAILURE(work.step()) << step;
        EXPECT_EQ(dos_check_drive('C').repairs, 0);

        const std::filesystem::path volume = volume_of_c(workstation);
        EXPECT_EQ(disk_image_faults(volume), "");
        const auto copy = workstation.studio() / "copy";
        std::filesystem::create_directory(copy);
        // Copies the whole tree out with mtools, so the contents are compared as another FAT
        // reader sees them.
        ASSERT_EQ(run_host_command({"mcopy", "-s", "-i", volume, "::*", copy}).exit_code, 0);
        for (const auto& [path, data] : work.model) EXPECT_EQ(read_host_file(copy.string() + path), data);
    }
}

TEST(Fat, RandomWorkOnAFloppyMatchesTheModelAndTheHostFolder) {
    TestWorkstation workstation(small_disks());
    ASSERT_TRUE(dos_make_dir("a:job") && dos_make_dir("a:job\\undo"));
    RandomWork work("A:");
    for (int step = 0; step < 2000; ++step) ASSERT_NO_FATAL_FAILURE(work.step()) << step;
    for (const auto& [path, data] : work.model) {
        // Drops the drive and lowers the case: A:/JOB/F3.DAT is looked for at floppy-a/job/f3.dat.
        EXPECT_EQ(read_host_file(workstation.studio() / ("floppy-a" + to_lower(path.substr(2)))), data)
            << path;
    }
}

constexpr uint32_t kOutsidePartitionStart = 63;

// A disk of 20 MB formatted by mkfs.fat, behind a partition table of our making when `partitioned`. Gives
// the image's name for mtools: "d.img", or "d.img@@OFFSET".
std::string format_outside(const std::string& image, int sector_size, bool partitioned) {
    constexpr uint32_t kDiskBytes = 20 << 20;
    // Starting from an empty file stretched to full size leaves nothing of an earlier image, and
    // whatever mkfs.fat does not write reads as zeros.
    std::filesystem::remove(image);
    write_host_file(image, "");
    std::filesystem::resize_file(image, kDiskBytes);
    const uint32_t start = partitioned ? kOutsidePartitionStart : 0;
    if (partitioned) {
        MasterBootRecord table{};
        // The partition takes the rest of the disk: 40,960 sectors of 512 bytes less 63 are
        // 40,897.
        table.partitions[0] = {.type = PartitionType::Fat16,
                               .first_sector = start,
                               .sector_count = kDiskBytes / sector_size - start};
        table.signature = kBootSignature;
        std::string disk = read_host_file(image);
        disk.replace(0, sizeof table, bytes_text(bytes_of(table)));
        write_host_file(image, disk);
    }
    // mkfs.fat takes the size in units of 1,024 bytes but the offset in sectors. Behind 63 sectors
    // of 512 bytes 20,448.5 units remain, and the division rounds down so that the volume does not
    // pass the end of the disk.
    const uint32_t kilobytes = (kDiskBytes - start * sector_size) / 1024;
    const CommandResult made =
        run_host_command({"mkfs.fat", "-F", "16", "-S", std::to_string(sector_size), "--offset",
                          std::to_string(start), "-n", "DISK", image, std::to_string(kilobytes)});
    EXPECT_EQ(made.exit_code, 0) << made.output;
    // mtools wants its offset in bytes: 63 sectors of 512 give 32,256.
    return partitioned ? image + "@@" + std::to_string(start * sector_size) : image;
}

TEST(Fat, WorksOnWhatOtherToolsWrote) {
    for (const auto& [sector_size, partitioned] :
         {std::pair{512, false}, {1024, false}, {512, true}, {1024, true}}) {
        SCOPED_TRACE(format_text("%d-byte sectors, partitioned %d", sector_size, partitioned));
        TestWorkstation workstation(small_disks());
        const std::string source = workstation.studio() / "source";
        write_host_file(source, pattern(100'000, 1));
        const std::string image = format_outside(workstation.studio() / "d.img", sector_size, partitioned);
        run_host_command({"mmd", "-i", image, "::job"});
        run_host_command({"mcopy", "-i", image, source, "::job/A long file name.avs"});
        run_host_command({"mcopy", "-i", image, source, "::job/Another long name.avs"});
        // The image was replaced and filled behind the running workstation's back, so DOS has to
        // start afresh on it.
        workstation.restart();

        // The root also holds the volume label that mkfs.fat wrote, so a count of one means that
        // the label is not listed beside the directory.
        EXPECT_EQ(dos_find("d:*.*", FindKind::FilesAndDirectories).size(), 1u);
        // Long names are reached by their short ones: the first six letters without spaces, then
        // ~1.
        EXPECT_EQ(contents_of("d:\\job\\alongf~1.avs"), pattern(100'000, 1));
        EXPECT_TRUE(dos_rename("d:\\job\\alongf~1.avs", "d:\\job\\reel001.avs"));
        EXPECT_TRUE(dos_remove("d:\\job\\anothe~1.avs"));
        EXPECT_TRUE(put("d:\\job\\new.edl", pattern(5000, 3)));
        // Read from the image without a restart, so the new file must have reached it by the time
        // put returned.
        EXPECT_EQ(run_host_command({"mtype", "-i", image, "::job/new.edl"}).output, pattern(5000, 3));
        EXPECT_EQ(run_host_command({"mtype", "-i", image, "::job/reel001.avs"}).output, pattern(100'000, 1));
        const std::filesystem::path volume = workstation.studio() / "volume.img";
        write_host_file(volume, read_host_file(workstation.studio() / "d.img")
                                    .substr(partitioned ? kOutsidePartitionStart * sector_size : 0));
        EXPECT_EQ(disk_image_faults(volume), "");
    }
}

TEST(Fat, AChangeStoppedAtAnyWriteLeavesTheOldOrTheNewFile) {
    const std::string before = pattern(1500, 1);
    const std::string after = pattern(2600, 2);
    const auto append = [&] {
        auto file = DosFile::open("job\\edl", OpenMode::Append);
        return file && file->write(after) && file->close();
    };
    // Each change is paired with what job\edl holds once it is complete. The steps are joined by
    // &&, so a change stops at its first failure and reports it.
    const std::pair<std::function<bool()>, std::string> changes[] = {
        {[&] { return put("job\\edl", after); }, after},
        {[&] { return put("tmp", after) && dos_replace("tmp", "job\\edl"); }, after},
        {append, before + after},
        {[&] { return dos_remove("job\\edl") && dos_remove_dir("job") && dos_make_dir("new"); }, "(missing)"},
    };
    for (const auto& [sector_size, partitioned] : {std::pair{512, false}, {1024, true}}) {
        for (const DiskFault fault : {DiskFault::PowerCut, DiskFault::FailedWrite, DiskFault::DiskFull}) {
            for (const auto& [change, changed] : changes) {
                bool struck = true;
                // Each round lets one more write through before the fault, on a new disk. A change
                // of five writes would run with 0 to 5 healthy ones; in the last round the fault
                // does not strike, and the loop ends.
                for (uint32_t healthy = 0; struck; ++healthy) {
                    SCOPED_TRACE(format_text("%d-byte sectors, fault %d after %u writes", sector_size,
                                             static_cast<int>(fault), healthy));
                    TestWorkstation workstation(small_disks(sector_size, partitioned));
                    ASSERT_TRUE(dos_make_dir("job") && put("job\\edl", before));
                    // Set after the first file is written, so the count covers the change's own
                    // writes.
                    dos_inject_fault(fault, healthy);
                    const bool reported_done = change();
                    struck = dos_fault_struck();
                    workstation.restart();
                    const std::string found = contents_of("job\\edl");
                    // A change that reported success must be there after the restart. One that
                    // reported failure may have left either file, but no mixture of the two.
                    EXPECT_TRUE(found == changed || (found == before && !reported_done));
                    EXPECT_TRUE(struck || reported_done);
                    EXPECT_EQ(disk_image_faults(volume_of_c(workstation)), "");
                }
            }
        }
    }
}

TEST(Fat, AFullDiskOrRootDirectoryLosesNothing) {
    TestWorkstation workstation(small_disks());
    ASSERT_TRUE(put("keep", "old"));
    const uint64_t free = *dos_free_bytes('C');
    // One byte more than fits. The free space afterwards must be what it was, so the failed write
    // may keep no clusters and the old contents stay.
    EXPECT_FALSE(put("keep", std::string(free + 1, 'x')));
    EXPECT_EQ(dos_last_error(), DosError::DiskFull);
    EXPECT_EQ(dos_free_bytes('C'), free);

    // The root directory of a FAT16 volume has a fixed number of entries, and these one-byte files
    // use them up before the disk is full.
    for (int number = 0; put(std::to_string(number), "x");) ++number;
    EXPECT_EQ(dos_last_error(), DosError::DirectoryFull);
    EXPECT_FALSE(dos_make_dir("job"));
    EXPECT_EQ(contents_of("keep"), "old");
    // Rewriting a file succeeds even now, though the root has no room for another name.
    EXPECT_TRUE(put("keep", "new"));
    EXPECT_EQ(disk_image_faults(workstation.studio() / "c.img"), "");
}

struct RawDrive : testing::Test {
    TestWorkstation workstation{small_disks(512, true)};
    FatBootSector boot{};

    void SetUp() override {
        // The first file on a new volume, so it starts in the first data cluster, number 2; the
        // tests below find it there.
        ASSERT_TRUE(put("reel", pattern(3000, 1)));
        ASSERT_TRUE(dos_absolute_read('C', 0, writable_bytes_of(boot)));
    }
};

TEST_F(RawDrive, SectorsAndFilesSeeEachOther) {
    // Counts sectors from the start of the volume: the reserved ones, the FATs, then the root
    // directory at 16 entries to a 512-byte sector.
    const uint32_t data =
        boot.reserved_sectors + boot.fat_count * boot.sectors_per_fat + boot.root_entries / 16;
    MasterBootRecord table{};
    ASSERT_TRUE(dos_disk_read('C', 0, writable_bytes_of(table)));
    const uint32_t start = table.partitions[0].first.linear(boot.heads, boot.sectors_per_track);
    Bytes sector(512);
    // dos_disk_read counts from the start of the disk and dos_absolute_read from the start of the
    // volume, so the same sector needs the partition's start added here.
    ASSERT_TRUE(dos_disk_read('C', start + data, sector));
    EXPECT_EQ(bytes_text(sector), pattern(512, 1));

    ASSERT_TRUE(dos_absolute_write('C', data, text_bytes(pattern(512, 2))));
    ASSERT_TRUE(dos_disk_erase('C', start + data + 1, 1));
    // One sector was changed by volume number and the next erased by disk number; the file must
    // show both, not what was written to it earlier.
    EXPECT_EQ(contents_of("reel").substr(0, 1024), pattern(512, 2) + std::string(512, '\0'));

    // Sectors count from 0, so the sector count is itself the first number out of range.
    EXPECT_FALSE(dos_absolute_write('C', boot.sector_count(), sector));
    EXPECT_FALSE(dos_disk_read('C', UINT32_MAX, sector));
    EXPECT_FALSE(dos_absolute_read('A', 0, sector));
}

TEST_F(RawDrive, ALoopingChainIsReportedAndLeftAlone) {
    std::array<LeU16, 256> fat;
    ASSERT_TRUE(dos_absolute_read('C', boot.reserved_sectors, writable_bytes_of(fat)));
    // The file's clusters now run 2, 3, 2 and on without end, so following them must stop by some
    // means other than an end mark.
    fat[3] = 2;
    ASSERT_TRUE(dos_absolute_write('C', boot.reserved_sectors, bytes_of(fat)));
    const std::string image = read_host_file(workstation.studio() / "c.img");

    sys_crit_error_hook();
    EXPECT_FALSE(dos_read_file("reel"));
    EXPECT_FALSE(dos_remove("reel"));
    EXPECT_EQ(dos_last_error(), DosError::Damaged);
    EXPECT_TRUE(sys_crit_error_state().occurred);
    EXPECT_EQ(sys_crit_error_state().drive, 2);
    EXPECT_NE(dos_check_drive('C').damage.find("\\REEL"), std::string::npos);
    // The copy was taken after the damage was done, so equality means that neither the failed
    // calls nor the check wrote anything.
    EXPECT_TRUE(read_host_file(workstation.studio() / "c.img") == image);
}

// What lies past the end mark of a directory is free, and stays so when a new entry takes the mark's place.
TEST_F(RawDrive, LeftoversPastTheEndOfADirectoryStayFree) {
    const uint32_t root = boot.reserved_sectors + boot.fat_count * boot.sectors_per_fat;
    std::array<FatDirEntry, 16> entries;
    ASSERT_TRUE(dos_absolute_read('C', root, writable_bytes_of(entries)));
    ASSERT_TRUE(entries[1].is_end());
    // Entry 0 is the file and entry 1 the end mark, so this one lies behind it. The new file below
    // takes entry 1, and unless the directory is ended again after it, JUNK would come to light as
    // a directory.
    entries[2] = {.name = *fat_name("JUNK"), .attributes = FatDirEntry::kDirectory, .first_cluster = 0x7777};
    ASSERT_TRUE(dos_absolute_write('C', root, bytes_of(entries)));

    ASSERT_TRUE(put("other", "x"));
    EXPECT_EQ(dos_check_drive('C').damage, "");
    EXPECT_FALSE(dos_file_exists("JUNK"));
    EXPECT_EQ(contents_of("other"), "x");
}

TEST_F(RawDrive, ATruncatedImageIsRefused) {
    // Cut to 1 MB while the workstation runs, so the volume is larger than the image that holds
    // it.
    std::filesystem::resize_file(workstation.studio() / "c.img", 1 << 20);
    EXPECT_NE(dos_check_drive('C').damage, "");
    EXPECT_FALSE(put("other", "x"));
}

}  // namespace
}  // namespace kestrel
