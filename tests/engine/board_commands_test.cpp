// The engine's packets for the board's pixel processor, and its transfers through the board's ports: what
// each leaves in board memory, and that nothing reaches outside it.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/board/fields.h"
#include "engine/board/input_registers.h"
#include "engine/board/transfer.h"
#include "engine/engine.h"
#include "media/system_block.h"
#include "platform/board/digitiser.h"
#include "platform/board/driver.h"
#include "platform/machine/clock.h"
#include "platform/machine/outputs.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Sends work to the board through the engine and then looks at the result in board memory, in the
// input registers or on the monitor picture. Drawing packets are queued, so a test calls
// dvi_cmdlist_wait before it reads the pixels they leave. Changes of the display are read from the
// monitor after a field has passed. In the scratch area, pixel x of line y lies at kScratch + y *
// kWidePitch + x.
constexpr BoardAddress kScratch = kPlaneScratch;  // lines of 512

class BoardCommands : public testing::Test {
protected:
    // The job has to exist before the engine starts. If the startup fails, GoogleTest skips the
    // test body but still calls TearDown.
    void SetUp() override {
        make_test_job();
        ASSERT_TRUE(rtv_startup({.input = {}}));
    }
    void TearDown() override { rtv_shutdown(); }

    // Looks straight into board memory and waits for nothing, so queued packets must be finished
    // first.
    static uint8_t at(BoardAddress address) { return board_memory(address, 1)[0]; }

    // As a member it is there before SetUp starts the engine and goes only after TearDown has shut
    // it down.
    TestWorkstation workstation_{SupportFiles::Installed};
};

// A PAL start (bit 0 set) begins a line earlier and takes 288 lines, scaled to the height of the NTSC 240.
TEST_F(BoardCommands, TheVerticalStartSetsWhereTheDigitisedPictureBeginsEndsAndHowItIsScaled) {
    const auto read = [](InputRegister number) { return board_input_command(input_read_command(number)); };
    dvi_send_vertical_start(20);
    EXPECT_EQ(read(InputRegister::VerticalStart), 20);
    EXPECT_EQ(read(InputRegister::VerticalEnd), 260);
    EXPECT_EQ(read(InputRegister::VerticalScale), 0x1FF);
    // Bit 0 of 23 is set, so the picture starts at 22 and ends at 22 + 288 = 310. The scale
    // shrinks likewise: 511 * 240 / 288 is 425.8, and 0x1A9 is 425.
    dvi_send_vertical_start(23);
    EXPECT_EQ(read(InputRegister::VerticalStart), 22);
    EXPECT_EQ(read(InputRegister::VerticalEnd), 310);
    EXPECT_EQ(read(InputRegister::VerticalScale), 0x1A9);
}

TEST_F(BoardCommands, PortsMoveBytesBothWaysAtAnyAddress) {
    Bytes bytes(3001);
    // The bytes count up from 7 and wrap at 256, so neighbours differ and a shifted or lost byte
    // shows.
    std::iota(bytes.begin(), bytes.end(), 7);
    for (const BoardAddress address : {BoardAddress{0x1000}, kVideoBufferArea + 1, kBoardMemorySize - 4096}) {
        dvi_board_write(bytes, address);
        Bytes back(bytes.size());
        dvi_board_read(back, address);
        EXPECT_EQ(back, bytes) << address;
    }
    dvi_board_write(bytes, kBoardMemorySize - 10);  // runs off the end: not written
    // Written bytes would count up from 7, so ten equal values show that not even the part that
    // fits was stored. The last address in the loop above ends 1095 bytes short of the end and
    // leaves these ten alone.
    Bytes back(10);
    dvi_board_read(back, kBoardMemorySize - 10);
    EXPECT_EQ(back, Bytes(10, back[0]));
}

TEST_F(BoardCommands, FillCopyAndScaleLeaveWhatTheySay) {
    dvi_cmd_fill(kScratch, kWidePitch, 64, 32, 0);
    // The square covers x 8 to 23 and y 8 to 15, which is why the checks look at both sides of its
    // corners.
    dvi_cmd_fill(kScratch + 8 * kWidePitch + 8, kWidePitch, 16, 8, 200);
    dvi_cmd_copy_rect(kScratch, kScratch + 100, kWidePitch, 32, 32);
    // The two shifts of 1 halve width and height, so the square lands on x 4 to 11 and y 4 to 7.
    // Offset 206 is x 6 inside it, and 212 is x 12, just past it.
    dvi_cmd_scale(kScratch, kScratch + 200, kWidePitch, 32, 32, 1, 1);
    dvi_cmdlist_wait();
    EXPECT_EQ(at(kScratch + 8 * kWidePitch + 8), 200);
    EXPECT_EQ(at(kScratch + 8 * kWidePitch + 7), 0);
    EXPECT_EQ(at(kScratch + 15 * kWidePitch + 23), 200);
    EXPECT_EQ(at(kScratch + 16 * kWidePitch + 23), 0);
    EXPECT_EQ(at(kScratch + 8 * kWidePitch + 108), 200);  // the copy
    EXPECT_EQ(at(kScratch + 5 * kWidePitch + 206), 200);  // the half-size copy: 8..23 became 4..11
    EXPECT_EQ(at(kScratch + 5 * kWidePitch + 212), 0);
}

TEST_F(BoardCommands, TextInksOnlyItsOwnBox) {
    dvi_cmd_fill(kScratch, kWidePitch, 200, 40, 16);
    dvi_cmd_text(1, kScratch + 10 * kWidePitch + 10, "Video", kBoardTextSize, 224);
    dvi_cmdlist_wait();
    const int width = dvi_text_width(1, "Video");
    EXPECT_EQ(width, 5 * 8);
    int inked = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            const uint8_t value = at(kScratch + y * kWidePitch + x);
            // The box is 40 wide and 13 high. Inside it any value passes, while outside it the
            // background of 16 must stand.
            const bool inside = x >= 10 && x < 10 + width && y >= 10 && y < 10 + 13;
            if (value == 224) ++inked;
            EXPECT_TRUE(inside || value == 16) << x << "," << y;
        }
    }
    EXPECT_GT(inked, 40);
}

// A long run of packets, far more than the command area holds at once, is all carried out in order.
TEST_F(BoardCommands, AnyNumberOfPacketsRunInOrder) {
    // Each fill differs in value from the one before, so a last packet that was lost or overtaken
    // would leave something other than 238.
    for (int i = 0; i < 3000; ++i) dvi_cmd_fill(kScratch, kWidePitch, 4, 1, static_cast<uint8_t>(i % 251));
    dvi_cmdlist_wait();
    EXPECT_EQ(at(kScratch), 2999 % 251);
    EXPECT_TRUE(dvi_cmdlist_idle());
}

TEST_F(BoardCommands, WorkBeyondBoardMemoryIsNotDone) {
    const uint8_t before = at(kBoardMemorySize - 1);
    // The cast turns 255 + 1 into 0, so the value always differs from the byte that must stay. The
    // first line of this fill still fits, but the second would start 412 bytes past the end.
    dvi_cmd_fill(kBoardMemorySize - 100, kWidePitch, 16, 16, static_cast<uint8_t>(before + 1));
    // Here the very first line crosses the end, after 8 of its 16 bytes.
    dvi_cmd_copy_rect(kScratch, kBoardMemorySize - 8, kWidePitch, 16, 16);
    dvi_cmd_fill(kScratch, kWidePitch, 4, 1, 77);  // and the processor goes on
    dvi_cmdlist_wait();
    EXPECT_EQ(at(kBoardMemorySize - 1), before);
    EXPECT_EQ(at(kScratch), 77);
}

// A queued transfer moves in pieces between other work; queuing the next finishes it first.
TEST_F(BoardCommands, QueuedTransfersMoveInPiecesAndInTurn) {
    Bytes first(kTransferPiece + 1, 0x11);
    Bytes second(100, 0x22);
    // One byte more than a piece, so a single pump must leave the transfer pending.
    rtv_queue_vram_transfer(first, kScratch);
    EXPECT_TRUE(rtv_vram_transfer_pending());
    rtv_pump_vram_transfer();
    EXPECT_TRUE(rtv_vram_transfer_pending()) << "one byte is left";
    EXPECT_EQ(at(kScratch + kTransferPiece - 1), 0x11);
    // The second transfer starts at the address of the first one's last byte. Finished in the
    // wrong order, that byte would end as 0x11 and not 0x22.
    rtv_queue_vram_transfer(second, kScratch + kTransferPiece);
    EXPECT_EQ(at(kScratch + kTransferPiece), 0x11) << "the first was finished before the second began";
    while (rtv_vram_transfer_pending()) rtv_pump_vram_transfer();
    EXPECT_EQ(at(kScratch + kTransferPiece), 0x22);
    EXPECT_EQ(at(kScratch + kTransferPiece + 99), 0x22);
}

// The layout decides how much of a buffer the monitor shows, and which buffer it shows.
TEST_F(BoardCommands, LayoutsShowTheirShareOfTheBuffers) {
    const struct {
        BoardLayout layout;
        int width, height;
    } layouts[] = {{BoardLayout::TwoPictures, 512, 480},
                   {BoardLayout::Trim, 512, 480},
                   {BoardLayout::FullScreen, 256, 240},
                   {BoardLayout::Plain, 512, 480}};
    for (const auto& [layout, width, height] : layouts) {
        dvi_set_display_mode(layout);
        EXPECT_EQ(dvi_display_mode(), layout);
        dvi_fill_picture(dvi_buffer_at(1), 512, 480, Yuv{.y = 90});
        dvi_show_buffer(1);
        machine_wait_fields(1);
        const MonitorPicture shown = machine_monitor_picture();
        EXPECT_EQ(shown.y.width, width) << static_cast<int>(layout);
        EXPECT_EQ(shown.y.height, height) << static_cast<int>(layout);
        EXPECT_EQ(shown.y.pixels[shown.y.pixels.size() / 2], 90);
        EXPECT_EQ(dvi_current_buffer(), 1);
    }
    dvi_show_bitmap(-1);
    machine_wait_fields(1);
    EXPECT_EQ(machine_monitor_picture().y.width, 1) << "blank";
}

TEST_F(BoardCommands, AResetDisplayShowsBufferNoughtInThePlainLayout) {
    // Layout and buffer are both set to something other than what the reset must leave, and the
    // two luma values tell which buffer is shown.
    dvi_set_display_mode(BoardLayout::FullScreen);
    dvi_fill_picture(dvi_buffer_at(0), 512, 480, Yuv{.y = 40});
    dvi_fill_picture(dvi_buffer_at(1), 512, 480, Yuv{.y = 90});
    dvi_show_buffer(1);
    dvi_display_reset();
    EXPECT_EQ(dvi_display_mode(), BoardLayout::Plain);
    EXPECT_EQ(dvi_current_buffer(), 0);
    machine_wait_fields(1);
    const MonitorPicture shown = machine_monitor_picture();
    EXPECT_EQ(shown.y.width, 512);
    EXPECT_EQ(shown.y.pixels[shown.y.pixels.size() / 2], 40);
}

// The digitiser's status bit tells the two fields of a frame apart; without a capture board it stays 0.
TEST_F(BoardCommands, TheInputStatusBitTurnsOverWithEachField) {
    ASSERT_TRUE(system_block().has_capture_board);
    const int first = dvi_input_status_bit();
    // Counted from the first reading, the bit is flipped after fields 1 and 3 and back again after
    // 2 and 4.
    for (int field = 1; field <= 4; ++field) {
        machine_wait_fields(1);
        EXPECT_EQ(dvi_input_status_bit(), first ^ (field & 1)) << field;
    }
    system_block().has_capture_board = 0;
    // Two fields cover both states that the bit would take with a board.
    for (int field = 1; field <= 2; ++field) {
        machine_wait_fields(1);
        EXPECT_EQ(dvi_input_status_bit(), 0);
    }
    system_block().has_capture_board = 1;
}

// The driver's field event and the board's own interrupt both count every field.
TEST_F(BoardCommands, FieldsAreCountedByTheDriverAndTheInterrupt) {
    dvi_field_count_sync();
    dvi_board_irq_sync();
    // Only differences are compared below, so it does not matter what the counters held before.
    const uint32_t fields = dvi_field_count();
    const uint32_t interrupts = dvi_board_irq_count();
    machine_wait_fields(10);
    EXPECT_EQ(dvi_field_count() - fields, 10u);
    EXPECT_EQ(dvi_board_irq_count() - interrupts, 10u);
    EXPECT_NE(dvi_board_status() & kBoardStatusField, 0);
    EXPECT_EQ(rtv_wait_fields(3), dvi_field_count());
}

}  // namespace
}  // namespace kestrel
