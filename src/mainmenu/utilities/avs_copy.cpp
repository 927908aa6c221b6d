/*
 * Copies the stream files of one AVS number into another job's directory, with its EDL if the user
 * wants it, or gives a foreign AVS file a free number and starts its audio import.
 * util_copy_avs_files branches to one of two dialogs, which collect the answers and hand the file
 * work to functions that report by return value. The current directory stands for the job
 * throughout: source paths, table names and the job's place on other drives are derived from it.
 * util_copy_edl_to_job changes that directory for a moment and has to come back before a relative
 * name is used again.
 */
#include "mainmenu/utilities/avs_copy.h"

#include "base/text.h"
#include "dialogs/entries.h"
#include "dialogs/menu_program.h"
#include "dialogs/reel_picker.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "mainmenu/complete/assembly_menu.h"
#include "mainmenu/services.h"
#include "mainmenu/utilities/scene_log_copy.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "ui/boxes/boxes.h"
#include "ui/boxes/list_picker.h"
#include "ui/forms/control.h"
#include "ui/program/launcher.h"

namespace kestrel {
namespace {

constexpr int kFramesPerSecond = 30;

// A path counts as full once its second character is a colon; anything else is put behind the
// current directory, so "X.AVS" in C:\JOB becomes "C:\JOB\X.AVS". This gives util_copy_files_into
// two paths that it can compare.
std::string full_path(std::string_view path) {
    std::string full(path);
    if (full.size() < 2 || full[1] != ':') full = dos_join_path(sys_current_dir(), full);
    return full;
}

// The hard drive whose job directory takes the files. Its free time is counted at 30 frames a second,
// whatever the system's rate.
std::optional<char> util_pick_copy_drive() {
    return asm_pick_destination_drive(kFramesPerSecond, kHelpCopyAvs);
}

// The files that the user lets be replaced; the target directory is made when missing.
std::optional<std::vector<std::string>> confirm_targets(const std::vector<std::string>& sources,
                                                        const std::string& directory) {
    // The directory is made before the questions about single files, so it stays even when the
    // user then refuses each of them.
    if (!dos_dir_exists(directory) && !dos_make_dir(directory)) {
        ui_message_box("Cannot Copy AVS File", "Destination cannot be made");
        return std::nullopt;
    }
    std::vector<std::string> chosen;
    for (const std::string& source : sources) {
        const std::string target = dos_join_path(directory, sys_file_name_part(source));
        // A refusal drops this one file and the loop goes on. An empty list is therefore a valid
        // answer, after which the caller still offers the EDL, while nullopt ends the whole copy.
        if (dos_file_exists(target) &&
            ui_confirm_box("File Already Exists", "Replace Old File?") != BoxAnswer::Okay)
            continue;
        chosen.push_back(source);
    }
    return chosen;
}

// One of the AVS files of the directory.
std::optional<std::string> util_pick_import_file(const std::string& directory) {
    std::vector<std::string> names;
    for (const FoundFile& file : dos_find(dos_join_path(directory, "*.AVS"))) names.push_back(file.name);
    if (names.empty()) {
        ui_message_box("No AVS Files Present", "Request Denied");
        return std::nullopt;
    }
    const std::optional<int> chosen =
        ui_list_pick({.title = "File to import", .help_topic = kHelpCopyAvs}, names);
    if (!chosen) return std::nullopt;
    return names[static_cast<std::size_t>(*chosen)];
}

}  // namespace

std::vector<std::string> util_avs_source_files(int file_number) {
    // Without its first two characters "C:\JOB" is "\JOB", which fits behind the drive letter of
    // each catalogue entry: a stream held on D: is looked for in D:\JOB. The streams of one number
    // may thus come from different drives.
    const std::string here = sys_current_dir().substr(2);
    std::vector<std::string> files;
    const auto add = [&](const MediaName& name) {
        const CatalogFileEntry& entry = rtv_file_entry(name.catalog_number());
        // An entry that has a status but no frames is left out like an absent one.
        if (entry.status == FileStatus::Absent || entry.frame_count == 0u) return;
        files.push_back(std::string(1, entry.drive_letter) + ":" + dos_join_path(here, name.file_name()));
    };
    const MediaName left{MediaKind::LeftAudio, file_number};
    add({MediaKind::Video, file_number});
    // The kind noted in the left entry decides the name of the first audio file: 'L' takes the
    // left name, anything else the mono one. Either still has to pass the test in `add`.
    add(rtv_file_entry(left.catalog_number()).audio_kind == 'L'
            ? left
            : MediaName{MediaKind::MonoAudio, file_number});
    add({MediaKind::RightAudio, file_number});
    return files;
}

std::string util_job_dir_on_drive(char drive) {
    std::string directory = sys_current_dir();
    // Only the letter changes, so C:\JOB on drive D is D:\JOB. An empty directory stays empty, as
    // it has no letter to replace.
    if (!directory.empty()) directory[0] = drive;
    return directory;
}

bool util_copy_files_into(const std::vector<std::string>& files, std::string_view directory,
                          std::vector<std::string>& failed) {
    for (const std::string& file : files) {
        const std::string source = full_path(file);
        const std::string target = full_path(dos_join_path(directory, sys_file_name_part(file)));
        // The comparison comes first and ignores case, as DOS names do, so a file is not opened as
        // its own target. A failure does not stop the loop. `failed` is not emptied here: names
        // that the caller left in it also make the result false.
        if (equals_ignoring_case(source, target) || !dos_copy_file(source, target)) failed.push_back(file);
    }
    return failed.empty();
}

bool util_copy_edl_to_job(int edl_number, std::string_view job) {
    const std::string here = sys_current_dir();
    const std::string directory = here.substr(0, 2) + "\\" + std::string(job);
    const std::string table = edl_table_name(edl_number);
    // These tests come before the first write, so a false from here leaves the target job as it
    // was.
    if (equals_ignoring_case(directory, here) || !dos_dir_exists(directory) ||
        !dos_file_exists(table + ".DBF"))
        return false;
    const auto there = [&](const std::string& file) { return dos_join_path(directory, file); };
    // From this copy on, a failure leaves the target partly replaced; nothing is rolled back.
    if (!dos_copy_file(table + ".DBF", there(table + ".DBF"))) return false;
    // The target's old index and unfinished save belong to the table replaced, and so do the files that
    // this EDL lacks.
    const auto remove_there = [&](const std::string& file) {
        // A file that is not there counts as removed; only one that exists and will not go stops
        // the copy.
        return !dos_file_exists(there(file)) || dos_remove(there(file));
    };
    if (!remove_there(table + ".NDX") || !remove_there(edl_journal_name(table))) return false;
    for (const std::string& file : edl_companion_files(edl_number)) {
        if (dos_file_exists(file) ? !dos_copy_file(file, there(file)) : !remove_there(file)) return false;
    }
    // The flag is read while this job's directory is still current. The set below runs between the
    // two directory changes, so that it reaches the tape list of the target job.
    const char flag = menu_desttape_flag(edl_number);
    if (!dos_change_dir(directory)) return false;
    const bool entered = edl_desttape_set(edl_number, flag);
    // The way back stands on the left of && so that it is taken even when the flag was not
    // entered; the other way round, a failed entry would leave the program in the target's
    // directory.
    return dos_change_dir(here) && entered;
}

AvsImport util_name_import(std::string_view directory, std::string_view file, int number) {
    // Each kind is tested, so a number whose video is gone but whose sound remains still counts as
    // taken.
    for (const MediaKind kind : {MediaKind::Video, MediaKind::LeftAudio, MediaKind::RightAudio}) {
        if (rtv_file_present(MediaName{kind, number}.catalog_number())) return AvsImport::NumberTaken;
    }
    const std::string from = dos_join_path(directory, file);
    // A file of the job's own would be lost to the catalogue, and its sound taken away by the import.
    for (int entry = kFirstReel; entry < kEffectFileBase; ++entry) {
        if (rtv_file_present(entry) && equals_ignoring_case(catalog_file_path(entry), from))
            return AvsImport::InUse;
    }
    const std::string to = dos_join_path(directory, MediaName{MediaKind::Video, number}.file_name());
    // This has to come before the test for an existing target: a file that already bears the
    // wanted name would find itself there and be answered with NameTaken.
    if (equals_ignoring_case(from, to)) return AvsImport::Ready;
    if (dos_file_exists(to)) return AvsImport::NameTaken;
    return dos_rename(from, to) ? AvsImport::Ready : AvsImport::RenameFailed;
}

void util_copy_avs() {
    const std::optional<int> number = ui_pick_avs_file({.none_heading = "Cannot Copy AVS File",
                                                        .none_message = "No AVS Files Present",
                                                        .help_topic = kHelpCopyAvs});
    if (!number) return;
    const std::vector<std::string> sources = util_avs_source_files(*number);
    const std::optional<std::string> job = util_pick_job();
    if (!job) return;
    const std::optional<char> drive = util_pick_copy_drive();
    if (!drive) return;
    // Drive 'D' and job "NEWS" give "D:\NEWS". The EDL does not follow this drive; it goes to the
    // job's directory on the current one.
    const std::string directory = format_text("%c:\\%s", *drive, job->c_str());
    const std::optional<std::vector<std::string>> chosen = confirm_targets(sources, directory);
    if (!chosen) return;
    if (ui_confirm_box("Copy EDLs", "as well?") == BoxAnswer::Okay) {
        const BusyBox busy(124, 300, "Copying EDLs ...");
        // A number without an EDL is no error, and the files are still copied. When there is one
        // and its copy fails, the return comes before any AVS file has been copied.
        if (edl_exists(*number) && !util_copy_edl_to_job(*number, *job)) {
            ui_message_box("Cannot Copy EDL", "Copy Fails");
            return;
        }
    }
    std::vector<std::string> failed;
    {
        // The inner block takes the busy box down before a failure is reported.
        const BusyBox busy(124, 300, "Copying Files");
        util_copy_files_into(*chosen, directory, failed);
    }
    if (!failed.empty()) ui_message_box("Cannot Copy AVS File", "Copy Fails: " + failed.front());
}

void util_import_avs() {
    const std::optional<char> drive = util_pick_copy_drive();
    if (!drive) return;
    // The file to import must already lie in the job's directory on the chosen drive; it is
    // renamed there, not copied.
    const std::string directory = util_job_dir_on_drive(*drive);
    const std::optional<std::string> file = util_pick_import_file(directory);
    if (!file) return;
    const std::optional<int> number =
        menu_number_entry("Enter New AVS#", "AVS#", EdlCheck::None, kHelpCopyAvs);
    if (!number) return;
    // Ready alone gets past the switch, so the import below starts only with the file under its
    // new name.
    switch (util_name_import(directory, *file, *number)) {
        case AvsImport::Ready: break;
        case AvsImport::NumberTaken:
            ui_message_box("Cannot Import File", "File's new # already exists");
            return;
        case AvsImport::NameTaken:
            ui_message_box("Cannot Import File", "A file of that # is in the job");
            return;
        case AvsImport::InUse: ui_message_box("Cannot Import File", "File belongs to the job"); return;
        case AvsImport::RenameFailed: ui_message_box("Cannot Import File", "File cannot be renamed"); return;
    }
    const BusyBox busy(124, 300, "Importing Audio");
    menu_driver_release();
    sys_run_audio_import(*number, *drive);
}

void util_copy_avs_files(const UiRect& icon) {
    const std::optional<int> type = menu_choice_dialog(
        {.text = "Select Copy Type",
         .buttons = {ui_button("Straight\nCopy", 'S'), ui_button("Import\nnon-Kestrel", 'I')},
         .help_topic = kHelpCopyAvs,
         .x = icon.left,
         .y = icon.top});
    if (!type) return;
    // The answer is the place of the button in the list above: 0 is the straight copy, 1 the
    // import.
    if (*type == 0) {
        util_copy_avs();
    } else {
        util_import_avs();
    }
}

}  // namespace kestrel
