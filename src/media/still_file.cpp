/*
 * Loads and saves overlay stills and keeps their labels in the catalogue, so that a label can be
 * shown without opening the file. still_describe_entry scatters the label over the entry and
 * ed_still_label gathers it again; both go by kLabelPieces and rely on the same order of pieces.
 */
#include "media/still_file.h"

#include <algorithm>

#include "base/text.h"
#include "media/catalog.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

// A label's pieces lie round those fields of the catalogue entry that a still needs too.
struct LabelPiece {
    size_t offset;
    size_t length;
};
// 4 + 19 + 7 makes the 30 characters of a label. Characters 0 to 3 go to bytes 0 to 3, 4 to 22 to
// bytes 5 to 23, and 23 to 29 to bytes 33 to 39; the label leaves bytes 4 and 24 to 32 alone.
constexpr LabelPiece kLabelPieces[] = {{0, 4}, {5, 19}, {33, 7}};

}  // namespace

void StillDescriptor::set_label(std::string_view text) {
    set_field_text(label, text, ' ');
}

std::unique_ptr<StillImageFile> still_load(std::string_view path) {
    std::optional<DosFile> file = DosFile::open(path, OpenMode::Read);
    auto still = std::make_unique<StillImageFile>();
    if (!file || !file->read_exact(writable_bytes_of(*still)) || !still->descriptor.has_signature())
        return nullptr;
    return still;
}

bool still_save(std::string_view path, const StillImageFile& still) {
    return dos_write_file(path, bytes_of(still));
}

void still_describe_entry(CatalogFileEntry& entry, const StillDescriptor& descriptor) {
    auto next = descriptor.label.begin();
    for (const LabelPiece& piece : kLabelPieces) {
        std::copy_n(next, piece.length, writable_bytes_of(entry).begin() + piece.offset);
        next += piece.length;
    }
    // The two flag bytes go where the entry has microcode_size.
    write_record(writable_bytes_of(entry), offsetof(CatalogFileEntry, microcode_size), descriptor.flags);
}

bool still_present(int number) {
    return number >= 0 && number <= kLastStillNumber &&
           rtv_file_entry(kStillFileBase + number).status == FileStatus::Present;
}

std::string ed_still_label(int number) {
    if (number == 0) return "Empty Overlay";
    if (!still_present(number)) return {};
    const std::string_view entry = bytes_text(bytes_of(rtv_file_entry(kStillFileBase + number)));
    std::string label;
    for (const LabelPiece& piece : kLabelPieces) label += entry.substr(piece.offset, piece.length);
    // Cuts the label at the first character that cannot be printed and drops what follows it.
    label.erase(std::find_if_not(label.begin(), label.end(), is_printable), label.end());
    return label;
}

}  // namespace kestrel
