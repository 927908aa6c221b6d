// The board's audio processor during playback: it plays the slots of the audio block in turn.
#pragma once

namespace kestrel {

class AudioProcessor {
public:
    // Sends the speakers the sound of the field that is beginning.
    void play_field();

private:
    int slot_ = 0;
    int fields_left_ = 0;  // of the slot being played
};

}  // namespace kestrel
