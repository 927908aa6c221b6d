/*
 * Builds the path and argument list of the next program and replaces the running one with it. A
 * chain command is first parsed by its prefix into a Launch, while the fixed tools fill one in
 * directly. Tables, image set, expanded memory and save-under stores are given up before the
 * start, so a failed start cannot resume the old screen and ends in spawn_failed. Among the
 * functions that start a successor, only sys_try_run_with_arg can return to its caller.
 */
#include "ui/program/launcher.h"

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/graphics/screen.h"
#include "platform/machine/ems.h"
#include "platform/machine/program.h"
#include "platform/tables/database.h"
#include "ui/input/input.h"
#include "ui/program/startup.h"
#include "ui/screen/save_under.h"

namespace kestrel {
namespace {

constexpr std::string_view kCatalogHandleName = "KsFiles!";
constexpr std::string_view kPreparationTool = "kinload";

// The program directory from METAPATH, ending in a backslash; empty without METAPATH.
std::string program_directory() {
    std::string directory = machine_getenv("METAPATH").value_or("");
    if (!directory.empty() && directory.back() != '\\') directory += '\\';
    return directory;
}

// Reads fixed columns: in "kinload 1 ks3" the mode "1" is at column 8 and the target starts at
// column 10. With directory "C:\KS\" the target is "C:\KS\ks3", started directly when the
// catalogue is present and otherwise handed to kinload.exe after the mode.
Launch kinload_launch(ChainCommand command, std::string_view directory, bool catalog_present) {
    const std::string mode(columns(command, 8, 1));
    const std::string target = std::string(directory) + std::string(columns(command, 10));
    if (catalog_present) return {target, {target}};
    return {std::string(directory) + "kinload.exe", {std::string(kPreparationTool), mode, target}};
}

Launch optical_tool_launch(ChainCommand command, std::string_view directory) {
    const std::string tool(columns(command, 0, 8));
    Launch launch{tool,
                  {tool, std::string(columns(command, 9, 8)),
                   std::string(directory) + std::string(columns(command, 18, 5))}};
    // The trailing "2" is optional, so the length is tested before column 24 is read.
    if (command.size() > 23 && columns(command, 24, 1) == "2") launch.arguments.push_back("2");
    return launch;
}

[[noreturn]] void spawn_failed(int error, std::string_view name) {
    ui_fatal_stop(ScreenOnStop::Leave, kExitFatal,
                  format_text("spawn error %d %s", error, std::string(name).c_str()));
}

// Replaces this program; stops it when that fails.
[[noreturn]] void replace_with(const Launch& launch, std::string_view name_in_failure) {
    // A Launch lists the program's own name first, but machine_exec takes it separately, so the
    // first entry is dropped. An empty list stays empty.
    const Arguments arguments(launch.arguments.begin() + (launch.arguments.empty() ? 0 : 1),
                              launch.arguments.end());
    const int error = machine_exec(launch.program, arguments);
    // Reached only when machine_exec has come back, which means that the start failed.
    spawn_failed(error, name_in_failure);
}

[[noreturn]] void release_and_run(const Launch& launch, int image_set, std::string_view name_in_failure) {
    sys_release_for_chain(image_set);
    ui_saveunder_free_all();
    replace_with(launch, name_in_failure);
}

// The arguments keep kinload's own name in front, because sys_run_audio_import passes the whole
// list on as a command line for later.
Launch menu_through_kinload() {
    return {std::string(kPreparationTool),
            {std::string(kPreparationTool), "0", program_directory() + "ks1.exe", "2"}};
}

}  // namespace

// "kinload" must match exactly, "dsk" in any case; everything else is a plain program name. "ks2"
// with directory "C:\KS\" gives "C:\KS\ks2.exe" and the single argument "ks2".
Launch sys_chain_launch(ChainCommand command, std::string_view directory, bool catalog_present) {
    if (command.substr(0, 7) == kPreparationTool) return kinload_launch(command, directory, catalog_present);
    if (starts_with_ignoring_case(command, "dsk")) return optical_tool_launch(command, directory);
    return {std::string(directory) + std::string(command) + ".exe", {std::string(command)}};
}

void sys_release_for_chain(int image_set) {
    ui_input_stop();
    // A negative number, such as kNoImageSet is used for, means that there is no set to free.
    if (image_set >= 0) ui_iss_free(image_set);
    db_close_all();
    EmsHandle& own = sys_ems_program_handle();
    if (own != kNoEmsHandle) sys_ems_free(own);
    // Clearing the shared handle makes a second release skip memory that has been freed already.
    own = kNoEmsHandle;
}

void sys_chain_program(ChainCommand command, int image_set) {
    const std::string directory = program_directory();
    sys_release_for_chain(image_set);
    // This leaves through ui_fatal_stop, which frees the save-under stores itself; the call below
    // serves the other path.
    if (command.empty()) ui_exit_with_message("EXIT");
    ui_saveunder_free_all();
    replace_with(sys_chain_launch(command, directory, sys_catalog_present()), command);
}

void sys_launch(const Launch& launch, int image_set) {
    release_and_run(launch, image_set, launch.program);
}

void sys_run_with_arg(std::string_view program, int image_set, std::string_view argument) {
    release_and_run(
        {program_directory() + std::string(program), {std::string(program), std::string(argument)}},
        image_set, program);
}

int sys_try_run_with_arg(std::string_view program, int image_set, std::string_view argument) {
    sys_release_for_chain(image_set);
    ui_saveunder_free_all();
    const std::string file = std::string(program) + ".exe";
    const Arguments arguments{std::string(argument)};
    // A successful start does not come back, so going on to the next line means that this try
    // failed. Its error is dropped in favour of the second one.
    machine_exec(program_directory() + file, arguments);
    return machine_exec(file, arguments);
}

void sys_text_screen() {
    gfx_set_display_mode(DisplayMode::Text);
    dos_clear_screen();
}

void sys_run_reel_player(int image_set) {
    release_and_run({std::string(kPreparationTool), {std::string(kPreparationTool), "0", "rshow1", "5"}},
                    image_set, kPreparationTool);
}

void sys_run_reelshow(int image_set) {
    release_and_run({"reelshow", {"reelshow", "/r"}}, image_set, kPreparationTool);
}

void sys_run_backup() {
    sys_text_screen();
    release_and_run({"ARCHIVR.EXE", {"ARCHIVR", "1"}}, kNoImageSet, "ARCHIVR.EXE");
}

void sys_run_restore() {
    sys_text_screen();
    release_and_run({"ARCHIVR.EXE", {"ARCHIVR", "0"}}, kNoImageSet, "ARCHIVR.EXE");
}

void sys_run_volume_setup(int format, char drive) {
    sys_text_screen();
    release_and_run({"VOLSETUP.EXE", {"VOLSETUP", format_text("%d", format), std::string(1, drive)}},
                    kNoImageSet, "VOLSETUP.EXE");
}

void sys_run_setup() {
    sys_text_screen();
    release_and_run({"KSCFG2.EXE", {"KSCFG2", "/1"}}, kNoImageSet, "KSCFG2.EXE");
}

void sys_run_still_export(std::string_view file, std::string_view format, std::optional<int> reel) {
    Launch launch{"FRAMEOUT.EXE", {"FRAMEOUT", std::string(file)}};
    // The reel switch goes between file and format: reel 12 gives file, "/a12", format, "ks1",
    // "2".
    if (reel) launch.arguments.push_back(format_text("/a%d", *reel));
    launch.arguments.insert(launch.arguments.end(), {std::string(format), "ks1", "2"});
    release_and_run(launch, kNoImageSet, "FRAMEOUT.EXE");
}

void sys_run_commands_then_menu(const std::vector<std::string>& commands) {
    // Everything is released before the first command, so nothing of the old screen or its tables
    // can be used from here on.
    sys_release_for_chain(kNoImageSet);
    ui_saveunder_free_all();
    for (const std::string& command : commands) {
        if (!trim(command).empty()) dos_run_command(command);
    }
    replace_with(menu_through_kinload(), kPreparationTool);
}

void sys_run_audio_import(int reel, char drive) {
    // The job's directory on that drive: the current one with its letter changed, not that drive's own.
    std::string directory = sys_current_dir();
    // From "C:\KS\JOB" with drive 'D' and reel 7 the first file becomes "D:\KS\JOB\reel007.avs".
    if (!directory.empty()) directory[0] = drive;
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    Launch launch{"wavslurp",
                  {"wavslurp", format_text("%sreel%03d.avs", directory.c_str(), reel),
                   format_text("%saudm%03d.avs", directory.c_str(), reel), "/s"}};
    const Launch menu = menu_through_kinload();
    // The whole menu command, name included, follows "/s" among wavslurp's arguments.
    launch.arguments.insert(launch.arguments.end(), menu.arguments.begin(), menu.arguments.end());
    sys_text_screen();
    release_and_run(launch, kNoImageSet, "wavslurp");
}

bool sys_catalog_present() {
    // The presence test comes first, so no handle is looked up on a machine without expanded
    // memory.
    return sys_ems_present() && sys_ems_find(kCatalogHandleName) != kNoEmsHandle;
}

bool sys_catalog_release() {
    const EmsHandle handle = sys_ems_find(kCatalogHandleName);
    // False covers both a catalogue that was not there and one that could not be freed.
    if (handle == kNoEmsHandle) return false;
    return sys_ems_free(handle) == EmsStatus::Ok;
}

}  // namespace kestrel
