#include "editor/effects/render.h"

#include <optional>

#include "editor/effects/wipe_patterns.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/board/transfer.h"
#include "engine/frame/composition.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/frame_lookup.h"
#include "media/media_names.h"
#include "media/registration.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"

namespace kestrel {
namespace {

constexpr BoardAddress kLoadA = 0x180000;
constexpr BoardAddress kLoadB = 0x190000;
constexpr BoardAddress kUltraQvScratch = 0x1A0000;
// Where each compressed output frame is made before it is stored: buffer 2, which a render does not use.
constexpr BoardAddress kCodedOutput = 0x8A000;
constexpr int kWorkBuffers = 2;

int16_t code_of(FxRenderError error) {
    return static_cast<int16_t>(error);
}

int other_buffer(int buffer) {
    return (buffer + 1) % kWorkBuffers;
}

// The frames of one side, decoded in turn into its area of alternating buffers, each from the one before.
class SourceFrames {
public:
    SourceFrames(const FxSource& source, WorkArea area, BoardAddress load)
        : source_(source), area_(area), load_(load), next_(static_cast<uint32_t>(source.start)) {}

    bool is_black() const { return source_.reel == kBlackFileNumber; }
    int file() const { return source_.reel + kVideoFileBase; }

    // The frames up to `frame` lie in the file.
    bool holds(int64_t last_frame) const {
        if (is_black()) return true;
        return source_.start >= 0 && rtv_file_present(file()) &&
               last_frame < rtv_file_entry(file()).frame_count;
    }

    // Decodes from the key frame before the start up to the frame before it, so that the start lands in
    // buffer 0 on top of them.
    bool preroll() {
        if (is_black()) return true;
        const uint32_t back = rtv_find_key_frame(file(), next_).frames_back;
        const uint32_t start = next_;
        next_ -= back;
        for (uint32_t j = back; j > 0; --j) {
            if (!decode(static_cast<int>(j % kWorkBuffers))) return false;
        }
        return next_ == start;
    }

    // The picture of step `step` into `buffer`.
    bool frame_for_step(int step, int buffer) {
        if (is_black() || (source_.frozen && step > 0)) return true;
        if (!decode(buffer)) return false;
        if (source_.frozen) {
            dvi_copy_picture(ed_dvi_work_area(buffer, area_), ed_dvi_work_area(other_buffer(buffer), area_),
                             kPictureWidth, kPictureHeight);
        }
        return true;
    }

private:
    bool decode(int buffer) {
        const uint32_t position = rtv_frame_position(file(), next_);
        const uint32_t end = rtv_frame_end_position(file(), next_);
        if (end <= position || end - position > kBoardMemorySize) return false;
        Bytes stored(end - position);
        if (!rtv_read_file_bytes(file(), position, stored)) return false;
        const auto header = avs_parse_frame_header(stored, rtv_file_entry(file()).part_count);
        if (!header || header->frame_number != next_) return false;
        dvi_cmdlist_wait();  // the last decode may still read this place
        dvi_board_write(stored, load_);
        const BoardPicture reference = ed_dvi_work_area(last_buffer_.value_or(other_buffer(buffer)), area_);
        if (!rtv_decode_stored_frame(file(), load_, ed_dvi_work_area(buffer, area_), reference)) return false;
        last_buffer_ = buffer;
        ++next_;
        return true;
    }

    FxSource source_;
    WorkArea area_;
    BoardAddress load_;
    uint32_t next_;
    std::optional<int> last_buffer_;
};

FxRenderError error_of(AvsWriteResult result) {
    switch (result) {
        case AvsWriteResult::Written: return FxRenderError::None;
        case AvsWriteResult::TemplateMissing: return FxRenderError::TemplateMissing;
        case AvsWriteResult::TemplateShort: return FxRenderError::TemplateShort;
        case AvsWriteResult::CannotCreate: return FxRenderError::CannotCreate;
        case AvsWriteResult::WriteFailed: return FxRenderError::WriteFailed;
    }
    return FxRenderError::WriteFailed;
}

// The render from the moment the sources are known to fit; the board is in the render layout.
class Render {
public:
    Render(const FxSource& a, const FxSource& b, int length, int16_t code)
        : a_(a, WorkArea::SourceA, kLoadA),
          b_(b, WorkArea::SourceB, kLoadB),
          length_(length),
          code_(code),
          generator_(ed_wipe_generator(code)),
          settings_(system_block().compression.get(CompressionPurpose::Effects)) {
        // When the frame after the transition builds on the one before, the last frame is B's own picture,
        // so that play goes on from the file without a jump.
        if (!b_.is_black() && !b.frozen) {
            const auto after = static_cast<uint32_t>(b.start + length);
            if (after < rtv_file_entry(b_.file()).frame_count &&
                rtv_find_key_frame(b_.file(), after).frames_back != 0)
                own_last_ = 1;
        }
    }

    FxRenderError run(std::string_view path) {
        for (int buffer = 0; buffer < kWorkBuffers; ++buffer)
            dvi_fill_picture(dvi_buffer_at(buffer), 2 * kPictureWidth, 2 * kPictureHeight, Yuv{});
        if (!a_.preroll() || !b_.preroll()) return FxRenderError::DamagedSource;

        const int reference_frames = settings_.is_ultra_qv() ? 1 : settings_.reference_frames;
        const AvsWriteResult created =
            writer_.create(path, avs_video_format(settings_.resolution_code, reference_frames));
        if (created != AvsWriteResult::Written) return error_of(created);

        const int mixed = length_ - own_last_;
        for (int step = 0; step < length_; ++step) {
            const int buffer = step % kWorkBuffers;
            if (!a_.frame_for_step(step, buffer) || !b_.frame_for_step(step, buffer))
                return FxRenderError::DamagedSource;
            if (step < mixed) {
                generator_(buffer, step, mixed, code_);
            } else {
                ed_dvi_copy_source_rect(buffer, WorkArea::SourceB, 0, 0, kPictureWidth, kPictureHeight);
            }
            if (!store(step, buffer)) return FxRenderError::WriteFailed;
        }
        return writer_.finish() ? FxRenderError::None : FxRenderError::WriteFailed;
    }

private:
    bool store(int step, int buffer) {
        if (settings_.is_ultra_qv()) {
            ed_dvi_load_uqv_tables();
            ed_dvi_compress_intra(buffer, kUltraQvScratch, PlaneSet::DisplayBuffers);
            ed_dvi_cmd_copy_bitstream(kUltraQvScratch, kCodedOutput, CompressionPurpose::Effects);
        } else {
            ed_dvi_compress(step == 0 ? kNoReference : other_buffer(buffer), buffer, kCodedOutput,
                            PlaneSet::DisplayBuffers);
        }
        const Bytes frame = dvi_read_coded_frame(kCodedOutput);
        dvi_show_bitmap(buffer);  // the user watches the effect being built
        return !frame.empty() && writer_.append(frame);
    }

    SourceFrames a_;
    SourceFrames b_;
    int length_;
    int16_t code_;
    WipeGenerator generator_;
    CompressionSettings settings_;
    AvsWriter writer_;
    int own_last_ = 0;
};

}  // namespace

int16_t ed_fx_render(const FxSource& a, const FxSource& b, std::string_view path, int length, int16_t code) {
    if (length <= 0) return code_of(FxRenderError::ZeroLength);
    for (const auto& [source, area] : {std::pair{a, WorkArea::SourceA}, std::pair{b, WorkArea::SourceB}}) {
        const SourceFrames frames(source, area, 0);
        if (!frames.holds(int64_t{source.start} + (source.frozen ? 0 : length - 1)))
            return code_of(FxRenderError::PastEndOfSource);
    }
    if (ed_wipe_generator(code) == nullptr) return code_of(FxRenderError::NoGenerator);

    dvi_set_display_mode(BoardLayout::EffectRender);
    FxRenderError error = FxRenderError::None;
    {
        Render render(a, b, length, code);
        error = render.run(path);
    }
    dvi_cmdlist_wait();
    dvi_set_display_mode(BoardLayout::FullScreen);
    if (error != FxRenderError::None) return code_of(error);

    const RegisterResult registered = ed_fxprep_avs_file(path);
    if (registered != RegisterResult::Registered) {
        // A file that cannot be played would only take its number from the next render.
        dos_remove(path);
        return static_cast<int16_t>(registered);
    }
    return 0;
}

}  // namespace kestrel
