/*
 * Copies the build's files into the DOS program directory and uses a manifest there to tell what
 * has changed. Each source file yields a line of name and content hash; the file is copied when
 * the old manifest lacks that line or the target is gone. The contents of the targets are not
 * compared, so a user's edit goes unnoticed and stays until the build changes that file. The
 * manifest is written last.
 */
#include "platform/studio/support_files.h"

#include <functional>
#include <set>

#include "base/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/setup.h"
#include "platform/machine/settings.h"
#include "platform/studio/host_file.h"

namespace kestrel {
namespace {

// A line for each installed file: its name and a hash of what was installed.
constexpr std::string_view kManifestName = "INSTALL.LST";

// Sorted, because the manifest is later compared as a whole and must not depend on the order in
// which the host lists a folder. Names that DOS could not hold are passed over.
std::set<std::filesystem::path> files_in(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && dos_is_valid_name(entry.path().filename().string())) {
            files.insert(entry.path());
        }
    }
    return files;
}

std::string cannot_write(const std::string& path) {
    return "cannot write " + path + ": " + dos_error_text(dos_last_error());
}

}  // namespace

std::string studio_install_files(const std::filesystem::path& source) {
    const std::string directory(kProgramDirectory);
    if (!dos_dir_exists(directory) && !dos_make_dir(directory)) return cannot_write(directory);
    const std::string manifest_path = dos_join_path(directory, kManifestName);
    const std::string old_manifest = dos_read_text(manifest_path).value_or("");

    std::string manifest;
    for (const std::filesystem::path& file : files_in(source)) {
        const std::optional<std::string> contents = host_read_file(file);
        if (!contents) return "cannot read " + file.string();
        const std::string name = to_upper(file.filename().string());
        const std::string line =
            format_text("%-12s %016zx\n", name.c_str(), std::hash<std::string>{}(*contents));
        manifest += line;

        const std::string target = dos_join_path(directory, name);
        const bool is_current = old_manifest.find(line) != std::string::npos && dos_file_exists(target);
        if (!is_current && !dos_import_host_file(file.string(), target)) return cannot_write(target);
    }
    // An early return above leaves the old manifest in place, so the next run copies the changed
    // files again.
    if (manifest != old_manifest && !dos_write_text(manifest_path, manifest))
        return cannot_write(manifest_path);
    return "";
}

}  // namespace kestrel
