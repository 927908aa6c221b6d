// The source list in expanded memory: what goes in comes out, in the handle's own pages.
#include "editor/source/source_store.h"

#include <gtest/gtest.h>

#include "support/test_workstation.h"

namespace kestrel {
namespace {

TEST(SourceStore, KeepsTheListInTheHandlesPages) {
    TestWorkstation workstation;
    const EmsHandle handle = sys_ems_alloc(kSourceStorePages);
    ASSERT_NE(handle, kNoEmsHandle);
    ed_source_store_attach(handle, 0);
    std::vector<SourceEntry> list{{999, 0, 108000, 0, "Black Video"},
                                  {7, 100, 200, 150, std::string(50, 'x')},  // longer than a record holds
                                  {-3, -1, 0, 0, ""}};
    ed_source_store_write(list);
    list[1].text.resize(kSourceTextLength);
    EXPECT_EQ(ed_source_store_read(), list);
    // The records lie in the pages: reel 7 is the 54-byte record after black.
    EXPECT_EQ(sys_ems_bytes(handle)[54], 7);

    ed_source_store_put(1, {.reel = 8, .text = "Boats"});
    EXPECT_EQ(ed_source_store_at(1), (SourceEntry{.reel = 8, .text = "Boats"}));
    EXPECT_EQ(ed_source_store_at(3).reel, 0) << "past the end";

    // Room for the whole list of 300 pages of four, and no more.
    ed_source_store_write(std::vector<SourceEntry>(kSourcesPerPage * kMostSourcePages + 20));
    EXPECT_GE(ed_source_store_count(), kSourcesPerPage * kMostSourcePages);
    EXPECT_LE(ed_source_store_count(), static_cast<int>(kSourceStorePages * kEmsPageSize / 54));
}

}  // namespace
}  // namespace kestrel
