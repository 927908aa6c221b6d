#include <bit>
#include <tuple>

#include "media/direct_disk.h"
#include "media/disk/drivers.h"
#include "platform/disks/scsi_adapter.h"
#include "platform/machine/clock.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/ports.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kFirstHookedIrq = 11;
constexpr int kIrqCount = 16;
constexpr int kPatience = 64;  // waits before an adapter counts as dead
constexpr int kIdleReadSize = 512;

struct Adapter {
    uint16_t port = 0;
    ScsiMailboxes* mailboxes = nullptr;  // null until the adapter has told where they are
    int rotation = 0;  // completions that would bring its incoming mailboxes back to where they were found
};

struct ScsiDriver {
    std::array<Adapter, kScsiAdapters> adapters;
    std::array<int, kIrqCount> adapter_of_irq{};
    std::array<InterruptHandler, kIrqCount> saved_vectors;
    MachineBuffer ccbs{kDiskStreams * sizeof(ScsiCcb)};
    MachineBuffer idle_read_buffer{kIdleReadSize};
    uint8_t completion = 0;
    bool installed = false;
};

ScsiDriver& driver() {
    return machine_local<ScsiDriver>();
}

template <typename Condition>
bool wait_until(Condition condition) {
    for (int waits = 0; waits < kPatience; ++waits) {
        if (condition()) return true;
        machine_wait();
    }
    return false;
}

bool wait_for_status(uint16_t port, uint8_t bits, uint8_t wanted) {
    return wait_until([=] { return (machine_in8(port + kScsiControlPort) & bits) == wanted; });
}

bool send_byte(uint16_t port, uint8_t value) {
    if (!wait_for_status(port, kScsiStatusDataOutFull, 0)) return false;
    machine_out8(port + kScsiDataPort, value);
    return (machine_in8(port + kScsiControlPort) & kScsiStatusRefused) == 0;
}

bool disk_scsi_wait_done() {
    return wait_until([] { return driver().completion != 0; });
}

// A command that answers with data and ends with an interrupt.
template <Record Reply>
std::optional<Reply> ask_adapter(uint16_t port, ScsiCommand command, ByteView parameters) {
    driver().completion = 0;
    if (!wait_for_status(port, kScsiStatusIdle, kScsiStatusIdle)) return std::nullopt;
    if (!send_byte(port, static_cast<uint8_t>(command))) return std::nullopt;
    for (const uint8_t parameter : parameters) {
        if (!send_byte(port, parameter)) return std::nullopt;
    }
    Reply reply;
    for (uint8_t& byte : writable_bytes_of(reply)) {
        if (!wait_for_status(port, kScsiStatusDataIn, kScsiStatusDataIn)) return std::nullopt;
        byte = machine_in8(port + kScsiDataPort);
    }
    return disk_scsi_wait_done() ? std::optional(reply) : std::nullopt;
}

// Finds the adapter's mailboxes, and gives its interrupt line.
std::optional<int> identify(Adapter& adapter) {
    const uint8_t length = sizeof(ScsiSetupData);
    const auto setup = ask_adapter<ScsiSetupData>(adapter.port, ScsiCommand::ReturnSetup, bytes_of(length));
    if (!setup) return std::nullopt;
    const auto configuration =
        ask_adapter<ScsiConfiguration>(adapter.port, ScsiCommand::ReturnConfiguration, {});
    if (!configuration) return std::nullopt;
    const int irq = ScsiConfiguration::kFirstIrq + std::bit_width(configuration->irq_bits) - 1;
    if (irq < kFirstHookedIrq || irq >= kIrqCount) return std::nullopt;
    adapter.mailboxes = reinterpret_cast<ScsiMailboxes*>(
        machine_memory(setup->mailbox_address, sizeof(ScsiMailboxes)).data());
    return irq;
}

void take_completions(Adapter& adapter) {
    for (ScsiMailbox& mailbox : adapter.mailboxes->incoming) {
        if (mailbox.code == MailboxCode::Free) continue;
        const auto ccb = read_record<ScsiCcb>(machine_memory(mailbox.ccb_address, sizeof(ScsiCcb)));
        if (ccb) disk_close_requests(ccb->tag, mailbox.code == MailboxCode::Completed);
        mailbox.code = MailboxCode::Free;
        adapter.rotation = (adapter.rotation + ScsiMailboxes::kCount - 1) % ScsiMailboxes::kCount;
    }
}

void disk_scsi_isr(int irq) {
    Adapter& adapter = driver().adapters[driver().adapter_of_irq[irq]];
    driver().completion = machine_in8(adapter.port + kScsiInterruptPort);
    machine_out8(adapter.port + kScsiControlPort, kScsiResetInterrupt);
    if (adapter.mailboxes) take_completions(adapter);
    machine_pic_end_interrupt(machine_irq_vector(irq));
}

InterruptHandler swap_vector(int irq, InterruptHandler handler) {
    const uint8_t vector = machine_irq_vector(irq);
    machine_pic_mask(vector);
    InterruptHandler previous = machine_set_vector(vector, std::move(handler));
    machine_pic_unmask(vector);
    return previous;
}

ScsiCcb make_ccb(const DiskRequest& request, int target) {
    ScsiCcb ccb{
        .target_and_flags = static_cast<uint8_t>(target << ScsiCcb::kTargetShift | ScsiCcb::kCheckLength),
        .data_length = request.byte_count(),
        .data_address = request.buffer,
        .tag = stream_bit(request.stream),
        .cdb = {.sector = request.sector, .count = static_cast<uint32_t>(request.count)}};
    switch (request.operation) {
        case DiskOperation::Read: ccb.cdb.operation = ScsiOperation::Read; break;
        case DiskOperation::PreErasedWrite: ccb.cdb.flags = ScsiCdb::kPreErased; [[fallthrough]];
        case DiskOperation::Write: ccb.cdb.operation = ScsiOperation::Write; break;
        case DiskOperation::Erase: ccb.cdb.operation = ScsiOperation::Erase; break;
    }
    return ccb;
}

// There are more streams than mailboxes, so a stream whose own mailbox is taken borrows another.
ScsiMailbox* free_mailbox(ScsiMailboxes& mailboxes, int stream) {
    for (int step = 0; step < ScsiMailboxes::kCount; ++step) {
        ScsiMailbox& mailbox = mailboxes.outgoing[(stream + step) % ScsiMailboxes::kCount];
        if (mailbox.code == MailboxCode::Free) return &mailbox;
    }
    return nullptr;
}

// The adapter's BIOS expects the next completion in the mailbox where it left off.
void rewind_mailboxes(int adapter) {
    const bool had_failed = disk_take_failure(0);
    const DiskRequest request{
        .count = 1, .sector_size = kIdleReadSize, .buffer = driver().idle_read_buffer.address()};
    for (int reads = driver().adapters[adapter].rotation; reads > 0; --reads) {
        disk_open_request(request, stream_bit(0));
        if (!disk_scsi_start(request, adapter, 0)) disk_close_requests(stream_bit(0), false);
        disk_wait_all_done();
    }
    std::ignore = disk_take_failure(0);
    if (had_failed) disk_restore_failure(0);
}

}  // namespace

void disk_scsi_init(const ScsiPorts& ports) {
    ScsiDriver& state = driver();
    if (state.installed) return;
    disks_connect_scsi();
    for (int irq = kFirstHookedIrq; irq < kIrqCount; ++irq) {
        state.saved_vectors[irq] = swap_vector(irq, [irq] { disk_scsi_isr(irq); });
    }
    std::array<int, kIrqCount> found_lines{};
    for (int index = 0; index < kScsiAdapters; ++index) {
        state.adapters[index] = {.port = ports[index]};
        if (ports[index] == 0) continue;
        state.adapter_of_irq.fill(index);  // its line is not known until it has answered
        if (const std::optional<int> irq = identify(state.adapters[index])) found_lines[*irq] = index;
    }
    state.adapter_of_irq = found_lines;
    state.installed = true;
}

bool disk_scsi_start(const DiskRequest& request, int adapter_index, int target) {
    const Adapter& adapter = driver().adapters[adapter_index];
    const size_t ccb_offset = request.stream * sizeof(ScsiCcb);
    if (!adapter.mailboxes || !write_record(driver().ccbs.bytes(), ccb_offset, make_ccb(request, target)))
        return false;
    if (!wait_until([&] { return free_mailbox(*adapter.mailboxes, request.stream) != nullptr; }))
        return false;

    ScsiMailbox& mailbox = *free_mailbox(*adapter.mailboxes, request.stream);
    mailbox = {MailboxCode::Start, static_cast<LinearAddress>(driver().ccbs.address() + ccb_offset)};
    if (send_byte(adapter.port, static_cast<uint8_t>(ScsiCommand::Start))) return true;
    mailbox.code = MailboxCode::Free;
    return false;
}

void disk_scsi_shutdown() {
    ScsiDriver& state = driver();
    if (!state.installed) return;
    for (int adapter = 0; adapter < kScsiAdapters; ++adapter) rewind_mailboxes(adapter);
    for (int irq = kFirstHookedIrq; irq < kIrqCount; ++irq)
        swap_vector(irq, std::move(state.saved_vectors[irq]));
    state.installed = false;
}

}  // namespace kestrel
