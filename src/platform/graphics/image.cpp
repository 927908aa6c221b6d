/*
 * Converts between canvas pixels, one byte each, and images that keep four separate one-bit planes
 * behind a header. Reading clips to the canvas bounds and packs row by row; writing checks the
 * header, clips to the canvas clip and unpacks row by row into draw_row, which applies the raster
 * mode. Both directions take their byte positions from ImageLayout and use a row buffer rounded up
 * to whole groups of eight pixels.
 */
#include "platform/graphics/image.h"

#include "platform/graphics/canvas.h"

namespace kestrel {
namespace {

// Pixels are converted eight at a time, as the bytes of one word with the leftmost pixel lowest.
constexpr int kGroup = 8;
constexpr uint64_t kLowBits = 0x0101010101010101;
// Its bits stand nine apart. Multiplying one bit per byte by it brings the bits of all eight bytes
// together in the top byte, and since no two partial products share a position, nothing carries.
constexpr uint64_t kBitSpreader = 0x8040201008040201;

// The lowest byte, the leftmost pixel, ends in bit 7: of eight pixels where just the first has
// this plane set, the result is 0x80.
uint8_t gather_plane(uint64_t pixels, int plane) {
    return static_cast<uint8_t>(((pixels >> plane) & kLowBits) * kBitSpreader >> 56);
}

// The reverse of gather_plane: copies of the byte nine bits apart put bit 7 in the lowest byte and
// bit 0 in the highest, so 0x80 sets the leftmost pixel alone.
uint64_t spread_plane(uint8_t bits, int plane) {
    return ((bits * kBitSpreader >> 7) & kLowBits) << plane;
}

struct ImageLayout {
    int width;
    int height;
    int row_bytes;

    int groups() const { return divide_rounding_up(width, kGroup); }
    // With plane set to kScreenPlanes and y 0 this is the end of the last plane, hence size(). An
    // image of 10 x 2 has 3 bytes a row, so it takes 10 + 4 * 2 * 3 = 34 bytes.
    std::size_t offset(int plane, int y) const {
        return sizeof(ImageHeader) + (static_cast<std::size_t>(plane) * height + y) * row_bytes;
    }
    std::size_t size() const { return offset(kScreenPlanes, 0); }
};

ImageLayout layout_of(const Rect& rect) {
    if (rect.empty()) return {0, 0, 0};
    return {rect.width(), rect.height(), gfx_image_row_bytes(rect.width())};
}

// The row must hold groups() * 8 pixels, as whole groups are copied even when the width is no
// multiple of eight.
void pack_row(std::span<const Colour> row, const ImageLayout& layout, int y, ByteSpan image) {
    for (int group = 0; group < layout.groups(); ++group) {
        uint64_t pixels = 0;
        std::memcpy(&pixels, &row[group * kGroup], kGroup);
        for (int plane = 0; plane < kScreenPlanes; ++plane) {
            image[layout.offset(plane, y) + group] = gather_plane(pixels, plane);
        }
    }
}

void unpack_row(ByteView image, const ImageLayout& layout, int y, std::span<Colour> row) {
    for (int group = 0; group < layout.groups(); ++group) {
        uint64_t pixels = 0;
        for (int plane = 0; plane < kScreenPlanes; ++plane) {
            pixels |= spread_plane(image[layout.offset(plane, y) + group], plane);
        }
        std::memcpy(&row[group * kGroup], &pixels, kGroup);
    }
}

// The row must already be clipped, because Replace copies it in one block. Xor passes on the back
// colour too, while the remaining modes skip it.
void draw_row(Canvas& canvas, Point at, std::span<const Colour> row) {
    const RasterMode mode = canvas.port.mode;
    if (mode == RasterMode::Replace) {
        std::memcpy(canvas.write_at(at), row.data(), row.size());
        return;
    }
    for (const Colour colour : row) {
        if (mode == RasterMode::Xor || colour != canvas.port.back) canvas.put(at, colour);
        ++at.x;
    }
}

}  // namespace

std::size_t gfx_image_size(const Rect& rect) {
    return layout_of(rect).size();
}

bool gfx_read_image(const Rect& rect, ByteSpan image) {
    const ImageLayout layout = layout_of(rect);
    if (image.size() < layout.size()) return false;
    // Clearing first gives colour 0 to rows that lie outside the canvas, and to the spare byte
    // that a row may have beyond its groups: a width of 10 needs 2 but has 3.
    std::memset(image.data(), 0, layout.size());
    write_record(image, 0,
                 ImageHeader{.width = static_cast<int16_t>(layout.width),
                             .height = static_cast<int16_t>(layout.height),
                             .row_bytes = static_cast<int16_t>(layout.row_bytes),
                             .bits_per_pixel = 1,
                             .planes = kScreenPlanes});
    const Canvas canvas;
    const Rect area = rect.intersection(canvas.bounds);
    if (area.empty()) return true;
    // The buffer starts as zeros and the loop overwrites just the columns inside the area, so the
    // columns outside it stay 0 in each row.
    std::vector<Colour> row(layout.groups() * kGroup);
    for (int y = area.top; y <= area.bottom; ++y) {
        std::memcpy(&row[area.left - rect.left], canvas.read_at({area.left, y}), area.width());
        pack_row(row, layout, y - rect.top, image);
    }
    return true;
}

bool gfx_write_image(Point top_left, ByteView image) {
    const auto header = read_record<ImageHeader>(image);
    if (!header || header->planes != kScreenPlanes || header->bits_per_pixel != 1) return false;
    const ImageLayout layout{header->width, header->height, header->row_bytes};
    // The row length comes from the image itself. If it were shorter than the groups, unpack_row
    // would run on into the next row or past the end.
    if (layout.width < 0 || layout.height < 0 || layout.row_bytes < layout.groups()) return false;
    if (image.size() < layout.size()) return false;

    Canvas canvas;
    const Rect area = Rect::sized(top_left, layout.width, layout.height).intersection(canvas.clip);
    if (area.empty()) return true;
    std::vector<Colour> row(layout.groups() * kGroup);
    for (int y = area.top; y <= area.bottom; ++y) {
        unpack_row(image, layout, y - top_left.y, row);
        // The whole row is unpacked and then cut: with the image at x -3 and the clip starting at
        // 0, drawing begins with pixel 3.
        draw_row(canvas, {area.left, y}, std::span(row).subspan(area.left - top_left.x, area.width()));
    }
    return true;
}

}  // namespace kestrel
