// The first film on each kind of workstation that kssys.ini can describe. A few set-ups cover every value of
// each setting; the defaults (NTSC, two monitors, six channels, SCSI, buffers in expanded memory) are the
// first film's own.
#include <gtest/gtest.h>

#include "journeys/first-film-check.h"
#include "journeys/first-film-window.h"

namespace kestrel {
namespace {

struct Workstation {
    const char* name;
    bool is_pal;
    int monitors;
    int audio_channels;
    DiskController disks;
    bool stream_buffers_in_ems;
};

StudioSettings settings_of(const Workstation& setup) {
    StudioSettings settings{.is_pal = setup.is_pal,
                            .audio_channels = setup.audio_channels,
                            .monitors = setup.monitors,
                            .stream_buffers_in_ems = setup.stream_buffers_in_ems};
    for (const int drive : {2, 3}) settings.drives[drive].controller = setup.disks;
    return settings;
}

// A minute and a bit of tape at the set-up's rate.
MarkedTape tape_for(const Workstation& setup) {
    if (setup.is_pal) return {.reel = 3, .frames = 1600, .rate = "25", .time_code = "10:00:00:00"};
    return {.reel = 3, .frames = 1900, .rate = "30", .time_code = "00:10:00:00"};
}

class SetUps : public testing::TestWithParam<Workstation> {};

TEST_P(SetUps, TheFirstFilmComesOut) {
    const Workstation& setup = GetParam();
    FirstFilm film({tape_for(setup)}, settings_of(setup));
    ASSERT_TRUE(film.drive({"first-film"}));
    EXPECT_EQ(film.files_in("exports"), std::vector<std::string>{"film-edl001.avi"});
    EXPECT_EQ(film.files_in("floppy-a"), std::vector<std::string>{"lst001.edl"});
    film.expect_movie_follows_list("film-edl001.avi", "lst001.edl");
}

// In the real window on a virtual display, with the keys and the mouse of a user, in real time.
TEST(SetUps, TheFirstFilmComesOutOfTheRealWindow) {
    const VirtualDisplay display;
    if (!display.is_running()) GTEST_SKIP() << display.error();
    FirstFilm film({{.reel = 4, .frames = 1900, .rate = "30", .time_code = "01:00:00:00"}});
    {
        WindowPlayer window(display, film.options());
        ASSERT_TRUE(window.play("first-film"));
        const std::optional<CommandResult> ended = window.quit();
        ASSERT_TRUE(ended);
        EXPECT_EQ(ended->exit_code, 0) << ended->output;
    }
    EXPECT_EQ(film.files_in("exports"), std::vector<std::string>{"film-edl001.avi"});
    film.expect_movie_follows_list("film-edl001.avi", "lst001.edl");
}

INSTANTIATE_TEST_SUITE_P(
    Workstations, SetUps,
    testing::Values(
        Workstation{"PalOneMonitorTwoChannelsAtConventional", true, 1, 2, DiskController::At, false},
        Workstation{"NtscOneMonitorFourChannelsAbiosExpanded", false, 1, 4, DiskController::Abios, true},
        Workstation{"PalTwoMonitorsFourChannelsAbiosConventional", true, 2, 4, DiskController::Abios, false}),
    [](const testing::TestParamInfo<Workstation>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrel
