// The codec's sheet of a narrow picture, widened back to the picture's size.
#include <gtest/gtest.h>

#include <random>

#include "platform/board/picture/sheet.h"

namespace kestrel {
namespace {

// Each sample, then the mean of it and the next rounded up; the last sample of a row twice.
void expect_widened(ConstPlane narrow, ConstPlane wide) {
    for (int y = 0; y < narrow.height; ++y) {
        const uint8_t* from = narrow.row(y);
        const uint8_t* to = wide.row(y);
        for (int x = 0; x < narrow.width; ++x) {
            const int next = from[std::min(x + 1, narrow.width - 1)];
            ASSERT_EQ(to[2 * x], from[x]) << x << "," << y;
            ASSERT_EQ(to[2 * x + 1], (from[x] + next + 1) / 2) << x << "," << y;
        }
    }
}

TEST(PictureSheet, ANarrowSheetWidensToTheMeansBetweenItsSamples) {
    Bytes sheet(static_cast<std::size_t>(kPictureWidth / 2) * kSheetRows);
    std::minstd_rand random(7);
    for (uint8_t& sample : sheet) sample = static_cast<uint8_t>(random());
    Picture picture;
    sheet_to_picture(sheet, picture.planes());

    const ConstPlane narrow = sheet_plane(sheet);
    const ConstPlanes wide = std::as_const(picture).planes();
    expect_widened(narrow.part(0, 0, narrow.width, kPictureHeight), wide.y);
    // The top of U lies in the sheet's first tile below Y.
    const int tile_width = narrow.width / kChromaScale;
    expect_widened(narrow.part(0, kPictureHeight, tile_width, kSheetChromaRows),
                   wide.u.part(0, 0, kChromaWidth, kSheetChromaRows));
}

}  // namespace
}  // namespace kestrel
