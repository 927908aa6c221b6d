/*
 * Holds the rules for the compression values of exports, apart from the forms that edit them. A
 * working copy is read from the system block, changed by a choice of quality or by single numbers,
 * and then saved to the system block and to ks.ini. Which quality a copy stands for is not stored
 * but worked out from its resolution code, width class and mode bits, and that answer decides the
 * name written to ks.ini.
 */
#include "mainmenu/complete/export_compression.h"

#include <algorithm>

#include "base/text.h"
#include "engine/board/preparation.h"
#include "media/system_block.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr auto kExport = static_cast<std::size_t>(CompressionPurpose::Export);
constexpr uint16_t kHalfBudgetBit = kModeBitHalfBudget;
constexpr uint16_t kMediumBit = 0x100;
constexpr std::size_t kIniLinePiece = 159;  // the main menu reads ks.ini into lines of 160 characters

// The step through 16 bits keeps the bit pattern of a negative value, so -1 becomes 0xFFFF and the
// masks can test it.
uint16_t mode_of(const CompressionBlock& block) {
    return static_cast<uint16_t>(static_cast<int16_t>(block.mode_bits));
}

void set_quality(CompressionBlock& block, int16_t width_class, int16_t mode_bits) {
    block.width_class = width_class;
    block.mode_bits = mode_bits;
}

}  // namespace

ExportCompression asm_compression_read() {
    const CompressionTable& table = system_block().compression;
    // A stored 0 counts as "not set" and becomes the highest limit; the clamp alone would have
    // turned it into the lowest.
    const uint32_t limit =
        table.ultra_qv_limit[kExport] == 0 ? kMaxUltraQvLimit : table.ultra_qv_limit[kExport];
    return {.block = dvi_read_compression_block(CompressionPurpose::Export),
            .resolution_code = table.resolution_code[kExport],
            .size_limit = std::clamp<uint32_t>(limit, kMinUltraQvLimit, kMaxUltraQvLimit)};
}

std::optional<Resolution> asm_compression_mark(const ExportCompression& c) {
    // This test has to come first: choosing UltraQV sets the full width class with mode bits 0,
    // which the next test would take for High.
    if (c.resolution_code == kResolutionUltraQv) return Resolution::UltraQv;
    const uint16_t mode = mode_of(c.block);
    if (c.block.width_class == kFullWidthClass && (mode & kMediumBit) == 0) return Resolution::High;
    // Full width with the bit 0x100 set is not High and ends here without a mark.
    if (c.block.width_class != kHalfWidthClass) return std::nullopt;
    // Medium and Low share the half width class, and only the half budget bit tells them apart.
    return (mode & kHalfBudgetBit) != 0 ? Resolution::Low : Resolution::Medium;
}

// UltraQV also resets both quantizations to 0 and the reference interval to 1. The RTV qualities
// leave these numbers alone, so High chosen after UltraQV starts from 0, 0 and 1.
void asm_compression_choose(ExportCompression& c, Resolution resolution, int16_t current_code) {
    switch (resolution) {
        case Resolution::UltraQv:
            c.resolution_code = kResolutionUltraQv;
            c.block.width_class = kFullWidthClass;
            c.block.mode_bits = 0;
            c.block.inter_quantisation = 0;
            c.block.intra_quantisation = 0;
            c.block.reference_interval = 1;
            return;
        case Resolution::High: set_quality(c.block, kFullWidthClass, kModeBitsHigh); break;
        case Resolution::Medium: set_quality(c.block, kHalfWidthClass, kModeBitsMedium); break;
        case Resolution::Low: set_quality(c.block, kHalfWidthClass, kModeBitsLow); break;
    }
    // The three RTV qualities share one code; their width class and mode bits make the difference.
    c.resolution_code = current_code;
}

bool asm_compression_applies(const ExportCompression& c, CompressionField field) {
    // True when both sides agree: the size limit goes with UltraQV, and the other fields with
    // everything else. For a quantization under UltraQV, false meets true, so it does not apply.
    return (field == CompressionField::SizeLimit) == (c.resolution_code == kResolutionUltraQv);
}

// Numbers out of range are pulled to the nearest limit, not refused. The clamp works on the long
// before the cast, as 70000 cut to 16 bits first would turn into 4464.
void asm_compression_set(ExportCompression& c, CompressionField field, long value) {
    const auto quantization = [value] {
        return static_cast<int16_t>(std::clamp<long>(value, 0, kMaxQuantization));
    };
    switch (field) {
        case CompressionField::ReferenceFrames:
            c.block.reference_interval =
                static_cast<int16_t>(std::clamp<long>(value, 1, kMaxReferenceFrames));
            return;
        case CompressionField::IntraQuantization: c.block.intra_quantisation = quantization(); return;
        case CompressionField::InterQuantization: c.block.inter_quantisation = quantization(); return;
        case CompressionField::SizeLimit:
            c.size_limit = static_cast<uint32_t>(std::clamp<long>(value, kMinUltraQvLimit, kMaxUltraQvLimit));
            return;
    }
}

// A field that does not apply gives blanks or nothing, so the form shows no number there. The
// others are padded to three places: 4 becomes two spaces and the digit.
std::string asm_compression_text(const ExportCompression& c, CompressionField field) {
    const bool ultra = c.resolution_code == kResolutionUltraQv;
    switch (field) {
        case CompressionField::ReferenceFrames:
            return ultra ? "   " : format_text("% 3d", static_cast<int>(c.block.reference_interval));
        case CompressionField::IntraQuantization:
            return ultra ? "   " : format_text("% 3d", static_cast<int>(c.block.intra_quantisation));
        case CompressionField::InterQuantization:
            return ultra ? "   " : format_text("% 3d", static_cast<int>(c.block.inter_quantisation));
        case CompressionField::SizeLimit: return ultra ? format_text("%u", c.size_limit) : "";
    }
    return {};
}

std::vector<IniSetting> asm_compression_ini(const ExportCompression& c, CompressionForm form) {
    const bool full = form == CompressionForm::Full;
    // Values that fit no quality are written as High. The short form writes "High" whatever the
    // mark is.
    const Resolution marked = asm_compression_mark(c).value_or(Resolution::High);
    std::vector<IniSetting> lines = {
        {"ExportRes", full ? resolution_name(marked) : "High"},
        {"ExportStills", format_text("%d", static_cast<int>(c.block.reference_interval))},
        {"ExportStillQuant", format_text("%d", static_cast<int>(c.block.intra_quantisation))},
        {"ExportRelQuant", format_text("%d", static_cast<int>(c.block.inter_quantisation))}};
    // The limit has a meaning for UltraQV alone, so the line is left out for the other qualities.
    if (full && marked == Resolution::UltraQv)
        lines.push_back({"ExportUQVLimit", format_text("%u", c.size_limit)});
    return lines;
}

// Copies the values into the system block's table, then rewrites ks.ini, then works out the frame
// budget and writes the block back. If ks.ini cannot be rewritten, it returns false before the
// last two steps, with the new values already in the table.
bool asm_compression_save(const ExportCompression& c, CompressionForm form) {
    const BusyBox busy(229, 424, "Saving Export Parameters");
    CompressionTable& table = system_block().compression;
    if (form == CompressionForm::Full) {
        table.resolution_code[kExport] = c.resolution_code;
        table.ultra_qv_limit[kExport] = static_cast<uint16_t>(c.size_limit);
    }
    dvi_write_compression_block(CompressionPurpose::Export, c.block);
    // The short form does not offer these values, so the table's own stay.
    if (form == CompressionForm::Full) {
        table.width_class[kExport] = c.block.width_class;
        table.lines[kExport] = c.block.lines;
    }
    table.reference_frames[kExport] = c.block.reference_interval;
    table.mode_bits[kExport] = c.block.mode_bits;
    table.intra_quantization[kExport] = c.block.intra_quantisation;
    if (!cap_ini_rewrite(asm_compression_ini(c, form), kIniLinePiece)) return false;
    // Must follow the assignments above, because the budget is worked out from the table and not
    // from the values passed in.
    table.frame_budget[kExport] = static_cast<uint32_t>(asm_export_budget(CompressionPurpose::Export));
    system_block_write_back();
    return true;
}

// Reads the table as it stands, so changes in a dialog that is still open do not count until they
// are saved.
int32_t asm_export_budget(CompressionPurpose purpose) {
    return static_cast<int32_t>(compression_frame_budget(system_block().compression.get(purpose)));
}

}  // namespace kestrel
