// ks5, the capture program: the panel "Capture Control", the checks before a run and the reports after it.
// The work of a run lies in the modules beside this one; this one decides and tells.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "capture/capture_files.h"
#include "capture/capture_settings.h"
#include "capture/logs.h"
#include "capture/realtime_run.h"
#include "platform/machine/program.h"

namespace kestrel {

inline constexpr int kRecordFiles = 1000;

struct CaptureProgram {
    CaptureSettings settings;
    std::bitset<kRecordFiles> edls;            // REELnnn.DBF of the job
    std::bitset<kRecordFiles> drop_tapes;      // 'D' in desttape.nos
    std::bitset<kRecordFiles> non_drop_tapes;  // 'S'
    std::array<std::int64_t, 26> free_bytes{};
    bool appending = false;
    std::int32_t truncation_point = 0;
    bool truncation_pending = false;
    std::string name;                // of the record file, 20 characters
    std::vector<std::string> names;  // of every record file, from captname.in
    int compaction = 0;              // 1 quick, 2 full: chosen before a high resolution run, done on leaving
    CaptureFiles files;
    TakeLog takes;
};

CaptureProgram& cap_program();

// What a step has to tell the user: a title over a text.
struct CaptureMessage {
    std::string title;
    std::string text;
};

// The start-up steps that need no screen: the job's EDLs, the tape list, the settings and the free space.
void cap_scan_job(CaptureProgram& program);
void cap_count_free_space(CaptureProgram& program);
// captname.in: the reel labels, 30 characters for each file number.
void cap_load_capture_names(CaptureProgram& program);
// The first number from 400 up, then from 1 up, that has neither streams nor an EDL; on the drive with the
// most room.
void cap_choose_record_file(CaptureProgram& program);
// After a number was chosen, and after every run. Messages for the user come back.
std::vector<CaptureMessage> cap_validate_record_file(CaptureProgram& program);

// The busy text while the streams are prepared; an append to an optical drive erases what it replaces first.
std::string cap_preparing_text(const CaptureProgram& program);

// A whole capture: checks, preparation, the run, the files' end and the logs.
std::vector<CaptureMessage> cap_begin(CaptureProgram& program, const RunHooks& hooks);

// The reader that the system block describes.
TimecodeReaderSettings cap_reader_setup();

int cap_main(const Arguments& arguments);

}  // namespace kestrel
