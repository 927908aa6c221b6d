/*
 * A tape position is traced to its clip, and the picture and sound of that frame are decoded from
 * the clip's file. read() first compares the deck's serial number, so that a new tape discards the
 * open file and the remembered frame. decode() keeps one ClipReader open for the clip it last
 * read, so consecutive positions go on within the same tracks, and asking for the same position
 * again decodes nothing.
 */
#include "platform/deck/tape_reader.h"

#include <optional>

#include "platform/deck/built_in_tape.h"
#include "platform/deck/tape/picture_track.h"
#include "platform/deck/tape/sound_track.h"

namespace kestrel {

// The two tracks of one media file, each reading the file at its own pace.
class ClipReader {
public:
    explicit ClipReader(const std::string& path) {
        std::optional<MediaStream> video = MediaStream::open(path, AVMEDIA_TYPE_VIDEO);
        std::optional<MediaStream> sound = MediaStream::open(path, AVMEDIA_TYPE_AUDIO);
        if (!video && !sound) return;
        // The loader also prefers the video here, so both count frames alike. The streams are
        // moved away just below, so the timing has to be taken first.
        const ClipTiming timing = ClipTiming::of(video ? *video : *sound, deck_frame_rate());
        if (video) pictures_.emplace(std::move(*video), timing);
        if (sound) sound_.emplace(std::move(*sound), timing, kSpeakerRate / deck_frame_rate());
    }

    TapeFrame read(std::int32_t frame) {
        TapeFrame result(deck_frame_rate());
        if (pictures_) result.picture = pictures_->read(frame);
        if (sound_) result.sound = sound_->read(frame);
        return result;
    }

private:
    std::optional<PictureTrack> pictures_;
    std::optional<SoundTrack> sound_;
};

// Defined here because the header only declares ClipReader, and destroying the unique_ptr needs
// the whole type.
TapeReader::TapeReader() = default;
TapeReader::~TapeReader() = default;

const TapeFrame& TapeReader::read(std::int32_t position) {
    follow_tape_change();
    if (position != position_) frame_ = decode(position);
    position_ = position;
    return frame_;
}

void TapeReader::follow_tape_change() {
    if (tape_serial_ == deck_tape_serial()) return;
    tape_serial_ = deck_tape_serial();
    clips_ = deck_clips();
    reader_.reset();
    position_ = -1;
}

TapeFrame TapeReader::decode(std::int32_t position) {
    std::int32_t offset = position;
    // With clips of 100 and 50 frames, position 120 skips the first and reads offset 20 of the
    // second.
    for (std::size_t index = 0; index < clips_.size(); offset -= clips_[index++].frames) {
        const TapeClip& clip = clips_[index];
        if (offset >= clip.frames) continue;
        if (clip.path.empty()) return deck_built_in_frame(position, deck_frame_rate());
        if (!reader_ || open_clip_ != index) reader_ = std::make_unique<ClipReader>(clip.path);
        open_clip_ = index;
        return reader_->read(offset);
    }
    return TapeFrame(deck_frame_rate());
}

}  // namespace kestrel
