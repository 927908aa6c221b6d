/*
 * Combines an error class and a code into a key and scans the message file from the top for it.
 * The file is opened afresh at every lookup and the first matching line wins; without file or
 * match, the key itself becomes the text.
 */
#include "capture/error_text.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "platform/dos/file.h"
#include "platform/machine/program.h"

namespace kestrel {
namespace {

constexpr std::size_t kLongestLine = 499;
constexpr std::size_t kLongestText = 501;

std::string error_file_path() {
    std::string path = machine_getenv("METAPATH").value_or("");
    if (!path.empty() && !path.ends_with('\\')) path += '\\';
    return path + kCaptureErrorFile;
}

}  // namespace

int cap_error_key(ErrorClass error_class, int code) {
    const int magnitude = code < 0 ? -code : code;
    // NameLog with code -1 or 1 gives 0x4200 | 1 = 0x4201.
    return (static_cast<int>(error_class) | magnitude) & 0xFFFF;
}

std::string cap_error_text(ErrorClass error_class, int code) {
    const int key = cap_error_key(error_class, code);
    // The comparison below is exact, so the file's keys need upper-case digits and leading zeros.
    const std::string key_text = format_text("%04X", key);
    if (std::optional<DosFile> file = DosFile::open(error_file_path(), OpenMode::Read, FileKind::Text)) {
        while (const std::optional<std::string> line = file->read_line()) {
            if (line->substr(0, std::min(line->size(), kLongestLine)).substr(0, 4) != key_text) continue;
            std::string text = line->substr(0, kLongestText);
            std::replace(text.begin(), text.end(), '\\', '\n');
            return text;
        }
    }
    return format_text("0x%x", key);
}

}  // namespace kestrel
