#include "capture/ini_rewrite.h"

#include <optional>

#include "base/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

// Longer lines are compared piece by piece, as they were read.
constexpr std::size_t kLinePiece = 149;

std::string replaced(std::string_view piece, std::span<const IniSetting> settings) {
    const std::string upper = to_upper(piece);
    for (const IniSetting& setting : settings) {
        if (upper.starts_with(to_upper(setting.key) + "=")) return setting.line;
    }
    return std::string(piece);
}

bool copy_replacing(DosFile& from, DosFile& to, std::span<const IniSetting> settings) {
    bool written = true;
    while (const std::optional<std::string> line = from.read_line()) {
        std::string_view rest = *line;
        do {
            const std::string_view piece = rest.substr(0, kLinePiece);
            rest.remove_prefix(piece.size());
            const std::string out = replaced(piece, settings);
            written = (rest.empty() ? to.write_line(out) : to.write(out)) && written;
        } while (!rest.empty());
    }
    return written;
}

}  // namespace

IniSetting cap_ini_setting(std::string_view key, std::string_view value) {
    return {std::string(key), std::string(key) + "= " + std::string(value)};
}

IniSetting cap_ini_setting(std::string_view key, long value) {
    return cap_ini_setting(key, format_text("%ld", value));
}

// The old file becomes ks.bak by a copy, and the new one takes the place of ks.ini in one step, so that a
// crash between the steps still leaves a whole ks.ini behind.
void cap_ini_rewrite(std::span<const IniSetting> settings) {
    std::optional<DosFile> old_file = DosFile::open(kIniFile, OpenMode::Read, FileKind::Text);
    if (!old_file) return;
    std::optional<DosFile> new_file = DosFile::open(kIniTemporary, OpenMode::Create, FileKind::Text);
    if (!new_file) return;
    const bool written = copy_replacing(*old_file, *new_file, settings) && !old_file->failed();
    if (!new_file->close() || !written) return;
    old_file.reset();
    if (!dos_copy_file(kIniFile, kIniBackup)) return;
    dos_replace(kIniTemporary, kIniFile);
}

}  // namespace kestrel
