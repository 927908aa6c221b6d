/*
 * Fills, copies, scales, blends and masks planes of 8-bit samples, draws polygons and text on
 * them, and applies some of this to pictures of three planes. Work on several planes mostly starts
 * with shared_area, which cuts it to the size they have in common; plane_scale instead fits one
 * plane to the other. An overlay goes on in two passes, a keyed copy for the luminance and a
 * weighted blend for the coarser colour planes. Clipping is left to part(), which returns an empty
 * plane for whatever lies outside.
 */
#include "platform/board/picture/compose.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace kestrel {
namespace {

struct Area {
    int width = INT_MAX;
    int height = INT_MAX;
};

// One empty plane makes the whole area 0 x 0, so the callers' row loops do not run and its data
// pointer is not used.
Area shared_area(std::initializer_list<ConstPlane> planes) {
    Area area;
    for (const ConstPlane& plane : planes) {
        if (plane.empty()) return {0, 0};
        area.width = std::min(area.width, plane.width);
        area.height = std::min(area.height, plane.height);
    }
    return area;
}

// Right and bottom are exclusive, and the rectangle must hold at least one sample, or the division
// is by zero. Adding half the count rounds to nearest: 10 and 11 give (21 + 1) / 2 = 11.
uint8_t average_of(ConstPlane plane, int left, int top, int right, int bottom) {
    int sum = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) sum += plane.row(y)[x];
    }
    const int count = (right - left) * (bottom - top);
    return static_cast<uint8_t>((sum + count / 2) / count);
}

// Both ends are inclusive. A row that no edge has touched keeps left above right, which is how the
// fill knows to skip it.
struct RowSpan {
    int left = INT_MAX;
    int right = INT_MIN;

    void include(int x) {
        left = std::min(left, x);
        right = std::max(right, x);
    }
};

// Widens the span of each row that the edge crosses inside the plane, by interpolating x between
// the two ends. From (0, 0) to (10, 4), row 1 gets (0 * 3 + 10 * 1 + 2) / 4 = 3. Only rows are
// clipped here; x may still lie off the plane.
void trace_edge(Vertex from, Vertex to, std::vector<RowSpan>& rows) {
    if (from.y > to.y) std::swap(from, to);
    const int64_t rise = to.y - from.y;
    const int last = std::min(to.y, static_cast<int>(rows.size()) - 1);
    for (int y = std::max(from.y, 0); y <= last; ++y) {
        // A level edge lies in a single row, so both ends count, and the division below would be
        // by zero.
        if (rise == 0) {
            rows[y].include(from.x);
            rows[y].include(to.x);
        } else {
            const int64_t weighted = int64_t{from.x} * (to.y - y) + int64_t{to.x} * (y - from.y);
            rows[y].include(static_cast<int>((weighted + rise / 2) / rise));
        }
    }
}

// A colour sample serves 16 pixels, so it takes on the overlay's colour by the share of them that are
// covered.
void overlay_chroma_sample(const Planes& picture, const ConstPlanes& overlay, int column, int line, int dx,
                           int dy) {
    constexpr int kPixels = kChromaScale * kChromaScale;
    // The sample's 4 x 4 pixels in the overlay's own coordinates: column 10 with dx 38 starts at
    // 40 - 38 = 2. The start may be negative; the loops clip it.
    const int left = column * kChromaScale - dx;
    const int top = line * kChromaScale - dy;
    const int right = std::min(left + kChromaScale, overlay.y.width);
    const int bottom = std::min(top + kChromaScale, overlay.y.height);
    int covered = 0;
    int u = 0;
    int v = 0;
    for (int y = std::max(top, 0); y < bottom; ++y) {
        for (int x = std::max(left, 0); x < right; ++x) {
            if (overlay.y.row(y)[x] == kTransparentLuma) continue;
            ++covered;
            u += overlay.u.row(y / kChromaScale)[x / kChromaScale];
            v += overlay.v.row(y / kChromaScale)[x / kChromaScale];
        }
    }
    uint8_t& picture_u = picture.u.row(line)[column];
    uint8_t& picture_v = picture.v.row(line)[column];
    // Pixels not covered keep the picture's colour. With 4 covered at 200 over a picture of 128,
    // this is (800 + 128 * 12 + 8) / 16 = 146; with none covered the sample stays as it was.
    picture_u = static_cast<uint8_t>((u + picture_u * (kPixels - covered) + kPixels / 2) / kPixels);
    picture_v = static_cast<uint8_t>((v + picture_v * (kPixels - covered) + kPixels / 2) / kPixels);
}

}  // namespace

void plane_fill(Plane plane, uint8_t value) {
    // Pieces clipped away by part() end here, and a negative width would become a huge size for
    // memset.
    if (plane.empty()) return;
    for (int y = 0; y < plane.height; ++y) std::memset(plane.row(y), value, plane.width);
}

void plane_copy(ConstPlane source, Plane destination) {
    const Area area = shared_area({source, destination});
    // Source and destination may overlap within a row. Rows are copied from the top down, so a
    // move downwards within one plane would read rows already overwritten.
    for (int y = 0; y < area.height; ++y) std::memmove(destination.row(y), source.row(y), area.width);
}

void plane_copy_keyed(ConstPlane source, Plane destination, uint8_t key) {
    const Area area = shared_area({source, destination});
    for (int y = 0; y < area.height; ++y) {
        const uint8_t* from = source.row(y);
        uint8_t* to = destination.row(y);
        for (int x = 0; x < area.width; ++x) to[x] = from[x] == key ? to[x] : from[x];
    }
}

void plane_invert(Plane plane) {
    for (int y = 0; y < plane.height; ++y) {
        uint8_t* row = plane.row(y);
        for (int x = 0; x < plane.width; ++x) row[x] = static_cast<uint8_t>(~row[x]);
    }
}

// Each destination sample averages a box of the source. Neighbouring boxes share their edges, so
// five columns shrunk to two use 0 to 1 and 2 to 4. When growing, the box is held to at least one
// sample: two columns stretched to four give 0, 0, 1, 1.
void plane_scale(ConstPlane source, Plane destination) {
    if (source.empty()) return;
    for (int y = 0; y < destination.height; ++y) {
        const int top = y * source.height / destination.height;
        const int bottom = std::max(top + 1, (y + 1) * source.height / destination.height);
        for (int x = 0; x < destination.width; ++x) {
            const int left = x * source.width / destination.width;
            const int right = std::max(left + 1, (x + 1) * source.width / destination.width);
            destination.row(y)[x] = average_of(source, left, top, right, bottom);
        }
    }
}

void plane_mix(ConstPlane a, ConstPlane b, Plane destination, uint8_t level) {
    const Area area = shared_area({a, b, destination});
    for (int y = 0; y < area.height; ++y) {
        const uint8_t* from_a = a.row(y);
        const uint8_t* from_b = b.row(y);
        uint8_t* to = destination.row(y);
        for (int x = 0; x < area.width; ++x) {
            // The largest sum is 255 * 255 + 127 = 65152, which still fits 16 bits.
            const auto sum = static_cast<uint16_t>(from_a[x] * (255 - level) + from_b[x] * level + 127);
            to[x] = static_cast<uint8_t>(sum / 255);
        }
    }
}

void plane_merge(ConstPlane a, ConstPlane b, ConstPlane mask, Plane destination) {
    const Area area = shared_area({a, b, mask, destination});
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const uint8_t value = mask.row(y)[x];
            // The match is exact and does not know which plane it works on: a luminance of 17
            // shows A, and one of 128 shows B.
            const bool shows_b = value == kMaskShowsB || value == kNeutralChroma;
            destination.row(y)[x] = shows_b ? b.row(y)[x] : a.row(y)[x];
        }
    }
}

void plane_fill_polygon(Plane plane, std::span<const Vertex> outline, uint8_t value) {
    if (plane.empty()) return;
    std::vector<RowSpan> rows(plane.height);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last vertex to the first. A single vertex becomes an edge to itself
        // and marks one sample.
        trace_edge(outline[i], outline[(i + 1) % outline.size()], rows);
    }
    for (int y = 0; y < plane.height; ++y) {
        const RowSpan& span = rows[y];
        if (span.left <= span.right)
            plane_fill(plane.part(span.left, y, span.right - span.left + 1, 1), value);
    }
}

void plane_draw_text(Plane plane, const Font& font, std::string_view text, uint8_t value) {
    int left = 0;
    for (const char character : text) {
        // Since `left` is not negative, clipping cuts only the right and bottom of a cell, and its
        // coordinates remain those of the glyph.
        const Plane cell = plane.part(left, 0, font.width(), font.height());
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                if (font.ink(character, x, y)) cell.row(y)[x] = value;
            }
        }
        left += font.width();
    }
}

void picture_fill(const Planes& picture, Yuv colour) {
    plane_fill(picture.y, colour.y);
    plane_fill(picture.u, colour.u);
    plane_fill(picture.v, colour.v);
}

void picture_copy(const ConstPlanes& source, const Planes& destination) {
    plane_copy(source.y, destination.y);
    plane_copy(source.u, destination.u);
    plane_copy(source.v, destination.v);
}

void picture_overlay(const Planes& picture, const ConstPlanes& overlay, int dx, int dy) {
    const Plane covered = picture.y.part(dx, dy, overlay.y.width, overlay.y.height);
    if (covered.empty() || overlay.u.empty() || overlay.v.empty()) return;
    // Shifting by (-dx, -dy) makes both parts start at the same pixel: with dx = -10, the overlay
    // is read from its column 10 and the picture written from column 0.
    plane_copy_keyed(overlay.y.part(-dx, -dy, picture.y.width, picture.y.height), covered, kTransparentLuma);

    const Area chroma = shared_area({picture.u, picture.v});
    for (int line = 0; line < chroma.height; ++line) {
        for (int column = 0; column < chroma.width; ++column) {
            overlay_chroma_sample(picture, overlay, column, line, dx, dy);
        }
    }
}

}  // namespace kestrel
