// The machine: expanded memory, the clock and its ticks, interrupts, ports, the speaker and hand-overs.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "platform/machine/arithmetic.h"
#include "platform/machine/clock.h"
#include "platform/machine/ems.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/memory.h"
#include "platform/machine/outputs.h"
#include "platform/machine/ports.h"
#include "platform/machine/speaker.h"
#include "support/relay.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

TEST(Machine, MulDivRoundsHalfUp) {
    // The quotient goes up by one when twice the remainder plus one is above the divisor. For 1 *
    // 1 / 2 that is 3 against 2, giving 1; for 1 * 1 / 3 it is 3 against 3, giving 0. A divisor of
    // zero gives 0 instead of a fault.
    const std::array<int, 4> cases[] = {
        {1, 1, 2, 1},          {1, 1, 3, 0}, {100, 50, 200, 25}, {2, 50, 3, 33},
        {640, 7, 10, 448},     {5, 5, 0, 0}, {-1, 1, 2, 1},  // the remainder's sign is not looked at
        {-20000, 1, 30000, 0},  // twice the remainder, plus one, is compared in 16 bits
    };
    for (const auto& [a, b, c, result] : cases) EXPECT_EQ(sys_mul_div_round(a, b, c), result) << a << b << c;
}

TEST(Memory, AddressesAreCheckedAndBuffersKeepApart) {
    TestWorkstation workstation;
    EXPECT_EQ(machine_memory(kMachineMemorySize - 4, 4).size(), 4u);
    // One byte past the end, an empty range at the end, and two sums that would wrap round:
    // UINT32_MAX + 1 is 0 in 32 bits, and 16 + SIZE_MAX is 15. A check that added address and size
    // first could let these last two through.
    const std::pair<LinearAddress, std::size_t> outside[] = {
        {kMachineMemorySize - 4, 5}, {kMachineMemorySize, 0}, {UINT32_MAX, 1}, {16, SIZE_MAX}};
    for (const auto& [address, size] : outside) EXPECT_TRUE(machine_memory(address, size).empty()) << address;

    MachineBuffer first(1000);
    MachineBuffer second(1000);
    ASSERT_FALSE(first.empty() || second.empty());
    EXPECT_GE(std::min(first.address(), second.address()), kReservedMemorySize);
    EXPECT_EQ(second.address() % 16, 0u);
    // Either buffer may lie lower, so both orders are accepted as long as they do not overlap.
    EXPECT_TRUE(first.address() + 1000 <= second.address() || second.address() + 1000 <= first.address());
    EXPECT_EQ(machine_linear_address(second.bytes().data() + 7), second.address() + 7);
    const int local = 0;
    // A variable on the host's stack is not in the machine's memory and so has no linear address.
    EXPECT_FALSE(machine_linear_address(&local));
    // Buffers start above the reserved area and two are still held, so a request for all of
    // conventional memory must give an empty buffer.
    EXPECT_TRUE(MachineBuffer(kConventionalMemorySize).empty());

    const LinearAddress freed = first.address();
    // Assigning an empty buffer gives the block back. The next request of the same size is then
    // placed at the same address.
    first = MachineBuffer();
    EXPECT_EQ(MachineBuffer(1000).address(), freed) << "a released block is used again";
}

TEST(Ems, NamedHandlesHoldZeroedPagesSideBySide) {
    TestWorkstation workstation({.ems_pages = 8});
    ASSERT_TRUE(sys_ems_present());
    EXPECT_EQ(sys_ems_total_pages(), 8);
    const EmsHandle first = sys_ems_alloc(3);
    const EmsHandle second = sys_ems_alloc(2);
    ASSERT_NE(first, kNoEmsHandle);
    // Eight pages less three and two.
    EXPECT_EQ(sys_ems_free_pages(), 3);
    EXPECT_EQ(sys_ems_handle_count(), 3) << "the driver's own handle counts";
    EXPECT_EQ(sys_ems_handle_pages(first), 3);
    EXPECT_EQ(sys_ems_bytes(first).size(), 3 * kEmsPageSize);

    EXPECT_EQ(sys_ems_set_name(first, "CATALOG"), EmsStatus::Ok);
    EXPECT_EQ(sys_ems_set_name(second, "CATALOG"), EmsStatus::NameInUse);
    EXPECT_EQ(sys_ems_find("CATALOG"), first);
    // The name has nine characters and the last is dropped, which is why the shorter REELS000
    // finds it.
    EXPECT_EQ(sys_ems_set_name(second, "REELS0001"), EmsStatus::Ok);
    EXPECT_EQ(sys_ems_find("REELS000"), second) << "names have eight characters";
    EXPECT_EQ(sys_ems_find("OTHER"), kNoEmsHandle);
    EXPECT_EQ(sys_ems_last_status(), EmsStatus::NameNotFound);

    // Logical pages count from 0, so this marks the second of the three pages. The value is looked
    // for again after the handle has been freed.
    sys_ems_records<std::uint32_t>(first, 1).front() = 0xC0FFEE;
    ASSERT_EQ(sys_ems_map(first, 3, 1), EmsStatus::Ok);
    // Mapping makes the window point at the handle's own page and copies nothing: logical page 1
    // begins one page into its bytes.
    EXPECT_EQ(sys_ems_page_ptr(3).data(), sys_ems_bytes(first).data() + kEmsPageSize);
    // Windows run from 0 to 3, and the logical pages of this handle from 0 to 2.
    EXPECT_EQ(sys_ems_map(first, 4, 0), EmsStatus::BadWindow);
    EXPECT_EQ(sys_ems_map(first, 0, 3), EmsStatus::BadLogicalPage);
    EXPECT_TRUE(sys_ems_records<std::uint32_t>(first, 3).empty());

    EXPECT_EQ(sys_ems_free(first), EmsStatus::Ok);
    EXPECT_EQ(sys_ems_free(first), EmsStatus::BadHandle);
    EXPECT_EQ(sys_ems_find("CATALOG"), kNoEmsHandle);
    // Six pages are free in all, but a handle's pages lie side by side and the longest free run is
    // three. The status is MoreThanFree even so.
    EXPECT_EQ(sys_ems_alloc(4), kNoEmsHandle) << "three free pages, then two taken, then three free";
    EXPECT_EQ(sys_ems_last_status(), EmsStatus::MoreThanFree);
    const EmsHandle again = sys_ems_alloc(3);
    EXPECT_EQ(sys_ems_records<std::uint32_t>(again, 1).front(), 0u) << "a new handle's pages are zeroed";

    // Asking for more than the driver owns, 9 of 8, has a status of its own, different from asking
    // for more than is free at the moment.
    const std::pair<int, EmsStatus> refusals[] = {{0, EmsStatus::ZeroPages}, {9, EmsStatus::MoreThanTotal}};
    for (const auto& [pages, status] : refusals) {
        EXPECT_EQ(sys_ems_alloc(pages), kNoEmsHandle);
        EXPECT_EQ(sys_ems_last_status(), status);
    }
    for (const EmsHandle bad : {-1, 0, 200, 255, 1000}) {
        EXPECT_TRUE(sys_ems_bytes(bad).empty());
        EXPECT_EQ(sys_ems_handle_pages(bad), 0);
        EXPECT_EQ(sys_ems_last_status(), EmsStatus::BadHandle);
    }
}

// Each call leaves its own status, also a call that succeeds after one that failed.
TEST(Ems, TheLastStatusIsTheLastCalls) {
    // With 300 pages the handles run out before the pages do, which the end of this test needs.
    TestWorkstation workstation({.ems_pages = 300});
    const EmsHandle handle = sys_ems_alloc(2);
    EmsHandle another = kNoEmsHandle;
    // The order matters: "find" looks for the name that "name" has set, and "free" releases the
    // handle that "alloc" has stored in another.
    const std::pair<const char*, std::function<void()>> successes[] = {
        {"present", [] { sys_ems_present(); }},
        {"status", [] { sys_ems_status(); }},
        {"version", [] { sys_ems_version(); }},
        {"total", [] { sys_ems_total_pages(); }},
        {"free pages", [] { sys_ems_free_pages(); }},
        {"handles", [] { sys_ems_handle_count(); }},
        {"pages", [&] { sys_ems_handle_pages(handle); }},
        {"map", [&] { sys_ems_map(handle, 0, 1); }},
        {"name", [&] { sys_ems_set_name(handle, "ONE"); }},
        {"find", [] { sys_ems_find("ONE"); }},
        {"alloc", [&] { another = sys_ems_alloc(1); }},
        {"free", [&] { sys_ems_free(another); }},
    };
    for (const auto& [name, call] : successes) {
        // Fails on purpose, so that the Ok checked below must come from the call under test and
        // cannot be left from an earlier one.
        sys_ems_free(kNoEmsHandle);
        call();
        EXPECT_EQ(sys_ems_last_status(), EmsStatus::Ok) << name;
    }

    // Starts at 1 for handle, which is still held; another has been freed. The driver's own handle
    // takes the remaining place, hence kEmsMaxHandles - 1.
    int opened = 1;
    while (sys_ems_alloc(1) != kNoEmsHandle) ++opened;
    EXPECT_EQ(opened, kEmsMaxHandles - 1);
    EXPECT_EQ(sys_ems_last_status(), EmsStatus::NoMoreHandles);
    // Puts Ok in place of NoMoreHandles, so that a failure status set by sys_ems_page_ptr would
    // show.
    sys_ems_map(handle, 0, 1);
    EXPECT_EQ(sys_ems_page_ptr(4).data(), sys_ems_page_ptr(0).data()) << "window numbers wrap at four";
    EXPECT_EQ(sys_ems_last_status(), EmsStatus::Ok) << "taking a window's pages is no call";
}

TEST(Ems, WithoutAnyEveryCallFails) {
    TestWorkstation workstation({.ems_pages = 0});
    // Brings every failure to 0 for one common check. The handle count, the allocation and the
    // search fail with -1, so 1 is added to them.
    const std::pair<const char*, std::function<int()>> calls[] = {
        {"present", [] { return static_cast<int>(sys_ems_present()); }},
        {"version", [] { return sys_ems_version(); }},
        {"total", [] { return sys_ems_total_pages(); }},
        {"free pages", [] { return sys_ems_free_pages(); }},
        {"handles", [] { return sys_ems_handle_count() + 1; }},
        {"pages", [] { return sys_ems_handle_pages(1); }},
        {"alloc", [] { return sys_ems_alloc(1) + 1; }},
        {"find", [] { return sys_ems_find("ONE") + 1; }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(), 0) << name;
        EXPECT_EQ(sys_ems_last_status(), EmsStatus::NoDriver) << name;
    }
    // These calls return their status directly instead of a value.
    EXPECT_EQ(sys_ems_status(), EmsStatus::NoDriver);
    EXPECT_EQ(sys_ems_free(1), EmsStatus::NoDriver);
    EXPECT_EQ(sys_ems_map(1, 0, 0), EmsStatus::NoDriver);
    EXPECT_EQ(sys_ems_set_name(1, "ONE"), EmsStatus::NoDriver);
    EXPECT_TRUE(sys_ems_page_ptr(0).empty());
}

TEST(Clock, TicksFollowTheFieldsAndWaitsAdvanceThem) {
    TestWorkstation workstation;
    const std::uint32_t start = sys_ticks();
    sys_wait_ticks(5);
    EXPECT_EQ(sys_ticks(), start + 5);
    const std::int64_t fields = machine_fields();
    machine_wait_fields(600);  // ten seconds
    EXPECT_EQ(machine_fields(), fields + 600);
    // Ten seconds at 18.2 ticks a second are 182 ticks, after the 5 already waited. A tick need
    // not begin together with a field, so one more or less is allowed.
    EXPECT_NEAR(sys_ticks() - start, 5 + 182, 1);
    const std::uint32_t before_beep = sys_ticks();
    sys_beep();
    // sys_beep returns after the sound's three ticks have passed, so a caller loses that time.
    EXPECT_EQ(sys_ticks(), before_beep + 3);
}

TEST(Interrupts, AHandlerRunsInAWaitOnceItsLineIsOpenAndEnded) {
    TestWorkstation workstation;
    constexpr int kLine = 5;
    const std::uint8_t vector = machine_irq_vector(kLine);
    int calls = 0;
    // Returns the handler that was there before; an empty one means that the line had none.
    EXPECT_FALSE(machine_set_vector(vector, [&] { ++calls; }));
    machine_raise_irq(kLine);
    machine_wait();
    EXPECT_EQ(calls, 0) << "the BIOS leaves line 5 masked";

    // The interrupt raised while the line was masked was kept, so it arrives in the next wait
    // without being raised again.
    machine_pic_unmask(vector);
    machine_wait();
    EXPECT_EQ(calls, 1);
    machine_raise_irq(kLine);
    machine_wait();
    EXPECT_EQ(calls, 1) << "not ended yet";
    // The second interrupt has been waiting for this. Until a handler's interrupt is ended, the
    // line delivers no other.
    machine_pic_end_interrupt(vector);
    machine_wait();
    EXPECT_EQ(calls, 2);

    // Setting an empty handler takes the old one out and hands it back, and it can still be called
    // directly, as a program that chains vectors does.
    const InterruptHandler previous = machine_set_vector(vector, {});
    ASSERT_TRUE(previous);
    previous();
    EXPECT_EQ(calls, 3);
}

TEST(Ports, ADeviceAnswersItsPortsAndOthersReadAsOnes) {
    TestWorkstation workstation;
    struct Latch : PortDevice {
        // Adds the port's low byte to the stored value, so that reads from the two ports differ
        // and show which one was asked.
        std::uint8_t read8(std::uint16_t port) override { return static_cast<std::uint8_t>(value + port); }
        void write8(std::uint16_t, std::uint8_t written) override { value = written; }
        std::uint8_t value = 0;
    } latch;
    machine_claim_ports(0x300, 2, latch);
    machine_out8(0x301, 0x40);
    EXPECT_EQ(machine_in8(0x300), 0x40 + 0x00);
    // A 16-bit read takes the low byte from 0x300, 0x40, and the high byte from 0x301, 0x41.
    EXPECT_EQ(machine_in16(0x300), 0x4140);
    // The claim covers two ports, 0x300 and 0x301, so this is the first one outside it.
    EXPECT_EQ(machine_in8(0x302), 0xFF);
    EXPECT_EQ(machine_in16(0x3FE), 0xFFFF);
}

TEST(Speaker, ABeepSoundsThroughTheSpeakers) {
    TestWorkstation workstation;
    const std::int64_t start = machine_sample_clock();
    sys_beep();
    // Waits on past the end of the beep, so that the samples also hold the silence after it.
    machine_wait_fields(10);
    std::vector<StereoSample> samples(machine_sample_clock() - start);
    machine_read_speakers(start, samples);
    const auto loud = std::ranges::count_if(samples, [](StereoSample s) { return s.left != 0; });
    // On for two ticks of the three, at about 612 Hz.
    EXPECT_NEAR(static_cast<double>(loud) / kSpeakerRate, 2 / 18.2, 0.02);
    EXPECT_EQ(samples.back().left, 0);
}

TEST(HandOver, OnlyOurOwnProgramsStartAndTheirEndIsKept) {
    TestWorkstation workstation(SupportFiles::Installed);
    // A program is found with or without its directory and extension, in any case, and with a
    // space after the name.
    for (const char* name : {"relay_first", "C:\\KESTREL\\RELAY_FIRST.EXE ", "Relay_First.Exe"}) {
        EXPECT_TRUE(machine_program_exists(name)) << name;
    }
    // Names of host programs and text meant for a shell are refused like unknown names, and
    // machine_run then returns no exit code.
    for (const char* name : {"", "nosuch", "/bin/sh", "relay_first;true", "sh"}) {
        EXPECT_FALSE(machine_program_exists(name)) << name;
        EXPECT_FALSE(machine_run(name, {}));
    }

    EXPECT_EQ(machine_run("relay_first", {"chain", "3"}), kExitSuccess);
    EXPECT_EQ(workstation.last_message(), "relay_first: 3 hand-overs");
    // Started alone, relay_second finds no handle named RELAY. This also depends on the chain
    // before it having freed its handle.
    EXPECT_EQ(machine_run("relay_second", {}), kRelayMissingCode);
    EXPECT_EQ(workstation.last_message(), "relay_second: no handle is named RELAY");
    EXPECT_EQ(sys_ems_find(kRelayHandleName), kNoEmsHandle) << "the chain's last program freed it";
}

}  // namespace
}  // namespace kestrel
