// The settings of "Create Online Disk", kept in the job directory's online.cfg, one a line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/timecode.h"

namespace kestrel {

// The edit controllers whose lists can be written, in the order of the "Select Online System" menu.
enum class OnlineEdlFormat {
    Cmx3400New,
    Cmx340X,
    GrassValley,
    Convergence,
    Cmx3600,
    Cmx3400Old,
    Ascii,
    UnitedMedia,
};
constexpr int kOnlineFormatCount = 8;

// The numbers are those stored in online.cfg.
enum class SpecialEffectOption { PreRead = 7, BRollEdl = 8, ReferenceBRolls = 9 };
enum class TraceOption { MultipleLevels = 0, SingleLevel = 1, Untraced = 2 };

struct OnlineEdlOptions {
    bool drop_frame = false;  // of the record times
    bool video = true;
    bool audio = true;
    bool overlays = true;
    bool leave_out_black_audio = false;
    SpecialEffectOption effects = SpecialEffectOption::ReferenceBRolls;
    TraceOption trace = TraceOption::MultipleLevels;
    TimeCode start_time = 0;
    OnlineEdlFormat format = OnlineEdlFormat::Cmx3400New;
    std::string list_name = "LST000.EDL";
    int edl_number = 0;
    char floppy = 'B';
    bool color_frame = false;
    bool view = false;

    bool operator==(const OnlineEdlOptions&) const = default;
};

constexpr std::string_view kOnlineOptionsFile = "online.cfg";

// Lines that are missing or not numbers keep their defaults; values out of range are corrected.
OnlineEdlOptions onl_parse_options(std::string_view text);
std::string onl_options_text(const OnlineEdlOptions& options);

OnlineEdlOptions onl_read_options();
bool onl_write_options(const OnlineEdlOptions& options);

// " 1: CMX 3400 - New " and "CMX 3400 NEW".
std::string_view onl_format_menu_item(OnlineEdlFormat format);
std::string_view onl_format_short_name(OnlineEdlFormat format);

// The name that a list gets when its format or EDL is chosen.
std::string onl_default_list_name(OnlineEdlFormat format, int edl_number);

// The typed name as one 8.3 file name of the job directory, in capitals; nothing when it is not one. The
// name goes into a command line, so no blank, switch, path or redirection may get through.
std::optional<std::string> onl_checked_list_name(std::string_view typed);

}  // namespace kestrel
