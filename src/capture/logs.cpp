/*
 * Formats the three logs and keeps the list of takes while a run goes on. All writers end in one
 * append function, which turns the file's outcome into a return code. A take log must be started
 * before takes are logged; each logged take opens the next one at the same frame, and writing the
 * log closes the last. A negative in point marks the log as closed.
 */
#include "capture/logs.h"

#include <optional>

#include "base/bytes.h"
#include "base/text.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

constexpr int kLargestTake = 9999;

int append_lines(std::string_view file_name, std::span<const std::string> lines) {
    std::optional<DosFile> file = DosFile::open(file_name, OpenMode::Append, FileKind::Text);
    if (!file) return kLogNotOpened;
    bool written = true;
    // The write stands before the && so that a failed line does not keep the later ones from being
    // tried.
    for (const std::string& line : lines) written = file->write(line) && written;
    // The close comes first for the same reason: it happens whatever the writes gave, and its own
    // failure counts as a short write.
    return file->close() && written ? kLogWritten : kLogShortWrite;
}

std::string padded(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

TakeRecord take_record(const TakeLog& log, std::int32_t out_point) {
    TakeRecord record{.in_point = static_cast<std::uint32_t>(log.in_point),
                      .out_point = static_cast<std::uint32_t>(out_point)};
    set_field_text(record.scene, log.scene.substr(0, kSceneWidth));
    set_field_text(record.take, log.take.substr(0, kTakeWidth));
    set_field_text(record.description, log.description.substr(0, kDescriptionWidth));
    return record;
}

}  // namespace

int cap_write_name(int record_file, std::string_view name) {
    const std::string line = format_text("%03u %s\n", record_file, padded(name, 20).c_str());
    return append_lines(kNameLogFile, std::span(&line, 1));
}

int cap_write_code_runs(const CodeRunSource& source, std::span<const TimecodeBreak> breaks,
                        std::int32_t end) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        const TimecodeBreak& start = breaks[i];
        // A run lasts until the next break, and the last one until the end: breaks at 0 and 120
        // with end 300 give 0 to 120 and 120 to 300.
        const std::int32_t run_end = i + 1 < breaks.size() ? breaks[i + 1].position : end;
        // Two breaks at one position, or a break at the end, would give a run without frames, so
        // no line is made.
        if (run_end <= start.position) continue;
        const bool no_code = start.type == BreakType::NoCode;
        int drop = no_code ? 0 : static_cast<int>(start.type);
        // The kind found on the tape overrides the kind noted at the break; runs without code keep
        // 0.
        if (!no_code && source.tape_code_type == 'd') drop = 1;
        if (!no_code && source.tape_code_type == 'n') drop = 0;
        lines.push_back(format_text("%03d %03d %09ld %09ld %09ld %d %d\n", source.record_file,
                                    no_code ? kNoCodeTape : source.tape, static_cast<long>(start.position),
                                    static_cast<long>(run_end), static_cast<long>(no_code ? 0 : start.code),
                                    drop, source.stream_mask));
    }
    return append_lines(kCodeRunLogFile, lines);
}

std::string cap_next_take(std::string_view take) {
    const std::string_view head = take.substr(0, kTakeWidth);
    const std::size_t digit = head.find_first_of("0123456789");
    int next = 1;
    if (digit != std::string_view::npos) {
        // The digit must lie within the first four characters. Text before the number is not kept,
        // so "A7" is followed by "8   ".
        next = leading_int(take.substr(digit)) + 1;
        if (next > kLargestTake) next = 0;
    }
    return format_text("%-4d", next);
}

void TakeLog::start(std::int32_t record_from) {
    in_point = record_from;
    records.clear();
}

bool cap_log_take(TakeLog& log, std::int32_t frame) {
    if (log.in_point < 0) return false;
    log.records.push_back(take_record(log, frame));
    // The take that would be number 500 is dropped again and the log closes, so a run keeps at
    // most 499 takes.
    if (log.records.size() == kMaxTakes) {
        log.records.pop_back();
        log.in_point = -1;
        return false;
    }
    log.take = cap_next_take(log.take);
    // The next take begins at the frame where this one ended, so consecutive takes leave no gap
    // unless cap_mark_in moves the in point.
    log.in_point = frame;
    return true;
}

void cap_mark_in(TakeLog& log, std::int32_t frame) {
    // A closed log stays closed: a mark must not reopen it.
    if (log.in_point >= 0) log.in_point = frame;
}

int cap_write_take_log(int record_file, TakeLog& log, std::int32_t end) {
    // A run ended straight after a pause or a logged take leaves an open take of no length: no take.
    if (log.in_point >= 0 && end > log.in_point) {
        log.records.push_back(take_record(log, end));
    }
    // No more takes can be logged until the next start, which also clears the records; until then
    // they stay in the list, and a second call would append them again.
    log.in_point = -1;
    std::vector<std::string> lines;
    for (const TakeRecord& take : log.records) {
        lines.push_back(format_text(
            "%03d %09lu %09lu |%s |%s |%s\n", record_file, static_cast<unsigned long>(take.in_point),
            static_cast<unsigned long>(take.out_point), std::string(field_text(take.scene)).c_str(),
            std::string(field_text(take.take)).c_str(), std::string(field_text(take.description)).c_str()));
    }
    return append_lines(kTakeLogFile, lines);
}

}  // namespace kestrel
