#include "platform/disks/scsi_adapter.h"

#include <deque>

#include "base/bytes.h"
#include "platform/disks/trouble.h"
#include "platform/disks/wiring.h"
#include "platform/dos/sectors.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr LinearAddress kFirstMailboxAddress = 0x1000;
constexpr int kPortCount = 3;
constexpr uint8_t kAdapterNoSuchTarget = 0x11;
constexpr uint8_t kAdapterBadLength = 0x12;
constexpr uint8_t kTargetCheckCondition = 0x02;

bool transfer(char drive, const ScsiCdb& cdb, ByteSpan data) {
    switch (cdb.operation) {
        case ScsiOperation::Read: return dos_disk_read(drive, cdb.sector, data);
        case ScsiOperation::Write: return dos_disk_write(drive, cdb.sector, data);
        case ScsiOperation::Erase: return dos_disk_erase(drive, cdb.sector, cdb.count);
    }
    return false;
}

// Works on one request at a time, and reports the next only after the last interrupt has been reset.
class ScsiAdapter : public PortDevice {
public:
    explicit ScsiAdapter(int index) : index_(index), slot_(kScsiSlots.at(index)) {
        mailboxes() = {};
        machine_claim_ports(slot_.port, kPortCount, *this);
    }

    uint8_t read8(uint16_t port) override {
        if (port == slot_.port + kScsiInterruptPort) return interrupt_flags_;
        return port == slot_.port + kScsiDataPort ? take_reply_byte() : status();
    }

    void write8(uint16_t port, uint8_t value) override {
        if (port == slot_.port + kScsiDataPort) take_command_byte(value);
        if (port == slot_.port + kScsiControlPort && (value & kScsiResetInterrupt) != 0) {
            interrupt_flags_ = 0;
            work_on_next();
        }
    }

private:
    struct Request {
        LinearAddress ccb_address;
        DiskTrouble trouble;
    };

    LinearAddress mailbox_address() const { return kFirstMailboxAddress + index_ * sizeof(ScsiMailboxes); }
    ScsiMailboxes& mailboxes() const {
        return *reinterpret_cast<ScsiMailboxes*>(
            machine_memory(mailbox_address(), sizeof(ScsiMailboxes)).data());
    }

    uint8_t status() const {
        const bool idle = reply_.empty() && !awaits_setup_length_;
        return (refused_ ? kScsiStatusRefused : 0) | (reply_.empty() ? 0 : kScsiStatusDataIn) |
               (idle ? kScsiStatusIdle : 0);
    }

    void take_command_byte(uint8_t value) {
        refused_ = false;
        if (awaits_setup_length_) return reply_setup_data(value);
        switch (static_cast<ScsiCommand>(value)) {
            case ScsiCommand::Start: return scan_mailboxes();
            case ScsiCommand::ReturnConfiguration: return reply_configuration();
            case ScsiCommand::ReturnSetup: awaits_setup_length_ = true; return;
        }
        refused_ = true;
    }

    void reply_setup_data(uint8_t length) {
        awaits_setup_length_ = false;
        const ScsiSetupData data{.mailbox_count = ScsiMailboxes::kCount,
                                 .mailbox_address = mailbox_address()};
        reply_.assign(bytes_of(data).begin(), bytes_of(data).end());
        reply_.resize(length);
    }

    void reply_configuration() {
        const ScsiConfiguration data{
            .irq_bits = static_cast<uint8_t>(1 << (slot_.irq - ScsiConfiguration::kFirstIrq))};
        reply_.assign(bytes_of(data).begin(), bytes_of(data).end());
    }

    uint8_t take_reply_byte() {
        if (reply_.empty()) return 0;
        const uint8_t value = reply_.front();
        reply_.pop_front();
        if (reply_.empty()) interrupt(kScsiFlagCommandDone);
        return value;
    }

    void scan_mailboxes() {
        const DiskTrouble trouble = disks_take_trouble();
        refused_ = trouble == DiskTrouble::Refused;
        if (refused_) return;
        for (ScsiMailbox& mailbox : mailboxes().outgoing) {
            if (mailbox.code != MailboxCode::Start) continue;
            if (trouble != DiskTrouble::NoAnswer) requests_.push_back({mailbox.ccb_address, trouble});
            mailbox.code = MailboxCode::Free;
        }
        work_on_next();
    }

    void work_on_next() {
        if (working_ || interrupt_flags_ != 0 || requests_.empty()) return;
        working_ = true;
        machine_schedule(disks_latency(), [this] { complete_request(); });
    }

    void complete_request() {
        const Request request = requests_.front();
        requests_.pop_front();
        working_ = false;
        const bool succeeded = run_ccb(request);
        mailboxes().incoming[next_incoming_] = {succeeded ? MailboxCode::Completed : MailboxCode::Failed,
                                                request.ccb_address};
        next_incoming_ = (next_incoming_ + 1) % ScsiMailboxes::kCount;
        interrupt(kScsiFlagMailboxFilled);
    }

    bool run_ccb(const Request& request) const {
        const ByteSpan stored = machine_memory(request.ccb_address, sizeof(ScsiCcb));
        std::optional<ScsiCcb> ccb = read_record<ScsiCcb>(stored);
        if (!ccb) return false;
        execute(*ccb, request.trouble);
        write_record(stored, 0, *ccb);
        return ccb->adapter_status == 0 && ccb->target_status == 0;
    }

    void execute(ScsiCcb& ccb, DiskTrouble trouble) const {
        const int target = ccb.target_and_flags >> ScsiCcb::kTargetShift;
        const std::optional<char> drive = disks_drive_at({DiskController::Scsi, index_, target});
        const std::optional<DiskGeometry> disk = drive ? dos_disk_geometry(*drive) : std::nullopt;
        if (!disk) {
            ccb.adapter_status = kAdapterNoSuchTarget;
            return;
        }
        const ByteSpan data = machine_memory(ccb.data_address, ccb.data_length);
        if (ccb.cdb.operation != ScsiOperation::Erase &&
            data.size() != ccb.cdb.count * disk->bytes_per_sector) {
            ccb.adapter_status = kAdapterBadLength;
        } else if (trouble == DiskTrouble::MediumError || !transfer(*drive, ccb.cdb, data)) {
            ccb.target_status = kTargetCheckCondition;
        }
    }

    void interrupt(uint8_t flag) {
        interrupt_flags_ |= kScsiFlagAnyInterrupt | flag;
        machine_raise_irq(slot_.irq);
    }

    int index_;
    ScsiSlot slot_;
    std::deque<uint8_t> reply_;
    std::deque<Request> requests_;
    int next_incoming_ = 0;
    uint8_t interrupt_flags_ = 0;
    bool awaits_setup_length_ = false;
    bool refused_ = false;
    bool working_ = false;
};

struct ScsiAdapters {
    std::deque<ScsiAdapter> fitted;

    ScsiAdapters() {
        for (int index = 0; index < disks_scsi_adapter_count(); ++index) fitted.emplace_back(index);
    }
};

}  // namespace

void disks_connect_scsi() {
    machine_local<ScsiAdapters>();
}

}  // namespace kestrel
