/*
 * Turns the job's still 0, or the frames of one of its reels, into Targa or JPEG files.
 * frameout_main takes the words apart and calls frameout_export, which settles the target path,
 * loads or decodes into one Picture and sends it through write_picture to frameout_encode, the
 * disk and the exports folder. Both encoders fetch their colours through pixel, so clear overlay
 * parts come out black in either format. An error stops the export, keeps the count of pictures
 * already written, and does not keep the next program from starting.
 */
#include "tools/frameout/still_export.h"

#include <cstdio>

#include "base/text.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "media/still_file.h"
#include "platform/board/picture/codec.h"
#include "platform/board/picture/jpeg_image.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "tools/common/job_file_path.h"
#include "tools/common/tool_screen.h"

namespace kestrel {
namespace {

constexpr int kShortestFrameNumber = 4;
constexpr std::size_t kLongestStem = 8;
constexpr int kJpegQuality = 90;

Rgb pixel(const Picture& picture, int x, int y) {
    // Samples of a kChromaScale square share one chroma value. The row is divided before it is
    // multiplied by the width, or the rows of one square would land on different chroma values.
    const std::size_t chroma = static_cast<std::size_t>(y / kChromaScale * kChromaWidth + x / kChromaScale);
    uint8_t luma = picture.y[static_cast<std::size_t>(y * kPictureWidth + x)];
    // What shows through an overlay is shown black.
    if (luma == kTransparentLuma) luma = kBlackLuma;
    return rgb_from_yuv({luma, picture.u[chroma], picture.v[chroma]});
}

// Low byte first, as Targa wants it: 240 becomes F0 00 and 256 becomes 00 01.
void put16(Bytes& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// The header comes to 18 bytes: the twelve here, then width, height, depth and the descriptor
// byte. Pixels follow without compression, blue first.
Bytes targa(const Picture& picture, int bits) {
    Bytes file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // no identity, no palette, true colour
    put16(file, kPictureWidth);
    put16(file, kPictureHeight);
    file.push_back(static_cast<uint8_t>(bits));
    file.push_back(bits == 32 ? 0x28 : 0x21);  // top row first; 8 or 1 attribute bits
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const Rgb c = pixel(picture, x, y);
            if (bits == 32) {
                file.insert(file.end(), {c.blue, c.green, c.red, 0xFF});
            } else {
                // Five bits a colour, red on top, under an attribute bit that is set. Pure red of
                // 255 becomes 31 << 10, or 0x7C00, with the attribute 0xFC00, stored as 00 FC.
                put16(file, 0x8000u | static_cast<uint32_t>(c.red >> 3) << 10u |
                                static_cast<uint32_t>(c.green >> 3) << 5u |
                                static_cast<uint32_t>(c.blue >> 3));
            }
        }
    }
    return file;
}

Bytes jpeg(const Picture& picture) {
    constexpr int kRgbSamples = 3;
    constexpr int kRowBytes = kPictureWidth * kRgbSamples;
    Bytes pixels;
    pixels.reserve(static_cast<std::size_t>(kRowBytes) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const Rgb c = pixel(picture, x, y);
            pixels.insert(pixels.end(), {c.red, c.green, c.blue});
        }
    }
    // The plane points into `pixels`, which has to stay alive and unchanged until jpeg_encode
    // returns.
    const ConstPlane rows{pixels.data(), kRowBytes, kPictureWidth, kPictureHeight};
    return jpeg_encode({.input = JpegInput::Rgb, .planes = {.y = rows}}, {.quality = kJpegQuality});
}

std::string_view extension_of(PictureFormat format) {
    return format == PictureFormat::Jpeg ? ".JPG" : ".TGA";
}

// The path, with the format's extension when it has none.
std::string target_path(std::string_view file, PictureFormat format) {
    std::string path(file);
    // In C:\JOB, "HARBOUR" becomes C:\JOB\HARBOUR and "\PICS\HARBOUR" becomes C:\PICS\HARBOUR,
    // while a name with a drive letter is left alone. The length test keeps path[1] within the
    // text.
    if (path.size() < 2 || path[1] != ':') {
        path = path.starts_with('\\') ? sys_current_dir().substr(0, 2) + path
                                      : dos_join_path(sys_current_dir(), path);
    }
    // Looks at the name alone, so a dot in a directory does not pass for an extension.
    if (sys_file_name_part(path).find('.') == std::string_view::npos) path += extension_of(format);
    return path;
}

bool write_picture(const std::string& path, const Picture& picture, PictureFormat format) {
    // The copy for the exports folder is made only after the file is on the disk, and a failure of
    // either counts as not written.
    return dos_write_file(path, frameout_encode(picture, format)) && dos_export_file(path);
}

std::string job_file(const MediaName& name) {
    return dos_join_path(sys_current_dir(), name.file_name());
}

}  // namespace

std::optional<PictureFormat> frameout_format(std::string_view word) {
    if (equals_ignoring_case(word, "t16")) return PictureFormat::Targa16;
    if (equals_ignoring_case(word, "t32")) return PictureFormat::Targa32;
    if (equals_ignoring_case(word, "j9")) return PictureFormat::Jpeg;
    return std::nullopt;
}

Bytes frameout_encode(const Picture& picture, PictureFormat format) {
    switch (format) {
        case PictureFormat::Targa16: return targa(picture, 16);
        case PictureFormat::Targa32: return targa(picture, 32);
        case PictureFormat::Jpeg: return jpeg(picture);
    }
    return {};
}

std::string frameout_frame_path(const std::string& path, uint32_t frame, uint32_t frames) {
    int digits = kShortestFrameNumber;
    // Up to 10000 frames end at 9999 and need four digits; 10001 frames end at 10000 and need
    // five. The width depends on the last frame, so the names of a sequence sort in order. No
    // frames counts as a last frame of 0, since 0 - 1 would wrap.
    for (uint32_t last = frames > 0 ? frames - 1 : 0; last >= 10000; last /= 10) ++digits;
    const std::string_view name = sys_file_name_part(path);
    const std::size_t dot = std::min(name.find('.'), name.size());
    // With four digits four letters remain: "HARBOUR.JPG" gives "HARB0007.JPG" for frame 7.
    const std::size_t letters = std::min(dot, kLongestStem - static_cast<std::size_t>(digits));
    const std::string directory = path.substr(0, path.size() - name.size());
    return directory + std::string(name.substr(0, letters)) + format_text("%0*u", digits, frame) +
           std::string(name.substr(dot));
}

ExportResult frameout_export(std::string_view file, PictureFormat format, std::optional<int> reel) {
    ExportResult result;
    if (trim(file).empty()) return {.error = "No file name was given."};
    const std::string path = target_path(trim(file), format);
    const auto picture = std::make_unique<Picture>();
    if (!reel) {
        const std::string still = job_file({MediaKind::Still, 0});
        const std::unique_ptr<StillImageFile> loaded = still_load(still);
        if (!loaded) return {.error = "There is no exported still: export an image in the editor first."};
        picture->y = loaded->y;
        picture->u = loaded->u;
        picture->v = loaded->v;
        if (!write_picture(path, *picture, format)) return {.error = "Cannot write " + path};
        return {.written = 1};
    }
    // Capture puts reels on any drive; the job's folder of the same name on another drive holds them.
    const std::string source = tool_job_file_path(job_file({MediaKind::Video, *reel}));
    std::optional<AvsReader> reader = AvsReader::open(source, AvsKind::Video);
    if (!reader) return {.error = "Cannot read " + source};
    // The buffer and the picture serve for the whole reel. write_picture takes the picture as
    // const, so the black put in for clear samples does not get into the next delta frame.
    Bytes data;
    for (uint32_t frame = 0; frame < reader->frame_count(); ++frame) {
        // Every frame is decoded in turn, so that each delta frame finds the picture before it.
        if (!reader->read_frame(frame, data) || !decode_picture(data, picture->planes()))
            return {.written = result.written,
                    .error = format_text("Frame %u of the reel is damaged.", frame)};
        const std::string out = frameout_frame_path(path, frame, reader->frame_count());
        if (!write_picture(out, *picture, format))
            return {.written = result.written, .error = "Cannot write " + out};
        ++result.written;
        if (frame % 30 == 0) dos_print(format_text("\r%s", out.c_str()));
    }
    dos_print("\n");
    return result;
}

int frameout_main(const Arguments& arguments) {
    // `at` moves past a word only when it is taken, so a missing /a leaves the format word in its
    // place. For "ANIM.JPG /a7 j9 ks1 2" it ends at 3, on ks1, and "2" goes along as its argument.
    std::size_t at = 0;
    const std::string file = at < arguments.size() ? arguments[at++] : "";
    std::optional<int> reel;
    if (at < arguments.size() && (arguments[at].starts_with("/a") || arguments[at].starts_with("/A"))) {
        const std::optional<int32_t> number = parse_int(std::string_view(arguments[at++]).substr(2));
        reel = number.value_or(0);
    }
    const std::string word = at < arguments.size() ? arguments[at++] : "";
    tool_open_text_screen("Export Still");
    const std::optional<PictureFormat> format = frameout_format(word);
    if (!format) {
        dos_print(
            format_text("The format \"%s\" is not written: still export writes Targa 16 bit, Targa 32 bit\n"
                        "and JPEG pictures only. Choose one of those.\n",
                        word.c_str()));
        tool_wait_for_key();
    } else {
        const ExportResult result = frameout_export(file, *format, reel);
        dos_print(format_text("%d picture%s written, also to the exports folder.\n", result.written,
                              result.written == 1 ? "" : "s"));
        if (!result.error.empty()) {
            dos_print(result.error + "\n");
            tool_wait_for_key();
        }
    }
    if (at >= arguments.size()) return kExitSuccess;
    tool_hand_over_or_exit(
        {arguments[at], Arguments(arguments.begin() + static_cast<std::ptrdiff_t>(at) + 1, arguments.end())});
}

}  // namespace kestrel
