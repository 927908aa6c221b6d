#include "console/sound.h"

#include <dlfcn.h>

#include <algorithm>
#include <vector>

#include "platform/machine/outputs.h"

namespace kestrel {
namespace {

// In samples. The cushion rides out an uneven host; a longer queue would put the sound behind the picture.
constexpr int kDeviceBuffer = 512;
constexpr int kCushion = kSpeakerRate / 30;
constexpr int kLongestQueue = kSpeakerRate / 6;
constexpr int kSilenceBeforeRest = kSpeakerRate;

void queue(SDL_AudioDeviceID device, const std::vector<StereoSample>& samples) {
    SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(StereoSample)));
}

// ALSA's library prints a page of complaints when it finds no sound card, which is no fault of ours: a
// workstation without a sound device is silent. It is told to keep them to itself, if SDL will use it.
void ignore_alsa_complaint(const char*, int, const char*, int, const char*, ...) {}

void quieten_alsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return;
    if (auto set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")))
        set_handler(ignore_alsa_complaint);
}

}  // namespace

void Sound::open() {
    quieten_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    const SDL_AudioSpec format = {
        .freq = kSpeakerRate, .format = AUDIO_S16SYS, .channels = 2, .samples = kDeviceBuffer};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
    silent_samples_ = kSilenceBeforeRest;
}

bool Sound::feed() {
    if (device_ == 0) return false;
    const std::int64_t now = machine_sample_clock();
    std::vector<StereoSample> samples(std::min<std::int64_t>(now - next_sample_, kLongestQueue));
    machine_read_speakers(now - std::ssize(samples), samples);
    next_sample_ = now;

    const auto is_silent = [](StereoSample sample) { return sample.left == 0 && sample.right == 0; };
    silent_samples_ = std::ranges::all_of(samples, is_silent) ? silent_samples_ + std::ssize(samples) : 0;
    if (silent_samples_ >= kSilenceBeforeRest) return false;
    if (samples.empty()) return true;

    const std::size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(StereoSample);
    if (queued == 0 || queued > kLongestQueue) {
        SDL_ClearQueuedAudio(device_);
        queue(device_, std::vector<StereoSample>(kCushion));
    }
    queue(device_, samples);
    return true;
}

}  // namespace kestrel
