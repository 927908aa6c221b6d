// What the assembly tools report: audio.out and video.out in the job directory, each read once.
#pragma once

#include <string>
#include <vector>

namespace kestrel {

constexpr std::string_view kAudioResultFile = "audio.out";
constexpr std::string_view kVideoResultFile = "video.out";

struct ResultBox {
    std::string heading;
    std::string text;
    bool operator==(const ResultBox&) const = default;
};

// The boxes to show for the result files, which are then deleted: an error of either tool, or the
// statistics of the pictures.
std::vector<ResultBox> menu_take_assembly_results();

// uqv.cfg: the high-quality playback tool's settings, of which the main menu sets only "all steps at once".
struct CompleteOptions {
    int first = 0;
    char second = 'D';
    int third = 0;
    bool all_steps = false;
    int fifth = 1;
    char sixth = 'D';
    bool operator==(const CompleteOptions&) const = default;
};
CompleteOptions menu_complete_options_load(CompleteOptions options = {});
bool menu_complete_options_save(const CompleteOptions& options);

}  // namespace kestrel
