// The video board's memory, which outlives programs, and what lies where in it (docs/board.md).
#pragma once

#include <array>
#include <cstdint>

#include "base/bytes.h"
#include "platform/board/picture/picture.h"

namespace kestrel {

using BoardAddress = uint32_t;

constexpr BoardAddress kBoardMemorySize = 2 << 20;

// Empty when any of the bytes is not board memory or one of the register blocks.
ByteSpan board_memory(BoardAddress address, std::size_t size);
// Empty when any of the samples is not board memory.
Plane board_plane(BoardAddress address, int pitch, int width, int height);

// Whether a picture may have been written to since the touches were last forgotten.
bool board_memory_touched();
void board_memory_forget_touches();

constexpr int kWidePitch = 512;
constexpr int kNarrowPitch = 256;
// U and V share their lines, V half a line after U.
constexpr int kChromaPitch = 256;
constexpr BoardAddress kVOffset = kChromaPitch / 2;

// The top left corner of a picture in board memory.
struct BoardPicture {
    BoardAddress y = 0;
    BoardAddress u = 0;
    BoardAddress v = 0;
    int pitch = kWidePitch;  // of Y

    static constexpr BoardPicture at(BoardAddress y, BoardAddress u, int pitch = kWidePitch) {
        return {y, u, u + kVOffset, pitch};
    }

    // The picture whose corner lies that many pixels further on.
    constexpr BoardPicture moved(int dx, int dy) const {
        const int chroma = dy / kChromaScale * kChromaPitch + dx / kChromaScale;
        return {y + dy * pitch + dx, u + chroma, v + chroma, pitch};
    }
};

Planes board_planes(const BoardPicture& picture, int width = kPictureWidth, int height = kPictureHeight);

// ---- The map ----

constexpr BoardAddress kBoardAudioBlock = 0;
constexpr BoardAddress kUltraQvTables = 0xAC00;

// The CompressionBlock of each use.
constexpr BoardAddress kCaptureCompressionBlock = 0xF800;
constexpr BoardAddress kEffectsCompressionBlock = 0xF820;
constexpr BoardAddress kExportCompressionBlock = 0xF860;

constexpr int kDisplayWidth = 512;
constexpr int kDisplayHeight = 480;
constexpr std::array<BoardPicture, 3> kDisplayBuffers = {BoardPicture::at(0x10000, 0xC7000),
                                                         BoardPicture::at(0x4D000, 0xD0000),
                                                         BoardPicture::at(0x8A000, 0xD8000)};

// The pictures that capture works on. They share their memory with the play buffers.
constexpr std::array<BoardPicture, 4> kCaptureSlots = {
    BoardPicture::at(0x180000, 0x1C8000, kNarrowPitch), BoardPicture::at(0x198000, 0x1CC000, kNarrowPitch),
    BoardPicture::at(0x1B0000, 0x1D0000, kNarrowPitch), BoardPicture::at(0x158000, 0x1D4000, kNarrowPitch)};
// With one monitor, the live picture stands in a whole screen here.
constexpr BoardPicture kLiveScreen = BoardPicture::at(0x180000, 0x1C8000);
constexpr std::array<BoardPicture, 2> kRecompressionSlots = {
    BoardPicture::at(0xC0000, 0x1D6000, kNarrowPitch), BoardPicture::at(0xD0000, 0x1DA000, kNarrowPitch)};

// An overlay image as its file has it: Y in one piece, and U followed by V in another.
struct OverlaySlot {
    BoardAddress luma = 0;
    BoardAddress chroma = 0;
};
constexpr std::array<OverlaySlot, 3> kOverlaySlots = {
    {{0x1B0000, 0xE1000}, {0x1C0000, 0xE3000}, {0x1D0000, 0xE5000}}};
Planes board_planes(const OverlaySlot& slot);

// The shuttle strip in its three variants, and what it covers while it shows.
constexpr BoardPicture kShuttleStripImage = BoardPicture::at(0xEF000, 0xF8000);
constexpr BoardAddress kShuttleVariantLumaStep = 8192;
constexpr BoardAddress kShuttleVariantChromaStep = 1024;
constexpr BoardPicture kShuttleStripSave = BoardPicture::at(0xE7000, 0xF7000);

// The pointer's cross-hair (luminance only, lines of 512), and room beside it for what it covers.
constexpr int kMarkerSize = 16;
constexpr uint8_t kMarkerTransparent = 128;
constexpr BoardAddress kMarkerImage = 0xF5000;
constexpr BoardAddress kMarkerSave = 0xF5020;

constexpr BoardAddress kBoardFontArea = 0xF9000;

// The bands that frame the pictures in each layout.
constexpr int kScreenBandHeight = 120;
constexpr BoardPicture kEditHeaderImage = BoardPicture::at(0x100000, 0x14B000);
constexpr BoardPicture kFooterImage = BoardPicture::at(0x10F000, 0x14CF00);
constexpr BoardPicture kTrimHeaderImage = BoardPicture::at(0x11E000, 0x14EE00);
constexpr BoardPicture kStillListHeaderImage = BoardPicture::at(0x12D000, 0x150D00);
constexpr BoardPicture kSceneListHeaderImage = BoardPicture::at(0x13C000, 0x152C00);

constexpr BoardAddress kPlaneScratch = 0x158000;
constexpr BoardAddress kMicrocodePlace = 0x160000;
constexpr BoardAddress kCompressorScratch = 0x170000;
constexpr BoardAddress kVideoBufferArea = 0x180000;

constexpr BoardAddress kCommandAreaStart = 0x1E0000;
constexpr BoardAddress kCommandAreaEnd = 0x1E7FFF;

// Register blocks, beyond the memory proper.
constexpr BoardAddress kBoardStatusBlock = 0xF80000;
constexpr BoardAddress kBoardStatusWord = 0xF80014;
constexpr BoardAddress kInputRegisterBlock = 0xFC0000;
constexpr BoardAddress kInputRegisterBlockSize = 0x2000;

}  // namespace kestrel
