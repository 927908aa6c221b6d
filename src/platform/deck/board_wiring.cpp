/*
 * Passes the deck's output to the board a frame at a time. The cables object registers for each
 * field, and a call does nothing until the deck's frame clock has changed. What it then sends is
 * the frame just ended, not the one beginning.
 */
#include "platform/board/audio_control.h"
#include "platform/board/digitiser.h"
#include "platform/deck/capture_wiring.h"
#include "platform/deck/tape_reader.h"
#include "platform/machine/clock.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

class BoardCables {
public:
    BoardCables() {
        machine_on_field([this] { pass_field(); });
    }

private:
    // The board has a frame when its last field has passed.
    void pass_field() {
        if (deck_frame_clock() == frame_) return;
        const DeckStatus passed = deck_status_at(frame_);
        // Moved on even while the input is off, so that an input that starts later isn't given an
        // old frame.
        frame_ = deck_frame_clock();
        if (!board_input_running()) return;

        const TapeFrame& frame = reader_.read(passed.position);
        board_input_frame(frame.picture);
        board_audio_input(passed.playing ? frame.sound : silence_);
    }

    TapeReader reader_;
    std::int64_t frame_ = deck_frame_clock();
    std::vector<StereoSample> silence_ = TapeFrame(deck_frame_rate()).sound;
};

}  // namespace

void deck_connect_board() {
    machine_local<BoardCables>();
}

}  // namespace kestrel
