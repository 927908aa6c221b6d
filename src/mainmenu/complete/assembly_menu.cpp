/*
 * Leads the user from choosing an EDL to starting the assembly tools. The dialogs yield a choice
 * and leave their values in the shared settings; asm_plan then turns the loaded EDL into script
 * texts, a command line and perhaps a refusal, without writing any file. Only afterwards are the
 * scripts written, the result files primed and the first tool launched in place of this program.
 * Each step can end the sequence, and control then returns to the menu.
 */
#include "mainmenu/complete/assembly_menu.h"

#include <algorithm>

#include "mainmenu/complete/export_dialogs.h"

#include "base/text.h"
#include "dialogs/edl_picker.h"
#include "edl/storage/edl_table.h"
#include "mainmenu/complete/assembly_results.h"
#include "mainmenu/complete/export_name.h"
#include "mainmenu/complete/help_books.h"
#include "mainmenu/services.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "media/system_block.h"
#include "platform/board/picture/picture.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/machine/program.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr int kBytesPerStereoSample = 4;
constexpr uint32_t kBytesPerStoredFrame = 8000;
constexpr UiPoint kGoalCorner = {140, 200};
constexpr UiPoint kScanningCorner = {124, 300};
constexpr UiPoint kExportBusyCorner = {170, 403};
constexpr UiPoint kEditingBusyCorner = {130, 350};

// A track counts as soon as its chain has a first event, whatever that event plays.
bool has_audio(const EdlChains& edl) {
    for (int track = kFirstAudioTrack; track <= kAudioTrackLimit; ++track) {
        if (edl.head[track] != kNoEvent) return true;
    }
    return false;
}

// The catalogue numbers of the files that the EDL plays from.
std::vector<int> source_entries(const EdlChains& edl) {
    // The same number may be listed more than once, which does no harm because source_refusal
    // stops at its first match.
    std::vector<int> entries;
    for (int track = 0; track < kChainCount; ++track) {
        for (const EventIndex i : edl_track_events(edl, track)) {
            const EdlEvent& event = edl[i];
            // A black event has no source file to protect.
            if (event.is_black()) continue;
            if (track == kVideoTrack) {
                entries.push_back(event.roll);
                if (event.fx_file > 0) entries.push_back(kEffectFileBase + event.fx_file);
            } else {
                // Both sides are listed whichever track the event is on, so a list that plays only
                // the left sound protects the right file too.
                entries.insert(entries.end(),
                               {event.roll + kLeftAudioFileBase, event.roll + kRightAudioFileBase});
            }
        }
    }
    return entries;
}

// The chains of pictures and sound are both searched, so sound alone from the reel is enough.
bool uses_reel(const EdlChains& edl, int reel) {
    for (int track = 0; track < kChainCount; ++track) {
        for (const EventIndex i : edl_track_events(edl, track)) {
            if (edl[i].roll == reel) return true;
        }
    }
    return false;
}

// A reel's own list, or one that plays from the reel of its number, would be assembled over its source.
std::optional<ResultBox> own_reel_refusal(const EdlChains& edl, int n) {
    // The number n stands for the EDL and for the reel it becomes: assembling EDL 12 for editing
    // writes REEL012.AVS, which must not also be a source.
    if (!uses_reel(edl, n)) return std::nullopt;
    return ResultBox{format_text("Cannot Assemble EDL %03d", n),
                     format_text("It plays from reel %03d,\nwhich the assembly would replace", n)};
}

bool names_file(const std::vector<std::string>& outputs, const std::string& file) {
    // Outputs are expanded to full paths before the comparison, because the user may have typed a
    // relative name; one that cannot be expanded is compared as it stands. An empty catalogue path
    // matches nothing.
    return !file.empty() && std::any_of(outputs.begin(), outputs.end(), [&](const std::string& output) {
        return equals_ignoring_case(dos_full_path(output).value_or(output), file);
    });
}

// An export file that is one of the files the EDL plays from, or another of the job's media files.
std::optional<ResultBox> source_refusal(const EdlChains& edl, const std::vector<std::string>& outputs) {
    // The EDL's own sources are tried before the whole catalogue, so that the more exact message
    // is the one shown.
    for (const int entry : source_entries(edl)) {
        const std::string source = catalog_file_path(entry);
        if (names_file(outputs, source))
            return ResultBox{"Cannot Export: File Name",
                             format_text("%s is a file\nthat the EDL plays from", source.c_str())};
    }
    for (int entry = 0; entry <= kStillFileBase + kLastStillNumber; ++entry) {
        // Only files that are present can be overwritten, so the other catalogue numbers are
        // passed over.
        if (!rtv_file_present(entry)) continue;
        const std::string media = catalog_file_path(entry);
        if (names_file(outputs, media))
            return ResultBox{"Cannot Export: File Name",
                             format_text("%s is one of\nthe job's media files", media.c_str())};
    }
    return std::nullopt;
}

// The line is a chain: each tool is followed by what comes after it, down to ks1. Sound comes
// first, since the pictures of an export may take in the sound file it makes. At least one script
// must be present, as asm_plan makes sure; with neither, the last line would still name picmrg.
std::string command_of(const AssemblyPlan& plan) {
    if (plan.audio && plan.video) return "audbake audio.dvi picmrg video.dvi ks1 1";
    if (plan.audio) return "audbake audio.dvi ks1 1";
    return "picmrg video.dvi ks1 1";
}

// Makes a script for each kind of material that the EDL has, so a list without sound gets no audio
// script and one without pictures no video script. The file names carry the EDL's number, which
// becomes the number of the new reel.
void plan_editing(AssemblyPlan& plan, const EdlChains& edl, int n, const AssemblySettings& s,
                  const std::string& dir, int rate, int32_t total) {
    if (has_audio(edl)) {
        // Stereo puts two file names into one string, separated by a space: EDL 7 in C:\JOB gives
        // C:\JOB\AUDL007.AVS C:\JOB\AUDR007.AVS.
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

// Refuses an export that would make nothing of its kind.
bool plan_export(AssemblyPlan& plan, const EdlChains& edl, int n, AssemblySettings s, const std::string& dir,
                 int32_t total, bool from_content) {
    // The settings came by value, so these changes hold for this plan only and do not reach the
    // caller's copy.
    if (from_content) {
        s.export_audio = has_audio(edl);
        s.export_video = edl.head[kVideoTrack] != kNoEvent ? 1 : 0;
    }
    if (s.export_kind == ExportKind::Wav) {
        // The file is the EDL's sound, which only an EDL without any lacks.
        s.export_video = 0;
        s.export_audio = has_audio(edl);
        if (!s.export_audio) {
            plan.refusal = {"Video Only EDL", "The WAV file creation option creates audio files only."};
            return false;
        }
    } else if (s.export_kind != ExportKind::Avs && s.export_video != 1) {
        plan.refusal = {"Audio Only EDL", "Use the WAV file creation option."};
        return false;
    }
    const bool video = s.export_video == 1;
    const bool audio = s.export_audio;
    // The directory loses its drive letter and takes that of the audio drive: C:\JOB with audio
    // drive D gives D:\JOB\KSTMPAUD.AVS. The directory must therefore begin with a drive letter.
    const std::string sound =
        format_text("%c%s\\KSTMPAUD.AVS", s.audio_drive, dir.substr(1, dir.size() - 1).c_str());
    // Both names are checked before any script is made, so a refused plan holds no scripts and
    // asm_plan gives it no command. The intermediate sound file is checked as well as the output,
    // because it too would replace a file of that name.
    plan.refusal = asm_export_name_refusal(s.output);
    if (!plan.refusal) plan.refusal = source_refusal(edl, {s.output, sound});
    if (plan.refusal) return false;
    if (audio) {
        // The index is not checked here, so it must already lie within the table of sample rates.
        const int sample_rate = kExportSampleRates[static_cast<std::size_t>(s.sample_rate_index)];
        // The mode holds the sample bits, plus 0x80 when pictures follow: 16 bits with pictures
        // give 0x90, which audio_header takes apart again. With pictures the sound goes to the
        // intermediate file; without them it goes straight to the output.
        plan.audio = asm_audio_script(edl, {.edl_number = n,
                                            .total = total,
                                            .mono = s.export_mono,
                                            .unmixed = false,
                                            .bytes_per_second = sample_rate * kBytesPerStereoSample,
                                            .fps = s.fps,
                                            .p = 4,
                                            .mode = s.sample_bits + (video ? 0x80 : 0),
                                            .movie = s.sample_bits != 0,
                                            .outputs = video ? sound : s.output});
    }
    // The video script names the intermediate sound file that the audio script writes, so both
    // must use the same string. Without sound a single blank keeps that line of the script in
    // place.
    if (video)
        plan.video = asm_video_script(edl, {.edl_number = n,
                                            .total = total,
                                            .fps = s.fps,
                                            .x = s.x,
                                            .y = s.y,
                                            .recompress_all = s.recompress_every_frame,
                                            .kind = s.export_kind,
                                            .output = s.output,
                                            .audio = audio ? sound + " R" : " "});
    return true;
}

// Shows free space as playing time. At 30 frames a second, 240000000 free bytes are 30000 frames,
// shown as 0:16:40:00; leftover frames are dropped. The rate is a divisor and must not be zero.
std::string drive_line(char drive, int rate) {
    const std::optional<uint32_t> free_bytes = menu_drive_free_bytes(drive);
    if (!free_bytes) return format_text("%c: Unused", drive);
    const uint32_t frames = *free_bytes / kBytesPerStoredFrame;
    const uint32_t hour = rate * 3600;
    const uint32_t minute = rate * 60;
    return format_text("%c: %2u:%02u:%02u:00", drive, frames / hour, frames % hour / minute,
                       frames % minute / rate);
}

// The current job's directory on that drive, made when it is not there yet.
std::optional<std::string> job_directory_on(char drive) {
    // Only the drive letter changes, so the path is the same on the other drive: C:\JOB becomes
    // D:\JOB.
    std::string directory = sys_current_dir();
    directory[0] = drive;
    if (directory.size() > 3 && directory.back() == '\\') directory.pop_back();
    if (!dos_dir_exists(directory) && !dos_make_dir(directory)) return std::nullopt;
    return directory;
}

// Writes the scripts that the plan holds and returns whether the tools may start. A faulty audio
// script is an error and is not written, whereas a faulty video script is written and the user
// decides.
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
    // The question is asked only for a video script marked faulty, which happens when a transition
    // has no effect file. Such a script is still complete, with the transition played as a cut.
    return plan.video->result == ScriptResult::Written ||
           ui_confirm_box("Special Effects Files Missing", "Assemble Anyway?") == BoxAnswer::Okay;
}

// Each tool replaces its result file as it ends. One that dies, or cannot write the file, leaves this
// in its place, so that the menu says the assembly failed rather than nothing at all.
bool leave_unfinished_results(const AssemblyPlan& plan) {
    // This text must not begin with "No Error", or menu_take_assembly_results would take an
    // unfinished run for a success.
    constexpr std::string_view kUnfinished = "The tool did not finish\n";
    // Only the tools in the plan get a result file, so no failure is reported for one that was not
    // to run.
    if ((plan.audio && !dos_write_text(kAudioResultFile, kUnfinished)) ||
        (plan.video && !dos_write_text(kVideoResultFile, kUnfinished))) {
        ui_message_box("Assembly Error", "Cannot Write the Result Files");
        return false;
    }
    return true;
}

}  // namespace

std::optional<char> asm_pick_destination_drive(int rate, int help_topic) {
    const char last = dos_last_drive();
    if (last <= 'C') return 'C';
    std::vector<std::string> lines;
    {
        // The inner block takes the busy box away before the list opens.
        const BusyBox busy(kScanningCorner.x, kScanningCorner.y, "Scanning Disks...");
        // Every letter gets a line, unused drives included, because the chosen index is turned
        // straight back into a letter: index 2 is E.
        for (char drive = 'C'; drive <= last; ++drive) lines.push_back(drive_line(drive, rate));
    }
    const std::optional<int> chosen = ui_list_pick(
        {.title = "Destination Drive", .lines = 7, .width = 18, .help_topic = help_topic}, lines);
    if (!chosen) return std::nullopt;
    return static_cast<char>('C' + *chosen);
}

// The system rate serves the editing goal only; an export takes its frame rate from the settings.
// The directory is given without a trailing backslash.
AssemblyPlan asm_plan(const EdlChains& edl, int edl_number, AssemblyGoal goal,
                      const AssemblySettings& settings, const std::string& directory, int system_rate,
                      bool from_content) {
    AssemblyPlan plan;
    const int32_t total = asm_total_length(edl, edl_number);
    // An EDL of no length gives an empty plan without a refusal, so the caller shows no message
    // and starts nothing.
    if (total == 0) return plan;
    if (goal == AssemblyGoal::Editing) {
        // Only assembly for editing writes files under the reel's number, so only that goal needs
        // this check; an export is checked by its file names instead.
        plan.refusal = own_reel_refusal(edl, edl_number);
        if (!plan.refusal) plan_editing(plan, edl, edl_number, settings, directory, system_rate, total);
    } else {
        plan_export(plan, edl, edl_number, settings, directory, total, from_content);
    }
    // An empty command is the sign that there is nothing to start, so it is filled in only when a
    // script exists.
    if (plan.audio || plan.video) plan.command = command_of(plan);
    return plan;
}

namespace {

// What the dialogs settled apart from the settings. The directory already has the chosen drive's
// letter.
struct AssemblyChoice {
    int edl_number = 0;
    std::string directory;
    AssemblyGoal goal = AssemblyGoal::Editing;
    // Read for exports only; assembly for editing goes by the EDL's content in any case.
    bool from_content = true;
};

// The detailed dialog that the export type leads to. Whether the export takes sound and pictures where the
// EDL has them, as a quick one does; nothing when the dialogs were left without starting.
std::optional<bool> run_export_dialogs(AssemblySettings& settings, int edl_number) {
    // The three outcomes must stay apart: nothing means cancelled, true means go by the EDL's
    // content, and false means go by what a detailed dialog set. An empty result is thus not the
    // same as false.
    const ExportNext next = asm_export_type_dialog(settings);
    bool started = false;
    switch (next) {
        case ExportNext::Cancelled: return std::nullopt;
        case ExportNext::AssembleNow: asm_save_settings(settings); return true;
        case ExportNext::AvsDialog:
            started = asm_avs_export_dialog(settings, edl_number);
            // The settings are saved only after a start, so a cancelled dialog leaves the stored
            // ones as they were.
            if (started) asm_save_settings(settings);
            break;
        case ExportNext::AviDialog:
        // One dialog serves both movie types, and the flag tells it which was chosen.
        case ExportNext::MovDialog:
            started = asm_movie_export_dialog(settings, edl_number, next == ExportNext::MovDialog);
            break;
        case ExportNext::WavDialog: started = asm_wav_export_dialog(settings); break;
    }
    if (!started) return std::nullopt;
    return false;
}

// The EDL, the drive and what to make of it, with the settings that the dialogs leave.
std::optional<AssemblyChoice> choose_assembly(AssemblySettings& settings, int rate) {
    const std::optional<int> edl_number = edl_select_dialog({.title = "Select EDL to Assemble"});
    if (!edl_number) return std::nullopt;
    const std::optional<char> drive = asm_pick_destination_drive(rate);
    if (!drive) return std::nullopt;
    // The directory is made before the goal is asked, because it is part of either choice; leaving
    // a later dialog does not remove it.
    const std::optional<std::string> directory = job_directory_on(*drive);
    if (!directory) {
        ui_message_box("Assembly Error", "Cannot make the job's directory there");
        return std::nullopt;
    }
    const std::optional<int> goal =
        menu_choice_dialog({.text = "Assemble for:",
                            .buttons = {ui_button("Additional\nEditing", 'A'), ui_button("Export", 'E')},
                            .x = kGoalCorner.x,
                            .y = kGoalCorner.y});
    if (!goal) return std::nullopt;
    // The answer is the button's index, so 0 is the first button, Additional Editing. Changing the
    // order of the buttons changes this test.
    if (*goal == 0) {
        // Said at once, before the parameters are asked for in vain.
        EdlChains edl;
        // A list that does not load is passed over here, since asm_assemble loads it again and
        // stops there. The refusal itself is repeated in asm_plan, which does not rely on this
        // early check.
        if (edl_db_load(edl, edl_table_name(*edl_number))) {
            if (const std::optional<ResultBox> refusal = own_reel_refusal(edl, *edl_number)) {
                ui_message_box(refusal->heading, refusal->text);
                return std::nullopt;
            }
        }
        if (!asm_assembly_parameters_dialog(settings)) return std::nullopt;
        asm_save_settings(settings);
        return AssemblyChoice{*edl_number, *directory, AssemblyGoal::Editing, true};
    }
    // These must be set before the export dialogs run, as the dialogs get the settings by
    // reference and start from them. EDL 12 in D:\JOB gives D:\JOB\EDL012.AVS and audio drive D.
    settings.output = format_text("%s\\EDL%03d.AVS", directory->c_str(), *edl_number);
    settings.audio_drive = (*directory)[0];
    std::optional<bool> from_content;
    {
        // The look lasts for the export dialogs alone and ends with this block.
        const CaptureLook look;
        from_content = run_export_dialogs(settings, *edl_number);
    }
    if (!from_content) return std::nullopt;
    return AssemblyChoice{*edl_number, *directory, AssemblyGoal::Export, *from_content};
}

// Replaces ks1 by the first tool of the plan; returns only when that tool is missing.
void start_tools(const AssemblyPlan& plan, const AssemblyChoice& choice) {
    // The command must not be empty, because its first word is taken unchecked; asm_assemble tests
    // that beforehand.
    const std::vector<std::string_view> words = split_words(plan.command);
    const std::string tool(words.front());
    // This comes before the result files are written, or a missing tool would leave a report of an
    // assembly that did not begin. Only the first tool is looked for.
    if (!machine_program_exists(tool)) {
        ui_message_box("Error: Cannot Start Program", "Spawn Error to audbake or picmrg.");
        return;
    }
    if (!leave_unfinished_results(plan)) return;
    const UiPoint corner = choice.goal == AssemblyGoal::Export ? kExportBusyCorner : kEditingBusyCorner;
    const BusyBox busy(corner.x, corner.y,
                       format_text("  Assembling EDL %03d  \n  Please Wait...  ", choice.edl_number));
    std::string programs = machine_getenv("METAPATH").value_or("");
    // A METAPATH of C:\META gives C:\META\audbake; without the variable the bare name is used.
    if (!programs.empty() && programs.back() != '\\') programs += '\\';
    // The tool gets the whole command as its arguments, its own name first, and so learns what to
    // run next: audbake also receives picmrg video.dvi ks1 1.
    sys_launch({programs + tool, std::vector<std::string>(words.begin(), words.end())}, ui_iss_current());
}

// Writes the scripts of the choice and hands over to the tools; returns when nothing was started.
void asm_assemble(const AssemblyChoice& choice, const AssemblySettings& settings, int rate) {
    EdlChains edl;
    if (!edl_db_load(edl, edl_table_name(choice.edl_number))) return;
    const AssemblyPlan plan =
        asm_plan(edl, choice.edl_number, choice.goal, settings, choice.directory, rate, choice.from_content);
    // A refused plan has no command, so after the message the next line does nothing.
    if (plan.refusal) ui_message_box(plan.refusal->heading, plan.refusal->text);
    if (!plan.command.empty() && write_and_report(plan)) start_tools(plan, choice);
}

}  // namespace

void asm_assemble_menu() {
    // One settings object runs through the whole menu: the dialogs change it and asm_plan reads
    // the result.
    AssemblySettings settings = asm_load_settings();
    const ScopedValue<HelpBook> book = asm_help_book(AssemblyHelp::Dialogue);
    // The system's rate is used twice, for the free time on the drives and for the scripts of an
    // assembly for editing.
    const int rate = system_block().frame_rate();
    if (const std::optional<AssemblyChoice> choice = choose_assembly(settings, rate))
        asm_assemble(*choice, settings, rate);
}

}  // namespace kestrel
