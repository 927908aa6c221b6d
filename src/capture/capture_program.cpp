/*
 * Decides what a capture may do, carries it through and gathers what the user has to be told as a
 * list of messages. The start-up steps fill the shared CaptureProgram from the job's files, the
 * catalogue and the drives, and the choice of a record file relies on the EDL set and free space
 * they leave there. cap_begin takes one run through preparation, the run itself, the second pass
 * for high resolution, the files' finish and the logs. Validation then reads the catalogue back
 * into the settings, so that a further run appends to what was stored.
 */
#include "capture/capture_program.h"

#include <algorithm>

#include "base/text.h"
#include "capture/audio_input.h"
#include "capture/error_text.h"
#include "capture/input_settings.h"
#include "capture/raw_run.h"
#include "engine/board/input_registers.h"
#include "job/desttape.h"
#include "media/catalog.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kFirstChoice = 400;
// One short of the highest number, as 999 is the black file and must not be picked for a new
// capture.
constexpr int kLastChoice = 998;

// One stream of the three is enough, and any status but Absent counts, so a number is taken even
// where its file is listed without being Present. Numbers outside 1 to 999 have no streams.
bool has_streams(int number) {
    if (number < 1 || number >= kRecordFiles) return false;
    for (const int base : {kVideoFileBase, kLeftAudioFileBase, kRightAudioFileBase}) {
        if (rtv_file_entry(base + number).status != FileStatus::Absent) return true;
    }
    return false;
}

// Only a strictly larger figure replaces the best so far, so equal drives go to the earlier
// letter. Unusable drives hold -1 and cannot win; when no drive is usable the answer is still C.
char best_drive(const CaptureProgram& program) {
    char best = 'C';
    for (std::size_t drive = 2; drive < program.free_bytes.size(); ++drive) {
        if (program.free_bytes[drive] > program.free_bytes[static_cast<std::size_t>(best - 'A')]) {
            best = static_cast<char>('A' + drive);
        }
    }
    return best;
}

CaptureMessage error_message(std::string title, ErrorClass error_class, int code) {
    return {std::move(title), cap_error_text(error_class, code)};
}

// What is known of the tape before the run: 'N', 'D', or a blank when neither set has it. Non-drop
// wins if a tape is in both sets. The clamp keeps a source tape outside 0 to 999 from indexing
// past the sets.
char tape_code_type(const CaptureProgram& program) {
    const auto tape = static_cast<std::size_t>(std::clamp(program.settings.source_tape, 0, kRecordFiles - 1));
    if (program.non_drop_tapes[tape]) return 'N';
    if (program.drop_tapes[tape]) return 'D';
    return ' ';
}

CaptureChoice choice_of(const CaptureProgram& program) {
    const CaptureSettings& settings = program.settings;
    return {.record_file = settings.record_file,
            .video = settings.video,
            .audio = settings.audio,
            .stereo = settings.audio && settings.stereo,
            .drives = settings.drives,
            .record_from = settings.record_from};
}

// Bit 0 is video, bit 1 the left sound and bit 2 the right: video with mono sound gives 3, video
// with stereo gives 7.
int stream_mask(const CaptureSettings& settings) {
    return (settings.video ? 1 : 0) | (settings.audio ? 2 : 0) | (settings.audio && settings.stereo ? 4 : 0);
}

// The logs, and what the run found out about the tape's code.
void write_logs(CaptureProgram& program, const CaptureOutcome& result,
                std::vector<CaptureMessage>& messages) {
    const CaptureSettings& settings = program.settings;
    // The frame after the last one stored. The start comes from the files' own choice and not from
    // the settings, because preparation may have lowered it: 120 frames stored from frame 300 give
    // 420.
    const std::int32_t end =
        program.files.choice.record_from + static_cast<std::int32_t>(program.files.stored);
    if (settings.time_code) {
        const CodeRunSource source{settings.record_file, settings.source_tape, result.tape_code_type,
                                   stream_mask(settings)};
        if (const int code = cap_write_code_runs(source, result.breaks, end); code != kLogWritten) {
            messages.push_back(error_message("FinishTimeCode Error", ErrorClass::TimeCode, -code));
        }
        const auto tape = static_cast<std::size_t>(settings.source_tape);
        // The type found is kept for the tape, so that the next run from it starts with this
        // knowledge through tape_code_type. A lower-case letter is remembered like a capital but
        // also brings a message.
        if (result.tape_code_type == 'd' || result.tape_code_type == 'D') program.drop_tapes.set(tape);
        if (result.tape_code_type == 'n' || result.tape_code_type == 'N') program.non_drop_tapes.set(tape);
        if (result.tape_code_type == 'd')
            messages.push_back(error_message("TimeCode Error", ErrorClass::TimeCode, 4));
        if (result.tape_code_type == 'n')
            messages.push_back(error_message("TimeCode Error", ErrorClass::TimeCode, 3));
    }
    // The take log is written with or without time code, and also when the code runs above could
    // not be.
    if (const int code = cap_write_take_log(settings.record_file, program.takes, end); code != kLogWritten) {
        messages.push_back(error_message("Finish LogFile Error", ErrorClass::TakeLog, -code));
    }
}

}  // namespace

CaptureProgram& cap_program() {
    return machine_local<CaptureProgram>();
}

TimecodeReaderSettings cap_reader_setup() {
    const SystemBlock& block = system_block();
    return {.kind = block.reader_kind,
            .port = block.reader_port,
            .reply_port = block.reader_reply_port,
            .address = block.reader_address,
            .offset = block.reader_offset,
            .preroll = block.reader_preroll,
            .cue_mode = block.reader_cue_mode,
            .rate = block.frame_rate()};
}

void cap_scan_job(CaptureProgram& program) {
    program.edls.reset();
    for (const FoundFile& file : dos_find("REEL*.DBF")) {
        // The three characters after "REEL" are the number: REEL412.DBF sets bit 412. The search
        // pattern ensures that four characters are there to skip, and names whose next three are
        // no number are passed over.
        const std::optional<int32_t> number = parse_int(std::string_view(file.name).substr(4, 3));
        if (number && *number >= 0 && *number < kRecordFiles)
            program.edls.set(static_cast<std::size_t>(*number));
    }
    program.drop_tapes.reset();
    program.non_drop_tapes.reset();
    // A list that cannot be read counts as an empty one, which leaves every tape's type unknown.
    // Entries outside 0 to 999 are dropped before they can index the sets.
    for (const DestTapeEntry& entry : edl_desttape_read().value_or(std::vector<DestTapeEntry>{})) {
        if (entry.tape < 0 || entry.tape >= kRecordFiles) continue;
        if (to_upper(entry.flag) == 'D') program.drop_tapes.set(static_cast<std::size_t>(entry.tape));
        if (to_upper(entry.flag) == 'S') program.non_drop_tapes.set(static_cast<std::size_t>(entry.tape));
    }
}

void cap_load_capture_names(CaptureProgram& program) {
    constexpr std::size_t kSlotLength = 30;
    const std::string table = dos_read_text("captname.in").value_or("");
    program.names.assign(kRecordFiles, std::string());
    for (std::size_t number = 0; number < program.names.size(); ++number) {
        // Slots lie back to back without separators, so number 2 starts at offset 60. The test
        // keeps substr within the table; numbers beyond the end of a short table keep an empty
        // name.
        if (number * kSlotLength < table.size())
            program.names[number] = table.substr(number * kSlotLength, kSlotLength);
    }
}

void cap_count_free_space(CaptureProgram& program) {
    // Drives that are not asked stay at -1, as A and B do. The last drive is an exclusive bound: a
    // value of 5 asks C, D and E.
    program.free_bytes.fill(-1);
    for (int drive = 2; drive < system_block().last_drive && drive < 26; ++drive) {
        program.free_bytes[static_cast<std::size_t>(drive)] =
            cap_drive_free_bytes(static_cast<char>('A' + drive));
    }
}

void cap_choose_record_file(CaptureProgram& program) {
    const auto unused = [&program](int number) {
        return !has_streams(number) && !program.edls[static_cast<std::size_t>(number)];
    };
    int chosen = 0;
    for (int number = kFirstChoice; number <= kLastChoice && chosen == 0; ++number) {
        if (unused(number)) chosen = number;
    }
    // Reached with nothing chosen only when 400 to 998 are all taken. If this search fails too,
    // the record file becomes 0, which validation treats as a new file without streams.
    for (int number = 1; number <= kLastChoice && chosen == 0; ++number) {
        if (unused(number)) chosen = number;
    }
    program.settings.record_file = chosen;
    // All three streams start out on the same drive.
    program.settings.drives.fill(best_drive(program));
}

std::vector<CaptureMessage> cap_validate_record_file(CaptureProgram& program) {
    std::vector<CaptureMessage> messages;
    CaptureSettings& settings = program.settings;
    const int number = settings.record_file;
    if (!has_streams(number)) {
        if (number > 0 && number < kRecordFiles && program.edls[static_cast<std::size_t>(number)]) {
            messages.push_back({"Invalid File Number", "EDL of that Number Already Exists"});
            // Only a number without streams is refused for its EDL; a file that has streams may be
            // appended to although an EDL of that number exists. The replacement changes
            // settings.record_file, while `number` keeps the old value.
            cap_choose_record_file(program);
        }
        program.appending = false;
        settings.record_from = 0;
        program.truncation_point = 0;
    } else {
        program.appending = true;
        const CatalogFileEntry& video = rtv_file_entry(kVideoFileBase + number);
        const CatalogFileEntry& left = rtv_file_entry(kLeftAudioFileBase + number);
        const CatalogFileEntry& right = rtv_file_entry(kRightAudioFileBase + number);
        // The catalogue overrules the user's choice here: an append goes on with just the streams
        // that are Present, each on the drive where it already lies.
        settings.video = video.status == FileStatus::Present;
        settings.audio = left.status == FileStatus::Present;
        settings.stereo = right.status == FileStatus::Present;
        if (settings.video) settings.drives[0] = video.drive_letter;
        if (settings.audio) settings.drives[1] = left.drive_letter;
        if (settings.stereo) settings.drives[2] = right.drive_letter;
        // The video's length decides where there is video, otherwise that of the left sound.
        // Recording then starts at the end of the file.
        const std::int32_t frames =
            static_cast<std::int32_t>(settings.video ? video.frame_count : left.frame_count);
        settings.record_from = frames;
        program.truncation_point = frames;
    }
    // Taken from the settings and not from `number`, as a new file may have been chosen above.
    const auto slot = static_cast<std::size_t>(std::clamp(settings.record_file, 0, kRecordFiles - 1));
    program.name = fit_width(slot < program.names.size() ? program.names[slot] : std::string(), 20);
    if (settings.record_file == kBlackFileNumber) {
        messages.push_back({"File 999 is Kestrel Black", "You should capture black video, and silent audio"});
    }
    return messages;
}

namespace {

using Messages = std::vector<CaptureMessage>;

void add_messages(Messages& messages, const Messages& more) {
    messages.insert(messages.end(), more.begin(), more.end());
}

// A pending truncation takes effect where it was confirmed, in record-from, wherever a later jog left the
// truncation point; a high resolution capture starts on an even frame, as raw units hold two frames.
void settle_record_from(CaptureProgram& program) {
    CaptureSettings& settings = program.settings;
    program.truncation_pending = false;
    if (cap_compression_settings().width_class == kFullWidthClass && settings.record_from % 2 != 0) {
        const auto frames =
            static_cast<std::int32_t>(rtv_file_entry(kVideoFileBase + settings.record_file).frame_count);
        // An odd start moves up one frame, except at the end of the file, where it moves down so
        // as not to pass the last frame. With 301 frames, 301 becomes 300 and 151 becomes 152.
        settings.record_from += settings.record_from == frames ? -1 : 1;
    }
}

RunOptions run_options(const CaptureProgram& program) {
    const CaptureSettings& settings = program.settings;
    RunOptions options{.tape_code_type = tape_code_type(program),
                       .auto_log_on_pause = settings.auto_log_pause,
                       .auto_log_code_breaks = settings.auto_log_breaks};
    // The reader is set up only for a run with time code.
    if (settings.time_code) options.reader = cap_reader_setup();
    return options;
}

// Before a high resolution run: room for the raw fields, and the user's word on compacting the disk first.
// False when the run is not to happen.
bool ready_for_raw_run(CaptureProgram& program, const RunHooks& hooks, RawArea& area, Messages& messages) {
    if (!cap_raw_area(program.files, area)) {
        messages.push_back(
            {"Capture Initialization Error",
             "The video drive has too little room in one piece,\nor the sound drive too little room,\nfor a "
             "high resolution capture."});
        // The streams are already prepared at this point, so they are finished before the run is
        // given up.
        cap_finish_streams(program.files);
        return false;
    }
    if (!hooks.capture_times) return true;
    const CaptureTimes times = cap_capture_times(program.files, area);
    // An answer of 0 goes on with the run, 1 or 2 asks for that compaction first, and a negative
    // one gives up without any. Without the hook the run goes on unasked.
    const int choice = hooks.capture_times(times.largest, times.quick, times.full);
    if (choice == 0) return true;
    // A new file is finished with no frames. An append is not finished here, so its FAT chain and
    // directory stay as they were.
    if (program.settings.record_from == 0) {
        program.files.stored = 0;
        cap_finish_streams(program.files);
    }
    program.compaction = std::max(choice, 0);
    return false;
}

// After a failed start the size restriction is not told.
void report_second_pass(const SecondPassResult& pass, bool failed_start, Messages& messages) {
    if (pass.failed)
        messages.push_back({"Capture Write Error", "The recorded frames could not be read back."});
    if (pass.reduced > 0 && !failed_start) {
        messages.push_back(
            {"UltraQV Size Restriction Enforced",
             format_text("Reduced the quality of %lu frames.", static_cast<unsigned long>(pass.reduced))});
    }
}

// The texts of the cue wait's failures, by their results.
int trigger_error_text(int code) {
    switch (code) {
        case kCueReadError: return 5;
        case kCuePassed: return 6;
        default: return 7;
    }
}

void report_run(const CaptureOutcome& result, bool high, bool time_code, Messages& messages) {
    if (result.write_failed) {
        messages.push_back(
            {"Capture Write Error", "The disk did not take a write.\nThe frames stored before it are kept."});
    }
    if (result.trigger_error != 0) {
        messages.push_back(error_message("High Resolution Time Code Trigger Error", ErrorClass::TimeCode,
                                         trigger_error_text(result.trigger_error)));
    }
    // From here on only lost fields and frames are told, and only on a single-screen system.
    if (!system_block().single_screen) return;
    if (high && result.lost_fields > 0) {
        const long fields = result.lost_fields;
        // Fields are counted in a raw run and halved upwards for the warning, so 5 lost fields are
        // told as 3 frames. With time code the count stays in fields.
        messages.push_back(
            time_code
                ? CaptureMessage{"Lost Fields During High Resolution Capture",
                                 format_text("Lost %ld fields.  This portion of captured material\nwill not "
                                             "trace back correctly to original time code.",
                                             fields)}
                : CaptureMessage{"Warning", format_text("Lost %ld frames during capture", (fields + 1) / 2)});
    } else if (!high && result.lost_frames > 0) {
        messages.push_back({"Warning", format_text("Lost %ld frames during capture",
                                                   static_cast<long>(result.lost_frames))});
    }
}

}  // namespace

std::string cap_preparing_text(const CaptureProgram& program) {
    const CaptureSettings& settings = program.settings;
    const std::array<bool, 3> enabled = {settings.video, settings.audio, settings.audio && settings.stereo};
    bool optical = false;
    // A stream that is switched off does not count, even if its drive setting names an optical
    // disk.
    for (std::size_t s = 0; s < enabled.size(); ++s)
        optical = optical || (enabled[s] && system_block().is_optical(settings.drives[s]));
    const std::string text = "Shutting Down Mouse,\nGetting Ready...";
    return optical && program.appending ? "Clearing Previously Used Optical Space,\n" + text : text;
}

std::vector<CaptureMessage> cap_begin(CaptureProgram& program, const RunHooks& hooks) {
    const CaptureSettings& settings = program.settings;
    if (settings.time_code && settings.source_tape == 0) return {{"Error", "Invalid Source Tape Number"}};
    // Must come before choice_of, which copies record-from into the choice for the files.
    settle_record_from(program);
    Messages messages;
    if (hooks.status) hooks.status(kStatusInitializing);
    if (hooks.busy) hooks.busy(cap_preparing_text(program));
    const int prepared = cap_prepare_streams(program.files, choice_of(program));
    if (hooks.busy) hooks.busy("");
    if (const int code = prepared; code != 0) {
        messages.push_back(error_message("Capture Initialization Error", ErrorClass::Streams, code));
        // Nothing was recorded, so the settings are taken from the catalogue again, undoing a
        // changed record-from.
        add_messages(messages, cap_validate_record_file(program));
        return messages;
    }
    RunOptions options = run_options(program);
    RawArea area;
    const bool high = settings.video && cap_compression_settings().width_class == kFullWidthClass;
    // The messages may be empty here: a compaction the user asked for is only noted in the program
    // and carried out when capture is left.
    if (high && !ready_for_raw_run(program, hooks, area, messages)) return messages;
    dvi_start_input(BoardLayout::CaptureSlots);
    const CaptureOutcome result = high ? cap_run_raw(program.files, program.takes, area, options, hooks)
                                       : cap_run_realtime(program.files, program.takes, options, hooks);
    // The second pass still works on the open streams, so it has to be over before they are
    // finished.
    const SecondPassResult pass =
        high ? cap_second_pass(program.files, area, hooks.progress) : SecondPassResult{};
    report_run(result, high, settings.time_code, messages);
    report_second_pass(pass, result.trigger_error != 0, messages);
    for (const int code : cap_finish_streams(program.files)) {
        if (code != 0) messages.push_back(error_message("Capture Finish Error", ErrorClass::Streams, code));
    }
    // The logs need the record file and the start of this run, and the validation below can change
    // both in the settings.
    write_logs(program, result, messages);
    if (hooks.busy) hooks.busy("Getting Ready...\nRestarting Mouse");
    // Counted again before the validation, which may choose a new record file by the free space.
    cap_count_free_space(program);
    add_messages(messages, cap_validate_record_file(program));
    if (hooks.busy) hooks.busy("");
    return messages;
}

}  // namespace kestrel
