// The WAV files that the sound tool writes, as the one reader of the tools finds them.
#include <gtest/gtest.h>

#include "platform/dos/file.h"
#include "support/test_workstation.h"
#include "tools/audbake/wav_file.h"
#include "tools/common/wav_layout.h"

namespace kestrel {
namespace {

TEST(WavLayout, TheSoundToolsFilesReadBackAsWrittenWholeOrAPieceAtATime) {
    TestWorkstation workstation;
    for (const bool mono : {true, false}) {
        const int bits = mono ? 8 : 16;
        SCOPED_TRACE(mono ? "mono" : "stereo");
        WavWriter writer;
        ASSERT_TRUE(writer.create("C:\\OUT.WAV", mono, bits, 22050));
        const std::vector<int16_t> left(101, 1000);
        const std::vector<int16_t> right(101, -1000);
        ASSERT_TRUE(writer.append(left, right));
        ASSERT_TRUE(writer.finish());

        const std::optional<Bytes> bytes = dos_read_file("C:\\OUT.WAV");
        std::optional<DosFile> file = DosFile::open("C:\\OUT.WAV", OpenMode::Read);
        ASSERT_TRUE(bytes && file);
        const WavLayout pieces = wav_layout(
            file->size(), [&](uint32_t position, ByteSpan into) { return file->read_at(position, into); });
        for (const WavLayout& layout : {wav_layout(*bytes), pieces}) {
            ASSERT_EQ(layout.shape, WavShape::Found);
            EXPECT_EQ(layout.format->coding, static_cast<uint16_t>(WavCoding::Pcm));
            EXPECT_EQ(layout.format->channels, mono ? 1 : 2);
            EXPECT_EQ(layout.format->sample_rate, 22050u);
            EXPECT_EQ(layout.format->bits, bits);
            EXPECT_EQ(layout.data_at, sizeof(WavHeader));
            EXPECT_EQ(layout.data_size, 101u * (mono ? 1 : 2) * (bits / 8));
            EXPECT_EQ(bytes->size(), sizeof(WavHeader) + layout.data_size);
        }
        // Cut inside the sound, the file is damaged; without its first bytes it is no WAV file at all.
        EXPECT_EQ(wav_layout(ByteView(*bytes).first(bytes->size() - 1)).shape, WavShape::Damaged);
        EXPECT_EQ(wav_layout(ByteView(*bytes).subspan(1)).shape, WavShape::NotWav);
    }
}

}  // namespace
}  // namespace kestrel
