/*
 * Turns the choices of an assembly or export into the text of ks1asm.cfg and back. Two tables of
 * rows tie each stored place to a field of a settings object, and reading and writing both go
 * through them, so the order of the rows is the file's format. The rows refer to the object they
 * were built from, which must outlive them.
 */
#include "mainmenu/complete/assembly_settings.h"

#include <vector>

#include "base/text.h"
#include "job/settings_file.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

// The first line of ks1asm.cfg.
std::vector<SettingRow> choice_rows(AssemblySettings& s) {
    // A rate index outside 0 to 5 leaves the default in place, since the index picks one of six
    // rates. The working values of one export have no row here and so stay out of the file.
    return {{"mixing", s.mixing},
            {"stereo_for_editing", s.stereo_for_editing},
            {"export_audio", s.export_audio},
            {"export_mono", s.export_mono},
            {.name = "sample_rate_index",
             .field = s.sample_rate_index,
             .lowest = 0,
             .highest = static_cast<long>(kExportSampleRates.size()) - 1,
             .out_of_range = OutOfRange::Keep},
            {"reserved", s.reserved},
            {"export_video", s.export_video},
            {"recompress_every_frame", s.recompress_every_frame},
            {"fps", s.fps},
            {"x", s.x},
            {"y", s.y},
            {.name = "export_type",
             .field = s.export_type,
             .lowest = kNoExport,
             .highest = kExportWav,
             .out_of_range = OutOfRange::Keep}};
}

// The second line: the movie and WAV export forms' settings.
std::vector<SettingRow> movie_rows(MovieExportSettings& m) {
    // The spare places have to stay in the sequence: without the one between y and audio_drive,
    // each later value would land in its neighbour's field.
    return {{"spare 1", m.spare[0]},
            {"spare 2", m.spare[1]},
            {"fps", m.fps},
            {"x", m.x},
            {"y", m.y},
            {"spare 3", m.spare[2]},
            {"audio_drive", m.audio_drive},
            {"audio", m.audio},
            {"mono", m.mono},
            {"stereo", m.stereo},
            {"bits_8", m.bits_8},
            {"bits_16", m.bits_16},
            {"rate_44100", m.rate_44100},
            {"rate_11025", m.rate_11025},
            {"rate_22050", m.rate_22050},
            {"spare 4", m.spare[3]},
            {"cd_rom", m.cd_rom},
            {"hard_drive", m.hard_drive}};
}

}  // namespace

AssemblySettings asm_parse_settings(std::string_view text) {
    AssemblySettings s;
    std::vector<SettingRow> rows = choice_rows(s);
    for (const SettingRow& row : movie_rows(s.movie)) rows.push_back(row);
    settings_read(rows, split_words(text), NumberReading::WholeOrStop);
    return s;
}

std::string asm_settings_text(const AssemblySettings& settings) {
    // The row tables need an object they could change, so the const settings are copied first.
    AssemblySettings s = settings;
    return settings_text(choice_rows(s), " ", "\n") + settings_text(movie_rows(s.movie), " ", " ");
}

AssemblySettings asm_load_settings() {
    const std::optional<std::string> text = dos_read_text(kAssemblySettingsFile);
    return text ? asm_parse_settings(*text) : AssemblySettings{};
}

bool asm_save_settings(const AssemblySettings& settings) {
    return dos_write_text(kAssemblySettingsFile, asm_settings_text(settings));
}

}  // namespace kestrel
