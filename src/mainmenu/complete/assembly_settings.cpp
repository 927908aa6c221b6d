#include "mainmenu/complete/assembly_settings.h"

#include <vector>

#include "base/text.h"
#include "platform/dos/file.h"

namespace kestrel {

AssemblySettings asm_parse_settings(std::string_view text) {
    AssemblySettings s;
    std::vector<int*> fields;
    int flags[5] = {s.mixing, s.stereo_for_editing, s.export_audio, s.export_mono, s.recompress_every_frame};
    fields = {&flags[0], &flags[1], &flags[2], &flags[3], &s.sample_rate_index, &s.reserved, &s.export_video,
              &flags[4], &s.fps,    &s.x,      &s.y,      &s.export_type};
    std::size_t next = 0;
    std::array<int, 18> movie{};
    for (std::size_t i = 0; i < movie.size(); ++i) movie[i] = s.movie[i];
    for (std::string_view word : split_words(text)) {
        const std::optional<int32_t> value = parse_int(word);
        if (!value) break;
        if (next < fields.size()) {
            *fields[next] = *value;
        } else if (next - fields.size() < movie.size()) {
            movie[next - fields.size()] = *value;
        }
        ++next;
    }
    s.mixing = flags[0] != 0;
    s.stereo_for_editing = flags[1] != 0;
    s.export_audio = flags[2] != 0;
    s.export_mono = flags[3] != 0;
    s.recompress_every_frame = flags[4] != 0;
    if (s.sample_rate_index < 0 || s.sample_rate_index >= static_cast<int>(kExportSampleRates.size()))
        s.sample_rate_index = 2;
    if (s.export_type < 0 || s.export_type > 6) s.export_type = 0;
    for (std::size_t i = 0; i < movie.size(); ++i) s.movie[i] = static_cast<int16_t>(movie[i]);
    return s;
}

std::string asm_settings_text(const AssemblySettings& s) {
    std::string text = format_text("%d %d %d %d %d %d %d %d %d %d %d %d\n", s.mixing, s.stereo_for_editing,
                                   s.export_audio, s.export_mono, s.sample_rate_index, s.reserved,
                                   s.export_video, s.recompress_every_frame, s.fps, s.x, s.y, s.export_type);
    for (int16_t value : s.movie) text += format_text("%d ", value);
    return text;
}

AssemblySettings asm_load_settings() {
    const std::optional<std::string> text = dos_read_text(kAssemblySettingsFile);
    return text ? asm_parse_settings(*text) : AssemblySettings{};
}

bool asm_save_settings(const AssemblySettings& settings) {
    return dos_write_text(kAssemblySettingsFile, asm_settings_text(settings));
}

}  // namespace kestrel
