/*
 * Checks how export settings travel from a dialog or preset to the places that use them: ks.ini,
 * the board's compression block and the system block shared between programs. The compression
 * cases read an ExportCompression, change it with asm_compression_choose and asm_compression_set,
 * save it, and then look at each of those places. They need a job and an attached catalog, which
 * the fixture prepares. The remaining cases cover input limits, file extensions, drive letters and
 * the exports that asm_plan refuses.
 */
#include <gtest/gtest.h>

#include "engine/board/preparation.h"
#include "mainmenu/complete/assembly_menu.h"
#include "mainmenu/complete/export_compression.h"
#include "mainmenu/complete/export_dialogs.h"
#include "mainmenu/complete/export_presets.h"
#include "media/catalog.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// The compression table holds one array entry per purpose, so the enum value serves as an index.
constexpr auto kExport = static_cast<std::size_t>(CompressionPurpose::Export);

// The shared system block, as the next program would find it.
SystemBlock shared_block() {
    // Attaching again replaces this program's block with the shared one. The own block is set
    // aside first and put back afterwards, so that a test can look at the shared values without
    // losing its local ones.
    const SystemBlock mine = system_block();
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    EXPECT_EQ(catalog_attach(), AttachResult::Attached);
    const SystemBlock shared = system_block();
    system_block() = mine;
    return shared;
}

class ExportCompressionTest : public ::testing::Test {
protected:
    // Runs after the workstation member is built, so the job is made on its drives. The job comes
    // before the attach, and a failed attach ends the test here.
    void SetUp() override {
        make_test_job();
        ASSERT_EQ(catalog_attach(), AttachResult::Attached);
    }
    TestWorkstation workstation;
};

TEST_F(ExportCompressionTest, TheLimitIsReadAsTheLargestForZeroAndWithinItsRange) {
    // Zero stands for the largest limit, 32600, and 20000 is raised to the lowest, 26000. A value
    // inside the range, such as 30000, stays as it is.
    for (const auto& [stored, shown] : {std::pair{0, "32600"}, {20000, "26000"}, {30000, "30000"}}) {
        system_block().compression.ultra_qv_limit[kExport] = static_cast<uint16_t>(stored);
        // The size limit applies to UltraQV alone, so the resolution is set before the field is
        // read.
        system_block().compression.resolution_code[kExport] = kResolutionUltraQv;
        EXPECT_EQ(asm_compression_text(asm_compression_read(), CompressionField::SizeLimit), shown);
    }
}

TEST_F(ExportCompressionTest, UltraQvResetsTheOtherFieldsWhichThenDoNotApply) {
    ExportCompression c = asm_compression_read();
    // The values set below lie outside their ranges on purpose: 500 reference frames are cut to
    // 120 and a quantization of -3 becomes 0. The texts come back padded on the left to the width
    // of their field.
    asm_compression_choose(c, Resolution::Low, 200);
    asm_compression_set(c, CompressionField::ReferenceFrames, 500);
    asm_compression_set(c, CompressionField::InterQuantization, -3);
    asm_compression_set(c, CompressionField::IntraQuantization, 5);
    EXPECT_EQ(asm_compression_mark(c), Resolution::Low);
    EXPECT_EQ(asm_compression_text(c, CompressionField::ReferenceFrames), " 120");
    EXPECT_EQ(asm_compression_text(c, CompressionField::InterQuantization), "  0");
    EXPECT_FALSE(asm_compression_applies(c, CompressionField::SizeLimit));

    // Going to UltraQV must undo what was set for Low: the interval drops from 120 to 1 and the
    // intra quantization from 5 to 0, and a field that no longer applies shows blanks.
    asm_compression_choose(c, Resolution::UltraQv, 200);
    EXPECT_EQ(asm_compression_mark(c), Resolution::UltraQv);
    EXPECT_EQ(c.block.reference_interval, 1);
    EXPECT_EQ(c.block.intra_quantisation, 0);
    EXPECT_EQ(c.block.mode_bits, 0);
    EXPECT_EQ(asm_compression_text(c, CompressionField::IntraQuantization), "   ");
    EXPECT_FALSE(asm_compression_applies(c, CompressionField::ReferenceFrames));
    EXPECT_TRUE(asm_compression_applies(c, CompressionField::SizeLimit));
}

TEST_F(ExportCompressionTest, SaveRewritesKsIniInAnyCaseAndSetsTheBudgetAndTheSharedBlock) {
    // The first key is in lower case to show that keys match in any case; the rewrite gives it its
    // usual spelling. CaptureRes belongs to another purpose and has to come through unchanged.
    ASSERT_TRUE(dos_write_text("ks.ini",
                               "exportres= Low\nExportStills= 9\nExportStillQuant= 1\n"
                               "ExportRelQuant= 1\nExportUQVLimit= 30000\nCaptureRes= High\n"));
    ExportCompression c = asm_compression_read();
    asm_compression_choose(c, Resolution::High, 201);
    asm_compression_set(c, CompressionField::ReferenceFrames, 4);
    asm_compression_set(c, CompressionField::IntraQuantization, 3);
    asm_compression_set(c, CompressionField::InterQuantization, 2);
    ASSERT_TRUE(asm_compression_save(c, CompressionForm::Full));
    // Only UltraQV writes its limit.
    EXPECT_EQ(dos_read_text("ks.ini"),
              "ExportRes= High\nExportStills= 4\nExportStillQuant= 3\n"
              "ExportRelQuant= 2\nExportUQVLimit= 30000\nCaptureRes= High\n");
    // The backup keeps the file as it was before the rewrite, old spelling included; 15 characters
    // are just its first line.
    EXPECT_EQ(dos_read_text("ks.bak").value_or("").substr(0, 15), "exportres= Low\n");
    const CompressionBlock board = dvi_read_compression_block(CompressionPurpose::Export);
    EXPECT_EQ(board.width_class, 256);
    EXPECT_EQ(board.inter_quantisation, 2);
    const CompressionTable shared = shared_block().compression;
    // The 201 handed to asm_compression_choose arrives as the resolution code.
    EXPECT_EQ(shared.resolution_code[kExport], 201);
    EXPECT_EQ(shared.reference_frames[kExport], 4);
    EXPECT_EQ(shared.intra_quantization[kExport], 3);
    EXPECT_EQ(static_cast<uint32_t>(shared.frame_budget[kExport]), 20000u);

    // The code stays 201 while the choice goes from High to Low, and the budget falls from 20000
    // to 5000, so the budget cannot be worked out from the code alone.
    asm_compression_choose(c, Resolution::Low, 201);
    ASSERT_TRUE(asm_compression_save(c, CompressionForm::Full));
    EXPECT_EQ(asm_export_budget(CompressionPurpose::Export), 5000);
    EXPECT_EQ(static_cast<uint32_t>(shared_block().compression.frame_budget[kExport]), 5000u);
}

TEST_F(ExportCompressionTest, TheShortFormWritesHighAndAFailedRewriteLeavesTheSharedBlock) {
    ASSERT_TRUE(dos_write_text("ks.ini", "ExportRes= Low\nExportStills= 9\n"));
    ExportCompression c = asm_compression_read();
    asm_compression_set(c, CompressionField::ReferenceFrames, 7);
    // The short form writes High even though the file said Low and no resolution was chosen here.
    ASSERT_TRUE(asm_compression_save(c, CompressionForm::Short));
    EXPECT_EQ(dos_read_text("ks.ini"), "ExportRes= High\nExportStills= 7\n");

    // The main menu reads ks.ini in lines of 160 characters, so a longer line is looked at in pieces.
    const std::string long_line = std::string(159, ';') + "ExportStills=3";
    // A piece holds 159 characters. After 159 semicolons the key starts a new piece and is
    // rewritten; after 158 its E still belongs to the first piece, so the rest is not recognised
    // and the line stays.
    ASSERT_TRUE(dos_write_text("ks.ini", long_line + "\n" + std::string(158, ';') + "ExportStills=3\n"));
    ASSERT_TRUE(asm_compression_save(c, CompressionForm::Short));
    EXPECT_EQ(dos_read_text("ks.ini"),
              std::string(159, ';') + "ExportStills= 7\n" + std::string(158, ';') + "ExportStills=3\n");

    const uint32_t before = shared_block().compression.reference_frames[kExport];
    // With no ks.ini to rewrite the save fails. The shared block keeps its old value, but the
    // board's block has the new 12 all the same, so a failed save is not without effect.
    ASSERT_TRUE(dos_remove("ks.ini"));
    asm_compression_set(c, CompressionField::ReferenceFrames, 12);
    EXPECT_FALSE(asm_compression_save(c, CompressionForm::Short));
    EXPECT_EQ(shared_block().compression.reference_frames[kExport], before);
    EXPECT_EQ(dvi_read_compression_block(CompressionPurpose::Export).reference_interval, 12);
}

TEST_F(ExportCompressionTest, MoviePresetsSetSmallPicturesAndTheBoardsBlock) {
    AssemblySettings s{.export_type = kExportMov};
    asm_apply_export_preset(s);
    EXPECT_EQ(s.fps, 15);
    EXPECT_EQ(s.x, 160);
    EXPECT_EQ(s.sample_rate_index, 3);
    EXPECT_EQ(s.sample_bits, 8);
    EXPECT_EQ(s.export_kind, ExportKind::Mov);
    EXPECT_EQ(s.movie.fps, 15);
    EXPECT_EQ(system_block().compression.default_resolution_code, kResolutionRtv21);
    EXPECT_EQ(dvi_read_compression_block(CompressionPurpose::Export).resolution_code, kResolutionRtv21);

    // The same settings go through a second preset, which must replace what the movie preset left,
    // such as 15 frames a second by 30.
    s.export_type = kLowAvs;
    asm_apply_export_preset(s);
    EXPECT_EQ(s.fps, 30);
    EXPECT_EQ(s.x, 256);
    const CompressionBlock low = dvi_read_compression_block(CompressionPurpose::Export);
    EXPECT_EQ(low.mode_bits, kModeBitsLow);
    EXPECT_EQ(low.intra_quantisation, 4);
    // A preset reaches the shared block by itself, without a call to asm_compression_save.
    EXPECT_EQ(shared_block().compression.mode_bits[kExport], kModeBitsLow);
    EXPECT_EQ(shared_block().compression.resolution_code[kExport], kResolutionRtv21);
}

TEST(ExportDialogs, NumbersAndDrivesKeepWithinTheirLimits) {
    std::string name = "C:\\JOB\\EDL004.AVS";
    asm_set_extension(name, "WAV");
    EXPECT_EQ(name, "C:\\JOB\\EDL004.WAV");
    name = "NODOT";
    asm_set_extension(name, "AVI");
    EXPECT_EQ(name, "NODOT");
    // The third value makes a typed 0 mean the largest number, here 256. Without it, as in the {1,
    // 30} case below, 0 is merely too small and becomes 1.
    const NumberLimits width{32, 256, true};
    for (const auto& [typed, kept] : {std::pair{0, 256}, {300, 256}, {10, 32}, {200, 200}})
        EXPECT_EQ(asm_limited_number(typed, width), kept) << typed;
    EXPECT_EQ(asm_limited_number(0, {1, 30}), 1);
    // The second argument is the last drive there is: a lower-case d is taken as D, while E lies
    // beyond it and A is refused as well.
    EXPECT_EQ(asm_accepted_drive('d', 'D'), 'D');
    EXPECT_EQ(asm_accepted_drive('A', 'D'), std::nullopt);
    EXPECT_EQ(asm_accepted_drive('E', 'D'), std::nullopt);
}

EdlChains edl_of(std::vector<EdlEvent> events) {
    EdlChains edl;
    edl_assign(edl, events);
    return edl;
}

TEST(ExportPlan, AMovieWithoutPicturesOrAWavWithoutSoundIsRefused) {
    TestWorkstation workstation;
    // Track 0 carries pictures and track 1 sound, so each EDL lacks one of the two.
    const EdlChains pictures = edl_of({edl_cut_event(0, 5, 0, 0, 90)});
    const EdlChains sound = edl_of({edl_cut_event(1, 5, 0, 0, 90)});
    const AssemblySettings wav{.sample_rate_index = 3,
                               .export_kind = ExportKind::Wav,
                               .sample_bits = 8,
                               .output = "C:\\JOB\\EDL003.WAV"};
    EXPECT_EQ(asm_plan(pictures, 3, AssemblyGoal::Export, wav, "C:\\JOB", 30).refusal,
              (ResultBox{"Video Only EDL", "The WAV file creation option creates audio files only."}));
    const AssemblyPlan made = asm_plan(sound, 3, AssemblyGoal::Export, wav, "C:\\JOB", 30);
    EXPECT_EQ(made.command, "audbake audio.dvi ks1 1");
    // F90 comes from the length of the EDL, since no total is passed in, and W8 carries the sample
    // bits. The audio script is optional and is there only when the plan was not refused.
    EXPECT_TRUE(made.audio->text.starts_with("S1 F90 W8,88200 R30 P4\nC:\\JOB\\EDL003.WAV\n"))
        << made.audio->text;
    const AssemblySettings avi{.export_kind = ExportKind::AviCdRom, .sample_bits = 8};
    EXPECT_EQ(asm_plan(sound, 3, AssemblyGoal::Export, avi, "C:\\JOB", 30).refusal->heading,
              "Audio Only EDL");
    // An AVS export of sound alone is made.
    EXPECT_TRUE(asm_plan(sound, 3, AssemblyGoal::Export,
                         {.sample_rate_index = 3, .output = "C:\\JOB\\EDL003.AVS"}, "C:\\JOB", 30)
                    .audio->text.starts_with("S1 F90 X88200 R30 P4\n"));
}

}  // namespace
}  // namespace kestrel
