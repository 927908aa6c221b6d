// The choices of the last assembly or export, kept in the job directory's ks1asm.cfg.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "mainmenu/complete/assembly_scripts.h"

namespace kestrel {

constexpr std::string_view kAssemblySettingsFile = "ks1asm.cfg";

// The sampling rates that an export offers, by the index that the settings keep.
constexpr std::array<int, 6> kExportSampleRates = {44100, 33075, 31129, 22050, 11025, 8268};
constexpr int kRate44100 = 0;
constexpr int kRate31129 = 2;
constexpr int kRate22050 = 3;
constexpr int kRate11025 = 4;

// What the movie and WAV export forms last chose. A choice is on above 0.
struct MovieExportSettings {
    int16_t fps = 30;
    int16_t x = 160;
    int16_t y = 120;
    int16_t audio_drive = 0;  // the letter, once one was chosen
    int16_t audio = 1;
    int16_t mono = 1;
    int16_t stereo = 0;
    int16_t bits_8 = 1;
    int16_t bits_16 = 0;
    int16_t rate_44100 = 0;
    int16_t rate_11025 = 0;
    int16_t rate_22050 = 1;
    int16_t cd_rom = 1;
    int16_t hard_drive = 0;
    // Four places of the file that hold no setting, -1 as written, kept as they were read.
    std::array<int16_t, 4> spare = {-1, -1, -1, -1};

    bool operator==(const MovieExportSettings&) const = default;
};

// The export types as the settings number them.
enum ExportType : int { kNoExport, kHighAvs, kMediumAvs, kLowAvs, kExportAvi, kExportMov, kExportWav };

struct AssemblySettings {
    bool mixing = true;
    bool stereo_for_editing = true;
    bool export_audio = true;
    bool export_mono = false;
    int sample_rate_index = kRate31129;
    int reserved = 4;
    int export_video = 2;
    bool recompress_every_frame = false;
    int fps = 30;
    int x = kPictureWidth;
    int y = kPictureHeight;
    int export_type = 0;  // 0 none, 1-3 AVS of high, medium and low quality, 4 AVI, 5 MOV, 6 WAV
    MovieExportSettings movie;

    // Working values of one export, never stored.
    ExportKind export_kind = ExportKind::Avs;
    int sample_bits = 0;     // of a movie's or WAV file's sound; 0 for AVS
    std::string output{};    // the export file, "C:\JOB\EDL004.AVS"
    char audio_drive = 'C';  // where the sound of a movie waits for the pictures

    bool operator==(const AssemblySettings&) const = default;
};

// Values that are missing or not numbers keep what they were.
AssemblySettings asm_parse_settings(std::string_view text);
std::string asm_settings_text(const AssemblySettings& settings);

AssemblySettings asm_load_settings();
bool asm_save_settings(const AssemblySettings& settings);

}  // namespace kestrel
