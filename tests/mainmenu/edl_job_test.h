// A scratch job for tests of the passes over EDLs: it saves EDL tables with their tape flags and keeps the
// messages that the job shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/job_files.h"
#include "job/messages.h"
#include "support/test_workstation.h"

namespace kestrel {

inline EdlEvent shot(int track, int roll, TimeCode source_in, TimeCode record_in, int frames) {
    return edl_cut_event(track, roll, source_in, record_in, frames);
}

struct EdlJobTest : testing::Test {
    TestWorkstation workstation;
    std::vector<std::string> messages;

    void SetUp() override {
        ASSERT_TRUE(job_create_files());
        job_set_message_hook([this](std::string_view title, std::string_view text) {
            messages.push_back(std::string(title) + " / " + std::string(text));
        });
    }
    void save(int number, const std::vector<EdlEvent>& events, char flag = kEditedTape) {
        ASSERT_TRUE(edl_db_write_all(edl_table_name(number), events));
        ASSERT_TRUE(edl_desttape_set(number, flag));
    }
    static std::vector<EdlEvent> table_events(const std::string& table) {
        return edl_db_read_all(table).value_or(std::vector<EdlEvent>{});
    }
};

}  // namespace kestrel
