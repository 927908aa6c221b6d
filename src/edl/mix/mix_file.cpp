/*
 * Turns volume envelopes into text and back, and loads those that belong to an EDL. Text passes
 * through three layers: parse_point checks one line, ed_mix_parse_points checks the order and the
 * count, and ed_mix_parse makes sure of a head at 0 and an end point. The reading functions keep a
 * missing file, which is normal, apart from a failed read.
 */
#include "edl/mix/mix_file.h"

#include "base/text.h"
#include "job/messages.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

// Needs exactly four integers. The first three must lie between 0 and their limits, but any ramp
// flag other than 0 counts as set.
std::optional<VolumePoint> parse_point(std::string_view line) {
    const std::vector<std::string_view> words = split_words(line);
    if (words.size() != 4) return std::nullopt;
    const auto number_up_to = [](std::string_view word, int32_t highest) {
        const std::optional<int32_t> number = parse_int(word);
        return number && *number >= 0 && *number <= highest ? number : std::nullopt;
    };
    const auto position = number_up_to(words[0], kMixEndPosition);
    const auto level = number_up_to(words[1], kHighestLevel);
    const auto pan = number_up_to(words[2], kRightPan);
    const auto fade = parse_int(words[3]);
    if (!position || !level || !pan || !fade) return std::nullopt;
    return VolumePoint{*position, *level, *pan, *fade != 0};
}

}  // namespace

std::string ed_mix_file_name(int track, int edl_number) {
    return format_text("AUD%1d%03d.MIX", track, edl_number);
}

std::string ed_mix_text(std::span<const VolumePoint> points) {
    std::string text;
    for (const VolumePoint& point : points) {
        text += format_text("%d %d %d %d\n", point.position, point.level, point.pan, point.fade ? 1 : 0);
    }
    return text;
}

std::optional<std::vector<VolumePoint>> ed_mix_parse_points(std::string_view text) {
    std::vector<VolumePoint> points;
    for (std::string_view line : split_lines(text)) {
        if (trim(line).empty()) continue;
        const std::optional<VolumePoint> point = parse_point(line);
        if (!point || (!points.empty() && point->position < points.back().position)) return std::nullopt;
        // A repeated position replaces the earlier point, so positions rise strictly: lines at 0,
        // 50 and 50 leave two points, the second with the last line's values.
        if (!points.empty() && point->position == points.back().position) points.pop_back();
        points.push_back(*point);
        if (std::ssize(points) > kMaxMixPoints) return std::nullopt;
        // Nothing may follow the end point, so later lines are ignored, even malformed ones.
        if (point->position == kMixEndPosition) break;
    }
    return points;
}

std::optional<MixList> ed_mix_parse(std::string_view text) {
    std::optional<std::vector<VolumePoint>> points = ed_mix_parse_points(text);
    if (!points) return std::nullopt;
    if (points->empty()) return MixList{};
    // The added end point counts towards the limit, so the size is checked afterwards: 1364 points
    // without one are refused.
    if (points->back().position != kMixEndPosition) points->push_back({.position = kMixEndPosition});
    if (points->front().position != 0 || std::ssize(*points) > kMaxMixPoints) return std::nullopt;
    return MixList{std::move(*points)};
}

std::optional<MixList> ed_mix_read(std::string_view path) {
    if (const std::optional<std::string> text = dos_read_text(path)) return ed_mix_parse(*text);
    if (dos_last_error() == DosError::FileNotFound) return MixList{};
    return std::nullopt;
}

std::optional<AudioMix> ed_mix_load(int edl_number, int audio_track_count) {
    AudioMix mix;
    for (int track = kFirstAudioTrack; track <= audio_track_count; ++track) {
        const std::string name = ed_mix_file_name(track, edl_number);
        const std::optional<std::string> text = dos_read_text(name);
        if (!text && dos_last_error() != DosError::FileNotFound) {
            job_message("Cannot Load EDL", name + " cannot be read");
            return std::nullopt;
        }
        // The track keeps the default list that AudioMix starts with.
        if (!text) continue;
        if (std::optional<MixList> list = ed_mix_parse(*text)) {
            mix[track] = std::move(*list);
        } else {
            job_message("Warning: Mix Reset", name + " is damaged");
        }
    }
    return mix;
}

}  // namespace kestrel
