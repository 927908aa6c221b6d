/*
 * Builds a PNG in memory from the images of the studio's monitors and writes it in one go. The
 * images are joined row by row into RGB bytes, compressed with zlib, and wrapped in the three
 * chunks that a simple PNG needs.
 */
#include "driver/screenshot.h"

#include <zlib.h>

#include <string>
#include <vector>

#include "platform/studio/host_file.h"
#include "platform/studio/monitors.h"

namespace kestrel {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
// Eight bits a channel, RGB, and the standard compression, filtering and order of rows.
constexpr std::string_view kPngFormat("\x08\x02\0\0\0", 5);
constexpr char kUnfilteredRow = 0;

// Gives the low 32 bits, highest byte first: 640 becomes 00 00 02 80.
std::string big_endian(std::size_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

const Bytef* as_zlib_bytes(const std::string& text) {
    return reinterpret_cast<const Bytef*>(text.data());
}

std::string chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    // The length counts the data alone, while the checksum covers the type as well.
    return big_endian(data.size()) + body + big_endian(crc32_z(0, as_zlib_bytes(body), body.size()));
}

std::string compressed(const std::string& data) {
    // compressBound gives the worst case. compress2 then sets size to the bytes it used, and the
    // resize cuts off the rest.
    uLongf size = compressBound(data.size());
    std::string result(size, '\0');
    compress2(reinterpret_cast<Bytef*>(result.data()), &size, as_zlib_bytes(data), data.size(), Z_BEST_SPEED);
    result.resize(size);
    return result;
}

std::string rows_side_by_side(const std::vector<MonitorImage>& images) {
    std::string rows;
    for (int y = 0; y < kScreenHeight; ++y) {
        // PNG wants a filter byte before each row, so it comes once per joined row and not once
        // per monitor.
        rows += kUnfilteredRow;
        for (const MonitorImage& image : images) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const std::uint32_t pixel = image[y * kScreenWidth + x];
                // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is
                // dropped.
                rows += {char(pixel >> 16), char(pixel >> 8), char(pixel)};
            }
        }
    }
    return rows;
}

}  // namespace

bool save_screenshot(const std::filesystem::path& path) {
    std::vector<MonitorImage> images;
    for (const Monitor monitor : studio_monitors()) images.push_back(studio_monitor_image(monitor));
    const std::string header =
        big_endian(images.size() * kScreenWidth) + big_endian(kScreenHeight) + std::string(kPngFormat);
    return host_write_file(path, std::string(kPngSignature) + chunk("IHDR", header) +
                                     chunk("IDAT", compressed(rows_side_by_side(images))) +
                                     chunk("IEND", ""));
}

}  // namespace kestrel
