// Rendering transitions into effect files from real reels, and the pass that builds an EDL's transitions:
// what the frames show, and that every failure leaves no file and the event without one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/effects/effect_files.h"
#include "editor/effects/effects.h"
#include "editor/effects/render.h"
#include "editor/effects/wipe_patterns.h"
#include "edl/edit/effect.h"
#include "engine/engine.h"
#include "job/messages.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/frame_lookup.h"
#include "media/media_names.h"
#include "platform/board/picture/codec.h"
#include "platform/board/picture/compose.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/machine/settings.h"
#include "support/host.h"
#include "support/marked_picture.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Renders transitions between numbered test reels into effect files, decodes them again and holds
// each frame against a reference mixed or masked from the marked pictures the reels were made of.
// The fixture starts the engine on two reels and collects posted messages as "title / text", so a
// test can compare the whole list. The first tests call ed_fx_render directly and look at its code
// and the file. The later ones run ed_fx_build_all over an event list, mostly after
// ed_fx_scan_files, since the numbers it gives out depend on which files exist.
constexpr int kReelFrames = 60;

class EffectRender : public testing::Test {
protected:
    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = kReelFrames, .sound = TestSound::None});
        make_test_reel({.number = 2, .frames = kReelFrames, .sound = TestSound::None});
        ASSERT_TRUE(rtv_startup({.input = {}}));
        job_set_message_hook([this](std::string_view title, std::string_view text) {
            messages_.push_back(std::string(title) + " / " + std::string(text));
        });
    }
    void TearDown() override {
        job_set_message_hook({});
        rtv_shutdown();
    }

    // Decodes a whole effect file into memory. One picture serves the whole loop, so each decode
    // starts with the frame before still in its planes, and push_back keeps a copy. The checks are
    // EXPECT because gtest's ASSERT needs a void function; a file that won't open gives an empty
    // list, so callers assert the size before they index.
    static std::vector<Picture> read_effect(int number) {
        std::vector<Picture> frames;
        std::optional<AvsReader> reader = AvsReader::open(ed_fx_file_path(number), AvsKind::Video);
        EXPECT_TRUE(reader);
        if (!reader) return frames;
        Picture picture;
        for (uint32_t frame = 0; frame < reader->frame_count(); ++frame) {
            Bytes data;
            EXPECT_TRUE(reader->read_frame(frame, data));
            EXPECT_TRUE(decode_picture(data, picture.planes())) << frame;
            frames.push_back(picture);
        }
        return frames;
    }

    static bool exists(int number) { return dos_file_exists(ed_fx_file_path(number)); }

    TestWorkstation workstation_{SupportFiles::Installed};
    std::vector<std::string> messages_;
};

// The level is the share of b in 255ths: 0 leaves a, 255 gives b. It must stay within that range,
// as the cast to a byte would wrap 256 round to 0.
Picture mixed(const Picture& a, const Picture& b, int level) {
    Picture out;
    plane_mix(a.planes().y, b.planes().y, out.planes().y, static_cast<uint8_t>(level));
    plane_mix(a.planes().u, b.planes().u, out.planes().u, static_cast<uint8_t>(level));
    plane_mix(a.planes().v, b.planes().v, out.planes().v, static_cast<uint8_t>(level));
    return out;
}

// The average difference of the luminance.
double difference(const Picture& a, const Picture& b) {
    // Being a mean over the whole picture, it weighs area as well as depth: half the pixels off by
    // 20 give 10. Errors in the colour planes don't show here.
    double total = 0;
    for (std::size_t i = 0; i < a.y.size(); ++i) total += std::abs(a.y[i] - b.y[i]);
    return total / static_cast<double>(a.y.size());
}

// Each pixel from `b` where the shape says so, else from `a`; the luminance only.
template <typename Shape>
Picture wiped(const Picture& a, const Picture& b, Shape shows_b) {
    // The chroma stays that of a even where b shows, so the result is only fit for difference(),
    // which reads luminance alone.
    Picture out = a;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            if (shows_b(x, y)) out.y[y * kPictureWidth + x] = b.y[y * kPictureWidth + x];
        }
    }
    return out;
}

// Compression loss stays well below this; a picture one frame off in either source lies above it.
constexpr double kLoss = 1.6;

TEST_F(EffectRender, ADissolveMixesBothReelsFrameByFrame) {
    constexpr int kLength = 12;
    ASSERT_EQ(ed_fx_render({1, 10}, {2, 30}, ed_fx_file_path(3), kLength, kDissolveCode), 0);
    // A finished render is also entered in the engine's file table, at its effect number plus
    // kEffectFileBase, and can be looked up there without a new scan.
    ASSERT_TRUE(rtv_file_present(kEffectFileBase + 3));
    EXPECT_EQ(rtv_file_entry(kEffectFileBase + 3).frame_count, static_cast<uint32_t>(kLength));
    const std::vector<Picture> frames = read_effect(3);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kLength));
    for (int s = 0; s < kLength; ++s) {
        // Dividing by the length plus one keeps both ends off the pure pictures: over 12 frames
        // the level runs from 255 / 13 = 19 to 12 * 255 / 13 = 235. The frames before and after
        // the effect supply the unmixed sides.
        const int level = (s + 1) * 255 / (kLength + 1);
        const Picture expected = mixed(marked_picture({1, 10 + s}), marked_picture({2, 30 + s}), level);
        EXPECT_LT(difference(frames[s], expected), kLoss) << s;
    }
}

TEST_F(EffectRender, AWipeMovesItsEdgeAcrossBothWays) {
    constexpr int kLength = 8;
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        // Both directions go to number 1, so the second pass also shows that a render replaces an
        // existing file. Reel 2 is the outgoing side here and reel 1 the incoming one.
        ASSERT_EQ(ed_fx_render({2, 5}, {1, 40}, ed_fx_file_path(1), kLength,
                               ed_fx_effect_code(WipePattern::Left, reversed)),
                  0);
        const std::vector<Picture> frames = read_effect(1);
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(kLength));
        for (int s = 0; s < kLength; ++s) {
            // With 8 frames the edge goes from 256 / 9 = 28 to 8 * 256 / 9 = 227. Reversed, the
            // incoming side enters from the right, so the first frame shows it from x = 228 on.
            const int edge = (s + 1) * 256 / (kLength + 1);
            const Picture expected = wiped(marked_picture({2, 5 + s}), marked_picture({1, 40 + s}),
                                           [&](int x, int) { return reversed ? x >= 256 - edge : x < edge; });
            EXPECT_LT(difference(frames[s], expected), 2 * kLoss) << s;
        }
    }
}

TEST_F(EffectRender, BlackIsReadAsNothingAndAFrozenSideHoldsItsFrame) {
    constexpr int kLength = 5;
    // The third member of a source freezes it: reel 2 gives frame 40 for all five steps, which is
    // why the expected picture below has no + s. The black side is matched by a default Picture.
    ASSERT_EQ(ed_fx_render({kBlackFileNumber, 0}, {2, 40, true}, ed_fx_file_path(2), kLength, kDissolveCode),
              0);
    const std::vector<Picture> frames = read_effect(2);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kLength));
    for (int s = 0; s < kLength; ++s) {
        const int level = (s + 1) * 255 / (kLength + 1);
        EXPECT_LT(difference(frames[s], mixed(Picture{}, marked_picture({2, 40}), level)), kLoss) << s;
    }
}

TEST_F(EffectRender, WhenPlayGoesOnFromADeltaFrameTheLastFrameIsTheIncomingPictureAlone) {
    make_test_reel({.number = 3, .frames = kReelFrames, .sound = TestSound::None, .key_frame_interval = 4});
    constexpr int kLength = 6;
    // Play would go on with frame 21 + 6 = 27 of reel 3 after the effect. The assert makes sure
    // that this is not a key frame, for otherwise the special last frame would not come into play
    // and the test would prove nothing.
    ASSERT_NE(rtv_find_key_frame(3, 21 + kLength).frames_back, 0u);
    ASSERT_EQ(ed_fx_render({1, 10}, {3, 21}, ed_fx_file_path(4), kLength, kDissolveCode), 0);
    const std::vector<Picture> frames = read_effect(4);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kLength));
    // The mix runs over one frame fewer; both sources start from a delta frame.
    for (int s = 0; s + 1 < kLength; ++s) {
        // The divisor is the length itself, not one more: the five mixed frames take levels 42 to
        // 212, and the sixth is left for the pure incoming picture.
        const int level = (s + 1) * 255 / kLength;
        EXPECT_LT(
            difference(frames[s], mixed(marked_picture({1, 10 + s}), marked_picture({3, 21 + s}), level)),
            kLoss)
            << s;
    }
    // The mark in the luminance names reel and frame, so this pins the last frame to reel 3, frame
    // 26, the one just before the frame that play goes on with.
    EXPECT_EQ(read_frame_mark(frames.back().planes().y), (FrameMark{3, 21 + kLength - 1}));
}

TEST_F(EffectRender, EveryFailureGivesItsCodeAndLeavesTheEarlierFileAlone) {
    make_test_effect(9, 4);
    const auto earlier = dos_read_file(ed_fx_file_path(9));
    ASSERT_TRUE(earlier);
    struct Failure {
        const char* what;
        FxSource a;
        FxSource b;
        int length;
        int16_t code;
        FxRenderError error;
    };
    // Reel 1 has frames 0 to 59, so six frames from 55 would need frame 60, one too many. Reel 7
    // was not made by the fixture, and code 2 belongs to no wipe pattern. Each row breaks one
    // condition only, so the code it gives can be put down to that condition.
    const Failure failures[] = {
        {"no frames", {1, 10}, {2, 10}, 0, kDissolveCode, FxRenderError::ZeroLength},
        {"past the end of A",
         {1, kReelFrames - 5},
         {2, 10},
         6,
         kDissolveCode,
         FxRenderError::PastEndOfSource},
        {"before the start of B", {1, 10}, {2, -1}, 6, kDissolveCode, FxRenderError::PastEndOfSource},
        {"a reel without a file", {7, 0}, {2, 10}, 6, kDissolveCode, FxRenderError::PastEndOfSource},
        {"a pattern without a generator", {1, 10}, {2, 10}, 6, 2, FxRenderError::NoGenerator},
    };
    for (const Failure& f : failures) {
        EXPECT_EQ(ed_fx_render(f.a, f.b, ed_fx_file_path(9), f.length, f.code), static_cast<int16_t>(f.error))
            << f.what;
        // The comparison covers the file's full contents, and all rows aim at the same number, so
        // a render that touched the file before refusing would be noticed.
        EXPECT_EQ(dos_read_file(ed_fx_file_path(9)), earlier) << f.what;
    }
}

TEST_F(EffectRender, ADamagedSourceFrameOrAFullDiskLeavesNoFile) {
    // Frame 15's header no longer passes its check.
    {
        // Frame 15 lies inside the 10 to 19 that the render below reads from reel 1. The failure
        // therefore comes midway, after five good frames, and the render has to clear away what it
        // has begun.
        const uint32_t position = rtv_frame_position(1, 15);
        std::optional<DosFile> reel =
            DosFile::open(MediaName{MediaKind::Video, 1}.job_path('C'), OpenMode::Update);
        ASSERT_TRUE(reel);
        const Bytes garbage(8, 0x5A);
        ASSERT_TRUE(reel->write_at(position + 4, garbage));
        ASSERT_TRUE(reel->close());
    }
    EXPECT_EQ(ed_fx_render({1, 10}, {2, 10}, ed_fx_file_path(1), 10, kDissolveCode),
              static_cast<int16_t>(FxRenderError::DamagedSource));
    EXPECT_FALSE(exists(1));

    // Both sides come from reel 2, since reel 1 is damaged by now. The number sets how far the
    // render gets before the disk fills, so the failure falls at different stages of the file.
    for (const uint32_t healthy : {0u, 2u, 6u}) {
        dos_inject_fault(DiskFault::DiskFull, healthy);
        EXPECT_EQ(ed_fx_render({2, 10}, {2, 30}, ed_fx_file_path(1), 10, kDissolveCode),
                  static_cast<int16_t>(FxRenderError::WriteFailed))
            << healthy;
        // The fault is lifted before the checks and the next round, so that it can strike nothing
        // but the render.
        dos_inject_fault(DiskFault::None);
        EXPECT_FALSE(exists(1)) << healthy;
        // The engine must not keep an entry for a file that is gone, or play would look for frames
        // in it.
        EXPECT_FALSE(rtv_file_present(kEffectFileBase + 1));
    }
}

TEST_F(EffectRender, AMissingTemplateIsReported) {
    // The renderer needs this support file to start a new effect file. Removing it affects this
    // test alone, since gtest builds a new fixture, and with it a new workstation, for each test.
    ASSERT_TRUE(dos_remove(dos_support_path(avs_template_name(AvsKind::Video))));
    EXPECT_EQ(ed_fx_render({1, 10}, {2, 10}, ed_fx_file_path(1), 4, kDissolveCode),
              static_cast<int16_t>(FxRenderError::TemplateMissing));
    EXPECT_FALSE(exists(1));
}

// A cut into reel 1, a dissolve into reel 2, a wipe that reaches before the start of its reel, and a wipe
// after it.
EdlChains transitions_edl() {
    // The arguments after the track are reel, first source frame, first record frame and length,
    // so the four events adjoin and fill 0 to 100. Slots count from 1: events[1] here is edl[2] in
    // the tests and "ev 2" in the messages.
    std::vector<EdlEvent> events = {
        edl_cut_event(kVideoTrack, 1, 0, 0, 30), edl_cut_event(kVideoTrack, 2, 20, 30, 30),
        edl_cut_event(kVideoTrack, 1, 2, 60, 18), edl_cut_event(kVideoTrack, 2, 10, 78, 22)};
    events[1].transition = Transition::Dissolve;
    events[1].length = 10;
    // Ten frames centred on the cut start five before it. This event begins at source frame 2, so
    // its reel would have to supply frame -3, and the pass has to refuse it.
    events[2].transition = Transition::Wipe;
    events[2].wipe = 10 + kWipeReverseOffset;
    events[2].length = 10;
    events[3].transition = Transition::Wipe;
    events[3].wipe = 4;
    events[3].length = 6;
    EdlChains edl;
    edl_assign(edl, events);
    return edl;
}

TEST_F(EffectRender, ThePassBuildsEachTransitionCentredOnItsCutAndSkipsOnesWithoutSource) {
    EdlChains edl = transitions_edl();
    ed_fx_scan_files();
    // Counts up when the box is shown and down when it is hidden, so 0 at the end means that no
    // box is left standing.
    int boxes = 0;
    const FxBuildResult result =
        ed_fx_build_all(edl, {.working_box = [&](bool shown) { boxes += shown ? 1 : -1; }});
    EXPECT_TRUE(result.walked_to_end);
    EXPECT_EQ(result.built, 2);
    EXPECT_EQ(boxes, 0);
    // The refused event gets a message and no file but doesn't end the pass. It uses up no number
    // either: the transition after it gets 2, not 3.
    EXPECT_EQ(messages_, std::vector<std::string>{"Illegal FX end, ev: 3 / Before start of file"});
    EXPECT_EQ(edl[2].fx_file, 1);
    EXPECT_EQ(edl[3].fx_file, 0);
    EXPECT_EQ(edl[4].fx_file, 2);

    // Five frames before the cut in both reels.
    const std::vector<Picture> frames = read_effect(1);
    ASSERT_EQ(frames.size(), 10u);
    // The cut is at source frame 30 of reel 1 and 20 of reel 2, so the first of ten frames shows
    // 25 and 15. Its level is 255 / 11 = 23.
    EXPECT_LT(difference(frames[0], mixed(marked_picture({1, 25}), marked_picture({2, 15}), 255 / 11)),
              kLoss);
    EXPECT_EQ(rtv_file_entry(kEffectFileBase + 2).frame_count, 6u);

    // Nothing is left to build; a stale length builds again under the next number.
    messages_.clear();
    // As a cut it needs no effect; left as a wipe it would be tried and refused again on each
    // pass.
    edl[3].make_cut();
    EXPECT_EQ(ed_fx_build_all(edl, {}).built, 0);
    // File 1 still holds ten frames, so validation takes it away from the event, while edl[4]
    // keeps its fitting file. The old file stays on disk and its number stays in use, which makes
    // 3 the next free one.
    edl[2].length = 8;
    ed_fx_scan_files();
    ed_fx_validate_events(edl);
    EXPECT_EQ(edl[2].fx_file, 0);
    EXPECT_EQ(edl[4].fx_file, 2);
    EXPECT_EQ(ed_fx_build_all(edl, {}).built, 1);
    EXPECT_EQ(edl[2].fx_file, 3);
}

TEST_F(EffectRender, FilesThatAreMissingOrOfAnotherLengthAreForgotten) {
    make_test_effect(5, 10);
    make_test_effect(7, 6);
    ASSERT_TRUE(dos_remove(ed_fx_file_path(7)));
    EdlChains edl = transitions_edl();
    // Two events share number 5, which shows that the check goes by event: the ten-frame file
    // suits edl[2] but not edl[4], whose wipe is 6 long.
    edl[2].fx_file = 5;  // 10 frames, as it should
    edl[3].fx_file = 7;  // deleted
    edl[4].fx_file = 5;  // 6 frames long
    ed_fx_scan_files();
    EXPECT_TRUE(ed_fx_number_used(5));
    EXPECT_FALSE(ed_fx_number_used(7));
    // The search gives the lowest number not in use, not the one after the highest.
    EXPECT_EQ(ed_fx_free_number(), 1);
    ed_fx_validate_events(edl);
    EXPECT_EQ(edl[2].fx_file, 5);
    EXPECT_EQ(edl[3].fx_file, 0);
    EXPECT_EQ(edl[4].fx_file, 0);
}

TEST_F(EffectRender, WithoutAFreeNumberThePassStopsAndTheEdlStaysAsItWas) {
    // Empty files are enough, because a number counts as used once its file exists, whatever is in
    // it. The free number is then 0, the same value that marks an event without a file.
    for (int number = 1; number <= kLastEffectNumber; ++number)
        ASSERT_TRUE(dos_write_file(ed_fx_file_path(number), Bytes{}));
    ed_fx_scan_files();
    EXPECT_EQ(ed_fx_free_number(), 0);
    EdlChains edl = transitions_edl();
    const EdlChains before = edl;
    const FxBuildResult result = ed_fx_build_all(edl, {});
    EXPECT_FALSE(result.walked_to_end);
    // The pass stops at the first transition, so the message comes once and edl[3], which would
    // bring one of its own, is not reached.
    EXPECT_EQ(messages_, std::vector<std::string>{"Cannot Build Effect / No Available Files"});
    EXPECT_EQ(edl[2].fx_file, before[2].fx_file);
    EXPECT_EQ(edl[4].fx_file, 0);
}

TEST_F(EffectRender, AKeyStopsThePassWithTheQuestion) {
    EdlChains edl = transitions_edl();
    ed_fx_scan_files();
    std::string asked;
    // The key is waiting from the start, and the question comes before the first render, as edl[2]
    // still has no file afterwards. The answer is handed back in disable_effects, so it is the
    // caller who has to act on it.
    const FxBuildResult result =
        ed_fx_build_all(edl, {.key_waiting = [] { return true; },
                              .ask_yes_no =
                                  [&](std::string_view title, std::string_view text) {
                                      asked = std::string(title) + " / " + std::string(text);
                                      return true;
                                  }});
    EXPECT_FALSE(result.walked_to_end);
    EXPECT_TRUE(result.disable_effects);
    EXPECT_EQ(asked, "Interrupted! / Disable Special Effects?");
    EXPECT_EQ(edl[2].fx_file, 0);
}

TEST_F(EffectRender, AFailedRenderIsShownOnceAndTheEventKeepsNoFile) {
    ASSERT_TRUE(dos_remove(dos_support_path(avs_template_name(AvsKind::Video))));
    EdlChains edl = transitions_edl();
    ed_fx_scan_files();
    const FxBuildResult result = ed_fx_build_all(edl, {});
    EXPECT_TRUE(result.walked_to_end);
    EXPECT_EQ(result.built, 0);
    // Event 4 fails for the same reason as event 2 but adds no second message. The complaint about
    // event 3 is of another kind and still appears, and the pass goes on to the end.
    EXPECT_EQ(messages_, (std::vector<std::string>{"Cannot Build Effect / Effect Error -30 ev 2",
                                                   "Illegal FX end, ev: 3 / Before start of file"}));
    EXPECT_EQ(edl[2].fx_file, 0);
    EXPECT_EQ(edl[4].fx_file, 0);
}

TEST_F(EffectRender, FadesAndFreezesChosenAsEffectsRenderAgainstBlackAndAHeldFrame) {
    EditState state;
    const std::vector<EdlEvent> events = {edl_cut_event(kVideoTrack, 1, 10, 0, 30),
                                          edl_cut_event(kVideoTrack, 2, 20, 30, 30)};
    edl_assign(state.edl, events);
    // Record frame 40 lies ten into the second event, which starts at source 20, so the freeze
    // holds frame 30 of reel 2. The dissolve is applied with the cursor still there and so lands
    // on the start of the frozen part.
    state.record_cursor = 40;
    ASSERT_TRUE(edl_apply_effect(state, EffectKind::Freeze, 0, 0));
    ASSERT_TRUE(edl_apply_effect(state, EffectKind::Dissolve, 6, 0));
    state.record_cursor = 10;
    ASSERT_TRUE(edl_apply_effect(state, EffectKind::FadeOut, 8, 0));
    ed_fx_scan_files();
    ASSERT_EQ(ed_fx_build_all(state.edl, {}).built, 2) << messages_.size();
    EXPECT_TRUE(messages_.empty());

    // Each transition gets its own file; which is which follows the chain.
    std::vector<Picture> fade;
    std::vector<Picture> held;
    for (const EventIndex index : edl_track_events(state.edl, kVideoTrack)) {
        const EdlEvent& event = state.edl[index];
        // Events that begin with a plain cut have no file, and reading number 0 would fail.
        if (event.fx_file == 0) continue;
        (event.is_black() ? fade : held) = read_effect(event.fx_file);
    }
    ASSERT_EQ(fade.size(), 8u);
    ASSERT_EQ(held.size(), 6u);
    for (int s = 0; s < 8; ++s) {
        // The fade ends where its event does, at record 30, so its middle is at 26. The event
        // starts at source 10, and the eight frames centred there show 32 to 39.
        const Picture expected = mixed(marked_picture({1, 10 + 26 - 4 + s}), Picture{}, (s + 1) * 255 / 9);
        EXPECT_LT(difference(fade[s], expected), kLoss) << s;
    }
    // The frozen event holds the frame at the cursor, where its frozen part begins.
    for (int s = 0; s < 6; ++s) {
        // The live side runs on past the cut, through frames 27 to 32, while the other side stands
        // still at 30.
        const Picture expected =
            mixed(marked_picture({2, 30 - 3 + s}), marked_picture({2, 30}), (s + 1) * 255 / 7);
        EXPECT_LT(difference(held[s], expected), kLoss) << s;
    }
}

TEST_F(EffectRender, AWriteThatFailsAtAnyPointLeavesNoFile) {
    // The loop has no upper limit: each round lets the render get one step further before the
    // failure, until one finishes without meeting it. That covers each point at which a write can
    // fail, however many there are.
    for (uint32_t healthy = 0;; ++healthy) {
        dos_inject_fault(DiskFault::FailedWrite, healthy);
        const int16_t result = ed_fx_render({1, 10}, {2, 10}, ed_fx_file_path(1), 6, kDissolveCode);
        // Read while the fault is still set, before the next line replaces it.
        const bool struck = dos_fault_struck();
        dos_inject_fault(DiskFault::None);
        if (!struck) {
            EXPECT_EQ(result, 0);
            break;
        }
        EXPECT_NE(result, 0) << healthy;
        EXPECT_FALSE(exists(1)) << healthy;
        EXPECT_FALSE(rtv_file_present(kEffectFileBase + 1)) << healthy;
    }
    EXPECT_TRUE(exists(1));
}

TEST_F(EffectRender, MarksAreClearedAroundTransitionsAndFreezesOnly) {
    EdlChains edl = transitions_edl();
    for (EdlEvent& event : edl.slots) event.mark = EventMark::PositionsCached;
    edl[2].make_cut();
    edl[3].make_cut();
    edl[3].freeze = true;
    // Copied before any mark is cleared, so that both calls start from the same state.
    EdlChains all = edl;
    ed_fx_clear_marks(edl);
    const auto marks = [](const EdlChains& chains) {
        std::string text;
        for (EventIndex index = 1; index < chains.next_free(); ++index)
            text += static_cast<char>(chains[index].mark);
        return text;
    };
    EXPECT_EQ(marks(edl), "R   ");  // the freeze, the wipe, and the events before them
    // This call clears the freeze and the wipe but leaves the event in front of them marked, where
    // ed_fx_clear_marks cleared that one too.
    ed_fx_clear_marks_all(all);
    EXPECT_EQ(marks(all), "RR  ");
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// Every transition's middle frame between two real reels, side by side in one picture to be looked at: the
// dissolve, then each wipe in both directions. Each shows something of both reels, and the two directions
// of a wipe differ.
TEST_F(EffectRender, EveryTransitionsMiddleFrameShowsBothReels) {
    constexpr int kLength = 9;
    std::vector<int16_t> codes = {ed_fx_effect_code(WipePattern::Dissolve, false)};
    for (const WipePattern pattern : kWipePatterns) {
        codes.push_back(ed_fx_effect_code(pattern, false));
        codes.push_back(ed_fx_effect_code(pattern, true));
    }
    // One dissolve plus ten patterns in two directions. A pattern added to kWipePatterns changes
    // this count and may need more than the three rows of seven laid out below.
    ASSERT_EQ(codes.size(), 21u);
    const Picture a = marked_picture({1, 20 + kLength / 2});
    const Picture b = marked_picture({2, 40 + kLength / 2});
    constexpr int kColumns = 7;
    constexpr int kCell = kPictureWidth + 4;  // a dark line between the pictures
    const int sheet_width = kColumns * kCell;
    // The cell is square, so with pictures of 256 by 240 the gap is 4 pixels across and 20 down.
    // The sheet is 1820 by 780, stored as three full planes one after another.
    const size_t plane = static_cast<size_t>(sheet_width) * 3 * kCell;
    // In full colour: each chroma sample stands for its 4 x 4 pixels.
    std::vector<uint8_t> sheet(3 * plane, kNeutralChroma);
    // Only the first plane is luminance; the other two keep the neutral chroma from the
    // constructor, so the gaps come out black without a tint.
    std::fill_n(sheet.begin(), plane, kBlackLuma);
    std::vector<Picture> middles;
    for (size_t k = 0; k < codes.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        ASSERT_EQ(ed_fx_render({1, 20}, {2, 40}, ed_fx_file_path(number), kLength, codes[k]), 0) << codes[k];
        const std::vector<Picture> frames = read_effect(number);
        ASSERT_EQ(frames.size(), static_cast<size_t>(kLength));
        // The reference holds only until the vector grows again, which happens no earlier than the
        // next round.
        const Picture& middle = middles.emplace_back(frames[kLength / 2]);
        EXPECT_GT(difference(middle, a), kLoss) << codes[k];
        EXPECT_GT(difference(middle, b), kLoss) << codes[k];
        // After the dissolve at 0, odd places hold the forward direction and even ones the
        // reversed, so each reversed frame is compared with the one just before it.
        if (k % 2 == 0 && k > 0) {
            EXPECT_GT(difference(middle, middles[k - 1]), kLoss) << codes[k];
        }
        // Picture 9, for example, goes to column 2 of row 1: left 520, top 260.
        const int left = static_cast<int>(k) % kColumns * kCell;
        const int top = static_cast<int>(k) / kColumns * kCell;
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kPictureWidth; ++x) {
                const size_t at = static_cast<size_t>(top + y) * sheet_width + left + x;
                const size_t chroma = static_cast<size_t>(y / kChromaScale) * kChromaWidth + x / kChromaScale;
                sheet[at] = middle.y[y * kPictureWidth + x];
                sheet[plane + at] = middle.u[chroma];
                sheet[2 * plane + at] = middle.v[chroma];
            }
        }
    }
    // ffmpeg makes the picture beside the build's others.
    const std::string raw = machine_share_path() + "/../effects-contact-sheet.yuv";
    write_host_file(raw, std::string(sheet.begin(), sheet.end()));
    // Raw video has no header, so format and size must be given and must match the planes written
    // above. With -y the picture of an earlier run is overwritten instead of asked about.
    const CommandResult made =
        run_host_command({"ffmpeg", "-v", "error", "-f", "rawvideo", "-pix_fmt", "yuv444p", "-s",
                          std::to_string(sheet_width) + "x" + std::to_string(3 * kCell), "-i", raw, "-y",
                          machine_share_path() + "/../effects-contact-sheet.png"});
    EXPECT_EQ(made.exit_code, 0) << made.output;
}

}  // namespace
}  // namespace kestrel
