// A studio on a host disk that fills. The disk images are sparse, so the host can run out of room under a
// write that DOS thinks fits: the workstation must neither die of it nor lose what was written before.
#include <gtest/gtest.h>

#include "base/text.h"
#include "support/host.h"
#include "support/scratch_folder.h"

namespace kestrel {
namespace {

struct FullHost : testing::Test {
    ScratchFolder folder;

    void SetUp() override {
        if (run_host_command({"unshare", "-Urm", "true"}).exit_code != 0)
            GTEST_SKIP() << "no mount namespace for a small file system";
    }

    // Runs the script on a studio whose host has `room_kb` left; what drive said.
    std::string run_with_room(int room_kb, const std::string& script) const {
        const std::filesystem::path mount = folder.path() / "host";
        std::filesystem::create_directories(mount);
        return run_host_command({"unshare", "-Urm", "tests/journeys/workstation-full-host.sh",
                                 build_program("drive").string(), mount.string(), std::to_string(room_kb),
                                 (std::filesystem::current_path() / "tests/journeys" / script).string()})
            .output;
    }

    std::string image(std::string_view name) const { return (folder.path() / name).string(); }
};

TEST_F(FullHost, AStudioOnAFullHostStartsWithoutASignal) {
    const std::string output = run_with_room(0, "workstation-full-host-editor.drive");
    EXPECT_NE(output.find("drive ended with 0"), std::string::npos) << output;
    EXPECT_EQ(disk_image_faults(image("c.img")), "");
}

// The run ends where the host's room ends, as on a full disk: the reel keeps its frames and the take is
// logged, and the FAT and the directory agree.
TEST_F(FullHost, ACaptureKeepsTheFramesWrittenBeforeTheHostFilled) {
    const std::string output = run_with_room(12'000, "workstation-full-host-capture.drive");
    EXPECT_NE(output.find("drive ended with 0"), std::string::npos) << output;
    for (const char* name : {"c.img", "d.img"}) EXPECT_EQ(disk_image_faults(image(name)), "") << name;
    const std::string reels = run_host_command({"mdir", "-i", image("c.img"), "::DEMO/REEL400.AVS"}).output +
                              run_host_command({"mdir", "-i", image("d.img"), "::DEMO/REEL400.AVS"}).output;
    std::size_t largest = 0;
    for (const std::string_view line : split_lines(reels)) {
        const std::vector<std::string_view> words = split_words(line);
        if (words.size() >= 3 && words[0] == "REEL400")
            largest = std::max<std::size_t>(largest, leading_int(words[2]));
    }
    EXPECT_GT(largest, 1'000'000u) << reels;
    const std::filesystem::path scenes = folder.path() / "scenes.dbf";
    ASSERT_EQ(run_host_command({"mcopy", "-n", "-i", image("c.img"), "::DEMO/SCENES.DBF", scenes.string()})
                  .exit_code,
              0);
    const std::string takes = run_host_command({"dbf_dump", "--fs", "|", scenes.string()}).output;
    EXPECT_NE(takes.find("|Boats|"), std::string::npos) << takes;
}

}  // namespace
}  // namespace kestrel
