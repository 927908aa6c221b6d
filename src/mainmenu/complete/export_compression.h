// The compression of assembled and exported pictures, as the two "Video Compression Parameters" dialogs edit
// it: the board's block, the system block's export fields and the ks.ini lines that keep them for next time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "job/settings_file.h"
#include "media/compression_table.h"
#include "platform/board/picture/codec.h"

namespace kestrel {

// What a dialog works on until Save.
struct ExportCompression {
    CompressionBlock block;
    int16_t resolution_code = kResolutionRtv20;  // of the export: 445 for UltraQV, else the current code
    uint32_t size_limit = kMaxUltraQvLimit;      // UltraQV's, in bytes a frame
};

enum class CompressionForm { Full, Short };
enum class CompressionField { ReferenceFrames, IntraQuantization, InterQuantization, SizeLimit };

// The board's block with the export code and limit of the system block; a limit of 0 is the largest.
ExportCompression asm_compression_read();

// The quality that the radio mark stands on; none for a block that matches no quality.
std::optional<Resolution> asm_compression_mark(const ExportCompression& compression);
// High, Medium and Low take the current resolution code of the system block; UltraQV resets the others.
void asm_compression_choose(ExportCompression& compression, Resolution resolution, int16_t current_code);

// Whether the field can be typed in at the chosen quality: the size limit only for UltraQV, the others never.
bool asm_compression_applies(const ExportCompression& compression, CompressionField field);
// Clamped to the field's range.
void asm_compression_set(ExportCompression& compression, CompressionField field, long value);
// As the form shows it: "% 3d", "%ld", or blank where it does not apply.
std::string asm_compression_text(const ExportCompression& compression, CompressionField field);

// The ks.ini lines that a Save replaces.
std::vector<IniSetting> asm_compression_ini(const ExportCompression& compression, CompressionForm form);

// Writes the block to the board and the export fields into this program's system block, and rewrites
// ks.ini. Only when ks.ini was rewritten do the budget and the shared system block change; the result says
// whether they did.
bool asm_compression_save(const ExportCompression& compression, CompressionForm form);

// The bytes a frame that the settings of that purpose allow.
int32_t asm_export_budget(CompressionPurpose purpose);

// The dialogs, with the form's corner at (x, y).
void asm_compression_dialog(int x, int y);
void asm_compression_dialog_short(int x, int y);

}  // namespace kestrel
