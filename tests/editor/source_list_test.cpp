// The list of sources: black first, then the takes that the filter lets through.
#include "editor/source/source_list.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// Builds source lists from scene records and checks which takes get in, how their text reads and
// how long a list may grow. The take helper fills in prefix, angle and a range of 100 to 200, so a
// test gives only what it varies. A built list opens with black as reel 999, which puts the first
// take at index 1; extending a list adds takes behind those already there.
SceneRecord take(int roll, int scene, std::string take_number, std::string description) {
    return {.roll = roll,
            .prefix = "A",
            .scene = scene,
            .take = std::move(take_number),
            .description = std::move(description),
            .camera_angle = "b",
            .play_in = 100,
            .play_out = 200};
}

TEST(SourceList, EmptyLogGivesBlackAlone) {
    const std::vector<SourceEntry> list = ed_source_list_build({}, {});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (SourceEntry{999, 0, 108000, 0, "Black Video"}));
}

TEST(SourceList, FiltersBySceneAndByEveryWord) {
    const std::vector<SceneRecord> takes{take(1, 12, "3", "Harbour at dawn, boats"),
                                         take(2, 12, "4", "Interview in the harbour"),
                                         take(3, 14, "1", "Boats leaving the HARBOUR")};
    // Words match in any order and in either case, but all of them must occur: "harbour boats"
    // finds takes 1 and 3, while take 2 has no boats.
    const struct {
        SourceQuery query;
        std::vector<int> reels;
    } cases[] = {
        {{SourceFilter::All}, {1, 2, 3}},
        {{SourceFilter::Scene, 12}, {1, 2}},
        {{SourceFilter::Words, 0, "harbour boats"}, {1, 3}},
        {{SourceFilter::SceneAndWords, 14, "Boats"}, {3}},
        {{SourceFilter::Words, 0, "   "}, {}},  // no words match nothing
    };
    for (const auto& c : cases) {
        std::vector<int> reels;
        for (const SourceEntry& entry : ed_source_list_build(takes, c.query)) {
            // Black is there whatever the filter, so it is left out of the comparison.
            if (entry.reel != 999) reels.push_back(entry.reel);
        }
        EXPECT_EQ(reels, c.reels) << c.query.words << c.query.scene;
    }
}

TEST(SourceList, TextIsLabelTakeAndDescriptionWithinItsLength) {
    SceneRecord record = take(1, 12, "3", std::string(50, 'x'));
    record.prefix = "A!";
    const std::string text = ed_source_text(record);
    // Prefix, scene, angle, a dash and the take number come first, then a blank and the
    // description. The "!" of the prefix is dropped.
    EXPECT_EQ(text.substr(0, 8), "A12b-3 x");
    EXPECT_EQ(text.size(), kSourceTextLength);
    const std::vector<SourceEntry> list = ed_source_list_build(std::vector<SceneRecord>{record}, {});
    EXPECT_EQ(list[1].position, 100);
    EXPECT_EQ(list[1].out, 200);
    // A take without a scene shows no scene digits.
    record.scene = 0;
    EXPECT_EQ(ed_source_text(record).substr(0, 6), "Ab-3 x");
}

TEST(SourceList, HoldsAtMostThreeHundredPages) {
    // Equal takes are not merged, so 2000 copies are enough to reach the limit.
    const std::vector<SceneRecord> takes(2000, take(1, 1, "1", "x"));
    EXPECT_EQ(ed_source_list_build(takes, {}).size(), size_t{kSourcesPerPage * kMostSourcePages});
}

// A '+' typed first or second extends the list: the takes found are added after those that were there.
TEST(SourceList, PlusExtendsTheListInsteadOfStartingAgain) {
    const struct {
        std::string typed;
        bool extends;
        std::string left;
    } cases[] = {{"+12", true, " 12"},
                 {"1+2", true, "1 2"},
                 {"12+", false, "12+"},
                 {"12", false, "12"},
                 {"", false, ""}};
    // The copies matter: the call changes the typed text in place, turning a '+' that counts into
    // a blank and leaving "12+" alone.
    for (auto [typed, extends, left] : cases) {
        EXPECT_EQ(ed_source_filter_extends(typed), extends) << left;
        EXPECT_EQ(typed, left);
    }
    const std::vector<SceneRecord> takes{take(1, 12, "3", "Harbour"), take(2, 14, "1", "Boats")};
    std::vector<SourceEntry> list = ed_source_list_build(takes, {.filter = SourceFilter::Scene, .scene = 12});
    ed_source_list_extend(list, takes, {.filter = SourceFilter::Scene, .scene = 14});
    // Black, the old take and the new one: extending adds no second black.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].reel, 999);
    EXPECT_EQ(list[1].reel, 1);
    EXPECT_EQ(list[2].reel, 2);
}

}  // namespace
}  // namespace kestrel
