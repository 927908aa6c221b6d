// What choosing an export type sets: the extension of the file, the settings of the export and the
// compression of its pictures.
#pragma once

#include <string>
#include <string_view>

#include "mainmenu/complete/assembly_settings.h"
#include "platform/board/picture/codec.h"

namespace kestrel {

// Replaces the three characters after the first '.' and cuts the name after them; no '.', no change.
void asm_set_extension(std::string& name, std::string_view ext3);

// The extension of an export type.
std::string_view asm_type_extension(int export_type);

// The presets of settings.export_type, into the settings, the system block's export fields, the board's
// block and the shared system block.
void asm_apply_export_preset(AssemblySettings& settings);

// Sends the block to the board and its words to the system block's export fields, and writes the system
// block back.
void asm_send_export_block(const CompressionBlock& block);

// The block of a movie chosen without a type: full width, the system block's key frames and quantizations.
CompressionBlock asm_movie_block();

}  // namespace kestrel
