/*
 * Copies the current job's scene table to another job on the same drive and rebuilds the index
 * there. The menu function collects the job, the mode and the confirmations before anything is
 * written; util_copy_scene_log_to then does the work without dialogs. The current directory names
 * the source job, so rebuild_index, which leaves it for a while, has to come back.
 */
#include "mainmenu/utilities/scene_log_copy.h"

#include "base/text.h"
#include "dialogs/menu_program.h"
#include "job/job_directory.h"
#include "job/scene_table.h"
#include "mainmenu/services.h"
#include "platform/dos/directory.h"
#include "platform/tables/table.h"
#include "ui/boxes/boxes.h"
#include "ui/boxes/list_picker.h"
#include "ui/forms/control.h"

namespace kestrel {
namespace {

// The index is built where the table lies, from the job directory.
bool rebuild_index(std::string_view job) {
    const std::string here = sys_current_dir();
    if (!dos_change_dir("\\" + std::string(job))) return false;
    std::optional<Table> scenes = log_open_scene_table(SceneIndex::Rebuild);
    const bool built = scenes && scenes->has_index() && scenes->close();
    // The way back comes first in the condition, so the job directory is restored even when the
    // index was not built.
    return dos_change_dir(here) && built;
}

}  // namespace

std::optional<std::string> util_pick_job() {
    const std::vector<std::string> jobs = job_scan();
    if (jobs.empty()) return std::nullopt;
    const std::optional<int> chosen =
        ui_list_pick({.title = "Destination Job", .width = 14, .help_topic = kHelpCopy}, jobs);
    if (!chosen) return std::nullopt;
    return jobs[static_cast<std::size_t>(*chosen)];
}

bool util_copy_scene_log_to(std::string_view job, SceneLogCopy how) {
    const std::string here = sys_current_dir();
    const std::string target_dir = here.substr(0, 2) + "\\" + std::string(job);
    // DOS names ignore case: from C:\FILM, the job film is the same directory and is refused, as
    // the table would be copied onto itself.
    if (equals_ignoring_case(target_dir, here) || !dos_dir_exists(target_dir)) return false;
    const std::string target = "\\" + std::string(job) + "\\" + std::string(kSceneTable);
    std::optional<Table> source = Table::open(kSceneTable);
    if (!source) return false;
    bool copied = false;
    if (how == SceneLogCopy::Overwrite) {
        copied = source->copy_to(target);
    } else {
        std::optional<Table> existing = Table::open(target);
        // With no table that opens at the target, appending becomes a plain copy. The close is
        // part of the success.
        copied = existing ? existing->append_all(*source) && existing->close() : source->copy_to(target);
    }
    // The index is rebuilt after a successful copy, since the old one does not cover the new
    // records.
    return copied && rebuild_index(job);
}

void util_copy_scenes_log() {
    const std::optional<std::string> job = util_pick_job();
    if (!job) return;
    const std::optional<int> how = menu_choice_dialog(
        {.text = "Copy Scenes Log",
         .buttons = {ui_button("Overwrite\nDestination", 'O'), ui_button("Append to\nDestination", 'A')},
         .help_topic = kHelpCopyScenes,
         .x = 244,
         .y = 240});
    if (!how) return;
    const std::string title =
        format_text("Copy log from %s to \\%s", sys_current_dir().c_str(), job->c_str());
    if (ui_confirm_box(title, "Is this correct?") != BoxAnswer::Okay) return;
    const SceneLogCopy kind = *how == 0 ? SceneLogCopy::Overwrite : SceneLogCopy::Append;
    // Overwriting asks once more, because the target's own records are lost.
    if (kind == SceneLogCopy::Overwrite &&
        ui_confirm_box("Old scenes will be lost?", "Overwrite old file?") != BoxAnswer::Okay)
        return;
    const BusyBox busy(244, 240,
                       kind == SceneLogCopy::Overwrite ? "Copying Scenes Log" : "Appending Scenes Log");
    if (!util_copy_scene_log_to(*job, kind))
        ui_message_box("Cannot Copy Scenes Log", "Destination was not written");
}

}  // namespace kestrel
