// The Utilities menu from the outside: a list imported from floppy, copied, printed and deleted.
#include <gtest/gtest.h>

#include "edl/storage/edl_table.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/journey.h"

namespace kestrel {
namespace {

constexpr std::string_view kList =
    "TITLE: FROM THE CONTROLLER\r\n"
    "FCM: NON-DROP FRAME\r\n"
    "001  001  B     C        00:00:10:00 00:00:12:00 01:00:00:00 01:00:02:00\r\n"
    "002  002  V     D    030 00:00:20:00 00:00:25:00 01:00:02:00 01:00:07:00\r\n"
    "003  BL   A2    C        00:00:00:00 00:00:03:00 01:00:02:00 01:00:05:00\r\n";

TEST(UtilitiesJourney, EveryItemOfTheUtilitiesMenu) {
    Journey journey;
    write_host_file(journey.studio() / "floppy-a" / "cmx.edl", std::string(kList));
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run_file("utilities-edls.txt"));
    EXPECT_FALSE(dos_file_exists("C:\\DEMO\\REEL005.DBF"));
    EXPECT_TRUE(dos_file_exists("C:\\DEMO\\REEL006.DBF"));
    EXPECT_TRUE(std::filesystem::exists(journey.studio() / "floppy-a" / "reel007.dbf"));
    EXPECT_FALSE(dos_file_exists("C:\\DEMO\\STIL001.UVI"));
    EXPECT_TRUE(dos_file_exists("C:\\DEMO\\REEL001.AVS"));
    EXPECT_TRUE(dos_find("C:\\DEMO\\AUD?001.AVS").empty());
    const std::string printed = read_host_file(journey.studio() / "printer" / "lpt1.txt");
    EXPECT_NE(printed.find("EDL: 006"), std::string::npos) << printed;
    const std::string avs = dos_read_text("C:\\DEMO\\KSOUTPUT.LST").value_or("");
    EXPECT_NE(avs.find("AVS File List for Job: C:\\DEMO"), std::string::npos) << avs;
    const std::string second = read_host_file(journey.studio() / "printer" / "lpt2.txt");
    EXPECT_NE(second.find("Overlay List for Job"), std::string::npos) << second;
    EXPECT_NE(second.find("Tape    1"), std::string::npos) << second;
    EXPECT_TRUE(journey.disks_are_clean());
}

}  // namespace
}  // namespace kestrel
