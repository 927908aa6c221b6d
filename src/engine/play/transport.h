// The state of a play that the user steers: the frame that shows, the live speed, and the keys, buttons and
// pointer shuttle that change them.
#pragma once

#include "engine/engine.h"
#include "engine/play/speed.h"
#include "ui/input/event.h"

namespace kestrel {

class Transport {
public:
    EngineHooks hooks;
    EngineInput input;

    void start(uint32_t frame, int speed);

    uint32_t frame() const { return frame_; }
    int speed() const { return speed_; }
    // The user, or a limit that ends play, has ended it.
    bool ended() const { return ended_; }
    // Whether the program has had the board since this was last asked.
    bool take_disturbance();

    uint32_t next_position() { return position_.advance(speed_, limits()); }
    uint32_t look_ahead() { return position_.look_ahead(speed_, limits()); }
    bool hold_frame() { return position_.hold(speed_); }
    void frame_shown(uint32_t frame) { frame_ = frame; }
    // A jump shows its frame once, and then stands still.
    void finish_jump();

    // Ends play or stands still when it has run into a limit.
    void check_limits();
    bool can_move() const;
    void stand_still();

    // Acts on waiting input, or else on the pointer's place.
    void take_input();
    void draw_shuttle() const;
    void speed_to_pointer();

private:
    static PlayLimits limits() { return {rtv_request().in_limit, rtv_request().out_limit}; }

    bool event_pending() const { return input.pending && input.take && input.pending(); }
    InputEvent last_waiting_key(InputEvent key) const;
    void on_key(const InputEvent& key);
    void on_button(const InputEvent& press);
    void follow_pointer();
    void reposition();

    PlayPosition position_;
    uint32_t frame_ = 0;
    int speed_ = 0;
    int gauge_x_ = kGaugeCentre;
    bool ended_ = false;
    bool disturbed_ = false;
};

// The engine's one transport; its frame and speed outlast a play.
Transport& rtv_transport();

}  // namespace kestrel
