// The plain-text reports of a job, as 80-column pages of 50 lines, for a printer port or a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// What every page header shows beside the report itself.
struct ReportContext {
    std::string job;   // the job directory's full path
    std::string date;  // "Mon Dec 21 05:53:05 2026\n"
};
ReportContext rep_context();

// "01:02:03:04", without drop-frame counting.
std::string rep_format_timecode(int32_t frames);

// The EDL with its overlays, mix points and logged scenes; nothing when the EDL cannot be loaded.
std::optional<std::string> rep_edl_report_text(int edl_number, bool with_mix, bool with_scenes,
                                               const ReportContext& context);
// The scene log; a scene or tape below 0 stands for any.
std::optional<std::string> rep_scenes_report_text(int scene, int tape, const ReportContext& context);

// The AVS files and the overlay stills of the catalogue.
std::string rep_avs_report_text(const ReportContext& context);
std::string rep_overlay_report_text(const ReportContext& context);
// "12-29-26", the month, day and year of a file's time stamp; eight blanks when there is no such file.
std::string rep_file_date(std::string_view path);

// Writes a report to "LPT1", "LPT2" or a file; false when it could not be opened or written.
bool rep_write(std::string_view destination, std::string_view text);

}  // namespace kestrel
