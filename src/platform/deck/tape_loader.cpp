/*
 * Host paths are turned into the clips of one tape, which then goes to deck_insert(). Each path
 * passes through examine(), which opens the file, measures it in frames and looks for a start
 * code, and then through place_code(), which fits that code to the clips already accepted. A file
 * that cannot be used adds a line to the problems and is left out, while the others go on. Clips
 * are gathered before the deck is touched, so a load that yields none leaves the old tape in
 * place.
 */
#include "platform/deck/tape_loader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/deck/built_in_tape.h"
#include "platform/deck/tape/clip_timing.h"
#include "platform/deck/transport.h"

namespace kestrel {
namespace {

constexpr TimeCodeFields kDefaultStartCode = {.hours = 1};
constexpr double kLongestClipSeconds = 24 * 60 * 60;
// Labels are parsed at this rate, which has room for the frame numbers of any file.
constexpr int kParsingRate = 100;

std::string time_code_tag(const MediaStream& media) {
    // The first tag found wins, so the order matters: the leading stream, then the file as a
    // whole, then every stream, since some containers keep the code on a track of its own.
    std::vector<const AVDictionary*> places = {media.stream().metadata, media.file().metadata};
    for (unsigned i = 0; i < media.file().nb_streams; ++i)
        places.push_back(media.file().streams[i]->metadata);
    for (const AVDictionary* tags : places) {
        if (const AVDictionaryEntry* tag = av_dict_get(tags, "timecode", nullptr, 0)) return tag->value;
    }
    return {};
}

// Code that only the pictures carry, as MPEG-2 does in each group of pictures: that of the first picture.
std::string picture_time_code(const std::string& path) {
    // Opened afresh, so that decoding a picture here does not advance the stream that the caller
    // holds.
    std::optional<MediaStream> video = MediaStream::open(path, AVMEDIA_TYPE_VIDEO);
    const std::optional<DecodedFrame> first = video ? video->next() : std::nullopt;
    if (!first) return {};
    std::array<char, AV_TIMECODE_STR_SIZE> text{};
    const AVFrame& frame = *first->frame;
    if (const AVFrameSideData* gop = av_frame_get_side_data(&frame, AV_FRAME_DATA_GOP_TIMECODE);
        gop != nullptr && gop->size >= sizeof(std::int64_t)) {
        std::int64_t code = 0;
        std::memcpy(&code, gop->data, sizeof code);
        return av_timecode_make_mpeg_tc_string(text.data(), static_cast<std::uint32_t>(code));
    }
    // A count, then the codes of as many fields or frames.
    std::array<std::uint32_t, 2> smpte{};
    if (const AVFrameSideData* codes = av_frame_get_side_data(&frame, AV_FRAME_DATA_S12M_TIMECODE);
        codes != nullptr && codes->size >= sizeof smpte) {
        std::memcpy(smpte.data(), codes->data, sizeof smpte);
        if (smpte[0] > 0) {
            return av_timecode_make_smpte_tc_string2(text.data(), video->frame_rate(), smpte[1], 0, 0);
        }
    }
    return {};
}

// Nothing when the file has no code of its own.
std::optional<TapeCode> start_code(const std::string& path, const MediaStream& media, int deck_rate) {
    std::string tag = time_code_tag(media);
    if (tag.empty() && media.stream().codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
        tag = picture_time_code(path);
    const std::optional<TimeCode> parsed = tc_parse(tag, kParsingRate);
    if (!parsed) return std::nullopt;

    TimeCodeFields fields = tc_split(*parsed, kParsingRate);
    const int file_rate = static_cast<int>(std::lround(av_q2d(media.frame_rate())));
    // Frame numbers are scaled to the deck's rate: frame 12 of 30 becomes 12 * 25 / 30 = 10 in
    // PAL. When the file's rate is unknown and comes out as 0, the number is kept as it stands.
    if (file_rate > 0) fields.frames = fields.frames * deck_rate / file_rate;
    // A number that was not scaled, or that was too high for its own file, could otherwise run
    // into the next second.
    fields.frames = std::min(fields.frames, deck_rate - 1);
    // A semicolon or a full stop in the text marks drop-frame code, which is taken up only at the
    // NTSC rate.
    const bool drop_frame = deck_rate == kNtscRate && tag.find_first_of(";.") != std::string::npos;
    const TimeCode label = tc_join(fields, deck_rate);
    return TapeCode{drop_frame ? tc_add_frames(label, 0, deck_rate) : label, drop_frame};
}

struct ExaminedClip {
    TapeClip clip;
    bool has_own_code = false;
};

std::optional<ExaminedClip> examine(const std::string& given_path, std::vector<std::string>& problems) {
    std::error_code error;
    // The full path, with links resolved, does not depend on the directory in which a later reader
    // runs. On failure it is empty and error is set, which the next check catches.
    const std::string path = std::filesystem::canonical(given_path, error).string();
    const auto refuse = [&](const char* why) {
        problems.push_back(given_path + ": " + why);
        return std::nullopt;
    };
    if (error || !std::filesystem::is_regular_file(path, error)) return refuse("no such file");
    // deck_insert() would leave out such a clip without a word, so the user is told here.
    if (path.size() > kDeckMaxPathLength) return refuse("the path is too long");

    std::optional<MediaStream> video = MediaStream::open(path, AVMEDIA_TYPE_VIDEO);
    std::optional<MediaStream> sound = MediaStream::open(path, AVMEDIA_TYPE_AUDIO);
    if (!video && !sound) return refuse("not a video or sound file that can be read");

    // The picture, when there is one, sets the clip's timing and length. Sound that runs on longer
    // does not lengthen the clip.
    MediaStream& leading = video ? *video : *sound;
    const ClipTiming timing = ClipTiming::of(leading, deck_frame_rate());
    const double seconds = std::min(leading.measure_duration(), kLongestClipSeconds);
    // Written this way round so that a duration that is not a number is refused too.
    if (!(seconds > 0)) return refuse("the file is empty");
    if (!video) problems.push_back(given_path + ": no video; the picture will be black");
    if (!sound) problems.push_back(given_path + ": no sound; the tape will be silent");
    const auto frames = static_cast<std::int32_t>(std::lround(seconds * av_q2d(timing.rate)));
    const std::optional<TapeCode> code = start_code(path, leading, deck_frame_rate());
    // A clip has at least one frame, because deck_insert() skips clips without any: 10 ms at 25
    // frames a second is 0.25 and rounds to 0.
    return ExaminedClip{
        {path, std::max(frames, 1), code.value_or(TapeCode{tc_join(kDefaultStartCode, deck_frame_rate())})},
        code.has_value()};
}

// PAL capture accepts only code that keeps the odd-even sequence of frames. As an assemble edit would, a
// splice therefore waits one frame when it must.
void keep_colour_framing(TapeClip& outgoing, const TapeClip& incoming) {
    // The incoming label must be as odd or even as the one that would have followed. Start 90000
    // with 101 frames leads to 190101 - 100000 = 90101, so an incoming 90000 makes the outgoing
    // clip 102 frames long. A PAL day has 2,160,000 labels, an even number, so passing midnight
    // does not disturb this.
    if ((outgoing.start.label + outgoing.frames + incoming.start.label) % 2 != 0) ++outgoing.frames;
}

// Whether two clips give one code to two pictures. Codes are compared as they read.
bool codes_meet(const TapeClip& one, const TapeClip& other) {
    const auto last_label = [](const TapeClip& clip) {
        return deck_code_in_clip(clip, clip.frames - 1).label;
    };
    // Two ranges overlap when each begins no later than the other ends. Labels 100 to 199 and 200
    // to 299 do not meet.
    return one.start.label <= last_label(other) && other.start.label <= last_label(one);
}

// A file without code of its own goes on from the code of the one before it.
void place_code(ExaminedClip& examined, std::span<const TapeClip> before,
                std::vector<std::string>& problems) {
    TapeClip& clip = examined.clip;
    if (!examined.has_own_code && !before.empty()) {
        // An offset equal to the clip's length is one past its last frame: 100 frames from label
        // 500 hand on 600. The drop-frame setting is handed on with it.
        clip.start = deck_code_in_clip(before.back(), before.back().frames);
    } else if (std::any_of(before.begin(), before.end(),
                           [&](const TapeClip& earlier) { return codes_meet(clip, earlier); })) {
        problems.push_back(clip.path + ": its time code repeats that of a file before it");
    }
}

}  // namespace

TapeLoad deck_load_tapes(std::span<const std::string> paths) {
    TapeLoad result;
    std::vector<TapeClip> clips;
    if (paths.empty()) clips = deck_built_in_clips(deck_frame_rate());
    for (const std::string& path : paths) {
        if (clips.size() == kDeckMaxClips) {
            result.problems.push_back(path + ": the tape is full");
        } else if (std::optional<ExaminedClip> examined = examine(path, result.problems)) {
            // This has to come before the colour framing, which looks at the start label set here.
            // Code that simply continues always matches, so such a splice gains no frame.
            place_code(*examined, clips, result.problems);
            if (!clips.empty() && deck_frame_rate() == kPalRate)
                keep_colour_framing(clips.back(), examined->clip);
            clips.push_back(examined->clip);
        }
    }
    result.loaded = !clips.empty();
    if (result.loaded) deck_insert(clips);
    return result;
}

}  // namespace kestrel
