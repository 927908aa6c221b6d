// How media files are named, and where each stands in the catalogue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

inline constexpr int kBlackFileNumber = 999;  // black video and silent audio
inline constexpr int kLastEffectNumber = 499;
inline constexpr int kLastStillNumber = 595;

// A file's catalogue number is its file number plus one of these.
inline constexpr int kVideoFileBase = 0;
inline constexpr int kLeftAudioFileBase = 1000;  // also mono
inline constexpr int kRightAudioFileBase = 2000;
inline constexpr int kEffectFileBase = 3000;
inline constexpr int kStillFileBase = 3500;

enum class MediaKind { Video, LeftAudio, MonoAudio, RightAudio, Effect, Still };

struct MediaName {
    MediaKind kind = MediaKind::Video;
    int number = 0;

    int catalog_number() const;
    bool is_audio() const;
    // "REEL007.AVS", "AUDM007.AVS", "SFXV007.AVS", "STIL007.UVI".
    std::string file_name() const;
    // "D:\JOB\REEL007.AVS", in the current job's directory on that drive.
    std::string job_path(char drive_letter) const;
};

// What the last component of a path names; nothing for other names and for numbers out of range.
std::optional<MediaName> media_parse_name(std::string_view path);

}  // namespace kestrel
