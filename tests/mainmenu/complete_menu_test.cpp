#include <gtest/gtest.h>

#include "mainmenu/complete/assembly_menu.h"
#include "mainmenu/complete/assembly_results.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

TEST(AssemblyResults, AreShownOnceEachAndThenDeleted) {
    TestWorkstation workstation;
    EXPECT_TRUE(menu_take_assembly_results().empty());
    ASSERT_TRUE(dos_write_text("audio.out", "Reel AUDL007.AVS is missing\n"));
    ASSERT_TRUE(dos_write_text("video.out", "No Error\n300 frames\n12 copied\n"));
    EXPECT_EQ(menu_take_assembly_results(),
              (std::vector<ResultBox>{{"Audio RTV Assembly Returned Error:", "Reel AUDL007.AVS is missing"},
                                      {"Video RTV Assembly Statistics:", "300 frames\n12 copied"}}));
    EXPECT_FALSE(dos_file_exists("audio.out"));
    EXPECT_FALSE(dos_file_exists("video.out"));
    ASSERT_TRUE(dos_write_text("video.out", "No Error\n"));
    EXPECT_EQ(menu_take_assembly_results(), (std::vector<ResultBox>{{"Video RTV Assembly Statistics:", ""}}));
}

TEST(AssemblyResults, PlaybackOptionsKeepWhatTheMenuDoesNotUse) {
    TestWorkstation workstation;
    ASSERT_TRUE(dos_write_text("uqv.cfg", "3\nX\n7\n1\n"));
    const CompleteOptions loaded = menu_complete_options_load();
    EXPECT_EQ(loaded,
              (CompleteOptions{
                  .first = 3, .second = 'X', .third = 0, .all_steps = true, .fifth = 0, .sixth = 'D'}));
    ASSERT_TRUE(menu_complete_options_save(loaded));
    EXPECT_EQ(dos_read_text("uqv.cfg"), "3\nX\n0\n1\n0\nD\n");
}

EdlChains edl_of(std::vector<EdlEvent> events) {
    EdlChains edl;
    edl_assign(edl, events);
    return edl;
}

TEST(AssemblyPlan, NamesOnlyTheToolsThatHaveWorkAndTheWayBack) {
    TestWorkstation workstation;
    const EdlChains sound = edl_of({edl_cut_event(1, 5, 0, 0, 90)});
    const AssemblyPlan audio_only = asm_plan(sound, 3, AssemblyGoal::Editing, {}, "C:\\JOB", 30);
    EXPECT_FALSE(audio_only.video);
    ASSERT_TRUE(audio_only.audio);
    EXPECT_EQ(audio_only.command, "audbake audio.dvi ks1 1");
    EXPECT_NE(audio_only.audio->text.find("C:\\JOB\\AUDL003.AVS C:\\JOB\\AUDR003.AVS\n"), std::string::npos);

    const EdlChains both = edl_of({edl_cut_event(0, 5, 0, 0, 90), edl_cut_event(1, 5, 0, 0, 90)});
    const AssemblySettings avi{.sample_rate_index = 3,
                               .export_type = kExportAvi,
                               .export_kind = ExportKind::AviHardDrive,
                               .sample_bits = 16,
                               .output = "C:\\JOB\\EDL003.AVI",
                               .audio_drive = 'D'};
    const AssemblyPlan movie = asm_plan(both, 3, AssemblyGoal::Export, avi, "C:\\JOB", 30);
    EXPECT_EQ(movie.command, "audbake audio.dvi picmrg video.dvi ks1 1");
    EXPECT_TRUE(movie.video->text.starts_with(
        "F90 R30 X256 Y240   A \nC:\\JOB\\EDL003.AVI\nREEL003.OVL\nD:\\JOB\\KSTMPAUD.AVS R\n"));
    EXPECT_TRUE(movie.audio->text.starts_with("S1 F90 T16,88200 R30 P4\nD:\\JOB\\KSTMPAUD.AVS\n"))
        << movie.audio->text;
    EXPECT_TRUE(asm_plan(EdlChains{}, 3, AssemblyGoal::Export, {}, "C:\\JOB", 30).command.empty());
}

}  // namespace
}  // namespace kestrel
