// AVS files of video and of sound, every frame of them read and each picture decoded.
//
// The input is read as a file of its own, and also as changes to a real reel of a few frames: three bytes a
// change, a place in the file and a value to mix in, so that the changes reach past a sound header.
#include "fuzz/fuzz_workstation.h"
#include "media/avs_file.h"
#include "media/media_names.h"
#include "platform/board/picture/codec.h"
#include "platform/board/picture/picture.h"
#include "support/test_reel.h"

using namespace kestrel;

namespace {

constexpr uint32_t kMostFramesRead = 64;

struct Reel {
    Bytes video;
    Bytes audio;
};

const Reel& real_reel() {
    static const Reel reel = [] {
        fuzz_workstation();
        make_test_job();
        make_test_reel({.number = 1, .frames = 6, .sound = TestSound::Mono, .key_frame_interval = 3});
        return Reel{*dos_read_file(MediaName{MediaKind::Video, 1}.job_path('C')),
                    *dos_read_file(MediaName{MediaKind::MonoAudio, 1}.job_path('C'))};
    }();
    return reel;
}

Bytes changed(Bytes file, ByteView changes) {
    for (size_t at = 0; at + 3 <= changes.size(); at += 3) {
        const size_t place = static_cast<size_t>(changes[at] | changes[at + 1] << 8);
        if (place < file.size()) file[place] ^= changes[at + 2];
    }
    return file;
}

void read_every_frame(ByteView file, AvsKind kind) {
    fuzz_put_file("FUZZ.AVS", file);
    std::optional<AvsReader> reader = AvsReader::open("FUZZ.AVS", kind);
    if (!reader) return;
    Picture picture;
    Bytes frame;
    const uint32_t count = std::min(reader->frame_count(), kMostFramesRead);
    for (uint32_t i = 0; i <= count; ++i) {
        if (!reader->read_frame(i, frame)) continue;
        if (kind == AvsKind::Video) decode_picture(frame, picture.planes());
        reader->key_frame_at_or_before(i);
    }
    reader->key_frame_at_or_before(reader->frame_count());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Reel& reel = real_reel();
    const ByteView bytes(data, size);
    read_every_frame(bytes, AvsKind::Video);
    read_every_frame(bytes, AvsKind::Audio);
    read_every_frame(changed(reel.video, bytes), AvsKind::Video);
    read_every_frame(changed(reel.audio, bytes), AvsKind::Audio);
    return 0;
}
