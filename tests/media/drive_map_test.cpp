// A drive's map: turning cluster chains into sector runs, walking directories, and finding a file by a path
// given as a program would give it.
#include "media/drive_map.h"

#include <gtest/gtest.h>

#include "platform/dos/directory.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Data from sector 100, four sectors to a cluster; the root holds sectors 90 to 99.
DriveMap small_map() {
    DriveMap map{.sectors_per_cluster = 4, .root_sector = 90, .data_sector = 100, .last_cluster = 30};
    map.fat.assign(32, 0);
    return map;
}

TEST(DriveMapRuns, AChainBreaksIntoARunAtEveryJump) {
    const DriveMap map = small_map();
    const uint16_t chain[] = {10, 11, 12, 5, 6, 3, 20};
    const std::vector<ExtentRun> runs = ed_rawdisk_cluster_runs(map, chain);
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {{12, 132}, {8, 112}, {4, 104}, {4, 172}};
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].sector_count, expected[i].first) << i;
        EXPECT_EQ(runs[i].first_sector, expected[i].second) << i;
    }
}

TEST(DriveMapDirectories, ADirectoryGoesOnWithinItsClusterThenByTheChain) {
    DriveMap map = small_map();
    map.fat[7] = 9;
    map.fat[9] = kFatEnd;
    const std::pair<uint32_t, uint32_t> steps[] = {
        {90, 91},    // root
        {99, 0},     // the root's last sector
        {120, 121},  // cluster 7
        {123, 128},  // on to cluster 9
        {131, 0},    // the end of the chain
    };
    for (const auto& [sector, next] : steps)
        EXPECT_EQ(ed_rawdisk_next_dir_sector(map, sector), next) << sector;
}

TEST(DriveMapDirectories, ARelativePathTakesItsDrivesCurrentDirectory) {
    TestWorkstation workstation;
    make_test_job();
    make_test_reel({.number = 1, .frames = 3, .sound = TestSound::None});
    const DriveMap map = ed_rawdisk_open_drive('C').value();
    const RawDirEntry full = ed_rawdisk_find_file(map, "C:\\JOB\\REEL001.AVS").value();
    EXPECT_EQ(ed_rawdisk_find_path(map, "C:/JOB/REEL001.AVS")->first_cluster, full.first_cluster);
    ASSERT_TRUE(dos_change_dir("C:\\JOB"));
    for (const char* path : {"C:REEL001.AVS", "REEL001.AVS", "c:reel001.avs"}) {
        const std::optional<RawDirEntry> found = ed_rawdisk_find_file(map, path);
        ASSERT_TRUE(found) << path;
        EXPECT_EQ(found->first_cluster, full.first_cluster) << path;
    }
    EXPECT_FALSE(ed_rawdisk_find_file(map, "REEL002.AVS"));
    EXPECT_FALSE(ed_rawdisk_find_path(map, "C:\\NOJOB\\REEL001.AVS"));
}

}  // namespace
}  // namespace kestrel
