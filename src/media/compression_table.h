// The compressor settings that the system block keeps for capture, effects and export.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace kestrel {

// Resolution codes, as they stand in an AVS file's image block.
inline constexpr int16_t kResolutionRtv15 = 195;
inline constexpr int16_t kResolutionRtv20 = 200;
inline constexpr int16_t kResolutionRtv21 = 201;
inline constexpr int16_t kResolutionUltraQv = 445;

inline constexpr int16_t kFullWidthClass = 256;  // High and UltraQV
inline constexpr int16_t kHalfWidthClass = 128;  // Medium and Low

inline constexpr int16_t kModeBitsHigh = 0;
inline constexpr int16_t kModeBitsMedium = 0x100;
inline constexpr int16_t kModeBitsLow = 0x108;
inline constexpr int16_t kModeBitHalfBudget = 0x008;

inline constexpr uint16_t kMinUltraQvLimit = 26000;
inline constexpr uint16_t kMaxUltraQvLimit = 32600;
inline constexpr int16_t kMaxReferenceFrames = 120;
inline constexpr int16_t kMaxQuantization = 7;

enum class CompressionPurpose { Capture = 0, Effects = 1, Export = 3 };

// The four qualities that the user chooses between.
enum class Resolution { UltraQv, High, Medium, Low };
inline constexpr Resolution kResolutions[] = {Resolution::UltraQv, Resolution::High, Resolution::Medium,
                                              Resolution::Low};

// As ks.ini has it.
const char* resolution_name(Resolution resolution);

// The settings of one purpose.
struct CompressionSettings {
    int16_t resolution_code = kResolutionRtv20;
    int16_t width_class = kHalfWidthClass;  // word 4 of the board's block
    int16_t lines = 240;                    // word 5
    int16_t reference_frames = 1;           // word 6
    int16_t mode_bits = kModeBitsMedium;    // word 9
    int16_t intra_quantization = 0;         // word 11
    int16_t inter_quantization = 0;         // word 10
    uint16_t ultra_qv_limit = kMaxUltraQvLimit;
    uint32_t frame_budget = 10000;  // bytes a frame, for estimates of disk space

    bool is_ultra_qv() const { return resolution_code == kResolutionUltraQv; }
    Resolution resolution() const;
    // Sets the code, width class, mode bits and budget; UltraQV also fixes the other parameters.
    void set_resolution(Resolution resolution, int16_t default_code);
};

// The bytes a frame that these settings should average; their own frame_budget is not looked at.
uint32_t compression_frame_budget(const CompressionSettings& settings);

// Stored as columns, each with one value a purpose.
struct CompressionTable {
    static constexpr size_t kPurposes = 4;

    int16_t default_resolution_code;  // what every resolution but UltraQV uses
    int16_t resolution_code[kPurposes];
    int16_t width_class[kPurposes];
    int16_t lines[kPurposes];
    int16_t reference_frames[kPurposes];
    int16_t mode_bits[kPurposes];
    int16_t intra_quantization[kPurposes];
    int16_t inter_quantization[kPurposes];
    uint16_t ultra_qv_limit[kPurposes];
    LeU32 frame_budget[kPurposes];

    // The UltraQV limit comes back within its range; a stored 0 reads as the largest.
    CompressionSettings get(CompressionPurpose purpose) const;
    void set(CompressionPurpose purpose, const CompressionSettings& settings);
};
static_assert(sizeof(CompressionTable) == 82);
static_assert(offsetof(CompressionTable, frame_budget) == 66);

}  // namespace kestrel
