/*
 * Fills a system block, prepares the board with it, creates the catalogue from it and registers
 * the job's media files, noting trouble in a log. Missing fonts are merely logged; the result of
 * kinload_prepare depends on the catalogue alone. kinload_main then starts the named program,
 * whatever came of that.
 */
#include "tools/kinload/kinload.h"

#include "base/text.h"
#include "engine/board/preparation.h"
#include "media/catalog.h"
#include "media/registration.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "tools/kinload/system_setup.h"

namespace kestrel {
namespace {

constexpr std::string_view kLogFile = "kinload.log";

// Counted from the catalogue's own table, because catalog_register_job returns the refused files
// and not the accepted ones.
int count_catalogued_files() {
    int count = 0;
    for (int number = 0; number < kCatalogFileEntries; ++number) {
        if (rtv_file_entry(number).status == FileStatus::Present) ++count;
    }
    return count;
}

std::string catalogue_job() {
    std::string report;
    for (const RefusedFile& file : catalog_register_job()) {
        report += "Refused " + file.path + ": " + std::string(register_result_text(file.result)) + ".\n";
    }
    return report + format_text("%d media files catalogued.\n", count_catalogued_files());
}

}  // namespace

bool kinload_prepare() {
    std::string log = "Kestrel file preparation for " + sys_current_dir() + "\n";
    SystemBlock block = kinload_system_block();
    if (!dvi_prepare_board(block)) log += "The board's fonts are missing from the program directory.\n";
    const bool created = catalog_create(block);
    log += created ? catalogue_job() : "Not enough expanded memory for the catalogue: see kssys.ini.\n";
    // The job stays usable on a disk that is too full for the log.
    dos_write_text(kLogFile, log);
    return created;
}

int kinload_main(const Arguments& arguments) {
    if (arguments.size() < 2) machine_exit(kExitFatal, "Usage: kinload MODE PROGRAM [ARGUMENT]...");
    // Without a catalogue the program still starts, and tells the user to look at the log.
    kinload_prepare();
    const std::string& program = arguments[1];
    // For "kinload 1 ks1 2" the program is ks1 and its argument "2"; the mode is required but not
    // looked at. A return from machine_exec is taken as a failed start.
    const int error = machine_exec(program, Arguments(arguments.begin() + 2, arguments.end()));
    machine_exit(kExitFatal, format_text("spawn error %d %s", error, program.c_str()));
}

}  // namespace kestrel
