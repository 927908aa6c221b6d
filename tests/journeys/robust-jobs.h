// The jobs that the kill and fault tests break: capture, editing, saving, logging and export, each a
// program with its files made beforehand and the steps of its journey scripts; and what must hold of the
// disks after any of them is broken off.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/journey.h"

namespace kestrel {

struct Job {
    std::string_view name;
    std::string_view command;
    std::function<void()> prepare;     // before the command starts
    std::vector<std::string> warm_up;  // steps that run before the trouble may come
    std::vector<std::string> steps;    // steps among which the trouble comes
};

std::vector<Job> robust_jobs();
const Job& robust_job(std::string_view name);

// A number from the environment, for long runs.
int env_number(const char* name, int otherwise);

// The lengths that EDL Recover may show once `ran` steps of the editing job ran: the last completed edit's,
// or the next one's, whose last step may have run before the line "# completed: LENGTH" that follows it.
std::vector<std::string> recoverable_lengths(const std::vector<std::string>& steps, size_t ran);

// The events of a saved EDL of the job, a line each; "no EDL n" when it does not read.
std::string saved_edl_text(int edl_number);

// Every AVS file of the job on the drive that opens gives all its frames.
testing::AssertionResult avs_files_whole(char drive);
// Every EDL table of the job, and the scene table, read to their ends.
testing::AssertionResult tables_whole();
// Every file in the studio's exports decodes.
testing::AssertionResult exports_whole(const Journey& journey);
// The studio opens again to the main menu, its disks are clean, and every AVS file, table and export is
// whole.
testing::AssertionResult studio_whole(Journey& journey);
// The editor's EDL Recover shows one of the lengths.
testing::AssertionResult recovers(Journey& journey, const std::vector<std::string>& lengths);

}  // namespace kestrel
