// A job with media in it, for tests and benchmarks that have a workstation:
//
//     TestWorkstation workstation(SupportFiles::Installed);
//     make_test_job();
//     make_test_reel({.number = 1, .frames = 90});
//
// Frame f of reel n shows marked_picture({n, f}) and sounds as marked_sound(f, ...).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "job/scene_table.h"
#include "media/compression_table.h"
#include "platform/board/picture/picture.h"
#include "support/marked_picture.h"

namespace kestrel {

// Makes the job on every hard drive, enters it on C:, and does kinload's work. Without the support files the
// board has no fonts, but the templates of AVS files are put in.
void make_test_job(std::string_view name = "JOB");

enum class TestSound { None, Mono, Stereo };

struct TestReel {
    int number = 1;
    int frames = 60;
    char drive = 'C';
    bool has_video = true;
    TestSound sound = TestSound::Stereo;
    int click_interval = 10;
    int sound_level = 100;  // the sound files' own levels, in percent, on both sides
    Resolution resolution = Resolution::Medium;
    int key_frame_interval = 1;
    bool fragmented = false;  // every cluster becomes a run of its own
    // For long reels: only this many pictures are made, and frame f shows the mark of f modulo this.
    int distinct_pictures = 0;
};

// These write the files and register them. A failure ends the test program.
void make_test_reel(const TestReel& reel);
// Frame f of effect n shows the mark {kEffectMarkBase + n, f}.
inline constexpr int kEffectMarkBase = 500;
void make_test_effect(int number, int frames, char drive = 'C');
void make_test_still(int number, const Picture& picture, std::string_view label = "Test Still",
                     char drive = 'C');

// Logs the takes in the scene table; or takes 1 to `count` of reel 1, described "Take 1" and on, ten frames
// apart.
void log_test_takes(std::span<const SceneRecord> takes);
void log_test_takes(int count);

// Turns the order of a file's clusters round, after the first. The file must be registered again.
void fragment_file(std::string_view path);
// Moves a file, or a directory, to free clusters from `first_cluster` on. It must be registered again.
void move_to_clusters(std::string_view path, uint16_t first_cluster);

}  // namespace kestrel
