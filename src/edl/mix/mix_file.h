// Mix files: one line of position, level, pan and ramp flag for each point.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edl/mix/mix_list.h"

namespace kestrel {

// "AUD1007.MIX"
std::string ed_mix_file_name(int track, int edl_number);

std::string ed_mix_text(std::span<const VolumePoint> points);

// Nothing when a line is malformed, a value is out of range, positions go backwards or there are too many.
std::optional<std::vector<VolumePoint>> ed_mix_parse_points(std::string_view text);
// The same for a whole list, which must begin at 0. A missing end point is added.
std::optional<MixList> ed_mix_parse(std::string_view text);

// A missing file gives a new list; one that is damaged or unreadable gives nothing. No message is shown.
std::optional<MixList> ed_mix_read(std::string_view path);

// The mix files of an EDL. A damaged one is reported and its track keeps a new list; one that cannot be read
// is reported, and gives nothing.
std::optional<AudioMix> ed_mix_load(int edl_number, int audio_track_count);

}  // namespace kestrel
