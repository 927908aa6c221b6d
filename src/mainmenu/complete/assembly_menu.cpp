#include "mainmenu/complete/assembly_menu.h"

#include "base/text.h"
#include "dialogs/edl_picker.h"
#include "dialogs/menu_program.h"
#include "edl/storage/edl_table.h"
#include "mainmenu/complete/assembly_results.h"
#include "mainmenu/services.h"
#include "media/system_block.h"
#include "platform/board/picture/picture.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/machine/program.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr int kExportAvi = 4;
constexpr int kExportMov = 5;
constexpr int kExportWav = 6;
constexpr int kBytesPerSample = 2;
constexpr uint32_t kBytesPerStoredFrame = 8000;

bool has_audio(const EdlChains& edl) {
    for (int track = kFirstAudioTrack; track <= kAudioTrackLimit; ++track) {
        if (edl.head[track] != kNoEvent) return true;
    }
    return false;
}

std::string extension_of(int export_type) {
    if (export_type == kExportAvi) return "AVI";
    if (export_type == kExportMov) return "MOV";
    return export_type == kExportWav ? "WAV" : "AVS";
}

ExportKind kind_of(int export_type) {
    if (export_type == kExportAvi) return ExportKind::AviHardDrive;
    if (export_type == kExportMov) return ExportKind::Mov;
    return export_type == kExportWav ? ExportKind::Wav : ExportKind::Avs;
}

std::string command_of(const AssemblyPlan& plan) {
    if (plan.audio && plan.video) return "audbake audio.dvi picmrg video.dvi ks1 1";
    if (plan.audio) return "audbake audio.dvi ks1 1";
    return "picmrg video.dvi ks1 1";
}

void plan_editing(AssemblyPlan& plan, const EdlChains& edl, int n, const AssemblySettings& s,
                  const std::string& dir, int rate, int32_t total) {
    if (has_audio(edl)) {
        const std::string outputs = s.stereo_for_editing ? format_text("%s\\AUDL%03d.AVS %s\\AUDR%03d.AVS",
                                                                       dir.c_str(), n, dir.c_str(), n)
                                                         : format_text("%s\\AUDM%03d.AVS", dir.c_str(), n);
        plan.audio = asm_audio_script(edl, {.edl_number = n,
                                            .total = total,
                                            .mono = !s.stereo_for_editing,
                                            .unmixed = !s.mixing,
                                            .fps = rate,
                                            .p = 1,
                                            .outputs = outputs});
    }
    if (edl.head[kVideoTrack] != kNoEvent)
        plan.video = asm_video_script(edl, {.edl_number = n,
                                            .total = total,
                                            .fps = rate,
                                            .recompress_all = s.recompress_every_frame,
                                            .output = format_text("%s\\REEL%03d.AVS", dir.c_str(), n)});
}

void plan_export(AssemblyPlan& plan, const EdlChains& edl, int n, const AssemblySettings& s,
                 const std::string& dir, int32_t total) {
    const std::string output =
        format_text("%s\\EDL%03d.%s", dir.c_str(), n, extension_of(s.export_type).c_str());
    const bool video = s.export_type != kExportWav && edl.head[kVideoTrack] != kNoEvent;
    const bool audio = s.export_audio && has_audio(edl);
    const bool movie = s.export_type >= kExportAvi;
    const int sample_rate = kExportSampleRates[s.sample_rate_index];
    if (audio) {
        const int bits = movie ? 16 : 0;
        const int channels = s.export_mono ? 1 : 2;
        plan.audio =
            asm_audio_script(edl, {.edl_number = n,
                                   .total = total,
                                   .mono = s.export_mono,
                                   .unmixed = !s.mixing,
                                   .bytes_per_second = sample_rate * (movie ? channels * kBytesPerSample : 4),
                                   .fps = s.fps,
                                   .p = 4,
                                   .mode = bits + (video ? 0x80 : 0),
                                   .movie = movie,
                                   .outputs = video ? dir + "\\KSTMPAUD.AVS" : output});
    }
    if (video)
        plan.video = asm_video_script(edl, {.edl_number = n,
                                            .total = total,
                                            .fps = s.fps,
                                            .x = s.x,
                                            .y = s.y,
                                            .recompress_all = s.recompress_every_frame,
                                            .kind = kind_of(s.export_type),
                                            .output = output,
                                            .audio = audio ? dir + "\\KSTMPAUD.AVS R" : " "});
}

std::string drive_line(char drive, int rate) {
    const std::optional<uint32_t> free_bytes = menu_drive_free_bytes(drive);
    if (!free_bytes) return format_text("%c: Unused", drive);
    const uint32_t frames = *free_bytes / kBytesPerStoredFrame;
    const uint32_t hour = rate * 3600;
    const uint32_t minute = rate * 60;
    return format_text("%c: %2u:%02u:%02u:00", drive, frames / hour, frames % hour / minute,
                       frames % minute / rate);
}

// The drive whose job directory takes the new files, by the time that each can still hold.
std::optional<char> asm_pick_destination_drive(int rate) {
    const char last = dos_last_drive();
    if (last <= 'C') return 'C';
    std::vector<std::string> lines;
    {
        const BusyBox busy("Scanning Disks...");
        for (char drive = 'C'; drive <= last; ++drive) lines.push_back(drive_line(drive, rate));
    }
    const std::optional<int> chosen =
        ui_list_pick({.title = "Destination Drive", .lines = 7, .width = 18}, lines);
    if (!chosen) return std::nullopt;
    return static_cast<char>('C' + *chosen);
}

// The current job's directory on that drive, made when it is not there yet.
std::optional<std::string> job_directory_on(char drive) {
    std::string directory = sys_current_dir();
    directory[0] = drive;
    if (directory.size() > 3 && directory.back() == '\\') directory.pop_back();
    if (!dos_dir_exists(directory) && !dos_make_dir(directory)) return std::nullopt;
    return directory;
}

std::optional<int> pick_export_type() {
    const std::vector<std::string> types = {"High Res AVS",         "Medium Res AVS",
                                            "Low Res AVS",          "Video for Windows (AVI File)",
                                            "QuickTime (MOV File)", "WAV File (Audio Only)"};
    const std::optional<int> chosen =
        ui_list_pick({.title = "Select Export File Type", .lines = 6, .width = 30}, types, 3);
    if (!chosen) return std::nullopt;
    return *chosen + 1;
}

bool write_and_report(const AssemblyPlan& plan) {
    if (plan.audio && (plan.audio->result != ScriptResult::Written ||
                       !dos_write_text(kAudioScriptFile, plan.audio->text))) {
        ui_message_box("Assembly Error", "Error Creating AUDIO.DVI");
        return false;
    }
    if (!plan.video) return true;
    if (!dos_write_text(kVideoScriptFile, plan.video->text)) {
        ui_message_box("Assembly Error", "Error Creating VIDEO.DVI");
        return false;
    }
    return plan.video->result == ScriptResult::Written ||
           ui_confirm_box("Special Effects Files Missing", "Assemble Anyway?") == BoxAnswer::Okay;
}

// Each tool replaces its result file as it ends. One that dies, or cannot write the file, leaves this
// in its place, so that the menu says the assembly failed rather than nothing at all.
bool leave_unfinished_results(const AssemblyPlan& plan) {
    constexpr std::string_view kUnfinished = "The tool did not finish\n";
    if ((plan.audio && !dos_write_text(kAudioResultFile, kUnfinished)) ||
        (plan.video && !dos_write_text(kVideoResultFile, kUnfinished))) {
        ui_message_box("Assembly Error", "Cannot Write the Result Files");
        return false;
    }
    return true;
}

}  // namespace

AssemblyPlan asm_plan(const EdlChains& edl, int edl_number, AssemblyGoal goal,
                      const AssemblySettings& settings, const std::string& directory, int system_rate) {
    AssemblyPlan plan;
    const int32_t total = asm_total_length(edl, edl_number);
    if (total == 0) return plan;
    if (goal == AssemblyGoal::Editing)
        plan_editing(plan, edl, edl_number, settings, directory, system_rate, total);
    else
        plan_export(plan, edl, edl_number, settings, directory, total);
    if (plan.audio || plan.video) plan.command = command_of(plan);
    return plan;
}

namespace {

struct AssemblyChoice {
    int edl_number = 0;
    std::string directory;
    AssemblyGoal goal = AssemblyGoal::Editing;
};

// The EDL, the drive and what to make of it; the export type goes into the settings.
std::optional<AssemblyChoice> choose_assembly(AssemblySettings& settings, int rate) {
    const std::optional<int> edl_number = edl_select_dialog({.title = "Select EDL to Assemble"});
    if (!edl_number) return std::nullopt;
    const std::optional<char> drive = asm_pick_destination_drive(rate);
    if (!drive) return std::nullopt;
    const std::optional<std::string> directory = job_directory_on(*drive);
    if (!directory) {
        ui_message_box("Assembly Error", "Cannot make the job's directory there");
        return std::nullopt;
    }
    const std::optional<int> goal =
        ui_choice_box({.text = "Assemble for:",
                       .buttons = {ui_button("Additional\nEditing", 'A'), ui_button("Export", 'E')},
                       .wide = true});
    if (!goal) return std::nullopt;
    if (*goal == 0) return AssemblyChoice{*edl_number, *directory, AssemblyGoal::Editing};
    const std::optional<int> type = pick_export_type();
    if (!type) return std::nullopt;
    settings.export_type = *type;
    // Movies and sound files are made at 22050 samples a second, pictures at the board's size and rate.
    if (*type >= kExportAvi) settings.sample_rate_index = 3;
    settings.fps = rate;
    settings.x = kPictureWidth;
    settings.y = kPictureHeight;
    return AssemblyChoice{*edl_number, *directory, AssemblyGoal::Export};
}

// Replaces ks1 by the first tool of the plan; returns only when that tool is missing.
void start_tools(const AssemblyPlan& plan, int edl_number) {
    const std::vector<std::string_view> words = split_words(plan.command);
    const std::string tool(words.front());
    if (!menu_check_launch(tool) || !leave_unfinished_results(plan)) return;
    const BusyBox busy(format_text("  Assembling EDL %03d  \n  Please Wait...  ", edl_number));
    std::string programs = machine_getenv("METAPATH").value_or("");
    if (!programs.empty() && programs.back() != '\\') programs += '\\';
    sys_launch({programs + tool, std::vector<std::string>(words.begin(), words.end())}, ui_iss_current());
}

}  // namespace

void asm_assemble_menu() {
    AssemblySettings settings = asm_load_settings();
    const int rate = system_block().frame_rate();
    const std::optional<AssemblyChoice> choice = choose_assembly(settings, rate);
    if (!choice) return;
    asm_save_settings(settings);
    EdlChains edl;
    if (!edl_db_load(edl, edl_table_name(choice->edl_number))) return;
    const AssemblyPlan plan =
        asm_plan(edl, choice->edl_number, choice->goal, settings, choice->directory, rate);
    if (!plan.command.empty() && write_and_report(plan)) start_tools(plan, choice->edl_number);
}

}  // namespace kestrel
