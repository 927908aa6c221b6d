#include "media/compression_table.h"

#include <algorithm>

namespace kestrel {

uint32_t compression_frame_budget(const CompressionSettings& settings) {
    constexpr uint32_t kUltraQvBudget = 22000;
    constexpr uint32_t kFullWidthBudget = 20000;
    if (settings.is_ultra_qv()) return kUltraQvBudget;
    const uint32_t budget = settings.width_class == kFullWidthClass ? kFullWidthBudget : kFullWidthBudget / 2;
    return (settings.mode_bits & kModeBitHalfBudget) != 0 ? budget / 2 : budget;
}

CompressionSettings CompressionTable::get(CompressionPurpose purpose) const {
    const auto p = static_cast<size_t>(purpose);
    const uint16_t limit = ultra_qv_limit[p] == 0 ? kMaxUltraQvLimit : ultra_qv_limit[p];
    return {.resolution_code = resolution_code[p],
            .width_class = width_class[p],
            .lines = lines[p],
            .reference_frames = reference_frames[p],
            .mode_bits = mode_bits[p],
            .intra_quantization = intra_quantization[p],
            .inter_quantization = inter_quantization[p],
            .ultra_qv_limit = std::clamp(limit, kMinUltraQvLimit, kMaxUltraQvLimit),
            .frame_budget = frame_budget[p]};
}

void CompressionTable::set(CompressionPurpose purpose, const CompressionSettings& settings) {
    const auto p = static_cast<size_t>(purpose);
    resolution_code[p] = settings.resolution_code;
    width_class[p] = settings.width_class;
    lines[p] = settings.lines;
    reference_frames[p] = settings.reference_frames;
    mode_bits[p] = settings.mode_bits;
    intra_quantization[p] = settings.intra_quantization;
    inter_quantization[p] = settings.inter_quantization;
    ultra_qv_limit[p] = settings.ultra_qv_limit;
    frame_budget[p] = settings.frame_budget;
}

void CompressionSettings::set_resolution(Resolution resolution, int16_t default_code) {
    const bool full_width = resolution == Resolution::UltraQv || resolution == Resolution::High;
    resolution_code = resolution == Resolution::UltraQv ? kResolutionUltraQv : default_code;
    width_class = full_width ? kFullWidthClass : kHalfWidthClass;
    mode_bits = full_width ? kModeBitsHigh : resolution == Resolution::Low ? kModeBitsLow : kModeBitsMedium;
    if (resolution == Resolution::UltraQv) {
        reference_frames = 1;
        intra_quantization = 0;
        inter_quantization = 0;
    }
    frame_budget = compression_frame_budget(*this);
}

Resolution CompressionSettings::resolution() const {
    if (is_ultra_qv()) return Resolution::UltraQv;
    if (width_class == kFullWidthClass) return Resolution::High;
    return (mode_bits & kModeBitHalfBudget) != 0 ? Resolution::Low : Resolution::Medium;
}

const char* resolution_name(Resolution resolution) {
    constexpr const char* kNames[] = {"UltraQV", "High", "Medium", "Low"};
    return kNames[static_cast<int>(resolution)];
}

}  // namespace kestrel
