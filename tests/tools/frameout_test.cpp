// The still export tool: its pictures, judged by ffprobe and ffmpeg, and the formats that it refuses.
#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"
#include "tools/frameout/still_export.h"

namespace kestrel {
namespace {

// A picture in four bands: white, red, green, blue from the top.
Picture bands() {
    Picture picture;
    const std::array<Rgb, 4> colours = {Rgb{235, 235, 235}, Rgb{200, 30, 30}, Rgb{30, 200, 30},
                                        Rgb{30, 30, 200}};
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const Yuv yuv = yuv_from_rgb(colours[static_cast<std::size_t>(y / 60)]);
            picture.y[static_cast<std::size_t>(y * kPictureWidth + x)] = yuv.y;
            const std::size_t c =
                static_cast<std::size_t>(y / kChromaScale * kChromaWidth + x / kChromaScale);
            picture.u[c] = yuv.u;
            picture.v[c] = yuv.v;
        }
    }
    return picture;
}

struct StillExport : testing::Test {
    TestWorkstation workstation{SupportFiles::Installed};
    void SetUp() override { make_test_job(); }
    // The copy in the exports folder carries the job's name.
    std::string exported(std::string_view name) const {
        return (workstation.studio() / "exports" / ("job-" + std::string(name))).string();
    }

    // The codec, size and pixel format that ffprobe sees, and the colour of each band's middle row.
    static std::string probe(const std::string& path) {
        const CommandResult info =
            run_host_command({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width,height",
                              "-of", "csv=p=0", path});
        const CommandResult decoded = run_host_command(
            {"ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
        std::string colours;
        for (int band = 0; band < 4 && decoded.output.size() == 256u * 240 * 3; ++band) {
            const std::size_t at = static_cast<std::size_t>((band * 60 + 30) * 256 + 128) * 3;
            const auto level = [&](std::size_t i) {
                return static_cast<uint8_t>(decoded.output[at + i]) / 64;
            };
            colours += format_text(" %d%d%d", level(0), level(1), level(2));
        }
        return std::string(trim(info.output)) + colours;
    }
};

TEST_F(StillExport, TheStillIsWrittenInEachFormatAndCopiedToTheExports) {
    make_test_still(0, bands(), "Exported");
    struct Case {
        const char* word;
        const char* file;
        const char* written;
        const char* codec;
    };
    for (const Case& c : {Case{"t16", "FRAME16", "frame16.tga", "targa"},
                          Case{"t32", "C:\\JOB\\FRAME32.TGA", "frame32.tga", "targa"},
                          Case{"j9", "PICTURE", "picture.jpg", "mjpeg"}}) {
        SCOPED_TRACE(c.word);
        const ExportResult result = frameout_export(c.file, frameout_format(c.word).value(), std::nullopt);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.written, 1);
        // Bands of white, red, green and blue, in quarters of full level.
        EXPECT_EQ(probe(exported(c.written)), std::string(c.codec) + ",256,240 333 300 030 003");
        EXPECT_TRUE(dos_file_exists(c.written));
    }
}

// The reel lies on D:, where capture puts reels; the job's folder on C: is the current one.
TEST_F(StillExport, EveryFrameOfAReelBecomesANumberedPicture) {
    make_test_reel(
        {.number = 7, .frames = 12, .drive = 'D', .sound = TestSound::None, .key_frame_interval = 4});
    const ExportResult result = frameout_export("SEQUENCE.JPG", PictureFormat::Jpeg, 7);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.written, 12);
    const CommandResult frames =
        run_host_command({"ffprobe", "-v", "error", "-show_entries", "stream=width,height", "-of", "csv=p=0",
                          exported("sequ0011.jpg")});
    EXPECT_EQ(frames.output, "256,240\n");
    EXPECT_FALSE(dos_file_exists("SEQU0012.JPG"));
}

TEST(StillExportNames, ALongReelGetsLongerFrameNumbersInEightLetterNames) {
    struct Case {
        uint32_t frame;
        uint32_t frames;
        const char* path;
    };
    for (const Case& c :
         {Case{7, 12, "C:\\JOB\\ANIM0007.JPG"}, Case{9999, 10000, "C:\\JOB\\ANIM9999.JPG"},
          Case{10000, 10001, "C:\\JOB\\ANI10000.JPG"}, Case{5, 10001, "C:\\JOB\\ANI00005.JPG"},
          Case{123456, 200000, "C:\\JOB\\AN123456.JPG"}}) {
        EXPECT_EQ(frameout_frame_path("C:\\JOB\\ANIMATION.JPG", c.frame, c.frames), c.path);
    }
    EXPECT_EQ(frameout_frame_path("C:\\JOB\\AB.TGA", 3, 20000), "C:\\JOB\\AB00003.TGA");
}

TEST_F(StillExport, WhatCannotBeExportedIsSaidPlainly) {
    for (const char* word : {"9", "16", "c9", "AVS", ""}) EXPECT_FALSE(frameout_format(word)) << word;
    EXPECT_NE(frameout_export("NONE.TGA", PictureFormat::Targa32, std::nullopt).error, "");  // no still yet
    EXPECT_NE(frameout_export("NONE.TGA", PictureFormat::Targa32, 9).error, "");             // no such reel
    EXPECT_NE(frameout_export(" ", PictureFormat::Targa32, std::nullopt).error, "");
    EXPECT_FALSE(dos_file_exists("NONE.TGA"));
}

}  // namespace
}  // namespace kestrel
