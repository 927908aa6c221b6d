/*
 * Turns the text of an edit controller's list into events by reading words from left to right.
 * onl_parse_cmx_list cuts the text into lines, and onl_parse_cmx_line passes one cursor through
 * the readers for reel, track, transition and times. Each reader leaves the cursor on the next
 * word, so their order must stay that of the list's columns. Bad values are not rejected here;
 * onl_cmx_list_fault looks only at how many events came out.
 */
#include "mainmenu/transfer/cmx_import.h"

#include <algorithm>
#include <array>

#include "base/text.h"

namespace kestrel {
namespace {

// Words of one line; stepping never goes past the line's end.
class LineCursor {
public:
    explicit LineCursor(std::string_view line) : line_(line) { skip_blanks(); }
    bool at_end() const { return pos_ >= line_.size(); }
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < line_.size() ? line_[pos_ + ahead] : ' '; }
    // `count` characters from here, blanks past the end.
    std::string chars(std::size_t count) const {
        std::string text(count, ' ');
        for (std::size_t i = 0; i < count; ++i) text[i] = peek(i);
        return text;
    }
    std::string_view word() const {
        std::size_t end = pos_;
        while (end < line_.size() && line_[end] != ' ') ++end;
        return line_.substr(std::min(pos_, line_.size()), end - std::min(pos_, end));
    }
    void advance(std::size_t count) {
        pos_ = std::min(pos_ + count, line_.size());
        skip_blanks();
    }
    void next_word() { advance(word().size()); }

private:
    void skip_blanks() {
        while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
    }
    std::string_view line_;
    std::size_t pos_ = 0;
};

// The number that the leading digits make, after any blanks; 0 when there are none.
int digits_value(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    int value = 0;
    // Stops at the first character that is not a digit: "30 01" gives 30, so a fixed-width read
    // may run into the next word.
    for (; i < text.size() && is_digit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// The reel is the number in the first three characters, with everything but digits blanked: "R12"
// becomes " 12" and reads as 12. The names for black become 999, and three characters without a
// digit read as 0.
int read_roll(LineCursor& cursor) {
    const std::string_view word = cursor.word();
    std::string reel = cursor.chars(3);
    if (word == "BLACK" || word == "BL" || reel == "BLK") reel = "999";
    for (char& c : reel)
        if (!is_digit(static_cast<unsigned char>(c))) c = ' ';
    cursor.next_word();
    return digits_value(reel);
}

struct TrackCode {
    EventMode mode = EventMode::Both;
    int channel = 1;
    bool with_audio_2 = false;
};

// Codes must match whole. A code that is not in the table, "B" for instance, gets the TrackCode
// defaults: a Both event on channel 1 without audio 2.
TrackCode track_of(std::string_view code) {
    struct Entry {
        std::string_view codes[4];
        TrackCode track;
    };
    static const std::array<Entry, 10> table{{
        {{"V"}, {EventMode::Video, 0, false}},
        {{"A", "1", "A1"}, {EventMode::Audio, 1, false}},
        {{"A2", "2"}, {EventMode::Audio, 2, false}},
        {{"A3", "3"}, {EventMode::Audio, 3, false}},
        {{"A4", "4"}, {EventMode::Audio, 4, false}},
        {{"A5", "5"}, {EventMode::Audio, 5, false}},
        {{"A6", "6"}, {EventMode::Audio, 6, false}},
        {{"12", "A1A2", "A12", "AA"}, {EventMode::Audio, 1, true}},
        {{"A2/V", "V2", "A2V"}, {EventMode::Video, 0, true}},
        {{"A12V", "AV", "AA/V", "V12"}, {EventMode::Both, 1, true}},
    }};
    // Rows with fewer than four codes are padded with empty strings, which must be skipped or an
    // empty code would match the first row.
    for (const Entry& entry : table)
        for (std::string_view known : entry.codes)
            if (!known.empty() && known == code) return entry.track;
    return {};
}

TrackCode read_track(LineCursor& cursor) {
    std::string code(cursor.word().substr(0, 4));
    cursor.next_word();
    // "V 2" is one code: video with audio 2, in the column layout that spreads the channels apart.
    if (code == "V" && is_digit(static_cast<unsigned char>(cursor.peek())) && cursor.peek(1) == ' ' &&
        cursor.word().size() == 1) {
        code += cursor.word();
        cursor.next_word();
    }
    return track_of(code);
}

// A code above 99 is a reversed wipe, which the list writes 50 higher than the EDL keeps it.
int wipe_code(int written) {
    constexpr int kReversedWipes = 50;
    // 112 becomes 62 and 99 stays 99; the mask keeps the result within one byte.
    return (written >= 2 * kReversedWipes ? written - kReversedWipes : written) & 0xFF;
}

void read_transition(LineCursor& cursor, EdlEvent& event) {
    char kind = cursor.peek();
    if (kind == 'A') {
        cursor.next_word();
        kind = cursor.peek();
    }
    // The letter is taken unchecked; make_loadable later turns whatever is neither a dissolve nor
    // a wipe into a cut.
    event.transition = static_cast<Transition>(kind);
    if (kind == 'W') {
        if (cursor.peek(1) != ' ') {
            event.wipe = wipe_code(digits_value(cursor.chars(4).substr(1)));
            cursor.next_word();
        } else {
            cursor.next_word();
            event.wipe = wipe_code(digits_value(cursor.chars(3)));
            cursor.next_word();
        }
    } else {
        cursor.next_word();
    }
    // For a cut no length is read and nothing is skipped, so the next word is already the source
    // in.
    if (kind == 'D' || kind == 'W') {
        event.length = digits_value(cursor.chars(3));
        cursor.next_word();
    }
}

// Fields are taken by position, so the separators do not matter. At rate 30, 01:00:10:05 is 3610 *
// 30 + 5 = 108305 frames, counted without dropped labels.
TimeCode read_time(LineCursor& cursor, int rate) {
    std::string_view word = cursor.word();
    if (word.starts_with('+')) word.remove_prefix(1);
    cursor.next_word();
    const auto field = [&](std::size_t at) { return digits_value(columns(word, at, 2)); };
    return ((field(0) * 60 + field(3)) * 60 + field(6)) * rate + field(9);
}

}  // namespace

std::vector<EdlEvent> onl_parse_cmx_line(std::string_view line, int rate) {
    LineCursor cursor(line);
    if (!is_digit(static_cast<unsigned char>(cursor.peek()))) return {};
    EdlEvent event;
    event.number = digits_value(cursor.chars(3));
    cursor.next_word();
    event.roll = read_roll(cursor);
    const TrackCode track = read_track(cursor);
    event.mode = track.mode;
    event.channel = track.channel;
    read_transition(cursor, event);
    event.play_in = read_time(cursor, rate);
    event.play_out = read_time(cursor, rate);
    event.record_in = read_time(cursor, rate);
    event.record_out = read_time(cursor, rate);
    std::vector<EdlEvent> events{event};
    // Copied once the times are read, so the second event has the same reel and times; it is made
    // a cut, leaving the transition to the first.
    if (track.with_audio_2) {
        EdlEvent audio = event;
        audio.put_on_track(2);
        audio.make_cut();
        events.push_back(audio);
    }
    return events;
}

std::vector<EdlEvent> onl_parse_cmx_list(std::string_view text, int rate, std::vector<int>* line_numbers) {
    std::vector<EdlEvent> events;
    std::size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        for (EdlEvent& event : onl_parse_cmx_line(text.substr(start, end - start), rate)) {
            events.push_back(event);
            if (line_numbers) line_numbers->push_back(line);
            // No EDL holds more; the caller refuses the list.
            if (events.size() > static_cast<std::size_t>(kMaxEdlEvents)) return events;
        }
        // CR LF counts as one line end, so line numbers stay right. After a last line without an
        // end, start passes text.size() and the loop stops.
        start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    }
    return events;
}

std::optional<std::string> onl_cmx_list_fault(const std::vector<EdlEvent>& events,
                                              const std::vector<int>& line_numbers) {
    if (events.empty()) return "No event lines in the list";
    // The parser stops at the first event too many, so the last line number is the one to name;
    // equal sizes also make sure that back() has an element.
    if (events.size() > static_cast<std::size_t>(kMaxEdlEvents) && line_numbers.size() == events.size())
        return format_text("Line %d: more than %d events", line_numbers.back(), kMaxEdlEvents);
    return std::nullopt;
}

}  // namespace kestrel
