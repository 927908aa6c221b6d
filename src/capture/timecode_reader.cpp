/*
 * Gets the tape's code from one of six kinds of reader and follows it frame by frame. A request
 * latches or asks for the code where the reader has such a step, and the reply routine for its
 * kind turns the answer into text that is checked in one place. CodeTracker runs one request
 * behind: once started, a poll takes the answer to the last request, sends the next, and compares
 * the code with the previous reading and with the last break to see whether a new break is due.
 * The cue wait uses the same requests and replies without the tracker.
 */
#include "capture/timecode_reader.h"

#include <array>

#include "base/bytes.h"
#include "base/text.h"
#include "capture/capture_ring.h"
#include "platform/deck/serial_port.h"
#include "platform/machine/clock.h"
#include "platform/machine/ports.h"

namespace kestrel {
namespace {

// A reader answers within a few byte times; this is the longest wait for one byte.
constexpr Microseconds kByteTimeout = 20'000;
constexpr int kFirstByteTries = 4;
constexpr Microseconds kStatusPollStep = 500;
constexpr Microseconds kLongestStatusWait = 40'000;

// The reader card's registers, from its base port.
constexpr int kCardControl = 0xB0;
constexpr std::uint8_t kCardOn = 1;
constexpr std::uint8_t kCardLatch = 128;
// Lowest digit first: frame units and tens, then seconds, minutes and hours. read_card() prints
// them from the far end.
constexpr std::array<int, 8> kCardDigits = {-0x44, -0x43, -0x42, -0x41, 8, 9, 10, 11};
constexpr std::uint8_t kCardDropBit = 0x04;

constexpr std::uint8_t kPolledReady = 0x80;
constexpr std::size_t kPolledMessage = 12;

constexpr std::array<std::uint8_t, 6> kViscaInquiry = {0x81, 0x09, 0x02, 0x03, 0x20, 0xFF};
constexpr std::uint8_t kViscaEnd = 0xFF;
constexpr std::size_t kLongestViscaReply = 20;

constexpr std::uint8_t kBreakGroup = 0xAE;
constexpr std::uint8_t kSendCode = 0x40;
constexpr std::uint8_t kSendFlags = 0x44;

// At one reading a frame, this is about a second of NTSC tape.
constexpr int kMostBadReadings = 32;
// The count must exceed this, so it is the eleventh reading out of step that makes a break.
constexpr int kMostInconsistent = 10;
// At one round a frame, about 20 seconds of NTSC tape.
constexpr int kCueRounds = 601;
constexpr int kCueWindow = 20;

std::uint16_t at(const TimecodeReaderSettings& setup, int offset) {
    return static_cast<std::uint16_t>(setup.port + offset);
}

int bcd_digit_pair(std::uint8_t tens, std::uint8_t units) {
    return tens * 10 + units;
}

// Fills in the code from "HH:MM:SS:FF".
TcReading decoded(std::string display, bool drop_frame, int rate) {
    TcReading reading;
    reading.display = std::move(display);
    reading.drop_frame = drop_frame;
    // Only digits with colons at places 2, 5 and 8 make a code. Anything else keeps its text for
    // the display but stays invalid, which is not the same as failed: the reader did answer.
    bool digits = reading.display.size() == 11;
    for (std::size_t i = 0; digits && i < 11; ++i) {
        digits = i % 3 == 2 ? reading.display[i] == ':' : is_digit(reading.display[i]);
    }
    if (!digits) return reading;
    const auto pair = [&reading](std::size_t i) {
        return bcd_digit_pair(static_cast<std::uint8_t>(reading.display[i] - '0'),
                              static_cast<std::uint8_t>(reading.display[i + 1] - '0'));
    };
    reading.valid = true;
    reading.code = tc_join({pair(0), pair(3), pair(6), pair(9)}, rate);
    return reading;
}

std::string bcd_text(std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds, std::uint8_t frames) {
    // A BCD byte printed in hex shows its own digits: 0x23 gives "23". A byte such as 0x2A gives
    // "2A", which decoded() turns down.
    return format_text("%02X:%02X:%02X:%02X", hours, minutes, seconds, frames);
}

TcReading failed_reading() {
    TcReading reading;
    reading.failed = true;
    reading.display = "Re:ad:Er:or";
    return reading;
}

// `count` bytes, the first of which may take several timeouts to come.
std::optional<Bytes> receive(std::uint16_t port, std::size_t count, int first_tries = kFirstByteTries) {
    // A short answer is dropped whole, so callers may index every byte they asked for. By default
    // silence is given up after 4 x 20 ms = 80 ms; once bytes flow, a gap of 20 ms is enough.
    Bytes bytes;
    std::optional<std::uint8_t> byte;
    for (int tries = 0; !byte && tries < first_tries; ++tries) byte = serial_receive(port, kByteTimeout);
    while (byte) {
        bytes.push_back(*byte);
        if (bytes.size() == count) return bytes;
        byte = serial_receive(port, kByteTimeout);
    }
    return std::nullopt;
}

TcReading read_card(const TimecodeReaderSettings& setup) {
    std::array<std::uint8_t, 8> digit{};
    for (std::size_t i = 0; i < digit.size(); ++i) digit[i] = machine_in8(at(setup, kCardDigits[i]));
    // The drop flag shares a register with the frame tens, just above their two bits: 0x06 is
    // drop-frame with tens 2. The masks below keep such extra bits out of the text.
    const bool drop = (digit[1] & kCardDropBit) != 0;
    const auto nibble = [&digit](std::size_t i, int bits) { return digit[i] & ((1 << bits) - 1); };
    const std::string text =
        format_text("%X%X:%X%X:%X%X:%X%X", nibble(7, 2), nibble(6, 4), nibble(5, 3), nibble(4, 4),
                    nibble(3, 3), nibble(2, 4), nibble(1, 2), nibble(0, 4));
    return decoded(text, drop, setup.rate);
}

TcReading read_numbered(const TimecodeReaderSettings& setup) {
    serial_send(setup.port, '\n');
    const std::optional<Bytes> reply = receive(setup.port, 12);
    if (!reply) return failed_reading();
    std::string text(reply->begin(), reply->end());
    // Unprintable bytes become blanks, so that a garbled answer can be shown and yet fails as a
    // code.
    for (char& c : text) c = is_printable(static_cast<unsigned char>(c)) ? c : ' ';
    return decoded(text.substr(0, 11), text[11] == 'D', setup.rate);
}

TcReading read_polled(const TimecodeReaderSettings& setup) {
    const Microseconds deadline = machine_time() + kLongestStatusWait;
    while ((machine_in8(setup.port) & kPolledReady) == 0) {
        // The clock is tested only after a look that found nothing, so at least one look is made.
        if (machine_time() >= deadline) return failed_reading();
        machine_wait_time(kStatusPollStep);
    }
    std::array<std::uint8_t, kPolledMessage> message{};
    for (std::uint8_t& byte : message) {
        byte = machine_in8(at(setup, 1));
        // Read for its effect on the reader; the value is not used.
        machine_in8(at(setup, 2));
    }
    TcReading reading =
        decoded(bcd_text(message[7], message[6], message[5], message[4]), message[0] == 1, setup.rate);
    // The text stays on display, but the code is kept out of the break table.
    if (message[2] != 0) reading.valid = false;
    return reading;
}

// Collects bytes up to and including the 0xFF that ends a VISCA message. A gap of 20 ms, or 20
// bytes without an end, gives nothing.
std::optional<Bytes> visca_reply(std::uint16_t port) {
    Bytes reply;
    while (reply.size() < kLongestViscaReply) {
        const std::optional<std::uint8_t> byte = serial_receive(port, kByteTimeout);
        if (!byte) return std::nullopt;
        reply.push_back(*byte);
        if (*byte == kViscaEnd) return reply;
    }
    return std::nullopt;
}

// Two tries at the answer; then the command once more, and two more tries.
std::optional<Bytes> visca_exchange(const TimecodeReaderSettings& setup,
                                    std::span<const std::uint8_t> command) {
    for (int round = 0; round < 2; ++round) {
        serial_send(setup.port, command);
        for (int tries = 0; tries < 2; ++tries) {
            if (std::optional<Bytes> reply = visca_reply(setup.reply_port)) return reply;
        }
    }
    return std::nullopt;
}

TcReading read_visca(const TimecodeReaderSettings& setup) {
    const std::optional<Bytes> reply = visca_exchange(setup, kViscaInquiry);
    // The code sits in bytes 3 to 6, so a shorter message, such as an acknowledgement or an error,
    // is no answer.
    if (!reply || reply->size() < 8) return failed_reading();
    return decoded(bcd_text((*reply)[3], (*reply)[4], (*reply)[5], (*reply)[6]), setup.assume_drop_frame,
                   setup.rate);
}

TcReading read_break_addressed(const TimecodeReaderSettings& setup) {
    serial_send(setup.port, kSendCode);
    // Frames come first, in BCD. The fifth byte is not used but must be received, or it would be
    // taken for the first of the flags.
    const std::optional<Bytes> code = receive(setup.port, 5);
    if (!code) return failed_reading();
    serial_send(setup.port, kSendFlags);
    const std::optional<Bytes> flags = receive(setup.port, 2, 1);
    if (!flags) return failed_reading();
    return decoded(bcd_text((*code)[3], (*code)[2], (*code)[1], (*code)[0]), ((*flags)[0] & 1) != 0,
                   setup.rate);
}

TcReading read_answering(const TimecodeReaderSettings& setup) {
    serial_send(setup.port, std::array<std::uint8_t, 2>{'R', '\r'});
    const std::optional<Bytes> reply = receive(setup.port, 17);
    // The last byte tells the outcome: 'E' for an error, 'D' for drop-frame. The code is in the
    // first eight, "01020304" becoming "01:02:03:04".
    if (!reply || (*reply)[16] == 'E') return failed_reading();
    const std::string digits(reply->begin(), reply->begin() + 8);
    const std::string text = digits.substr(0, 2) + ":" + digits.substr(2, 2) + ":" + digits.substr(4, 2) +
                             ":" + digits.substr(6, 2);
    return decoded(text, (*reply)[16] == 'D', setup.rate);
}

bool is_serial(ReaderKind kind) {
    return kind != ReaderKind::Card && kind != ReaderKind::StatusPort;
}

void start_visca(const TimecodeReaderSettings& setup) {
    constexpr std::array<std::uint8_t, 5> kAddress = {0x88, 0x30, 0x01, 0xFF};
    constexpr std::array<std::uint8_t, 5> kClear = {0x88, 0x01, 0x00, 0x01, 0xFF};
    constexpr std::array<std::uint8_t, 6> kStandBy = {0x81, 0x01, 0x02, 0x00, 0x02, 0xFF};
    constexpr std::array<std::uint8_t, 6> kCounter = {0x81, 0x01, 0x02, 0x10, 0x21, 0xFF};
    // Answers are not checked during the set-up; a silent deck shows up as a failed reading later.
    visca_exchange(setup, kClear);
    visca_exchange(setup, std::span(kAddress).first(4));
    for (const auto& command :
         {std::span<const std::uint8_t>(kStandBy), std::span<const std::uint8_t>(kCounter)}) {
        // Both answers are awaited, as one left in the input would be read as the reply to the
        // next command.
        serial_send(setup.port, command);
        visca_reply(setup.reply_port);  // accepted
        visca_reply(setup.reply_port);  // completed
    }
}

// Distances are taken in real frames because drop labels skip numbers: labels 1799 and 1802
// (00:00:59:29 and 00:01:00:02) differ by 3 but are neighbours, frames 1799 and 1800.
std::int32_t real_frames(TimeCode code, bool drop) {
    return drop ? tc_drop_label_to_frames(code) : code;
}

TimeCode label_of(std::int32_t frames, bool drop) {
    return drop ? tc_frames_to_drop_label(frames) : frames;
}

}  // namespace

TimeCode tc_add_frames_by_rate(TimeCode label, std::int32_t n, bool drop, int rate) {
    if (!drop || n == 0) return label + n;
    // Minutes are counted in labels, 1800 to a minute at rate 30. Going forward, 1799 + 1 reaches
    // minute 1, which is no tenth minute, so the result is 1802. The step may cross one minute at
    // most, since the correction is made once.
    const std::int32_t per_minute = rate * 60;
    const std::int32_t minute = label / per_minute;
    const std::int32_t reached = (label + n) / per_minute;
    if (n > 0) return label + n + (reached != minute && reached % 10 != 0 ? 2 : 0);
    // Going back, a step can also land on a dropped label of the same minute: 1802 - 1 = 1801 has
    // remainder 1, so two more come off and give 1799.
    const bool drops = minute % 10 != 0 && (reached < minute || (label + n) % per_minute < 2);
    return label + n - (drops ? 2 : 0);
}

void cap_tc_start(const TimecodeReaderSettings& setup) {
    switch (setup.kind) {
        case ReaderKind::Card: machine_out8(at(setup, kCardControl), kCardOn); return;
        case ReaderKind::StatusPort: return;
        case ReaderKind::SerialAddressed: serial_setup(setup.port, 38400, SerialParity::Odd); return;
        case ReaderKind::Visca:
            serial_setup(setup.port, 9600);
            if (setup.reply_port != setup.port) serial_setup(setup.reply_port, 9600);
            start_visca(setup);
            return;
        case ReaderKind::SerialStream: serial_setup(setup.port, 9600); return;
        case ReaderKind::SerialDeck: serial_setup(setup.port, 19200); return;
    }
}

void cap_tc_stop(const TimecodeReaderSettings& setup) {
    if (setup.kind == ReaderKind::Card) machine_out8(at(setup, kCardControl), 0);
}

void cap_tc_request(const TimecodeReaderSettings& setup) {
    // Bytes of an answer that came late would otherwise be taken as the start of the next one.
    if (is_serial(setup.kind)) serial_discard_input(setup.port);
    switch (setup.kind) {
        case ReaderKind::Card: machine_out8(at(setup, kCardControl), kCardLatch); return;
        case ReaderKind::SerialAddressed:
            // Address 7 gives "*007LOC"; the remainder keeps the number to three places.
            serial_send(setup.port, text_bytes(format_text("*%03dLOC", setup.address % 1000)));
            return;
        case ReaderKind::SerialStream:
            serial_send_break(setup.port);
            // The address is a letter here and goes out as its place in the alphabet: 'A', 0x41,
            // is sent as 1.
            serial_send(setup.port, std::array<std::uint8_t, 2>{
                                        kBreakGroup, static_cast<std::uint8_t>(setup.address - 0x40)});
            return;
        // VISCA and deck readers are asked within the reply itself, and the status port is simply
        // waited on there.
        default: return;
    }
}

TcReading cap_tc_reply(const TimecodeReaderSettings& setup) {
    switch (setup.kind) {
        case ReaderKind::Card: return read_card(setup);
        case ReaderKind::SerialAddressed: return read_numbered(setup);
        case ReaderKind::StatusPort: return read_polled(setup);
        case ReaderKind::Visca: return read_visca(setup);
        case ReaderKind::SerialStream: return read_break_addressed(setup);
        case ReaderKind::SerialDeck: return read_answering(setup);
    }
    return failed_reading();
}

TcReading cap_tc_read_now(const TimecodeReaderSettings& setup) {
    cap_tc_request(setup);
    return cap_tc_reply(setup);
}

namespace {

// One request and its reading around the fields of a frame, in the order that the reader's set-up asks for.
TcReading cue_reading(const TimecodeReaderSettings& setup) {
    if (setup.cue_mode == 0) {
        cap_tc_request(setup);
        cap_wait_for_next_frame_start();
        return cap_tc_reply(setup);
    }
    cap_wait_for_next_frame_start();
    cap_tc_request(setup);
    cap_wait_for_other_field();
    return cap_tc_reply(setup);
}

}  // namespace

int cap_tc_wait_for(const TimecodeReaderSettings& setup, TimeCode target, int lead) {
    cap_tc_request(setup);
    // A VISCA deck is asked and answers in one exchange; the others are given time to latch the code.
    if (setup.kind != ReaderKind::Visca) machine_wait_fields(2 * kFieldsPerFrame);
    const TcReading first = cap_tc_reply(setup);
    if (first.failed || !first.valid) return kCueReadError;
    const bool drop = first.drop_frame;
    // With target 1000, lead 30 and a pre-roll of 10 on a non-drop tape, the wait is for 960.
    const std::int32_t wanted = real_frames(target, drop) - lead - setup.preroll;
    if (real_frames(first.code, drop) > wanted) return kCuePassed;
    for (int round = 0; round < kCueRounds; ++round) {
        const TcReading reading = cue_reading(setup);
        // A bad reading uses up a round but does not end the wait.
        if (reading.failed || !reading.valid) continue;
        const std::int32_t now = real_frames(reading.code, drop);
        // With 960 wanted, a reading of 959 is one frame early and that frame is waited out.
        // Readings up to 979 still count as reached, so a few bad ones around the cue do not spoil
        // it.
        if (now == wanted - 1) machine_wait_fields(kFieldsPerFrame);
        if (now >= wanted - 1 && now < wanted + kCueWindow) return kCueReached;
    }
    // Only this way out turns the reader off; after the other results it is left as it was.
    cap_tc_stop(setup);
    return kCueNeverCame;
}

// ---- The break table ----

CodeTracker::CodeTracker(const TimecodeReaderSettings& setup, std::int32_t record_from) : setup_(setup) {
    // The table is never empty: this entry without a code lets follow() use back() at any time,
    // and makes the first good code a State::First. A first break can go back as far as
    // `record_from`.
    breaks_.push_back({record_from, 0, BreakType::NoCode});
    last_good_frame_ = record_from - 1;
}

void CodeTracker::add_break(const TimecodeBreak& entry) {
    // A full table drops the entry. Polling then returns before it touches the display, so the
    // text below stays.
    if (!full()) breaks_.push_back(entry);
    if (full()) display_ = "Many Breaks";
}

std::optional<std::string> CodeTracker::counted_display(std::int32_t frame) const {
    if (!last_good_) return std::nullopt;
    const auto [code, read_at] = *last_good_;
    // Drop-frame code 1799 read at frame 100 gives 1802 at frame 101.
    const TimeCode counted = label_of(real_frames(code, drop_frame_) + frame - read_at, drop_frame_);
    return tc_format(counted, setup_.rate);
}

void CodeTracker::restart(std::int32_t frame, std::optional<TimeCode> code) {
    // With no request pending, the next poll only sends, and does not wait for an answer that
    // another caller has taken. With no previous code, the first valid reading after that counts
    // as good.
    request_pending_ = false;
    last_code_.reset();
    last_good_.reset();
    if (code) last_good_ = {*code, frame};
    misreads_ = 0;
    inconsistent_ = 0;
    last_good_frame_ = frame - 1;
}

bool CodeTracker::cap_tc_poll(std::int32_t frame, bool recording) {
    // Holds until follow() says otherwise, so it also covers a poll that only sends or gets no
    // answer.
    counted_ = true;
    if (full()) return false;
    // Keeps a break found later from reaching back into the stretch before recording.
    if (!recording) last_good_frame_ = frame - 1;
    if (!request_pending_) {
        cap_tc_request(setup_);
        request_pending_ = true;
        return false;
    }
    const TcReading reading = cap_tc_reply(setup_);
    // Sent before the reading is judged, so that a failed one does not hold up the next.
    cap_tc_request(setup_);
    if (reading.failed) {
        display_ = reading.display;
        // No answer writes no break, but it counts towards the 32 misreads that mean lost code.
        ++misreads_;
        last_bad_frame_ = frame + setup_.offset;
        return true;
    }
    display_ = reading.valid ? reading.display : std::string(kNoTimeCodeText);
    drop_frame_ = reading.drop_frame;
    const State state = follow(reading, frame);
    // A stretch without code is written once: lost_written_ holds until a break of another kind is
    // written.
    if (state != State::Continuous && recording && !(state == State::Lost && lost_written_)) {
        write_break(state, reading, frame);
    }
    return true;
}

CodeTracker::Continuity CodeTracker::check(const TcReading& reading) {
    const std::optional<TimeCode> previous = last_code_;
    // The previous code moves on even when the new one does not follow, so a jump costs one bad
    // reading: 5000, 9000, 9001 gives good, bad, good. A step of two is allowed for a frame whose
    // reading was missed. A code that stands still does not follow.
    if (reading.valid) last_code_ = reading.code;
    // The first reading of a run has nothing to follow on from, and so counts as good.
    const bool follows =
        reading.valid &&
        (!previous || reading.code == tc_add_frames_by_rate(*previous, 1, reading.drop_frame, setup_.rate) ||
         reading.code == tc_add_frames_by_rate(*previous, 2, reading.drop_frame, setup_.rate));
    if (follows) {
        misreads_ = 0;
        return Continuity::Good;
    }
    ++misreads_;
    return misreads_ >= kMostBadReadings ? Continuity::Lost : Continuity::Bad;
}

// Judges a reading against the previous one through check(), and then against the last break by
// the distance between code and frame number. The second test finds a jump after which the code
// runs on evenly.
CodeTracker::State CodeTracker::follow(const TcReading& reading, std::int32_t frame) {
    const Continuity continuity = check(reading);
    counted_ = continuity == Continuity::Bad;
    if (continuity == Continuity::Good) last_good_ = {reading.code, frame};
    if (continuity != Continuity::Good) last_bad_frame_ = frame + setup_.offset;
    if (continuity == Continuity::Lost) {
        display_ = std::string(kNoTimeCodeText);
        return State::Lost;
    }
    // One bad reading proves no break; it leaves last_good_frame_ where it was.
    if (continuity == Continuity::Bad) return State::Continuous;
    const TimecodeBreak& last = breaks_.back();
    if (last.type == BreakType::NoCode) return State::First;
    const bool drop = last.type == BreakType::DropFrame;
    // Code less frame number stays the same while tape and record run together. With offset 0, a
    // break at position 100 with code 5000 gives 4900, and so does code 5050 at frame 150. A
    // difference of one is let pass.
    const std::int32_t now = real_frames(reading.code, drop) - setup_.offset - frame;
    const std::int32_t then = real_frames(last.code, drop) - last.position;
    if (now - then == 0 || now - then == 1) {
        last_good_frame_ = frame + setup_.offset;
        inconsistent_ = 0;
        return State::Continuous;
    }
    // The code of the last break, read again at another frame, makes no break by itself; but it vouches for
    // no frames either, as a tape spliced or wound back can pass through that code once more.
    if (reading.code - setup_.offset == last.code) return State::Continuous;
    // A reading in step clears this count; a bad one leaves it as it is.
    return ++inconsistent_ > kMostInconsistent ? State::Broken : State::Continuous;
}

// The break goes back to the first frame after the last one whose code was known to follow on.
void CodeTracker::write_break(State state, const TcReading& reading, std::int32_t frame) {
    std::int32_t start = last_good_frame_ + 1;
    // A first code is not carried back over a frame that read badly.
    if (state == State::First) start = std::max(start, last_bad_frame_ + 1);
    const std::int32_t back = frame - start;
    TimecodeBreak entry{start, 0, BreakType::NoCode};
    if (state != State::Lost) {
        const bool drop = reading.drop_frame;
        // With 199 as the last good frame, non-drop code 9011 at frame 211 and offset 0, `start`
        // is 200 and `back` is 11, so the break stands at 200 with code 9000.
        entry.code = label_of(real_frames(reading.code, drop) - setup_.offset - back, drop);
        entry.type = drop ? BreakType::DropFrame : BreakType::NonDrop;
        if (setup_.rate == kPalRate && (reading.code - setup_.offset - frame) % 2 != 0) {
            entry.type = BreakType::NoCode;
        }
    }
    lost_written_ = state == State::Lost;
    // Later readings are measured against the new break, so the count begins afresh.
    inconsistent_ = 0;
    last_good_frame_ = frame + setup_.offset;
    add_break(entry);
    if (on_break_) on_break_();
}

}  // namespace kestrel
