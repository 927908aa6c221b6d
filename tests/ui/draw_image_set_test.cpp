/*
 * Writes small image set files, loads them and checks the slot, error code and pixels that follow.
 * The files are built in memory as bytes, mostly by one_plane_set(), and load() puts them on the
 * test workstation's disk for the loader. Tests that read pixels first paint the screen in colour
 * 5, so that ink, blank image pixels and untouched ground can be told apart. The loaded sets, hot
 * spot and error code outlive a single call, so the fixture sets them back around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/dos/file.h"
#include "platform/graphics/draw.h"
#include "support/test_workstation.h"
#include "ui/draw/image_set.h"
#include "ui/draw/paint.h"
#include "ui/image_set_format.h"
#include "ui/last_error.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr const char* kPath = "C:\\TEST.ICN";

// A set of `count` images of 8 x 2 pixels and one plane: image k has row 0 all ink and row 1 holding k.
Bytes one_plane_set(int count, uint8_t flags = 0) {
    // Rows are interleaved: a file row holds the same row of every image side by side, one byte
    // each. For three images the pixels are FF FF FF, then 01 02 03.
    Bytes file;
    append_record(file, IssHeader{.magic = kIssMagic,
                                  .image_count = static_cast<uint16_t>(count),
                                  .width = 8,
                                  .height = 2,
                                  .image_row_bytes = 1,
                                  .file_row_bytes = static_cast<uint16_t>(count),
                                  .planes = 1,
                                  .bits_per_pixel = 1,
                                  .flags = flags});
    for (int row = 0; row < 2; ++row) {
        // Coded, those rows become a repeat of FF and a copy of `count` bytes. The count shares
        // its byte with the repeat flag, so it has to stay small enough to leave that bit alone.
        if (flags & kIssRunLengthCoded) {
            if (row == 0) {
                file.push_back(static_cast<uint8_t>(kIssRepeat | count));
                file.push_back(0xFF);
            } else {
                file.push_back(static_cast<uint8_t>(count));
                for (int k = 1; k <= count; ++k) file.push_back(static_cast<uint8_t>(k));
            }
        } else {
            for (int k = 1; k <= count; ++k) file.push_back(row == 0 ? 0xFF : static_cast<uint8_t>(k));
        }
    }
    return file;
}

// The workstation member is built before the constructor's body runs and destroyed after the
// destructor's, so the sets are set up and freed while it exists.
class ImageSets : public testing::Test {
protected:
    ImageSets() {
        gfx_set_display_mode(DisplayMode::Graphics);
        ui_set_error_code(UiError::None);
        ui_iss_set_hotspot(Align::Start, Align::Start);
    }
    ~ImageSets() override {
        for (int set = 0; set < 4; ++set) ui_iss_free(set);
    }

    // Each call writes the same path, so a file replaces the one before it. A failed write is
    // reported, but the load is still tried.
    static int load(const Bytes& file) {
        EXPECT_TRUE(dos_write_file(kPath, file));
        return ui_iss_load(kPath);
    }

    // A refused file must leave the current set as it was, so that is read before the load and
    // compared after it.
    static void expect_refused(const Bytes& file, UiError error) {
        const int current = ui_iss_current();
        EXPECT_EQ(load(file), kNoImageSet);
        EXPECT_EQ(ui_error_code(), error);
        EXPECT_EQ(ui_iss_current(), current);
    }

    TestWorkstation workstation;
};

TEST_F(ImageSets, AOnePlaneSetDrawsInkAsWhiteOnTheScreen) {
    for (const uint8_t flags : {uint8_t{0}, kIssRunLengthCoded}) {
        const int set = load(one_plane_set(3, flags));
        ASSERT_NE(set, kNoImageSet);
        EXPECT_EQ(ui_iss_count(), 3);
        EXPECT_EQ(ui_iss_size().width, 8);
        gfx_paint_rect(kScreenRect, 5);
        ui_iss_draw(3, {100, 100});
        for (int x = 100; x < 108; ++x) EXPECT_EQ(gfx_pixel({x, 100}), kColourWhite);
        // Row 1 of image 3 is 00000011.
        EXPECT_EQ(gfx_pixel({105, 101}), 0);
        // The highest bit is the leftmost pixel, so the two set bits of 3 fall on x = 106 and 107.
        // Clear bits are painted 0 and do not let the ground's 5 show.
        EXPECT_EQ(gfx_pixel({106, 101}), kColourWhite);
        EXPECT_EQ(gfx_pixel({108, 100}), 5);
        ui_iss_free(set);
    }
}

TEST_F(ImageSets, FaultyFilesAreRefusedWithTheirErrors) {
    expect_refused({}, UiError::ImageSetUnreadable);
    expect_refused(Bytes(10, 0x49), UiError::ImageSetUnreadable);
    Bytes wrong_magic = one_plane_set(2);
    wrong_magic[0] = 'X';
    expect_refused(wrong_magic, UiError::ImageSetBadMagic);
    // Two images of two rows have four pixel bytes. With three the header is still sound and only
    // the pixels fall short.
    Bytes truncated = one_plane_set(2);
    truncated.pop_back();
    expect_refused(truncated, UiError::ImageSetBadPixels);
}

TEST_F(ImageSets, SizesOrRunsThatPassTheBuffersAreRefused) {
    // Changes header fields but keeps the pixel bytes of a sound set of two images, so that the
    // sizes alone cause the refusal.
    const auto with_header = [](auto change, uint8_t flags = 0) {
        Bytes file = one_plane_set(2, flags);
        IssHeader header = *read_record<IssHeader>(file);
        change(header);
        write_record(file, 0, header);
        return file;
    };
    // An image row longer than the image's memory row, more images than the file row holds, a file row
    // shorter than its images, and sizes that no memory could hold.
    expect_refused(with_header([](IssHeader& h) { h.image_row_bytes = 40; }), UiError::ImageSetBadPixels);
    expect_refused(with_header([](IssHeader& h) { h.image_count = 9; }), UiError::ImageSetBadPixels);
    expect_refused(with_header([](IssHeader& h) { h.file_row_bytes = 1; }), UiError::ImageSetBadPixels);
    expect_refused(with_header([](IssHeader& h) { h.width = 0; }), UiError::ImageSetBadPixels);
    expect_refused(with_header([](IssHeader& h) { h.planes = 9; }), UiError::ImageSetBadPixels);
    expect_refused(with_header([](IssHeader& h) {
                       // 4000 pixels take 500 bytes a row, so one image is 2,000,000 bytes and
                       // 60000 of them are 120,000,000,000, more than 32 bits can count.
                       h.width = 4000;
                       h.height = 4000;
                       h.image_count = 60000;
                       h.file_row_bytes = 60000;
                   }),
                   UiError::ImageSetBadPixels);
    // A run that reaches past the end of its row.
    Bytes long_run = one_plane_set(2, kIssRunLengthCoded);
    long_run[sizeof(IssHeader)] = kIssRepeat | 100;
    expect_refused(long_run, UiError::ImageSetBadPixels);
    Bytes long_copy = one_plane_set(2, kIssRunLengthCoded);
    // Row 0 takes two coded bytes, so the copy count of row 1 stands at offset 2. 0x7F asks for
    // 127 bytes in a row of two.
    long_copy[sizeof(IssHeader) + 2] = 0x7F;
    expect_refused(long_copy, UiError::ImageSetBadPixels);
    // Coded rows of gigabytes in a file of a few bytes: refused before any buffer is made for them.
    expect_refused(with_header(
                       [](IssHeader& h) {
                           h.height = 60000;
                           h.file_row_bytes = 60000;
                       },
                       kIssRunLengthCoded),
                   UiError::ImageSetBadPixels);
}

TEST_F(ImageSets, RandomFilesAreLoadedOrRefusedButNeverOverrun) {
    std::mt19937 random(11);
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        Bytes file(sizeof(IssHeader) + random() % 400);
        for (uint8_t& byte : file) byte = static_cast<uint8_t>(random());
        IssHeader header = *read_record<IssHeader>(file);
        header.magic = kIssMagic;
        // Mostly small sizes, so that some files are whole sets.
        header.image_count = static_cast<uint16_t>(random() % 4);
        header.width = static_cast<uint16_t>(random() % 24);
        header.height = static_cast<uint16_t>(random() % 6);
        header.image_row_bytes = static_cast<uint16_t>(random() % 5);
        header.file_row_bytes = static_cast<uint16_t>(random() % 12);
        header.planes = static_cast<uint8_t>(random() % 6);
        header.bits_per_pixel = static_cast<uint8_t>(random() % 2);
        header.flags = random() % 2 ? kIssRunLengthCoded : 0;
        write_record(file, 0, header);
        const int set = load(file);
        if (set == kNoImageSet) {
            // The file is never shorter than a header, its magic is right and earlier sets have
            // been freed, so only the pixels or sizes are left to fault.
            EXPECT_EQ(ui_error_code(), UiError::ImageSetBadPixels);
            continue;
        }
        ++loaded;
        // Images are numbered from 1 to the count. 0 and count + 1 are drawn too, as numbers that
        // have no image.
        for (int n = 0; n <= ui_iss_count() + 1; ++n) ui_iss_draw(n, {600, 460});
        ui_iss_free(set);
    }
    // Without this check the test would also pass if every file were refused and nothing were ever
    // drawn.
    EXPECT_GT(loaded, 0);
}

TEST_F(ImageSets, RunsDecodeRepeatsAndCopies) {
    // 0x83 0x00 repeats a zero three times; 0x02 copies two bytes.
    Bytes file;
    append_record(file, IssHeader{.magic = kIssMagic,
                                  .image_count = 5,
                                  .width = 8,
                                  .height = 1,
                                  .image_row_bytes = 1,
                                  .file_row_bytes = 5,
                                  .planes = 1,
                                  .bits_per_pixel = 1,
                                  .flags = kIssRunLengthCoded});
    // The row decodes to 00 00 00 FF 0F, one byte for each image: 1 to 3 are blank, 4 is all ink
    // and 5 is inked in its right half.
    append_bytes(file, Bytes{0x83, 0x00, 0x02, 0xFF, 0x0F});
    ASSERT_NE(load(file), kNoImageSet);
    gfx_paint_rect(kScreenRect, 5);
    for (int k = 1; k <= 5; ++k) ui_iss_draw(k, {k * 10, 0});
    EXPECT_EQ(gfx_pixel({10, 0}), 0);
    EXPECT_EQ(gfx_pixel({30, 0}), 0);
    EXPECT_EQ(gfx_pixel({40, 0}), kColourWhite);
    EXPECT_EQ(gfx_pixel({50, 0}), 0);
    EXPECT_EQ(gfx_pixel({57, 0}), kColourWhite);
}

TEST_F(ImageSets, FourSetsAtMostAndFreeingTheCurrentLeavesNone) {
    // A load takes the first free slot and makes its set the current one.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(load(one_plane_set(1)), i);
    EXPECT_EQ(ui_iss_current(), 3);
    expect_refused(one_plane_set(1), UiError::ImageSetNoSlot);
    ui_iss_free(3);
    EXPECT_EQ(ui_iss_current(), kNoImageSet);
    EXPECT_EQ(ui_iss_count(), 0);
    // Without a current set only the frame is drawn, round an image of the size that was current last.
    EXPECT_EQ(ui_iss_size().width, 8);
    EXPECT_EQ(ui_iss_size().height, 2);
    gfx_paint_rect(kScreenRect, 5);
    ui_iss_draw(1, {100, 100}, 3);
    EXPECT_EQ(gfx_pixel({100, 100}), 5);
    EXPECT_NE(gfx_pixel({99, 99}), 5);
    EXPECT_NE(gfx_pixel({100, 102}), 5) << "the frame lies right under the image's two rows";
    EXPECT_EQ(gfx_pixel({100, 103}), 5);
    ui_iss_select(1);
    EXPECT_EQ(ui_iss_current(), 1);
    EXPECT_EQ(load(one_plane_set(1)), 3);
}

TEST_F(ImageSets, TheHotSpotPlacesTheImage) {
    ASSERT_NE(load(one_plane_set(1)), kNoImageSet);
    ui_iss_set_hotspot(Align::Centre, Align::End);
    // Half of 8 and the whole of 2: the hot spot lies just below the image, so drawing at (100,
    // 100) covers 96 to 103 across and 98 to 99 down.
    EXPECT_EQ(ui_iss_hotspot(), (UiPoint{4, 2}));
    gfx_paint_rect(kScreenRect, 5);
    ui_iss_draw(1, {100, 100});
    EXPECT_EQ(gfx_pixel({96, 98}), kColourWhite);
    EXPECT_EQ(gfx_pixel({103, 98}), kColourWhite);
    EXPECT_EQ(gfx_pixel({104, 98}), 5);
    EXPECT_EQ(gfx_pixel({96, 100}), 5);
}

TEST_F(ImageSets, AnImagesRectangleIsInvertedOrErasedAtTheHotSpot) {
    ASSERT_NE(load(one_plane_set(1)), kNoImageSet);
    ui_iss_set_hotspot(Align::Centre, Align::End);
    // The image's 8 x 2 rectangle at (100, 100) runs from (96, 98) to (103, 99).
    const UiRect image{96, 98, 103, 99};
    const auto all_of = [&](int colour) {
        for (int y = image.top; y <= image.bottom; ++y)
            for (int x = image.left; x <= image.right; ++x)
                if (gfx_pixel({x, y}) != colour) return false;
        return true;
    };
    gfx_paint_rect(kScreenRect, 5);
    ui_iss_invert({100, 100});
    // Inverting turns colour c into 15 - c, so the ground's 5 becomes 10.
    EXPECT_TRUE(all_of(15 - 5));
    EXPECT_EQ(gfx_pixel({104, 98}), 5);
    EXPECT_EQ(gfx_pixel({96, 100}), 5);

    ui_iss_erase({100, 100}, 3);
    EXPECT_TRUE(all_of(ui_map_colour(3)));
    EXPECT_EQ(gfx_pixel({95, 99}), 5);
    EXPECT_EQ(gfx_pixel({100, 97}), 5);
}

TEST_F(ImageSets, FileColoursComeFromTheHeader) {
    ASSERT_TRUE(dos_write_file(kPath, one_plane_set(1)));
    // One plane gives two colours. A missing file answers 0, and one too short to hold the header
    // answers -1.
    EXPECT_EQ(ui_iss_file_colours(kPath), 2);
    EXPECT_EQ(ui_iss_file_colours("C:\\NONE.ICN"), 0);
    ASSERT_TRUE(dos_write_file(kPath, Bytes(4, 0)));
    EXPECT_EQ(ui_iss_file_colours(kPath), -1);
}

}  // namespace
}  // namespace kestrel
