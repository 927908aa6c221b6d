// How long Kestrel takes to reach its main menu: in a new studio, and in one with many reels.
#include "driver/driver.h"
#include "figure.h"
#include "job/job_directory.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kReels = 300;

void reach_main_menu() {
    Driver driver;
    if (!driver.start(kFirstProgram) || !driver.see("Main Menu"))
        figure_failed("main menu: " + driver.error());
    driver.stop();
}

void main_menu_first_time() {
    const double time = elapsed_ms([] {
        TestWorkstation workstation(SupportFiles::Installed);
        reach_main_menu();
    });
    figure_at_most("From the start to the main menu, in a new studio", time, 3000, "ms");
}
KESTREL_BENCHMARK(main_menu_first_time);

void main_menu_with_reels() {
    TestWorkstation workstation(SupportFiles::Installed);
    make_test_job();
    for (int reel = 1; reel <= kReels; ++reel) make_test_reel({.number = reel, .frames = 2});
    job_remember_current();
    figure_at_most("From the start to the main menu, with 300 reels", median_ms(5, reach_main_menu), 180,
                   "ms");
}
KESTREL_BENCHMARK(main_menu_with_reels);

}  // namespace
}  // namespace kestrel
