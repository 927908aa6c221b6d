/*
 * Takes the capture logs into the current job, has the catalogue prepared, shows what went wrong,
 * if anything, and hands over to the menu that the argument picks.
 */
#include "tools/ks5sv/catalog_rebuild.h"

#include "job/job_directory.h"
#include "platform/dos/console.h"
#include "tools/kinload/kinload.h"
#include "tools/ks5sv/take_in.h"

namespace kestrel {

NextProgram ks5sv_next_program(const Arguments& arguments) {
    const bool to_prepare = !arguments.empty() && arguments.front() == "2";
    return {to_prepare ? "ks2" : "ks1"};
}

int ks5sv_main(const Arguments& arguments) {
    std::vector<std::string> problems;
    // Outside a valid job the logs are skipped, but the catalogue is still prepared.
    if (job_is_current_valid()) problems = cap_take_in_logs();
    if (!kinload_prepare()) problems.push_back("The catalogue could not be built: see kinload.log.");
    if (!problems.empty()) {
        tool_open_text_screen("Kestrel File Preparation Utility");
        for (const std::string& problem : problems) dos_print(problem + "\n");
        tool_wait_for_key();
    }
    tool_hand_over_or_exit(ks5sv_next_program(arguments));
}

}  // namespace kestrel
