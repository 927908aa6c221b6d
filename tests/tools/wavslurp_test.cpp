// The sound import tool: WAV files and AVS sound files of other rates become the job's mono audio file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "platform/board/sound/sound.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/scratch_folder.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"
#include "tools/wavslurp/sound_import.h"
#include "tools/wavslurp/wav_reader.h"

namespace kestrel {
namespace {

// Low byte first, as WAV files store numbers: 0x1234 goes in as 34 12. The casts drop the bits
// above the sixteenth.
void put16(Bytes& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}
void put32(Bytes& bytes, uint32_t value) {
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

// A tone of `hz` on the first channel and silence on the others.
Bytes wav(int channels, int bits, uint32_t rate, uint32_t frames, double hz = 441.0) {
    Bytes data;
    for (uint32_t i = 0; i < frames; ++i) {
        const double value = 12000.0 * std::sin(2 * M_PI * hz * i / rate);
        for (int c = 0; c < channels; ++c) {
            const int sample = static_cast<int>(c == 0 ? value : 0.0);
            // Eight-bit WAV samples are unsigned with silence at 128, so the peak of 12000 is
            // stored as 128 + 46 = 174; sixteen-bit samples are signed.
            if (bits == 8)
                data.push_back(static_cast<uint8_t>(128 + sample / 256));
            else
                put16(data, static_cast<uint16_t>(static_cast<int16_t>(sample)));
        }
    }
    Bytes file = {'R', 'I', 'F', 'F'};
    put32(file, static_cast<uint32_t>(36 + data.size()));
    // A string_view over a literal leaves out the closing zero byte, which would otherwise shift
    // the fields that follow.
    for (char c : std::string_view("WAVEfmt ")) file.push_back(static_cast<uint8_t>(c));
    put32(file, 16);
    put16(file, 1);
    put16(file, static_cast<uint32_t>(channels));
    put32(file, rate);
    put32(file, rate * static_cast<uint32_t>(channels * bits / 8));
    put16(file, static_cast<uint32_t>(channels * bits / 8));
    put16(file, static_cast<uint32_t>(bits));
    for (char c : std::string_view("LIST")) file.push_back(static_cast<uint8_t>(c));  // a chunk to step over
    // The size is odd, and RIFF pads a chunk to an even length without counting the pad: a reader
    // that steps on by 3 bytes instead of 4 misses "data".
    put32(file, 3);
    file.insert(file.end(), {'a', 'b', 'c', 0});
    for (char c : std::string_view("data")) file.push_back(static_cast<uint8_t>(c));
    put32(file, static_cast<uint32_t>(data.size()));
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Two tones, one a channel, a quarter of a second at 22050 Hz, written by the judge in `codec` with
// `channels`, and what the judge reads back from that, as the mean of its channels.
struct Coded {
    Bytes file;
    std::vector<int16_t> expected;
};
// Encodes with ffmpeg, decodes the same file again to raw 16-bit samples and reads both back. The
// file names are fixed and -y overwrites them, so one scratch folder serves a whole loop of
// codecs.
Coded coded_by_judge(const ScratchFolder& scratch, const std::string& codec, int channels) {
    const std::filesystem::path coded = scratch.path() / "coded.wav";
    const std::filesystem::path raw = scratch.path() / "decoded.raw";
    // For one channel, -ac makes ffmpeg mix the two tones; for two, each channel keeps its own
    // tone, so a reader that drops a channel gets a different mean.
    const CommandResult encode =
        run_host_command({"ffmpeg", "-y", "-v", "error", "-f", "lavfi", "-i",
                          "aevalsrc=0.4*sin(2*PI*613*t)|0.3*sin(2*PI*311*t):s=22050:d=0.25", "-ac",
                          std::to_string(channels), "-c:a", codec, coded.string()});
    const CommandResult decode = run_host_command({"ffmpeg", "-y", "-v", "error", "-i", coded.string(), "-f",
                                                   "s16le", "-c:a", "pcm_s16le", raw.string()});
    // These are EXPECT and not ASSERT because a failing ASSERT returns without a value, which a
    // function that returns Coded cannot do.
    EXPECT_EQ(encode.exit_code, 0) << encode.output;
    EXPECT_EQ(decode.exit_code, 0) << decode.output;
    const std::string file = read_host_file(coded);
    const std::string pcm = read_host_file(raw);
    Coded result{.file = Bytes(file.begin(), file.end())};
    // An incomplete frame at the end is left out: with two channels a frame takes 4 bytes, and the
    // condition makes sure they are there before they are read.
    for (std::size_t at = 0; at + 2 * static_cast<std::size_t>(channels) <= pcm.size(); at += 2 * channels) {
        int32_t sum = 0;
        // The bytes pass through uint8_t because char may be signed, and a negative low byte would
        // overwrite the high one in the OR. The cast to int16_t then brings the sign back.
        for (int c = 0; c < channels; ++c)
            sum += static_cast<int16_t>(static_cast<uint8_t>(pcm[at + 2 * c]) |
                                        static_cast<uint8_t>(pcm[at + 2 * c + 1]) << 8);
        // Integer division rounds toward zero, so channels of -3 and 0 give -1. Where the
        // tolerance is 0, wav_read must round the same way.
        result.expected.push_back(static_cast<int16_t>(sum / channels));
    }
    return result;
}

TEST(WavCodings, EachCodingReadsAsTheJudgeDecodesIt) {
    const ScratchFolder scratch;
    struct Case {
        const char* codec;
        int channels;
        uint16_t coding;  // as the "fmt " chunk names it, inside an extensible header for 24 bits
        // The largest difference allowed in a sample. The floating-point codings get 1, for
        // rounding to 16 bits; the others must match exactly.
        int tolerance;
    };
    for (const Case& c :
         {Case{"pcm_u8", 1, 0x0001, 0}, Case{"pcm_s24le", 2, 0x0001, 0}, Case{"pcm_s32le", 1, 0x0001, 0},
          Case{"pcm_f32le", 2, 0x0003, 1}, Case{"pcm_f64le", 1, 0x0003, 1}, Case{"pcm_alaw", 1, 0x0006, 0},
          Case{"pcm_mulaw", 2, 0x0007, 0}, Case{"adpcm_ima_wav", 1, 0x0011, 0},
          Case{"adpcm_ima_wav", 2, 0x0011, 0}, Case{"adpcm_ms", 1, 0x0002, 0},
          Case{"adpcm_ms", 2, 0x0002, 0}}) {
        SCOPED_TRACE(format_text("%s, %d channels", c.codec, c.channels));
        const Coded coded = coded_by_judge(scratch, c.codec, c.channels);
        const WavSound sound = wav_read(coded.file);
        ASSERT_EQ(sound.status, WavStatus::Read);
        EXPECT_EQ(sound.coding, c.coding);
        EXPECT_EQ(sound.rate, 22050u);
        // A last part block may be cut differently, but never by more than one block.
        ASSERT_GT(sound.samples.size(), 4000u);
        const std::size_t common = std::min(sound.samples.size(), coded.expected.size());
        EXPECT_LT(std::max(sound.samples.size(), coded.expected.size()) - common, 2048u);
        int worst = 0;
        for (std::size_t i = 0; i < common; ++i)
            worst = std::max(worst, std::abs(sound.samples[i] - coded.expected[i]));
        EXPECT_LE(worst, c.tolerance);
    }
}

// Cut short or with bytes changed anywhere, also in the format chunk, a file is read as far as it goes or
// refused; it is never read beyond its end.
TEST(WavCodings, DamagedFilesOfEachCodingAreReadSafely) {
    const ScratchFolder scratch;
    for (const char* codec : {"pcm_s24le", "pcm_alaw", "adpcm_ima_wav", "adpcm_ms"}) {
        const Coded coded = coded_by_judge(scratch, codec, 2);
        // A fixed seed gives the same cuts and changes on each run, so a failure can be repeated.
        uint32_t seed = 12345;
        const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
        for (int round = 0; round < 200; ++round) {
            // The + 1 lets the cut fall anywhere from an empty file up to the whole one.
            Bytes damaged(coded.file.begin(),
                          coded.file.begin() + static_cast<std::ptrdiff_t>(next() % (coded.file.size() + 1)));
            // The changes stay within the first 128 bytes, where they hit chunk headers and format
            // fields rather than mostly sample data. New values come from higher bits because the
            // lowest bit of this generator merely alternates.
            for (int flips = 0; flips < 4 && !damaged.empty(); ++flips)
                damaged[next() % std::min<std::size_t>(damaged.size(), 128)] =
                    static_cast<uint8_t>(next() >> 8);
            const WavSound sound = wav_read(damaged);
            EXPECT_TRUE(sound.status == WavStatus::Read || sound.samples.empty()) << codec;
        }
    }
}

TEST(WavCodings, OtherCodingsAreNamedAndRefused) {
    const ScratchFolder scratch;
    for (const auto& [codec, tag] : {std::pair{"mp2", 0x0050}, std::pair{"libmp3lame", 0x0055}}) {
        const Coded coded = coded_by_judge(scratch, codec, 1);
        const WavSound sound = wav_read(coded.file);
        EXPECT_EQ(sound.status, WavStatus::Unsupported) << codec;
        EXPECT_EQ(sound.coding, tag) << codec;
        EXPECT_TRUE(sound.samples.empty());
    }
}

// Decodes the frames in order into one run of 16-bit samples, one mu-law byte for each. The result
// is empty when the file does not open or a frame cannot be read, so check the size before
// indexing.
std::vector<int16_t> samples_of(std::string_view path) {
    std::optional<AvsReader> reader = AvsReader::open(path, AvsKind::Audio);
    std::vector<int16_t> samples;
    if (!reader) return samples;
    Bytes block;
    for (uint32_t f = 0; f < reader->frame_count(); ++f) {
        if (!reader->read_frame(f, block)) return {};
        for (uint8_t code : block) samples.push_back(mu_law_decode(code));
    }
    return samples;
}

struct SoundImport : testing::Test {
    TestWorkstation workstation{SupportFiles::Installed};
    void SetUp() override { make_test_job(); }
};

TEST_F(SoundImport, WavFilesOfEachShapeBecomeAMonoAudioFileAtTheSystemRate) {
    struct Case {
        int channels, bits;
        // Sound of 22050 Hz at 30 frames a second has 735 samples a frame. 45000 samples at 44100
        // Hz become 22500, or 30.6 frames, hence 31; 5513 at 11025 Hz become 11026, one sample
        // more than 15 frames, hence 16.
        uint32_t rate, frames, expected_avs_frames;
    };
    // 44100 Hz for one second and a bit: the part frame is kept, filled with silence.
    for (const Case& c :
         {Case{2, 16, 44100, 45000, 31}, Case{1, 8, 22050, 22050, 30}, Case{1, 16, 11025, 5513, 16}}) {
        SCOPED_TRACE(format_text("%d channels, %d bits, %u Hz", c.channels, c.bits, c.rate));
        ASSERT_TRUE(dos_write_file("REEL007.AVS", wav(c.channels, c.bits, c.rate, c.frames)));
        ASSERT_EQ(slurp_sound("REEL007.AVS", "AUDM007.AVS"), SlurpResult::Converted);
        // Success removes the source, and the end of the loop removes the result, so the next case
        // starts with neither file.
        EXPECT_FALSE(dos_file_exists("REEL007.AVS"));
        std::optional<AvsReader> reader = AvsReader::open("AUDM007.AVS", AvsKind::Audio);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->frame_count(), c.expected_avs_frames);
        EXPECT_EQ(reader->format().sample_rate, kAvsSampleRate);
        const std::vector<int16_t> samples = samples_of("AUDM007.AVS");
        // The tone at 22050 Hz: a peak a quarter period in, half of it on a stereo file.
        const double peak = c.channels == 2 ? 6000.0 : 12000.0;
        // The period is 50 samples, and integer division makes the quarter 12. The sine is 0.998
        // at sample 12 and -0.982 at sample 36, both within the 0.1 allowed.
        const std::size_t quarter = 22050 / 441 / 4;
        ASSERT_GT(samples.size(), quarter * 3);
        EXPECT_NEAR(samples[quarter] / peak, 1.0, 0.1);
        EXPECT_NEAR(samples[quarter * 3] / peak, -1.0, 0.1);
        EXPECT_TRUE(rtv_file_present(kLeftAudioFileBase + 7));
        ASSERT_TRUE(dos_remove("AUDM007.AVS"));
    }
}

TEST_F(SoundImport, AnAvsSoundFileKeepsItsSoundAndAPictureFileStaysAsVideo) {
    make_test_reel({.number = 5, .frames = 40, .has_video = false, .sound = TestSound::Mono});
    ASSERT_TRUE(dos_copy_file("AUDM005.AVS", "REEL009.AVS"));
    EXPECT_EQ(slurp_sound("REEL009.AVS", "AUDM009.AVS"), SlurpResult::Converted);
    EXPECT_EQ(samples_of("AUDM009.AVS"), samples_of("AUDM005.AVS"));

    make_test_reel({.number = 6, .frames = 10, .sound = TestSound::None});
    // Pictures without sound are a result of their own: nothing is written and the source stays,
    // unlike after a conversion.
    EXPECT_EQ(slurp_sound("REEL006.AVS", "AUDM006.AVS"), SlurpResult::PicturesOnly);
    EXPECT_TRUE(dos_file_exists("REEL006.AVS"));
    EXPECT_FALSE(dos_file_exists("AUDM006.AVS"));
}

TEST_F(SoundImport, WhatHoldsNoReadableSoundIsRefusedAndLeftAlone) {
    Bytes truncated = wav(1, 16, 22050, 1000);
    truncated.resize(truncated.size() - 10);  // the data chunk claims more than there is
    Bytes compressed = wav(1, 16, 22050, 1000);
    // Offset 20 is the low byte of the format tag: 12 bytes of RIFF header and 8 of chunk header
    // come before it.
    compressed[20] = 2;  // ADPCM without its coefficients
    Bytes noise(5000);
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 >> 3);
    for (const Bytes& bytes : {truncated, compressed, noise, Bytes{}, wav(1, 16, 22050, 0)}) {
        ASSERT_TRUE(dos_write_file("REEL008.AVS", bytes));
        EXPECT_EQ(slurp_sound("REEL008.AVS", "AUDM008.AVS"), SlurpResult::NoSound);
        EXPECT_EQ(dos_read_file("REEL008.AVS"), bytes);
        EXPECT_FALSE(dos_file_exists("AUDM008.AVS"));
    }
    Bytes coded_otherwise = wav(1, 16, 22050, 1000);
    // 0x55 is the MP3 tag. A coding that is recognised but not read gives Unsupported, apart from
    // the NoSound of the files above.
    coded_otherwise[20] = 0x55;
    ASSERT_TRUE(dos_write_file("REEL008.AVS", coded_otherwise));
    EXPECT_EQ(slurp_sound("REEL008.AVS", "AUDM008.AVS"), SlurpResult::Unsupported);
    EXPECT_EQ(dos_read_file("REEL008.AVS"), coded_otherwise);
    EXPECT_FALSE(dos_file_exists("AUDM008.AVS"));
    EXPECT_EQ(slurp_sound("REEL404.AVS", "AUDM404.AVS"), SlurpResult::Unreadable);
}

TEST_F(SoundImport, TheToolConvertsFromItsCommandLine) {
    ASSERT_TRUE(dos_write_file("REEL010.AVS", wav(1, 16, 22050, 2205)));
    // The file written by its bare name is found under C:\JOB, so the job folder is the current
    // one.
    EXPECT_EQ(dos_run_command("WAVSLURP C:\\JOB\\REEL010.AVS C:\\JOB\\AUDM010.AVS"), 0);
    EXPECT_TRUE(AvsReader::open("AUDM010.AVS", AvsKind::Audio));
}

}  // namespace
}  // namespace kestrel
