// What the Export Still entries must hold before the export tool is started.
#include <gtest/gtest.h>

#include "mainmenu/utilities/still_export.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Runs a table of entries through util_still_source_fault, which returns the message to show, or
// nothing when the export may start, and then checks two format words.
TEST(StillExportEntries, AFileNameAndForASequenceAPresentAvsFileAreNeeded) {
    TestWorkstation workstation{SupportFiles::Installed};
    make_test_job();
    make_test_reel({.number = 3, .frames = 5, .sound = TestSound::None});
    // Without an avs number the entry is for a single still; with one it is for a sequence from
    // that reel. An absent fault means the entry is accepted.
    struct Case {
        const char* file;
        std::optional<int> avs;
        std::optional<std::string> fault;
    };
    // A blank name is reported first, even with the present reel 3. A 0 counts as no reel given,
    // while 9 is a number whose file is missing.
    for (const Case& c :
         {Case{"", std::nullopt, "Invalid Path and File Name"}, Case{"   ", 3, "Invalid Path and File Name"},
          Case{"ANIM.TGA", 0, "No AVS file Specified for Export"},
          Case{"ANIM.TGA", 9, "Invalid or Missing AVS File"}, Case{"ANIM.TGA", 3, std::nullopt},
          Case{"STILL.JPG", std::nullopt, std::nullopt}, Case{"HARBOUR", std::nullopt, std::nullopt},
          Case{"PRN", std::nullopt, "PRN is a device, not a file"},
          Case{"C:\\KESTREL\\KSC.PAL", std::nullopt, "C:\\KESTREL holds the program's own files"},
          Case{"MY STILL", std::nullopt, "Must be a DOS file name, as HARBOUR.JPG"}}) {
        EXPECT_EQ(util_still_source_fault(c.file, c.avs), c.fault) << c.file;
    }
    EXPECT_EQ(util_still_format_word(2), "j9");
    EXPECT_EQ(util_still_format_word(6), "AVS");
}

}  // namespace
}  // namespace kestrel
