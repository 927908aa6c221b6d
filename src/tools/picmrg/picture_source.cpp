#include "tools/picmrg/picture_source.h"

#include "base/text.h"
#include "media/media_names.h"
#include "platform/board/picture/codec.h"

namespace kestrel {

PictureSource::OpenFile* PictureSource::open(const PicturePiece& piece) {
    const std::string name = format_text(piece.effect ? "SFXV%03d.AVS" : "REEL%03d.AVS", piece.file);
    auto found = files_.find(name);
    if (found == files_.end()) {
        std::optional<AvsReader> reader = AvsReader::open(name, AvsKind::Video);
        std::unique_ptr<OpenFile> file;
        if (reader) file.reset(new OpenFile{std::move(*reader), Picture{}, std::nullopt});
        found = files_.emplace(name, std::move(file)).first;
    }
    if (!found->second) error_ = "Reel " + name + " is missing";
    return found->second.get();
}

// A delta frame builds on the one before, so the decoding runs on from the nearest key frame.
bool PictureSource::decode(OpenFile& file, uint32_t frame) {
    if (file.at == frame) return true;
    uint32_t next = file.reader.key_frame_at_or_before(frame);
    if (file.at && *file.at < frame && *file.at >= next) next = *file.at + 1;
    for (; next <= frame; ++next) {
        if (!file.reader.read_frame(next, data_) || !decode_picture(data_, file.picture.planes())) {
            file.at.reset();
            return false;
        }
        file.at = next;
        ++decoded_;
    }
    return true;
}

const Picture* PictureSource::frame(const PictureScript& script, int32_t frame) {
    const PicturePiece* piece = script.piece_at(frame);
    if (!piece || piece->file == kBlackFileNumber) return &black_;
    OpenFile* file = open(*piece);
    if (!file) return nullptr;
    const int32_t offset = piece->freeze ? 0 : frame - piece->record;
    const int32_t wanted = piece->source + offset;
    if (wanted < 0 || static_cast<uint32_t>(wanted) >= file->reader.frame_count()) return &black_;
    // A damaged frame shows as black, as playback leaves it.
    return decode(*file, static_cast<uint32_t>(wanted)) ? &file->picture : &black_;
}

}  // namespace kestrel
