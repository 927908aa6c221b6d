/*
 * Opens a studio folder and brings up the workstation from it. The steps depend on each other: the
 * folder is locked first, then its settings are read and the machine is switched on, and only then
 * are the folders and disk images prepared, because their paths and media come from the running
 * machine. A step that fails leaves its message through fail() and returns false, which ends the
 * chain. The destination of each path and the drive list come from the machine, not from this
 * class.
 */
#include "platform/studio/studio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/dos/setup.h"
#include "platform/machine/host.h"
#include "platform/studio/host_file.h"
#include "platform/studio/settings_file.h"
#include "platform/studio/support_files.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// The link itself is examined, so a dangling link counts as present and is not replaced. Other
// errors, such as a denied search, do not count as missing either.
bool is_missing(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() == fs::file_type::not_found;
}

void set_environment() {
    machine_setenv("METAPATH", kProgramDirectory);
    machine_setenv("PATH", kProgramDirectory);
    machine_setenv("TMP", kProgramDirectory);
    machine_setenv("COMSPEC", "C:\\COMMAND.COM");
}

}  // namespace

fs::path studio_default_folder() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is used; without HOME the result lies under the
    // current folder.
    if (data_home != nullptr && data_home[0] == '/') return fs::path(data_home) / "kestrel";
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : ".") / ".local/share/kestrel";
}

bool studio_format_drive(int drive) {
    return dos_format_image(machine_drive_path(drive), machine_settings().drives.at(drive));
}

bool Studio::open(const fs::path& folder) {
    close();
    if (lock(folder) && switch_on(folder) && prepare_folders() && prepare_disks()) return true;
    // Undoes whatever the failed step left behind, the lock included. The error message stays, as
    // close() does not touch it.
    close();
    return false;
}

bool Studio::install_support_files() {
    const std::string fault = studio_install_files(machine_share_path());
    return fault.empty() || fail(fault);
}

void Studio::close() {
    // The machine goes off before the lock is dropped, so another process cannot open the studio
    // while this one still runs it.
    if (is_on_) machine_switch_off();
    is_on_ = false;
    if (lock_file_ >= 0) ::close(lock_file_);
    lock_file_ = -1;
}

// What a second start on an open studio says, after its folder.
constexpr std::string_view kStudioInUseAdvice =
    " is already in use, by another Kestrel window: close that window first, or open another studio with "
    "--studio DIR";

// The lock is on the folder itself, and the host drops it however this process ends.
bool Studio::lock(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // Looks at the error and not at the return value, which is also false when the folder already
    // exists.
    if (error) return fail("cannot make the studio " + folder.string() + ": " + error.message());
    // A flock belongs to the open file, which a started program would share; O_CLOEXEC keeps such
    // a program from holding the lock after this process has closed it.
    lock_file_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_file_ < 0) return fail("cannot open the studio " + folder.string());
    if (flock(lock_file_, LOCK_EX | LOCK_NB) != 0)
        return fail("the studio " + folder.string() + std::string(kStudioInUseAdvice));
    return true;
}

bool Studio::switch_on(const fs::path& folder) {
    const fs::path path = folder / kSettingsFileName;
    // Only a missing file gets the defaults; an existing one is not overwritten.
    if (is_missing(path) && !host_write_file(path, studio_settings_text({}))) {
        return fail("cannot write " + path.string());
    }
    const std::optional<std::string> text = host_read_file(path);
    if (!text) return fail("cannot read " + path.string());
    const ParsedSettings parsed = studio_parse_settings(*text);
    if (!parsed.error.empty()) return fail(path.string() + ", " + parsed.error);

    is_on_ = machine_switch_on(folder.string(), parsed.settings);
    if (!is_on_) return fail("cannot get the workstation's memory");
    set_environment();
    return true;
}

bool Studio::prepare_folders() {
    for (const std::string& path :
         {machine_drive_path(0), machine_drive_path(1), machine_studio_path(StudioFolder::Exports),
          machine_studio_path(StudioFolder::Printer)}) {
        std::error_code error;
        fs::create_directories(path, error);
        if (error) return fail("cannot make " + path + ": " + error.message());
    }
    return true;
}

bool Studio::prepare_disks() {
    for (int drive = 0; drive < kDriveCount; ++drive) {
        const DriveMedium medium = machine_settings().drives[drive].medium;
        // Only hard and optical drives have an image to look at here.
        if (medium != DriveMedium::Hard && medium != DriveMedium::Optical) continue;
        const std::string image = machine_drive_path(drive);
        if (is_missing(image)) {
            // A missing hard disk is made, but a missing optical image is no error and leaves the
            // drive without a disk.
            if (medium == DriveMedium::Hard && !studio_format_drive(drive))
                return fail("cannot make " + image);
            continue;
        }
        const VolumeCheck check = dos_check_drive(static_cast<char>('A' + drive));
        // Damage stops the opening before any program can write to the image.
        if (!check.damage.empty()) {
            return fail(image + " is damaged: " + check.damage +
                        "\nIt has been left as it is. Repair a copy with fsck.fat, or move it away to get an "
                        "empty disk.");
        }
    }
    return true;
}

bool Studio::fail(std::string error) {
    error_ = std::move(error);
    return false;
}

}  // namespace kestrel
