#include "tools/picmrg/picture_source.h"

#include "base/text.h"
#include "media/media_names.h"
#include "platform/board/picture/codec.h"
#include "tools/common/job_file_path.h"

namespace kestrel {

PictureSource::OpenFile* PictureSource::open(const PicturePiece& piece) {
    const std::string name =
        MediaName{piece.effect ? MediaKind::Effect : MediaKind::Video, piece.file}.file_name();
    auto found = files_.find(name);
    if (found == files_.end()) {
        std::optional<AvsReader> reader = AvsReader::open(tool_job_file_path(name), AvsKind::Video);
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

std::optional<std::pair<PictureSource::OpenFile*, uint32_t>> PictureSource::source_of(
    const PictureScript& script, int32_t frame) {
    const PicturePiece* piece = script.piece_at(frame);
    if (!piece || piece->file == kBlackFileNumber) return std::nullopt;
    OpenFile* file = open(*piece);
    if (!file) return std::pair<OpenFile*, uint32_t>{nullptr, 0};
    const int32_t wanted = piece->source + (piece->freeze ? 0 : frame - piece->record);
    if (wanted < 0 || static_cast<uint32_t>(wanted) >= file->reader.frame_count()) return std::nullopt;
    return std::pair{file, static_cast<uint32_t>(wanted)};
}

const Picture* PictureSource::frame(const PictureScript& script, int32_t frame) {
    const auto source = source_of(script, frame);
    if (!source) return &black_;
    if (!source->first) return nullptr;
    // A damaged frame shows as black, as playback leaves it.
    return decode(*source->first, source->second) ? &source->first->picture : &black_;
}

bool PictureSource::plan(const PictureScript& script, int32_t frame, DecodeJob& job) {
    job.file = nullptr;
    job.count = 0;
    job.ok = true;
    job.alone = false;
    const auto source = source_of(script, frame);
    if (!source) return true;
    if (!source->first) return false;
    OpenFile& file = *source->first;
    job.file = &file;
    const uint32_t wanted = source->second;
    if (file.at == wanted) return true;
    uint32_t next = file.reader.key_frame_at_or_before(wanted);
    if (file.at && *file.at < wanted && *file.at >= next) next = *file.at + 1;
    for (; next <= wanted; ++next) {
        if (job.coded.size() <= job.count) job.coded.emplace_back();
        if (!file.reader.read_frame(next, job.coded[job.count++])) {
            job.ok = false;
            break;
        }
        ++decoded_;
    }
    // A single key frame needs nothing of the file's picture, so it is decoded apart from it, which leaves
    // that picture holding no frame.
    const std::optional<CodedFrameHeader> header =
        job.ok && job.count == 1 ? coded_frame_header(job.coded[0]) : std::nullopt;
    job.alone = header && header->is_key();
    if (job.alone) {
        file.at.reset();
        return true;
    }
    // As it will be once the job has run; a job that fails says so when it is settled.
    file.at = wanted;
    return true;
}

const Picture& PictureSource::run(DecodeJob& job, Picture& room) const {
    if (!job.file) return black_;
    if (job.alone) {
        job.ok = decode_picture(job.coded[0], room.planes());
    } else {
        for (std::size_t i = 0; job.ok && i < job.count; ++i)
            job.ok = decode_picture(job.coded[i], job.file->picture.planes());
        // The file's picture changes with the next job.
        if (job.ok) room = job.file->picture;
    }
    // A damaged frame shows as black, as playback leaves it.
    return job.ok ? room : black_;
}

void PictureSource::settle(const DecodeJob& job) const {
    if (job.file && !job.ok && !job.alone) job.file->at.reset();
}

std::optional<ByteView> PictureSource::stored_key_frame(const PictureScript& script, int32_t frame,
                                                        uint16_t resolution_code) {
    const auto source = source_of(script, frame);
    if (!source || !source->first || source->first->reader.format().resolution_code != resolution_code)
        return std::nullopt;
    if (!source->first->reader.read_frame(source->second, data_)) return std::nullopt;
    const std::optional<CodedFrameHeader> header = coded_frame_header(data_);
    if (!header || !header->is_key() || header->size() > data_.size()) return std::nullopt;
    // Without the sound that an exported file's frames may carry.
    return ByteView(data_).first(header->size());
}

}  // namespace kestrel
