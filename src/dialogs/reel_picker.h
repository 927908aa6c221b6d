// The picker "Select AVS File": the reels in the catalogue, with their tracks, drives and labels.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {

constexpr int kFirstReel = 1;
constexpr int kLastReel = 998;

// Six characters: a letter and a drive (or a status) for each of the video, left or mono, and right audio
// files. Nothing when the reel has no file at all.
std::optional<std::string> ui_avs_track_letters(int reel);

bool ui_reel_is_stereo(int reel);

struct ReelPicker {
    // By default the job's reel labels, which the picker loads.
    std::function<std::string(int reel)> label_of{};
    std::string none_heading = "Cannot Select AVS File";
    std::string none_message = "No Files Present";
    int help_topic = 0;
};

// "007 VDLDRD Harbour", one for each reel.
std::vector<std::string> ui_avs_file_lines(const std::function<std::string(int reel)>& label_of);

std::optional<int> ui_pick_avs_file(const ReelPicker& picker = {});

}  // namespace kestrel
