/*
 * Drives the gallery program with scripts, by keys alone, by mouse, and box by box against a
 * picture of the idle desk. A Journey keeps the program running from one script to the next, so a
 * visit has to end where it began or the following visits start from the wrong place. The picture
 * is taken once for each parameter and serves the whole table of visits.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/screen.h"
#include "support/host.h"
#include "support/journey.h"

namespace kestrel {
namespace {

constexpr int kStatusTop = kScreenHeight - 20;

std::string script(std::string_view name) {
    return read_host_file(std::filesystem::path("tests/ui/programs/gallery") / name);
}

// The screen above the status line, where the gallery tells what was done.
std::vector<Colour> desk() {
    const std::span<const Colour> pixels = gfx_screen_pixels();
    // Pixels lie row by row, so this count cuts the picture off exactly at row kStatusTop.
    return {pixels.begin(), pixels.begin() + kStatusTop * kScreenWidth};
}

TEST(Gallery, EveryPieceWorksByKeysAlone) {
    Journey journey;
    ASSERT_TRUE(journey.start("gallery"));
    EXPECT_TRUE(journey.run(script("keys.drive")));
}

TEST(Gallery, EveryPieceWorksWithTheMouse) {
    Journey journey;
    ASSERT_TRUE(journey.start("gallery"));
    EXPECT_TRUE(journey.run(script("mouse.drive")));
}

struct Visit {
    std::string_view name;
    std::string_view open;   // ends with the box on the screen
    std::string_view close;  // empty for a box that goes by itself
};

constexpr Visit kVisits[] = {
    {"menu", "key F\nsee \"Check Items\"", "key Esc\nkey Esc"},
    {"message form", "key F\nkey M\nsee \"A message form\"", "key Esc"},
    {"check items", "key F\nkey C\nkey L\nsee \"Limit Motion\"", "key C"},
    {"entry", "key F\nkey E\ntype Quay\nsee \"New tape\"", "key Esc"},
    {"image grid", "key F\nkey I\nwait 2", "key Esc"},
    {"icon menu", "key F\nkey O\nkey J\nsee \"Icon menu: Jobs\"", "key Esc"},
    {"controls", "key C\nkey A\nkey Home\nkey Down\nkey Enter\nsee \"Static\"", "key Esc"},
    {"radio items", "key F\nkey R\nkey P\nsee \"Video standard\"", "key O"},
    {"message box", "key B\nkey M\nsee \"Please select a take first\"", "key Enter"},
    {"confirm box", "key B\nkey C\nsee \"Remove Marked EDLs\"", "key Esc"},
    {"yes or no box", "key B\nkey Y\nsee \"EDL already exists\"", "key N"},
    {"choice box", "key B\nkey H\nsee \"Select Drive\"", "key Esc"},
    {"input box", "key B\nkey I\ntype Pier\nsee \"Description\"", "key Esc"},
    {"list picker", "key P\nkey O\nkey Down Down\nsee \"Destination Job\"", "key Esc"},
    {"marks picker", "key P\nkey M\nkey Down\nkey Enter\nsee \"Delete EDLs\"", "key Esc"},
    {"tracking", "key T\nkey L\nclick 200 200\nmove 300 300\nsee \"Press in the area\"", "key Esc"},
    {"window", "key T\nkey W\nsee \"Name:\"", "type x\nkey Enter"},
    {"help", "key F1\nsee \"Help Options\"", "key Esc"},
    {"busy boxes", "key B\nkey B\nsee \"Busy box: done\"", ""},
    {"progress box", "key B\nkey P\nsee \"Progress box: done\"", ""},
};

class GalleryStores : public testing::TestWithParam<std::string_view> {};

TEST_P(GalleryStores, ClosingAnyBoxPutsBackEveryPixel) {
    Journey journey;
    ASSERT_TRUE(journey.start("gallery " + std::string(GetParam())));
    // The pointer is parked before the picture is taken and parked at the same point after each
    // visit, so its position cannot account for a difference.
    ASSERT_TRUE(journey.run("see \"Ready\"\nmove 600 420\nwait 2"));
    const std::vector<Colour> before = desk();
    for (const Visit& visit : kVisits) {
        ASSERT_TRUE(journey.run(visit.open)) << visit.name;
        // A box that goes by itself is already gone when its open script ends, so there is nothing
        // to compare yet.
        if (!visit.close.empty()) {
            EXPECT_NE(desk(), before) << visit.name << " shows nothing";
        }
        ASSERT_TRUE(journey.run(std::string(visit.close) + "\nmove 600 420\nwait 2")) << visit.name;
        // A trace does not stop the test, but the picture is not taken again, so pixels left by
        // one visit can make later ones fail too.
        EXPECT_EQ(desk(), before) << visit.name << " leaves a trace";
    }
}

INSTANTIATE_TEST_SUITE_P(EachStore, GalleryStores, testing::Values("memory", "ems", "disk"));

}  // namespace
}  // namespace kestrel
