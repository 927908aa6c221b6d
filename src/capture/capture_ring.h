// The board's ring of four capture slots that both kinds of run turn once a frame: the input goes into one
// slot while the monitor shows the one before and the run takes the picture from a third, so that what the
// run takes was digitised two frames earlier.
#pragma once

namespace kestrel {

inline constexpr int kFieldsPerFrame = 2;

// Returns at once at the start of a frame; the other waits for the next frame's start.
void cap_wait_for_frame_start();
void cap_wait_for_next_frame_start();
// Into the second field of the frame.
void cap_wait_for_other_field();

// Blanks the lines at the top and the bottom of a slot that the source spoils.
void cap_blank_slot(int slot);

class CaptureRing {
public:
    // Frames enter slots 0 and 1 before the first is taken; two frames pass, and the next begins.
    void start();
    // The slot whose picture the run takes in this frame, and the one before it.
    int slot() const { return slot_; }
    int previous() const { return after(slot_, -1); }
    // The input goes into the slot two on, the monitor shows the one before, and the ring moves on.
    void advance();

    static int after(int slot, int step) { return (slot + step + kSlots) & (kSlots - 1); }

private:
    static constexpr int kSlots = 4;
    int slot_ = 0;
};

}  // namespace kestrel
