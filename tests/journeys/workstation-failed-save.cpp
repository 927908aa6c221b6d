// A save that fails changes nothing: neither the EDL on the disk nor its title.
#include <gtest/gtest.h>

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "edl/storage/load_save.h"
#include "job/labels.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "support/journey.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

std::string save_as_five(std::string_view title) {
    return "key F\nkey S\nsee \"EDL Number:\"\nkey Backspace Backspace Backspace\ntype 5\nkey Tab\n"
           "key Del Del Del Del Del Del Del Del Del\ntype " +
           std::string(title) + "\nkey Enter\n";
}

struct SavedCut {
    std::string events;  // where each event comes from and goes
    std::string title;
};

std::string events_of(int edl_number) {
    std::string text;
    for (const EdlEvent& event :
         edl_db_read_all(edl_table_name(edl_number)).value_or(std::vector<EdlEvent>{}))
        text += format_text("%d %d %d-%d %d-%d\n", event.roll, event.channel, event.play_in, event.play_out,
                            event.record_in, event.record_out);
    return text;
}

// EDL 5 saved as "Harbour", a piece more recorded, and the save as "Gulls" with the Nth write failing.
SavedCut save_with_failed_write(std::uint32_t healthy, bool& struck) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    make_test_reel({.number = 2, .frames = 300, .sound = TestSound::Mono});
    EXPECT_TRUE(journey.start("kinload 1 ks3"));
    EXPECT_TRUE(journey.run_file("editor-record.txt"));
    EXPECT_TRUE(journey.run(save_as_five("Harbour") + "see \"EDL 005 Harbour\"\n"));
    EXPECT_TRUE(journey.run(R"(
        key R
        key k
        see "Event in Progress"
        key Enter
        key A
        see "Cue to Timecode"
        type 00000610
        key Enter
        key Enter
        key R
        see "EDL 005 Harbour *"
    )"));
    dos_inject_fault(DiskFault::FailedWrite, healthy);
    EXPECT_TRUE(journey.run(save_as_five("Gulls") + "wait 30\n"));
    struck = dos_fault_struck();
    dos_inject_fault(DiskFault::None);
    journey.restart();
    EXPECT_TRUE(dos_change_dir("C:\\JOB"));
    log_load_reel_labels();
    return {events_of(5), std::string(log_reel_label(5))};
}

// Whichever write of the save fails, the old cut on the disk keeps its old title. (When the titles table
// alone fails, after the EDL, the editor says that the titles were not saved.)
TEST(WorkstationFailedSave, AFailedSaveNeverPutsTheNewTitleOverTheOldCut) {
    bool struck = false;
    const SavedCut new_cut = save_with_failed_write(UINT32_MAX, struck);
    ASSERT_EQ(new_cut.title, "Gulls") << "without a fault the save goes through";
    int failed_saves = 0;
    for (std::uint32_t healthy = 0; struck || healthy == 0; healthy += 2) {
        SCOPED_TRACE(healthy);
        const SavedCut cut = save_with_failed_write(healthy, struck);
        if (!struck) break;
        if (cut.events == new_cut.events) continue;
        ++failed_saves;
        EXPECT_EQ(cut.title, "Harbour");
    }
    EXPECT_GT(failed_saves, 0);
}

}  // namespace
}  // namespace kestrel
