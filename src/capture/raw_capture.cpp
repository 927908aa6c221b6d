/*
 * Moves captured frames onto the video drive uncompressed and later turns them into compressed
 * frames in the AVS files. cap_raw_area picks the run and fixes the unit size that the later calls
 * rely on, so it comes first. While the tape plays, cap_raw_frame packs a frame and
 * cap_raw_write_unit puts a pair at the next unit's place. Then cap_second_pass reads the units in
 * the same order, rebuilds pictures with cap_field_picture and compresses them on the board.
 * RawArea carries the state between the passes.
 */
#include "capture/raw_capture.h"

#include <algorithm>
#include <cstring>

#include "engine/board/plane_commands.h"
#include "engine/board/transfer.h"
#include "media/system_block.h"
#include "platform/board/memory.h"
#include "platform/board/picture/codec.h"

namespace kestrel {
namespace {

constexpr BoardAddress kPassOutput = 0x1E8000;
constexpr BoardAddress kPassScratch = 0x1F0000;
constexpr std::size_t kReducedMark = offsetof(CodedFrameHeader, quality_reduced);
constexpr std::size_t kFieldLines = kPictureHeight / 2;
constexpr std::size_t kChromaFieldLines = kChromaHeight / 2;
// Frames that one raw run may hold, counted from the start of the record file.
constexpr std::int64_t kMostRawFrames = 69600;
// Frames of room kept back in the sound files.
constexpr std::int64_t kSoundReserve = 6;

std::uint32_t audio_bytes() {
    return static_cast<std::uint32_t>(system_block().audio_bytes_per_frame);
}

std::uint32_t frame_bytes(int channels) {
    return static_cast<std::uint32_t>(kFieldBytes + channels * audio_bytes());
}

// Two frames, whole sectors.
std::uint32_t unit_sectors(int channels) {
    // Without sound, 2 * 34560 = 69120 bytes fill exactly 135 sectors; with sound, the rounding up
    // may leave unused bytes at the unit's end.
    return divide_rounding_up(2 * frame_bytes(channels), kSectorBytes);
}

// Steps of 2 and 1 pick one field out of a picture; steps of 1 and 2 spread it over alternate
// lines. The target's width sets how many bytes of a row are copied.
void copy_rows(ConstPlane from, std::size_t from_step, Plane to, std::size_t to_step, std::size_t rows) {
    for (std::size_t row = 0; row < rows; ++row) {
        std::memcpy(to.row(static_cast<int>(row * to_step)), from.row(static_cast<int>(row * from_step)),
                    static_cast<std::size_t>(to.width));
    }
}

void write_picture(const Picture& picture, const BoardPicture& corner) {
    const ConstPlanes planes = picture.planes();
    for (int y = 0; y < kPictureHeight; ++y) {
        dvi_board_write(ByteView(planes.y.row(y), kPictureWidth),
                        corner.y + static_cast<BoardAddress>(y * corner.pitch));
    }
    for (int y = 0; y < kChromaHeight; ++y) {
        const auto offset = static_cast<BoardAddress>(y * kChromaPitch);
        dvi_board_write(ByteView(planes.u.row(y), kChromaWidth), corner.u + offset);
        dvi_board_write(ByteView(planes.v.row(y), kChromaWidth), corner.v + offset);
    }
}

}  // namespace

// The channels and the unit size are set before the first return, which lets cap_capture_times
// divide by the unit size even when this answers false.
bool cap_raw_area(CaptureFiles& files, RawArea& area) {
    const CaptureStream& video = files.stream(StreamIndex::Video);
    area = {};
    area.channels = files.stream(StreamIndex::Left).enabled + files.stream(StreamIndex::Right).enabled;
    area.sectors_per_unit = unit_sectors(area.channels);
    const DriveMap& map = files.drives.at(video.drive);
    if (map.bytes_per_sector != kSectorBytes) return false;
    // Sectors of the file from the one after the write position's, which the second pass may still need.
    std::uint32_t skip = divide_rounding_up(video.position, kSectorBytes) + 1;
    // The skip is used up across the runs in file order. A position of 1000 gives 2 + 1 = 3
    // sectors: a first run of 2 sectors is passed over whole, and the next one counts from its
    // second sector. Of runs equally long the earliest stays.
    for (const ExtentRun& run : video.runs) {
        const std::uint32_t skipped = std::min(skip, run.sector_count);
        skip -= skipped;
        if (run.sector_count - skipped > area.sectors) {
            area.first_sector = run.first_sector + skipped;
            area.sectors = run.sector_count - skipped;
        }
    }
    // Every frame kept must find room in the sound files too when the second pass stores it.
    std::int64_t most_frames = std::max<std::int64_t>(kMostRawFrames - files.choice.record_from, 0);
    for (const StreamIndex sound : {StreamIndex::Left, StreamIndex::Right}) {
        const CaptureStream& stream = files.stream(sound);
        if (stream.enabled)
            most_frames = std::min(most_frames,
                                   std::max<std::int64_t>(cap_stream_frames_left(stream) - kSoundReserve, 0));
    }
    // With 135 sectors a unit, a run of 1000 sectors and a limit of 13 frames, 13 / 2 = 6 units
    // leave 810 sectors. If the run is the smaller, it may keep a part of a unit, which
    // units_left() divides away.
    area.sectors = static_cast<std::uint32_t>(
        std::min<std::int64_t>(area.sectors, area.sectors_per_unit * (most_frames / 2)));
    return area.sectors / area.sectors_per_unit >= kFewestUnits;
}

// Needs an area that cap_raw_area has filled, as sectors_per_unit is the divisor. The first figure
// carries the limits of the record and sound files; the other two count disk space alone.
CaptureTimes cap_capture_times(const CaptureFiles& files, const RawArea& area) {
    const CaptureStream& video = files.streams[static_cast<std::size_t>(StreamIndex::Video)];
    const DriveMap& map = files.drives.at(video.drive);
    std::uint64_t all = 0;
    for (const ExtentRun& run : video.runs) all += run.sector_count;
    const std::uint64_t used = divide_rounding_up<std::uint64_t>(video.position, kSectorBytes);
    const std::uint64_t claimed = std::uint64_t{video.claimed.size()} * map.sectors_per_cluster;
    const auto frames = [&area](std::uint64_t sectors) {
        return static_cast<std::int64_t>(sectors / area.sectors_per_unit * 2);
    };
    // The test keeps the unsigned subtraction from wrapping round when the position lies beyond
    // the runs.
    return {frames(area.sectors), frames(claimed), frames(all > used ? all - used : 0)};
}

// Packs the luminance at byte 0, u at 30720, v at 32640 and the sound at 34560. cap_field_picture
// and the second pass count on these places, so a change here has to be made there too.
Bytes cap_raw_frame(const Picture& picture, ByteView left, ByteView right, int channels) {
    Bytes frame(frame_bytes(channels));
    const ConstPlanes planes = picture.planes();
    Plane luma{frame.data(), kPictureWidth, kPictureWidth, static_cast<int>(kFieldLines)};
    copy_rows(planes.y, 2, luma, 1, kFieldLines);
    const std::size_t chroma_plane = kChromaWidth * kChromaFieldLines;
    Plane u{frame.data() + kPictureWidth * kFieldLines, kChromaWidth, kChromaWidth,
            static_cast<int>(kChromaFieldLines)};
    Plane v{u.data + chroma_plane, kChromaWidth, kChromaWidth, static_cast<int>(kChromaFieldLines)};
    copy_rows(planes.u, 2, u, 1, kChromaFieldLines);
    copy_rows(planes.v, 2, v, 1, kChromaFieldLines);
    std::uint8_t* sound = frame.data() + kFieldBytes;
    // A short block copies just what it has, and a long one is cut at audio_bytes() so that it
    // can't run into the next channel or past the frame.
    if (channels > 0) std::copy_n(left.begin(), std::min<std::size_t>(left.size(), audio_bytes()), sound);
    if (channels > 1)
        std::copy_n(right.begin(), std::min<std::size_t>(right.size(), audio_bytes()), sound + audio_bytes());
    return frame;
}

Picture cap_field_picture(ByteView frame) {
    Picture picture;
    const Planes planes = picture.planes();
    const std::size_t chroma_plane = kChromaWidth * kChromaFieldLines;
    auto* data = const_cast<std::uint8_t*>(frame.data());
    const ConstPlane luma{data, kPictureWidth, kPictureWidth, static_cast<int>(kFieldLines)};
    const ConstPlane u{data + kPictureWidth * kFieldLines, kChromaWidth, kChromaWidth,
                       static_cast<int>(kChromaFieldLines)};
    const ConstPlane v{u.data + chroma_plane, kChromaWidth, kChromaWidth,
                       static_cast<int>(kChromaFieldLines)};
    for (std::size_t line = 0; line < 2; ++line) {
        copy_rows(luma, 1,
                  {planes.y.row(static_cast<int>(line)), planes.y.pitch, kPictureWidth, kPictureHeight}, 2,
                  kFieldLines);
        copy_rows(u, 1, {planes.u.row(static_cast<int>(line)), planes.u.pitch, kChromaWidth, kChromaHeight},
                  2, kChromaFieldLines);
        copy_rows(v, 1, {planes.v.row(static_cast<int>(line)), planes.v.pitch, kChromaWidth, kChromaHeight},
                  2, kChromaFieldLines);
    }
    return picture;
}

bool cap_raw_write_unit(CaptureFiles& files, RawArea& area, ByteView unit) {
    if (area.units_left() == 0) return false;
    const DriveMap& map = files.drives.at(files.stream(StreamIndex::Video).drive);
    Bytes sectors(std::size_t{area.sectors_per_unit} * kSectorBytes);
    std::copy_n(unit.begin(), std::min(unit.size(), sectors.size()), sectors.begin());
    const std::uint32_t sector = area.first_sector + area.units_written * area.sectors_per_unit;
    if (!ed_rawdisk_write(map, sector, sectors)) return false;
    // Counted only after a good write, so the second pass, which reads units_written units, does
    // not come to a failed one.
    ++area.units_written;
    return true;
}

namespace {

// The second pass's compressor: the first picture alone, each later one on the one before; at UltraQV each
// alone and within the size limit.
class Recompressor {
public:
    Bytes compress(const Picture& picture, std::uint32_t& reduced) {
        // The two slots take turns, so 1 - slot still holds the picture before, which serves as
        // the reference. Pictures must therefore be given in recording order.
        const int slot = next_;
        write_picture(picture, kRecompressionSlots[static_cast<std::size_t>(slot)]);
        if (ultra_qv_) {
            ed_dvi_compress_intra(slot, kPassScratch, PlaneSet::RecompressionSlots);
            ed_dvi_cmd_copy_bitstream(kPassScratch, kPassOutput, CompressionPurpose::Capture);
        } else {
            ed_dvi_compress(first_ ? kNoReference : 1 - slot, slot, kPassOutput,
                            PlaneSet::RecompressionSlots);
        }
        first_ = false;
        next_ = 1 - slot;
        Bytes frame = dvi_read_coded_frame(kPassOutput);
        if (ultra_qv_ && frame.size() >= kReducedMark + 4) {
            const auto mark = std::span(frame).subspan(kReducedMark, 4);
            // A mark with a nonzero byte counts the frame as reduced once and is then cleared, so
            // the stored frame doesn't carry it.
            if (!std::ranges::all_of(mark, [](std::uint8_t byte) { return byte == 0; })) {
                std::ranges::fill(mark, 0);
                ++reduced;
            }
        }
        return frame;
    }

private:
    bool ultra_qv_ = system_block().compression.get(CompressionPurpose::Capture).is_ultra_qv();
    bool first_ = true;
    int next_ = 0;
};

}  // namespace

namespace {

void compress_units(CaptureFiles& files, const RawArea& area, const PassProgress& progress,
                    SecondPassResult& result) {
    if (system_block().compression.get(CompressionPurpose::Capture).is_ultra_qv()) ed_dvi_load_uqv_tables();
    const DriveMap& map = files.drives.at(files.stream(StreamIndex::Video).drive);
    const std::uint32_t total = area.frames;
    Recompressor compressor;
    Bytes unit(std::size_t{area.sectors_per_unit} * kSectorBytes);
    for (std::uint32_t index = 0; index < area.units_written; ++index) {
        if (!ed_rawdisk_read(map, area.first_sector + index * area.sectors_per_unit, unit)) {
            result.failed = true;
            break;
        }
        // The total can end the loop inside a unit: with 3 frames, the second unit gives only its
        // first half.
        for (std::uint32_t half = 0; half < 2 && result.frames < total; ++half) {
            const ByteView frame =
                ByteView(unit).subspan(half * frame_bytes(area.channels), frame_bytes(area.channels));
            const ByteView sound = frame.subspan(kFieldBytes);
            bool room = true;
            // The store calls stand to the left of && room so that they run even after an earlier
            // one has answered false; the frame's sound and picture are both offered before the
            // loop ends.
            if (area.channels > 0)
                room = cap_store_audio(files, StreamIndex::Left, sound.first(audio_bytes())) && room;
            if (area.channels > 1) {
                room =
                    cap_store_audio(files, StreamIndex::Right, sound.subspan(audio_bytes(), audio_bytes())) &&
                    room;
            }
            room =
                cap_store_video(files, compressor.compress(cap_field_picture(frame), result.reduced)) && room;
            ++files.stored;
            ++result.frames;
            if (!room) return;
        }
        if (progress && !progress(result.frames, total)) return;
    }
}

}  // namespace

SecondPassResult cap_second_pass(CaptureFiles& files, const RawArea& area, const PassProgress& progress) {
    SecondPassResult result;
    compress_units(files, area, progress, result);
    // The last report gives the stored count as its own total, so it reads as complete even after
    // an early stop; the answer is not used.
    if (progress) progress(result.frames, result.frames);
    return result;
}

}  // namespace kestrel
