/*
 * Keeps up to four image sets read from files and draws their images on the screen. ui_iss_load
 * checks a file, cuts its shared pixel rows into separate images, stores them in a free slot and
 * makes that slot current. Drawing, inverting and erasing then work on the current set and place
 * it by the hotspot, while ui_iss_draw_from names its set and takes a plain corner. Slots, current
 * set and hotspot are machine-local state that these functions share, so a set must be loaded or
 * selected before the current one can be drawn.
 */
#include "ui/draw/image_set.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/graphics/image.h"
#include "platform/machine/state.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/image_set_format.h"
#include "ui/last_error.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr int kSetSlots = 4;
// More than conventional memory could hold: a set that claims this is refused as out of memory.
constexpr std::size_t kLargestSet = std::size_t{2} << 20;

struct ImageSet {
    IssHeader header{};
    std::vector<Bytes> images;  // in the graphics kit's layout, with the screen's planes
};

struct ImageSetState {
    std::array<std::optional<ImageSet>, kSetSlots> slots;
    int current = kNoImageSet;
    // The size of the set selected last, which stays when that set is freed: frames drawn without a set
    // keep it.
    ImageSize current_size{};
    Align hotspot_across = Align::Start;
    Align hotspot_down = Align::Start;
};

ImageSetState& state() {
    return machine_local<ImageSetState>();
}

// Turns a slot number, or kCurrentImageSet, into its set, and gives null for a slot that is out of
// range or empty. The pointer goes into the slot itself and is good only until that set is freed.
const ImageSet* set_at(int slot) {
    if (slot == kCurrentImageSet) slot = state().current;
    if (slot < 0 || slot >= kSetSlots || !state().slots[slot]) return nullptr;
    return &*state().slots[slot];
}

// For a size of 33, Centre gives 16 and End gives 33, one past the last pixel.
int offset_for(Align align, int size) {
    switch (align) {
        case Align::Centre: return size / 2;
        case Align::End: return size;
        default: return 0;
    }
}

// The file's pixel rows, one after another, each `file_row_bytes` long; nothing when they cannot be read
// or a run would pass the end of its row.
std::optional<Bytes> decode_rows(ByteView data, const IssHeader& header, int rows) {
    const std::size_t row_length = header.file_row_bytes;
    const std::size_t total = row_length * static_cast<std::size_t>(rows);
    if ((header.flags & kIssRunLengthCoded) == 0) {
        if (data.size() < total) return std::nullopt;
        return Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(total));
    }
    // No run yields more than kIssRunCount bytes, so a header that asks for more than that cannot be trusted
    // with a buffer of its size.
    if (total > data.size() * kIssRunCount) return std::nullopt;
    Bytes rows_out;
    rows_out.reserve(total);
    std::size_t at = 0;
    for (int row = 0; row < rows; ++row) {
        std::size_t filled = 0;
        while (filled < row_length) {
            if (at >= data.size()) return std::nullopt;
            // The control byte holds a count and a flag. With the flag, one byte follows and is
            // repeated count times; without it, count bytes follow as they are. A row of 10 may be
            // a repeat of 6 and then 4 plain bytes, 2 + 5 bytes in the file. A count of 0 fills
            // nothing but still uses up data, so the loop ends.
            const uint8_t control = data[at++];
            const std::size_t count = control & kIssRunCount;
            if (filled + count > row_length) return std::nullopt;
            if (control & kIssRepeat) {
                if (at >= data.size()) return std::nullopt;
                rows_out.insert(rows_out.end(), count, data[at++]);
            } else {
                if (data.size() - at < count) return std::nullopt;
                rows_out.insert(rows_out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                                data.begin() + static_cast<std::ptrdiff_t>(at + count));
                at += count;
            }
            filled += count;
        }
    }
    return rows_out;
}

// The header's sizes must fit the buffers made from them: each image row in its memory row, every image's
// row in the file row.
bool sizes_fit(const IssHeader& header) {
    const int width = header.width;
    const int height = header.height;
    if (header.image_count == 0 || width < 1 || height < 1) return false;
    if (header.bits_per_pixel != 1 || header.planes < 1 || header.planes > kScreenPlanes) return false;
    const int row_bytes = gfx_image_row_bytes(width);
    if (header.image_row_bytes == 0 || header.image_row_bytes > row_bytes) return false;
    // This bounds the reads in read_set: image k starts k * image_row_bytes into the file row and
    // must end inside it.
    if (std::size_t{header.image_row_bytes} * header.image_count > header.file_row_bytes) return false;
    const std::size_t image_size = sizeof(ImageHeader) + std::size_t{static_cast<unsigned>(row_bytes)} *
                                                             static_cast<unsigned>(height) * kScreenPlanes;
    return image_size * header.image_count <= kLargestSet;
}

// The caller must have checked that the file holds a whole IssHeader, as the header is used here
// without a test. sizes_fit has to pass before a buffer is made from the header's numbers.
std::optional<ImageSet> read_set(ByteView file) {
    const std::optional<IssHeader> header = read_record<IssHeader>(file);
    ImageSet set{*header, {}};
    const int width = header->width;
    const int height = header->height;
    const int planes = header->planes;
    const int row_bytes = gfx_image_row_bytes(width);
    if (!sizes_fit(*header)) return std::nullopt;
    const std::optional<Bytes> rows = decode_rows(file.subspan(sizeof(IssHeader)), *header, planes * height);
    if (!rows) return std::nullopt;

    const ImageHeader image_header{static_cast<int16_t>(width),
                                   static_cast<int16_t>(height),
                                   0,
                                   static_cast<int16_t>(row_bytes),
                                   1,
                                   kScreenPlanes};
    const std::size_t plane_bytes = static_cast<std::size_t>(row_bytes) * height;
    for (int k = 0; k < header->image_count; ++k) {
        // Filled with zeros, so the bytes of a memory row beyond image_row_bytes stay 0.
        Bytes image(sizeof(ImageHeader) + plane_bytes * kScreenPlanes, 0);
        write_record(image, 0, image_header);
        for (int plane = 0; plane < kScreenPlanes; ++plane) {
            // A screen plane that the file lacks takes the file's first plane, so black stays black and the
            // rest becomes white.
            const int from_plane = plane < planes ? plane : 0;
            for (int y = 0; y < height; ++y) {
                // A file row runs through all the images side by side, and the planes follow one
                // another. With height 32, file rows of 40 bytes and image rows of 4, row 3 of
                // plane 1 for k = 2 starts at (32 + 3) * 40 + 2 * 4 = 1408.
                const std::size_t source =
                    (static_cast<std::size_t>(from_plane) * height + y) * header->file_row_bytes +
                    static_cast<std::size_t>(k) * header->image_row_bytes;
                // In memory the planes follow one another too, but hold one image only: with
                // memory rows of 4 bytes the same row goes to 1 * 128 + 3 * 4 = 140 bytes past the
                // image header.
                const std::size_t target =
                    sizeof(ImageHeader) + plane * plane_bytes + static_cast<std::size_t>(y) * row_bytes;
                std::copy_n(rows->begin() + static_cast<std::ptrdiff_t>(source), header->image_row_bytes,
                            image.begin() + static_cast<std::ptrdiff_t>(target));
            }
        }
        set.images.push_back(std::move(image));
    }
    return set;
}

UiRect image_rect(const ImageSet& set, UiPoint corner) {
    return UiRect::sized(corner, set.header.width, set.header.height);
}

UiPoint corner_for(UiPoint at) {
    const UiPoint hotspot = ui_iss_hotspot();
    return {at.x - hotspot.x, at.y - hotspot.y};
}

}  // namespace

// The checks come before the slot is filled, so a failed load leaves the slots and the current set
// as they were and only sets the error code. The slot is looked for first, so a full table costs
// no reading.
int ui_iss_load(std::string_view path) {
    ImageSetState& sets = state();
    const auto free_slot = std::ranges::find_if(sets.slots, [](const auto& slot) { return !slot; });
    if (free_slot == sets.slots.end()) {
        ui_set_error_code(UiError::ImageSetNoSlot);
        return kNoImageSet;
    }
    // A file far larger than any set that memory could hold is not read at all.
    const int32_t size = sys_file_size(path);
    if (size > static_cast<int32_t>(4 * kLargestSet)) {
        ui_set_error_code(UiError::ImageSetBadPixels);
        return kNoImageSet;
    }
    const std::optional<Bytes> file = size < 0 ? std::nullopt : dos_read_file(path);
    // The size test must stay ahead of the header's uses below, which take it as present.
    if (!file || file->size() < sizeof(IssHeader)) {
        ui_set_error_code(UiError::ImageSetUnreadable);
        return kNoImageSet;
    }
    if (read_record<IssHeader>(*file)->magic != kIssMagic) {
        ui_set_error_code(UiError::ImageSetBadMagic);
        return kNoImageSet;
    }
    std::optional<ImageSet> set = read_set(*file);
    if (!set) {
        ui_set_error_code(UiError::ImageSetBadPixels);
        return kNoImageSet;
    }
    *free_slot = std::move(set);
    const int slot = static_cast<int>(free_slot - sets.slots.begin());
    ui_iss_select(slot);
    return slot;
}

void ui_iss_free(int set) {
    if (set < 0 || set >= kSetSlots) return;
    state().slots[set].reset();
    if (state().current == set) state().current = kNoImageSet;
}

// An empty or invalid slot is ignored, and the earlier selection stays.
void ui_iss_select(int set) {
    if (set < 0 || set >= kSetSlots || !state().slots[set]) return;
    state().current = set;
    state().current_size = ui_iss_size(set);
}

int ui_iss_current() {
    return state().current;
}

ImageSize ui_iss_size(int set) {
    const ImageSet* images = set_at(set);
    if (!images && set == kCurrentImageSet) return state().current_size;
    if (!images) return {};
    return {images->header.width, images->header.height};
}

int ui_iss_count(int set) {
    const ImageSet* images = set_at(set);
    return images ? static_cast<int>(images->images.size()) : 0;
}

void ui_iss_set_hotspot(Align across, Align down) {
    state().hotspot_across = across;
    state().hotspot_down = down;
}

UiPoint ui_iss_hotspot() {
    const ImageSize size = ui_iss_size();
    return {offset_for(state().hotspot_across, size.width), offset_for(state().hotspot_down, size.height)};
}

// The frame is drawn first, so that it does not cover the image, and it is drawn even when no set
// is current, in the size selected last. A negative style means no frame.
void ui_iss_draw(int number, UiPoint at, int style) {
    const ImageSize size = ui_iss_size();
    const UiRect rect = UiRect::sized(corner_for(at), size.width, size.height);
    if (style >= 0) ui_draw_style_frame(rect, style);
    if (set_at(kCurrentImageSet)) ui_iss_draw_from(kCurrentImageSet, number, rect.top_left());
}

void ui_iss_draw_from(int set, int number, UiPoint corner) {
    const ImageSet* images = set_at(set);
    // Images are numbered from 1; 0 or a number past the last draws nothing.
    if (!images || number < 1 || number > static_cast<int>(images->images.size())) return;
    gfx_write_image(corner, images->images[number - 1]);
}

void ui_iss_invert(UiPoint at) {
    const ImageSet* images = set_at(kCurrentImageSet);
    if (images) ui_invert_rect(image_rect(*images, corner_for(at)));
}

void ui_iss_erase(UiPoint at, int colour) {
    const ImageSet* images = set_at(kCurrentImageSet);
    if (!images) return;
    const Port saved = gfx_port();
    // With both colours alike the fill comes out in that one colour, whatever the pattern.
    ui_use_colors(colour, colour);
    ui_fill_rect(image_rect(*images, corner_for(at)), FillPattern::Back);
    gfx_port() = saved;
}

// Gives 0 when the file cannot be read and -1 when no header can be taken from it. A result of 256
// does not mean that ui_iss_load accepts the file: sizes_fit allows one bit per pixel only.
int ui_iss_file_colours(std::string_view path) {
    const std::optional<Bytes> file = dos_read_file(path);
    if (!file) return 0;
    const std::optional<IssHeader> header = read_record<IssHeader>(*file);
    if (!header) return -1;
    if (header->bits_per_pixel == 8) return 256;
    return header->planes == 4 ? 16 : 2;
}

}  // namespace kestrel
