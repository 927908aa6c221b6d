/*
 * Builds the first job without a real capture: the shots of the built-in tape become runs and
 * takes, which go through the same functions that take in a capture's logs. The title still is
 * painted in memory and saved, and the reel's media files are recorded last. The new directory is
 * made current before any of this, because the steps work on the current job, and it is cleared
 * away when one of them fails.
 */
#include "tools/ksstart/first_job.h"

#include <array>
#include <memory>

#include "base/text.h"
#include "job/job_directory.h"
#include "job/job_files.h"
#include "media/media_names.h"
#include "platform/board/picture/picture.h"
#include "platform/deck/built_in_tape.h"
#include "platform/dos/directory.h"
#include "platform/machine/settings.h"
#include "tools/ks5sv/take_in.h"
#include "tools/ksstart/first_reel.h"

namespace kestrel {
namespace {

constexpr int kAllStreams = 7;
constexpr std::string_view kTitle = "KESTREL";
constexpr std::string_view kTitleLabel = "Kestrel title";
constexpr std::string_view kReelLabel = "Built-in tape";

// Letters of five columns by seven rows, the top row first, the leftmost column in the highest bit.
struct Glyph {
    char letter;
    std::array<uint8_t, 7> rows;
};
// Only the letters of kTitle are here. A title with another letter needs its glyph added, since a
// letter without one leaves a gap.
constexpr std::array<Glyph, 6> kGlyphs = {{
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
}};
constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;
constexpr int kDot = 5;  // pixels of a glyph's dot
constexpr int kLetterAdvance = (kGlyphColumns + 1) * kDot;
constexpr int kBandTop = 150;
constexpr int kBandBottom = 200;
constexpr uint8_t kBandLuma = 40;
constexpr uint8_t kLetterLuma = 235;

const Glyph* glyph_of(char letter) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.letter == letter) return &glyph;
    }
    return nullptr;
}

// Nothing is clipped: left and top must leave room for 25 by 35 pixels inside the picture.
void paint_letter(StillImageFile& still, const Glyph& glyph, int left, int top) {
    for (int row = 0; row < kGlyphRows * kDot; ++row) {
        for (int column = 0; column < kGlyphColumns * kDot; ++column) {
            // Each dot covers 5 by 5 pixels. K's top row 0x11 is 10001 in bits, so columns 0 to 4
            // and 20 to 24 are lit and the rest keep the band.
            if ((glyph.rows[row / kDot] >> (kGlyphColumns - 1 - column / kDot) & 1) == 0) continue;
            still.y[static_cast<std::size_t>((top + row) * kPictureWidth + left + column)] = kLetterLuma;
        }
    }
}

std::string first_job_directory() {
    return job_directory(kFirstHardDrive, kFirstJobName);
}

bool fill_first_job() {
    const int rate = machine_settings().is_pal ? kPalRate : kNtscRate;
    std::vector<std::string> problems;
    const std::vector<CapturedName> names = {{kFirstJobReel, std::string(kReelLabel)}};
    const auto title = std::make_unique<StillImageFile>(first_job_title());
    // The job's files come first, and the first failure stops the rest. problems is checked too,
    // because cap_take_in_runs can still return true when it refuses a reel as edited.
    return job_create_files() && cap_take_in_names(names) &&
           cap_take_in_runs(first_job_runs(rate), problems) && problems.empty() &&
           cap_take_in_takes(first_job_takes(rate)) &&
           still_save(MediaName{MediaKind::Still, kFirstJobStill}.file_name(), *title) &&
           first_job_record_reel(kFirstJobReel, rate);
}

}  // namespace

std::vector<CapturedRun> first_job_runs(int rate) {
    // The tape's code breaks once, where a new run begins.
    std::vector<CapturedRun> runs;
    for (const BuiltInShot& shot : deck_built_in_shots(rate)) {
        // Code that carries straight on lengthens the last run: after frames 0 to 90 from code
        // 1000, a shot at code 1090 joins it, while one at 2000 starts a new run. Plain addition
        // is enough because these runs are non-drop.
        if (!runs.empty() && runs.back().code + (runs.back().end - runs.back().start) == shot.code) {
            runs.back().end = shot.position + shot.frames;
            continue;
        }
        runs.push_back({kFirstJobReel, kFirstJobTape, shot.position, shot.position + shot.frames, shot.code,
                        false, kAllStreams});
    }
    return runs;
}

std::vector<CapturedTake> first_job_takes(int rate) {
    std::vector<CapturedTake> takes;
    int scene = 1;
    for (const BuiltInShot& shot : deck_built_in_shots(rate)) {
        takes.push_back({kFirstJobReel, shot.position, shot.position + shot.frames, std::to_string(scene++),
                         "1", std::string(shot.description)});
    }
    return takes;
}

StillImageFile first_job_title() {
    StillImageFile still;
    still.y.fill(kTransparentLuma);
    still.u.fill(kNeutralChroma);
    still.v.fill(kNeutralChroma);
    for (int y = kBandTop; y < kBandBottom; ++y) {
        for (int x = 0; x < kPictureWidth; ++x)
            still.y[static_cast<std::size_t>(y * kPictureWidth + x)] = kBandLuma;
    }
    // The last letter has no gap after it, so the width is 7 * 30 - 5 = 205 pixels; the top comes
    // to (150 + 200 - 35) / 2 = 157.
    const int width = static_cast<int>(kTitle.size()) * kLetterAdvance - kDot;
    const int top = (kBandTop + kBandBottom - kGlyphRows * kDot) / 2;
    int left = (kPictureWidth - width) / 2;
    for (const char letter : kTitle) {
        if (const Glyph* glyph = glyph_of(letter)) paint_letter(still, *glyph, left, top);
        left += kLetterAdvance;
    }
    still.descriptor.set_label(kTitleLabel);
    return still;
}

bool first_job_create() {
    const std::string directory = first_job_directory();
    // DOS keeps a current directory for each drive, so the drive has to be chosen as well.
    if (!dos_make_dir(directory) || !dos_change_dir(directory) || !dos_set_drive(kFirstHardDrive))
        return false;
    if (fill_first_job()) {
        job_make_directories(kFirstJobName);
        return true;
    }
    // DOS does not remove a current directory, so the root becomes current first; the files go
    // before the directory, which must be empty.
    dos_change_dir("\\");
    job_empty_directory(directory);
    dos_remove_dir(directory);
    return false;
}

}  // namespace kestrel
