// Plays the workstation's speakers on the host's sound device, if there is one.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace kestrel {

class Sound {
public:
    void open();
    // Queues the fields that have passed since the last call; false while all is silent.
    bool feed();

private:
    SDL_AudioDeviceID device_ = 0;  // closed with SDL
    std::int64_t next_sample_ = 0;
    std::int64_t silent_samples_ = 0;
};

}  // namespace kestrel
