// Reading the source tape's time code during a capture, from any of the six kinds of reader, and turning the
// readings into the table of code breaks: the places in the record file where the code does not continue.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/timecode.h"
#include "capture/logs.h"
#include "platform/machine/settings.h"

namespace kestrel {

// What the system block says of the reader, as the run uses it.
struct TimecodeReaderSettings {
    ReaderKind kind = ReaderKind::Card;
    std::uint16_t port = 0;        // the card's base, or the UART that commands go to
    std::uint16_t reply_port = 0;  // the UART that VISCA answers come from
    int address = 1;               // a number, or for a break-addressed reader a letter
    int offset = 0;                // frames subtracted from every code that the table keeps
    int preroll = 0;               // extra frames of lead in a cue wait
    int cue_mode = 0;              // 1: request after the frame's first field, read after the other
    int rate = kNtscRate;
    // For a reader that cannot tell (VISCA): whether the tape list calls the tape drop-frame.
    bool assume_drop_frame = false;
};

// Time-code step of a tape that may drop labels: `label` + `n`, two more (or fewer) when the step crosses
// into a minute whose first two labels are dropped.
TimeCode tc_add_frames_by_rate(TimeCode label, std::int32_t n, bool drop, int rate);

struct TcReading {
    bool failed = false;  // the reader did not answer
    std::string display = std::string(kNoTimeCodeText);
    bool valid = false;  // the display is a code
    TimeCode code = 0;
    bool drop_frame = false;
};

// The reader's own side: its set-up and one request and answer.
void cap_tc_start(const TimecodeReaderSettings& setup);
void cap_tc_stop(const TimecodeReaderSettings& setup);
void cap_tc_request(const TimecodeReaderSettings& setup);
TcReading cap_tc_reply(const TimecodeReaderSettings& setup);
TcReading cap_tc_read_now(const TimecodeReaderSettings& setup);

// Cue-wait results.
inline constexpr int kCueReached = 0;
inline constexpr int kCueReadError = -0x230;  // 0xFDD0
inline constexpr int kCuePassed = -0x210;     // 0xFDF0
inline constexpr int kCueNeverCame = -0x220;  // 0xFDE0

// Waits, reading the code each frame, until the tape reaches `target` - `lead` - the set-up's pre-roll.
int cap_tc_wait_for(const TimecodeReaderSettings& setup, TimeCode target, int lead);

// The readings of one run and the breaks that they show.
class CodeTracker {
public:
    CodeTracker(const TimecodeReaderSettings& setup, std::int32_t record_from);

    // One call a frame: takes the answer to the last call's request and sends the next. `frame` is the
    // frame number of the record file. True when a reading was taken.
    bool cap_tc_poll(std::int32_t frame, bool recording);
    // Readings begin again from nothing, as after a stretch in which the reader was read otherwise; the code
    // of `frame`, when known, is counted on until the first reading.
    void restart(std::int32_t frame, std::optional<TimeCode> code = std::nullopt);
    // True when the last call gave no code that follows on, so that the frame's code is counted on from
    // an earlier one rather than read.
    bool counted() const { return counted_; }
    // The code of `frame` counted on from the last reading that followed on, as the reader would show it.
    std::optional<std::string> counted_display(std::int32_t frame) const;
    // Breaks are logged as takes when this is set; it is called for each break written.
    void on_break(std::function<void()> logged) { on_break_ = std::move(logged); }

    const std::vector<TimecodeBreak>& breaks() const { return breaks_; }
    const std::string& display() const { return display_; }
    bool drop_frame() const { return drop_frame_; }
    std::optional<TimeCode> last_code() const { return last_code_; }
    bool full() const { return breaks_.size() >= kMaxBreaks; }
    void add_break(const TimecodeBreak& entry);

private:
    enum class Continuity { Good, Bad, Lost };
    enum class State { Continuous, Broken, First, Lost };
    Continuity check(const TcReading& reading);
    State follow(const TcReading& reading, std::int32_t frame);
    void write_break(State state, const TcReading& reading, std::int32_t frame);

    TimecodeReaderSettings setup_;
    std::vector<TimecodeBreak> breaks_;
    std::function<void()> on_break_;
    std::string display_ = std::string(kNoTimeCodeText);
    bool drop_frame_ = false;
    std::optional<TimeCode> last_code_;
    bool request_pending_ = false;
    int misreads_ = 0;
    int inconsistent_ = 0;
    // The last frames known to belong to the current run, and not to, counting the frames of the capture
    // ring by which a reading runs ahead of the picture stored with it.
    std::int32_t last_good_frame_ = -1;
    std::int32_t last_bad_frame_ = -1;
    bool lost_written_ = false;
    bool counted_ = false;
    std::optional<std::pair<TimeCode, std::int32_t>> last_good_;  // the code, and the frame it was read at
};

}  // namespace kestrel
