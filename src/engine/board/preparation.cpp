/*
 * Readies board memory and the system block before anything uses the board. The entry point fills
 * in the block's ports, command area and routine addresses, then writes one compression block per
 * purpose, and last loads the fonts and draws the stored images. The compression settings are read
 * from the system block that the caller passes in, so they have to be there first. The read and
 * write functions for compression blocks reach board memory directly and share one address
 * calculation with the preparation.
 */
#include "engine/board/preparation.h"

#include "platform/board/driver.h"
#include "platform/board/ports.h"
#include "platform/board/preparation/stored_images.h"
#include "platform/board/processor/microcode.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace kestrel {
namespace {

// Fonts lie this far apart, so font 2 starts 0x4000 bytes into the font area. A larger file would
// run into the next font, which is why read_font_file refuses it.
constexpr BoardAddress kFontRoom = 0x2000;
constexpr int kPlainFont = 1;
constexpr int kSmallFont = 2;

LeU32 entry(Routine routine) {
    return static_cast<uint32_t>(routine);
}

BoardRoutines board_routines() {
    return {
        .wait = entry(Routine::Wait),
        .store = entry(Routine::Store),
        .jump = entry(Routine::Jump),
        .load_operands = entry(Routine::LoadOperands),
        .fill = entry(Routine::Fill),
        .text = entry(Routine::Text),
        .copy = entry(Routine::Copy),
        .scale = entry(Routine::Scale),
        .mix = entry(Routine::Mix),
        .mask_merge = entry(Routine::MaskMerge),
        .polygon = entry(Routine::Polygon),
        .overlay = entry(Routine::Overlay),
        .decode = {entry(Routine::DecodeIntra), entry(Routine::DecodeDelta), entry(Routine::DecodePlane),
                   entry(Routine::DecodePlane), entry(Routine::DecodeToSlot), entry(Routine::DecodeDelta)},
        .compress_delta = entry(Routine::CompressDelta),
        .compress_intra = entry(Routine::CompressIntra),
        .copy_bitstream = entry(Routine::CopyBitstream)};
}

void describe_board(SystemBlock& block) {
    block.driver_interrupt = kBoardDriverInterrupt;
    block.board_port_a = kBoardPortA;
    block.board_port_b = kBoardPortB;
    block.board_port_d = kBoardPortD;
    block.board_config_port = kBoardConfigPort;
    block.command_area_start = kCommandAreaStart;
    block.command_area_end = kCommandAreaEnd;
    block.routines = board_routines();
}

// Bold text survives being shrunk to half size in the picture wall.
Bytes emboldened(Bytes font_file) {
    // Each row byte is merged with itself moved one pixel to the right: 01000000 becomes 01100000.
    // A bit shifted out of a byte is not carried into the next one. The header is skipped because
    // it holds no pixels. The file comes in by value, so the caller's plain font stays thin.
    for (uint8_t& row : ByteSpan(font_file).subspan(sizeof(FontFileHeader))) row |= row >> 1;
    return font_file;
}

// Records the address and size in the system block as well, so that text drawing can find the
// font. The size fits the signed 16-bit field because read_font_file allows at most 8192 bytes.
void install_font(SystemBlock& block, int font, const Bytes& file) {
    const BoardAddress address = kBoardFontArea + font * kFontRoom;
    std::copy(file.begin(), file.end(), board_memory(address, file.size()).begin());
    block.font_address[font] = address;
    block.font_word[font] = static_cast<int16_t>(file.size());
}

// Gives nothing when the file cannot be read, is too large for its room or does not parse, so a
// returned file can be parsed again without a check.
std::optional<Bytes> read_font_file(std::string_view name) {
    auto file = dos_read_file(dos_support_path(name));
    if (!file || file->size() > kFontRoom || !Font::parse(*file)) return std::nullopt;
    return file;
}

// The blocks lie at equal distances, so the numeric value of the purpose picks the place: value 0
// is capture's block and value 1 the effects'.
ByteSpan block_bytes(CompressionPurpose purpose) {
    constexpr BoardAddress kBlockStep = kEffectsCompressionBlock - kCaptureCompressionBlock;
    return board_memory(kCaptureCompressionBlock + kBlockStep * static_cast<int>(purpose),
                        sizeof(CompressionBlock));
}

}  // namespace

bool dvi_prepare_board(SystemBlock& block) {
    describe_board(block);
    for (const auto purpose :
         {CompressionPurpose::Capture, CompressionPurpose::Effects, CompressionPurpose::Export}) {
        dvi_write_compression_block(purpose, dvi_compression_block(block.compression.get(purpose)));
    }

    const auto plain = read_font_file("LG_FONT.ISS");
    const auto small = read_font_file("SM_FONT.ISS");
    // Both fonts are checked before either is installed. The board fields and compression blocks
    // are already written by then and stay so on failure.
    if (!plain || !small) return false;
    install_font(block, 0, emboldened(*plain));
    install_font(block, kPlainFont, *plain);
    install_font(block, kSmallFont, *small);
    board_draw_stored_images(*Font::parse(*plain), block.single_screen != 0);
    return true;
}

// UltraQV settings get the RTV 2.0 resolution code in place of their own; the other fields pass
// through unchanged.
CompressionBlock dvi_compression_block(const CompressionSettings& settings) {
    return {.resolution_code = settings.is_ultra_qv() ? kResolutionRtv20 : settings.resolution_code,
            .width_class = settings.width_class,
            .lines = settings.lines,
            .reference_interval = settings.reference_frames,
            .mode_bits = settings.mode_bits,
            .inter_quantisation = settings.inter_quantization,
            .intra_quantisation = settings.intra_quantization};
}

CompressionBlock dvi_read_compression_block(CompressionPurpose purpose) {
    return *read_record<CompressionBlock>(block_bytes(purpose));
}

void dvi_write_compression_block(CompressionPurpose purpose, const CompressionBlock& block) {
    write_record(block_bytes(purpose), 0, block);
}

}  // namespace kestrel
