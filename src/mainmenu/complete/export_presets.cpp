/*
 * Turns an export type into settings: asm_apply_export_preset fills the assembly settings, builds
 * a compression block and hands it to asm_send_export_block. That stores the block's words in the
 * Export column of the shared compression table, sends the block to the board and writes the
 * system block back. asm_movie_block goes the other way and builds a block from what the table
 * holds.
 */
#include "mainmenu/complete/export_presets.h"

#include "engine/board/preparation.h"
#include "media/system_block.h"

namespace kestrel {
namespace {

constexpr auto kExport = static_cast<std::size_t>(CompressionPurpose::Export);
constexpr int kPalMovieFps = 12;
constexpr int kNtscMovieFps = 15;
constexpr int kMovieWidth = 160;
constexpr int kMovieHeight = 120;
constexpr int kMovieBits = 8;

CompressionBlock block_of(int16_t code, int16_t width_class, int16_t references, int16_t mode, int16_t inter,
                          int16_t intra) {
    return {.resolution_code = code,
            .width_class = width_class,
            .lines = kPictureHeight,
            .reference_interval = references,
            .mode_bits = mode,
            .inter_quantisation = inter,
            .intra_quantisation = intra};
}

// Any type other than high or medium gets the low preset, so the caller must have checked that it
// is an AVS type.
CompressionBlock avs_block(int export_type, int16_t code) {
    if (export_type == kHighAvs) return block_of(code, kFullWidthClass, 10, kModeBitsHigh, 2, 2);
    if (export_type == kMediumAvs) return block_of(code, kHalfWidthClass, 1, kModeBitsMedium, 0, 0);
    return block_of(code, kHalfWidthClass, 10, kModeBitsLow, 4, 4);
}

}  // namespace

void asm_set_extension(std::string& name, std::string_view ext3) {
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return;
    name = name.substr(0, dot + 1) + std::string(ext3);
}

std::string_view asm_type_extension(int export_type) {
    if (export_type == kExportAvi) return "AVI";
    if (export_type == kExportMov) return "MOV";
    return export_type == kExportWav ? "WAV" : "AVS";
}

// The resolution code goes to the board within the block but is not put in the table here; the AVS
// preset sets that entry itself before calling. The table is filled before the write back so that
// the new words are included.
void asm_send_export_block(const CompressionBlock& block) {
    CompressionTable& table = system_block().compression;
    table.width_class[kExport] = block.width_class;
    table.lines[kExport] = block.lines;
    table.reference_frames[kExport] = block.reference_interval;
    table.mode_bits[kExport] = block.mode_bits;
    table.intra_quantization[kExport] = block.intra_quantisation;
    table.inter_quantization[kExport] = block.inter_quantisation;
    dvi_write_compression_block(CompressionPurpose::Export, block);
    system_block_write_back();
}

CompressionBlock asm_movie_block() {
    const CompressionTable& table = system_block().compression;
    return block_of(kResolutionRtv20, kFullWidthClass, table.reference_frames[kExport], 0,
                    table.inter_quantization[kExport], table.intra_quantization[kExport]);
}

void asm_apply_export_preset(AssemblySettings& s) {
    SystemBlock& system = system_block();
    const bool pal = system.is_pal != 0;
    // These values are common ground: an AVS type keeps them and returns below, while a movie type
    // overwrites the rate, frame rate, size, kind and sample bits.
    s.sample_rate_index = kRate31129;
    s.export_audio = s.export_mono = s.recompress_every_frame = true;
    s.export_video = 1;
    s.fps = pal ? kPalRate : kNtscRate;
    s.x = kPictureWidth;
    s.y = kPictureHeight;
    s.export_kind = ExportKind::Avs;
    s.sample_bits = 0;
    CompressionTable& table = system.compression;
    if (s.export_type >= kHighAvs && s.export_type <= kLowAvs) {
        table.resolution_code[kExport] = table.default_resolution_code;
        asm_send_export_block(avs_block(s.export_type, table.default_resolution_code));
        return;
    }
    // Every type outside the AVS range arrives here, and all but MOV become an AVI for CD-ROM. WAV
    // is handled by the type dialog and does not call this.
    s.sample_rate_index = kRate22050;
    s.fps = pal ? kPalMovieFps : kNtscMovieFps;
    s.export_kind = s.export_type == kExportMov ? ExportKind::Mov : ExportKind::AviCdRom;
    s.sample_bits = kMovieBits;
    s.x = kMovieWidth;
    s.y = kMovieHeight;
    // Assigning a whole new value puts every movie setting except fps back to its default, so
    // earlier choices of size, sound and format do not carry over.
    s.movie = {.fps = static_cast<int16_t>(s.fps)};
    table.default_resolution_code = kResolutionRtv21;
    asm_send_export_block(block_of(kResolutionRtv21, kFullWidthClass, 1, 0, 0, 0));
}

}  // namespace kestrel
