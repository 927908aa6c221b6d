/*
 * Writes raw 4:2:0 video and 16-bit stereo sound to two files, both taken from the machine's
 * outputs. The constructor fixes the frame size and the sample where the sound starts. add_field
 * then appends the samples since the previous call, and a picture on every second call. The length
 * of the sound is known only at the end, so its header is first written for zero samples and again
 * by finish.
 */
#include "driver/recorder.h"

#include <vector>

#include "base/bytes.h"
#include "platform/machine/clock.h"

namespace kestrel {
namespace {

struct WaveHeader {
    char riff[4] = {'R', 'I', 'F', 'F'};
    LeU32 riff_size;
    char format_tags[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    LeU32 format_size = 16;
    LeU16 encoding = 1;  // PCM
    LeU16 channels = 2;
    LeU32 sample_rate = kSpeakerRate;
    LeU32 bytes_per_second = kSpeakerRate * sizeof(StereoSample);
    LeU16 bytes_per_sample = sizeof(StereoSample);
    LeU16 bits = 16;
    char data_tag[4] = {'d', 'a', 't', 'a'};
    LeU32 data_size;
};
// The struct goes to the file as raw bytes, so padding between the fields would shift the ones
// after it.
static_assert(sizeof(WaveHeader) == 44);

}  // namespace

Recorder::Recorder(const std::filesystem::path& name)
    : video_(name.string() + ".y4m", std::ios::binary),
      sound_(name.string() + ".wav", std::ios::binary),
      first_sample_(machine_sample_clock()),
      next_sample_(first_sample_) {
    // A picture no wider than one sample leaves the default 256 by 240. The size cannot change
    // later, because the stream header states it once for all frames.
    if (const MonitorPlane shown = machine_monitor_picture().y; shown.width > 1) {
        width_ = shown.width;
        height_ = shown.height;
    }
    // Two fields make a frame, hence half the field rate. The sample aspect gives a 4:3 picture at
    // any size: 256 by 240 has 960:768, or 1.25, and 256 * 1.25 = 320 to 240.
    video_ << "YUV4MPEG2 W" << width_ << " H" << height_ << " F" << machine_field_rate() / 2 << ":1 Ip A"
           << 4 * height_ << ":" << 3 * width_ << " C420jpeg XCOLORRANGE=LIMITED\n";
    write_sound_header();
}

void Recorder::add_field() {
    if (fields_++ % 2 == 0) write_frame();
    std::vector<StereoSample> samples(machine_sample_clock() - next_sample_);
    machine_read_speakers(next_sample_, samples);
    sound_.write(reinterpret_cast<const char*>(samples.data()), std::ssize(samples) * sizeof(StereoSample));
    next_sample_ += std::ssize(samples);
}

// Leaves the write position just after the header, so no field may be added afterwards. Calling it
// again, as the destructor does, rewrites the same header.
bool Recorder::finish() {
    sound_.seekp(0);
    write_sound_header();
    sound_.flush();
    video_.flush();
    return good();
}

void Recorder::write_plane(const MonitorPlane& plane, int width, int height) {
    std::string pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels += static_cast<char>(plane.sample(x, y, width, height));
    }
    video_ << pixels;
}

void Recorder::write_frame() {
    const MonitorPicture picture = machine_monitor_picture();
    video_ << "FRAME\n";
    write_plane(picture.y, width_, height_);
    // Chroma has half the size, rounded up, so a width of 5 gives 3 samples.
    write_plane(picture.cb, (width_ + 1) / 2, (height_ + 1) / 2);
    write_plane(picture.cr, (width_ + 1) / 2, (height_ + 1) / 2);
}

void Recorder::write_sound_header() {
    WaveHeader header;
    header.data_size = static_cast<std::uint32_t>((next_sample_ - first_sample_) * sizeof(StereoSample));
    // The RIFF size leaves out the tag and the size field itself, 8 of the 44 bytes: 4000 bytes of
    // sound give 4036.
    header.riff_size = header.data_size + sizeof(WaveHeader) - offsetof(WaveHeader, format_tags);
    sound_.write(reinterpret_cast<const char*>(&header), sizeof header);
}

}  // namespace kestrel
