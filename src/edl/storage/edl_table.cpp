/*
 * Reads and writes EDL tables, one record for each event, and removes a table with the files that
 * belong to it. A load first finishes an interrupted save through the journal, then opens the
 * table, checks its size, finds the columns and reads the records; nothing is handed on unless the
 * events are sound. A save checks the events, copies the columns of a template table, appends the
 * records and succeeds only once the table has closed. Reel EDLs take a shorter path, without the
 * journal, that gives an empty list for whatever goes wrong.
 */
#include "edl/storage/edl_table.h"

#include <algorithm>

#include "base/text.h"
#include "edl/mix/mix_file.h"
#include "edl/overlay/overlay_file.h"
#include "edl/storage/event_record.h"
#include "edl/storage/save_journal.h"
#include "job/job_files.h"
#include "job/messages.h"
#include "platform/dos/directory.h"
#include "platform/dos/path.h"
#include "platform/tables/table.h"

namespace kestrel {
namespace {

// RECORDED holds either this letter or the event's mark, so the mark of a drop-frame event is not
// stored.
constexpr char kRecordedDropFrame = 'D';

struct EdlDbFields {
    Field event, roll, mode, fx_file, transition, wipe, length;
    Field play_in, play_out, record_in, record_out, recorded;
};

// Nothing, after one report, when the table is not an EDL. Older tables lack FXFILE.
std::optional<EdlDbFields> find_fields(const Table& table) {
    bool complete = true;
    // After the first missing column no other is looked up, which keeps it to one report.
    const auto required = [&](std::string_view name) {
        const Field field = complete ? table.field(name) : Field{};
        complete = static_cast<bool>(field);
        return field;
    };
    // The names fill the struct by position, so their order must follow the declaration of
    // EdlDbFields.
    const EdlDbFields fields{
        required("EVENT"),      required("ROLL"),     required("MODE"),      table.optional_field("FXFILE"),
        required("TRANSITION"), required("WIPE"),     required("LENGTH"),    required("PLAYIN"),
        required("PLAYOUT"),    required("RECORDIN"), required("RECORDOUT"), required("RECORDED")};
    return complete ? std::optional(fields) : std::nullopt;
}

// A digit names an audio track, and every letter but V and A means both.
void read_mode(char letter, EdlEvent& event) {
    if (is_digit(letter)) {
        event.mode = EventMode::Audio;
        event.channel = letter - '0';
    } else if (letter == 'V' || letter == 'A') {
        event.put_on_track(letter == 'V' ? kVideoTrack : kFirstAudioTrack);
    } else {
        // Only a letter differs between its cases. A character that is not one is kept as the mode
        // unchanged instead of being taken for Both.
        const bool is_letter = to_upper(letter) != to_lower(letter);
        event.mode = is_letter ? EventMode::Both : static_cast<EventMode>(letter);
        event.channel = kFirstAudioTrack;
    }
}

char mode_letter(const EdlEvent& event) {
    // The first audio track keeps the mode's own letter; channel 2 is written as '2', so a channel
    // has to be a single digit.
    const bool higher_track = event.mode == EventMode::Audio && event.channel > kFirstAudioTrack;
    return higher_track ? static_cast<char>('0' + event.channel) : static_cast<char>(event.mode);
}

// A freeze is stored as its transition's letter in lower case.
bool can_carry_freeze(char letter) {
    return std::string_view("CDW").find(to_upper(letter)) != std::string_view::npos;
}

EdlEvent edl_db_read_fields(const Table& table, const EdlDbFields& fields) {
    const char transition = table.get_char(fields.transition);
    // A 'd' gives the transition 'D' with freeze set. The first test is needed because a character
    // without case equals its own lower case.
    const bool freeze = can_carry_freeze(transition) && transition == to_lower(transition);
    // The event's number is its place in the table; the EVENT column is not read.
    EdlEvent event{.number = table.record_number(),
                   .roll = table.get_int(fields.roll),
                   .transition = static_cast<Transition>(freeze ? to_upper(transition) : transition),
                   .wipe = static_cast<uint8_t>(table.get_int(fields.wipe)),
                   .length = table.get_int(fields.length),
                   .fx_file = table.get_int(fields.fx_file),
                   .play_in = table.get_int(fields.play_in),
                   .play_out = table.get_int(fields.play_out),
                   .record_in = table.get_int(fields.record_in),
                   .record_out = table.get_int(fields.record_out),
                   .freeze = freeze,
                   .drop_frame = table.get_char(fields.recorded) == kRecordedDropFrame};
    read_mode(table.get_char(fields.mode), event);
    return event;
}

bool edl_db_write_event(Table& table, const EdlDbFields& fields, const EdlEvent& event) {
    const char transition = static_cast<char>(event.transition);
    table.blank();
    // The record is appended at the end, so its number is one more than the count so far.
    table.set_int(fields.event, table.record_count() + 1);
    table.set_int(fields.roll, event.roll);
    table.set_char(fields.mode, mode_letter(event));
    table.set_int(fields.fx_file, event.fx_file);
    table.set_char(fields.transition,
                   event.freeze && can_carry_freeze(transition) ? to_lower(transition) : transition);
    table.set_int(fields.wipe, event.wipe);
    table.set_int(fields.length, event.length);
    table.set_int(fields.play_in, event.play_in);
    table.set_int(fields.play_out, event.play_out);
    table.set_int(fields.record_in, event.record_in);
    table.set_int(fields.record_out, event.record_out);
    table.set_char(fields.recorded, event.drop_frame ? kRecordedDropFrame : static_cast<char>(event.mark));
    return table.append();
}

std::optional<std::vector<EdlEvent>> read_events(Table& table, int limit) {
    const std::optional<EdlDbFields> fields = find_fields(table);
    if (!fields) return std::nullopt;
    std::vector<EdlEvent> events;
    // A table without records gives an empty list, not nothing; nothing means that a required
    // column is missing.
    for (bool more = table.top(); more && std::ssize(events) < limit; more = table.skip()) {
        events.push_back(edl_db_read_fields(table, *fields));
    }
    return events;
}

bool remove_if_present(const std::string& path) {
    // A file that is not there counts as removed.
    return !dos_file_exists(path) || dos_remove(path);
}

bool has_extension(std::string_view table_name) {
    return sys_file_name_part(table_name).find('.') != std::string_view::npos;
}

}  // namespace

std::string edl_table_name(int edl_number) {
    // edl_fileset_delete recognises numbered EDLs by this prefix and reads the number after it.
    return "REEL" + edl_format_num3(edl_number);
}

std::string edl_traced_table_name(int edl_number) {
    return "UREL" + edl_format_num3(edl_number);
}

bool edl_exists(int edl_number) {
    return dos_file_exists(edl_table_name(edl_number) + ".DBF");
}

std::string edl_journal_name(std::string_view table_name) {
    return std::string(table_name) + ".SAV";
}

std::optional<std::vector<EdlEvent>> edl_db_read_all(std::string_view table_name) {
    // This has to come before the table is opened, or the events read could be those from before
    // the last save.
    if (!edl_journal_finish(edl_journal_name(table_name))) {
        job_message("Cannot Load EDL", "Its last save cannot be finished");
        return std::nullopt;
    }
    std::optional<Table> table = Table::open(table_name);
    if (!table) return std::nullopt;
    // Checked before the records are read, so an oversized table is refused, not cut short at the
    // limit.
    if (table->record_count() > kMaxEdlEvents) {
        job_message("Cannot Load EDL", "EDL too large");
        return std::nullopt;
    }
    std::optional<std::vector<EdlEvent>> events = read_events(*table, kMaxEdlEvents);
    if (events && !edl_events_are_sound(*events)) {
        job_message("Cannot Load EDL", std::string(table_name) + ".DBF is damaged");
        return std::nullopt;
    }
    return events;
}

bool edl_db_load(EdlChains& edl, std::string_view table_name) {
    const std::optional<std::vector<EdlEvent>> events = edl_db_read_all(table_name);
    // After a failure the chains stay as they were.
    if (events) edl_assign(edl, *events);
    return events.has_value();
}

std::vector<EdlEvent> edl_reel_table_read(int reel, std::optional<int> limit) {
    if (reel <= 0 || reel >= kBlackRoll || !edl_exists(reel)) return {};
    // Held until the function returns, so it covers opening and reading alike.
    const DbQuiet quiet;
    std::optional<Table> table = Table::open(edl_table_name(reel));
    if (!table) return {};
    std::optional<std::vector<EdlEvent>> events = read_events(*table, limit.value_or(table->record_count()));
    if (!events || !edl_events_are_sound(*events)) return {};
    return std::move(*events);
}

bool edl_db_write_all(std::string_view table_name, std::span<const EdlEvent> events) {
    // An empty EDL is never written; the caller gets false without a message.
    if (events.empty()) return false;
    if (std::ssize(events) > kMaxEdlEvents || !edl_events_are_sound(events)) {
        job_message("Cannot Save EDL", "EDL too large");
        return false;
    }
    const std::optional<Table> pattern = Table::open(kEdlTemplateTable);
    const std::optional<EdlDbFields> fields = pattern ? find_fields(*pattern) : std::nullopt;
    // The fields found in the template also serve the new table, since it is created with the same
    // columns.
    std::optional<Table> table = fields ? Table::create(table_name, pattern->fields()) : std::nullopt;
    if (!table) return false;

    const auto write = [&](const EdlEvent& event) { return edl_db_write_event(*table, *fields, event); };
    if (!std::all_of(events.begin(), events.end(), write)) {
        table->discard();
        return false;
    }
    // A table saved under its pending name leaves the index to its journal.
    if (!has_extension(table_name)) remove_if_present(std::string(table_name) + ".NDX");
    return table->close();
}

bool edl_db_save(const EdlChains& edl, std::string_view table_name) {
    return edl_db_write_all(table_name, edl_events_by_time(edl));
}

std::vector<std::string> edl_companion_files(int edl_number) {
    std::vector<std::string> names;
    for (int track = kFirstAudioTrack; track <= kAudioTrackLimit; ++track) {
        names.push_back(ed_mix_file_name(track, edl_number));
    }
    names.push_back(ed_overlay_file_name(edl_number));
    return names;
}

bool edl_fileset_delete(std::string_view table_name) {
    const std::string_view name = sys_file_name_part(table_name);
    const std::string place(table_name.substr(0, table_name.size() - name.size()));
    // An unfinished save goes first, so that nothing brings the files back.
    std::vector<std::string> files = {edl_journal_name(name), std::string(name) + ".DBF",
                                      std::string(name) + ".NDX"};
    if (starts_with_ignoring_case(name, "REEL")) {
        // REEL007 gives 7, and with it the mix and overlay files of that EDL.
        for (const std::string& file : edl_companion_files(leading_int(name.substr(4))))
            files.push_back(file);
    }
    const auto remove = [&](const std::string& file) {
        // The pending copy goes too, but only the removal of the file itself decides the result.
        remove_if_present(place + edl_pending_name(file));
        return remove_if_present(place + file);
    };
    // Stops at the first file that cannot be removed. The journal comes first, so when it stays,
    // so do the table and its companions.
    return std::all_of(files.begin(), files.end(), remove);
}

}  // namespace kestrel
