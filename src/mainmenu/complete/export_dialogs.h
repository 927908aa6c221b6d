// The dialogs of an assembly or export: what to make, and the detailed settings of each kind of file.
#pragma once

#include <optional>

#include "mainmenu/complete/assembly_settings.h"

namespace kestrel {

// The export dialogs, and the compression form of an assembly, wear the look of capture's, and the menu its
// own again afterwards.
struct CaptureLook {
    CaptureLook();
    ~CaptureLook();
    CaptureLook(const CaptureLook&) = delete;
    CaptureLook& operator=(const CaptureLook&) = delete;
};

// What the export type dialog leads to.
enum class ExportNext { Cancelled, AssembleNow, AvsDialog, AviDialog, MovDialog, WavDialog };

ExportNext asm_export_type_dialog(AssemblySettings& settings);

// Each gives true when the user asked for the assembly to start; the settings then hold what it makes.
bool asm_avs_export_dialog(AssemblySettings& settings, int edl_number);
bool asm_movie_export_dialog(AssemblySettings& settings, int edl_number, bool mov);
bool asm_wav_export_dialog(AssemblySettings& settings);
bool asm_assembly_parameters_dialog(AssemblySettings& settings);

// An index into kExportSampleRates, or nothing.
std::optional<int> asm_pick_sampling_rate(int x, int y);

// A number typed into a field of these dialogs, within its limits; 0 may stand for the largest.
struct NumberLimits {
    int low = 0;
    int high = 0;
    bool zero_is_high = false;
};
int asm_limited_number(int typed, const NumberLimits& limits);

// A temporary drive letter as typed, when it names a drive after A: and up to the last one.
std::optional<char> asm_accepted_drive(char typed, char last_drive);

}  // namespace kestrel
