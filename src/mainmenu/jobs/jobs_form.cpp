/*
 * Opens a three-button form below an icon, and lets each button pick or type a job name and then
 * change to, make or delete that job's directory. The commands answer with a bool that says
 * whether the job changed, and a true answer makes the form save the current job and launch the
 * program that rebuilds the catalogue. Once the form is dismissed, the current directory is
 * checked, since a removal may have left the root current.
 */
#include "mainmenu/jobs/jobs_form.h"

#include "dialogs/drive_faults.h"
#include "dialogs/entries.h"
#include "dialogs/menu_program.h"
#include "job/job_directory.h"
#include "mainmenu/jobs/job_commands.h"
#include "mainmenu/services.h"
#include "platform/dos/directory.h"
#include "ui/forms/named_controls.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr int kFormWidth = 320;
constexpr int kFormIndent = 24;
constexpr int kNameFieldLength = 14;
constexpr UiPoint kBusyCorner = {200, 220};

// An empty scan and a dismissed list both give nullopt. The message for the empty scan has been
// shown by then, so callers can simply stop.
std::optional<std::string> pick_job(const std::string& title, int help_topic, int x) {
    const std::vector<std::string> jobs = job_scan();
    if (jobs.empty()) {
        ui_message_box("Error: No Valid Jobs", "Try Different Drive");
        return std::nullopt;
    }
    const std::optional<int> chosen =
        ui_list_pick({.title = title, .width = kNameFieldLength, .help_topic = help_topic, .x = x}, jobs);
    if (!chosen) return std::nullopt;
    return jobs[*chosen];
}

// These three tell whether the job has changed.

bool job_change() {
    // The path starts at the root but names no drive, so the change stays on the current drive.
    const std::optional<std::string> name = pick_job("Select a Job", kHelpChangeJob, kCentred);
    return name && dos_change_dir("\\" + *name);
}

bool job_new(int x) {
    const std::optional<std::string> name = dialog_text_entry(
        {.title = "New Job", .label = "Job", .x = x, .help_topic = kHelpNewJob}, "", kNameFieldLength);
    if (!name) return false;
    const NewJobResult result = job_create(*name);
    if (result == NewJobResult::InvalidName) ui_message_box("Error: Invalid name", "New job was not created");
    if (result == NewJobResult::NotFilled)
        ui_message_box("Error: Cannot write the job's files", "New job was not created");
    return result == NewJobResult::Created;
}

bool job_remove(int x) {
    const std::optional<std::string> name = pick_job("Job to Remove", kHelpRemoveJob, x);
    if (!name) return false;
    if (job_is_default(*name)) {
        ui_message_box("Request denied", "Cannot remove default job");
        return false;
    }
    // Both questions must be answered with Okay. Up to this point nothing has been touched on the
    // disks.
    for (const std::string_view question : {"Are You Sure?", "Sure You're Sure?"}) {
        if (ui_confirm_box("Remove " + *name, question) != BoxAnswer::Okay) return false;
    }
    const CriticalErrorWatch watch;
    job_delete(*name, [](const std::string& directory) {
        // The plain message naming the directory is the fallback for when menu_dos_error_box
        // returns false.
        if (!menu_dos_error_box()) ui_message_box("Error: Job not fully removed", directory);
    });
    // True even if some directories stayed: others may be gone, so the catalogue has to be rebuilt
    // in any case.
    return true;
}

// The launch check comes before the catalogue handle is freed, so a failed check returns to the
// form with the handle still held.
void rebuild_catalog() {
    job_remember_current();
    if (!menu_check_launch("ks5sv")) return;
    const BusyBox busy(kBusyCorner.x, kBusyCorner.y, "Kestrel File Preparation Utility");
    menu_catalog_handle_free();
    menu_launch("ks5sv");
}

enum class JobsButton { Change, New, Remove, Count };

bool run_command(const FormRecord& form, JobsButton button) {
    // Change has to be dealt with first. Its index is 0, and the lookup below would ask for
    // control -1, whereas New (1) reads the edge of Change and Remove (2) that of New.
    if (button == JobsButton::Change) return job_change();
    // Each of the other two opens at the left edge of the button before its own.
    const int x = form.controls[index_of(button) - 1].rect.left;
    return button == JobsButton::New ? job_new(x) : job_remove(x);
}

void run_jobs_form(const UiRect& icon) {
    FormRecord form{.text = "Jobs",
                    .controls = ui_controls_by_name<JobsButton>(
                        {{JobsButton::Change, ui_button("Change\nJob", 'C').help(kHelpChangeJob)},
                         {JobsButton::New, ui_button("New\nJob", 'N').help(kHelpNewJob)},
                         {JobsButton::Remove, ui_button("Remove\nJob", 'R').help(kHelpRemoveJob)}})};
    ui_form_build_message(form, kFormWidth);
    ui_controls_clear_flags(form.controls, kControlHighlight);
    const ShownForm shown(form, icon.left - kFormIndent, icon.bottom);

    for (int button = ui_form_run_dialog(form); button != kNoControl; button = ui_form_run_dialog(form)) {
        ui_control_invert(form.controls[button]);
        const bool job_changed = run_command(form, ui_control_name<JobsButton>(button));
        // The second inversion undoes the first, so the button looks pressed just while its
        // command runs.
        ui_control_invert(form.controls[button]);
        if (job_changed) rebuild_catalog();
    }
}

}  // namespace

void job_menu(const UiRect& icon) {
    run_jobs_form(icon);
    job_check_current();
}

bool job_check_current() {
    if (job_is_current_valid()) return true;
    ui_message_box("Error: Invalid Kestrel Job", "Please change to a valid job");
    return false;
}

}  // namespace kestrel
