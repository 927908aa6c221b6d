#include "mainmenu/complete/assembly_menu.h"

#include "base/text.h"
#include "dialogs/edl_picker.h"
#include "dialogs/menu_program.h"
#include "edl/storage/edl_table.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr int kExportAvi = 4;
constexpr int kExportMov = 5;
constexpr int kExportWav = 6;
constexpr int kBytesPerSample = 2;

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

void asm_assemble_menu() {
    AssemblySettings settings = asm_load_settings();
    const std::optional<int> edl_number = edl_select_dialog({.title = "Select EDL to Assemble"});
    if (!edl_number) return;
    const std::optional<int> goal =
        ui_choice_box({.text = "Assemble for:",
                       .buttons = {ui_button("Additional\nEditing", 'A'), ui_button("Export", 'E')},
                       .wide = true});
    if (!goal) return;
    if (*goal == 1) {
        const std::optional<int> type = pick_export_type();
        if (!type) return;
        settings.export_type = *type;
        // Movies and sound files are made at 22050 samples a second, pictures at the size of the board's.
        if (*type >= kExportAvi) settings.sample_rate_index = 3;
        settings.fps = system_block().frame_rate();
        settings.x = 256;
        settings.y = 240;
    }
    asm_save_settings(settings);
    EdlChains edl;
    if (!edl_db_load(edl, edl_table_name(*edl_number))) return;
    const int rate = system_block().frame_rate();
    const AssemblyPlan plan =
        asm_plan(edl, *edl_number, *goal == 0 ? AssemblyGoal::Editing : AssemblyGoal::Export, settings,
                 sys_current_dir(), rate);
    if (plan.command.empty() || !write_and_report(plan)) return;
    const BusyBox busy(format_text("  Assembling EDL %03d  \n  Please Wait...  ", *edl_number));
    menu_launch(plan.command);
}

}  // namespace kestrel
