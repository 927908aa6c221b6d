/*
 * Models the pair of 8259 interrupt controllers and the vector table. A device's
 * machine_raise_irq() only marks a request; the handler runs later, when deliver_interrupts()
 * finds the line open and puts it in service. The line then stays closed until an end-of-interrupt
 * command arrives. The mask and end functions go through the ports, so they act on the same
 * registers as a program's own port access.
 */
#include "platform/machine/interrupts.h"

#include <array>
#include <optional>
#include <utility>

#include "platform/machine/internal/core.h"
#include "platform/machine/ports.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kLinesPerController = 8;
constexpr std::uint8_t kLineBits = 0x07;
constexpr std::uint8_t kMasterMaskAtStart = 0xF8;
constexpr std::uint8_t kSlaveMaskAtStart = 0xBF;

constexpr std::uint8_t line_bit(int line) {
    return static_cast<std::uint8_t>(1 << (line & kLineBits));
}

// One 8259. Handlers never nest here, so priority only orders requests that wait together.
class Controller : public PortDevice {
public:
    Controller(std::uint16_t command_port, std::uint8_t mask) : command_port_(command_port), mask_(mask) {
        machine_claim_ports(command_port, 2, *this);
    }

    std::uint8_t read8(std::uint16_t port) override { return port == command_port_ ? requested_ : mask_; }

    void write8(std::uint16_t port, std::uint8_t value) override {
        if (port != command_port_) {
            mask_ = value;
        } else if (value == kPicEndOfInterrupt) {
            in_service_ &= in_service_ - 1;  // the lowest line has the highest priority
        } else if ((value & ~kLineBits) == kPicEndOfLine) {
            // The command carries the line in its low three bits, and line_bit() drops the rest.
            end(value);
        }
    }

    bool has_requests() const { return requested_ != 0; }
    bool is_open(int line) const { return ((mask_ | in_service_) & line_bit(line)) == 0; }
    bool is_deliverable(int line) const { return (requested_ & line_bit(line)) != 0 && is_open(line); }
    // One bit per line, so a request repeated before delivery runs the handler once.
    void request(int line) { requested_ |= line_bit(line); }
    void end(int line) { in_service_ &= ~line_bit(line); }

    void acknowledge(int line) {
        requested_ &= ~line_bit(line);
        in_service_ |= line_bit(line);
    }

private:
    std::uint16_t command_port_;
    std::uint8_t mask_;
    std::uint8_t requested_ = 0;
    std::uint8_t in_service_ = 0;
};

struct Interrupts {
    Controller master{kPicMasterCommand, kMasterMaskAtStart};
    Controller slave{kPicSlaveCommand, kSlaveMaskAtStart};
    std::array<InterruptHandler, 256> vectors;
};

std::optional<int> acknowledge_slave_request(Interrupts& state) {
    // Slave requests reach the processor through one master line. While that line is masked or in
    // service, they all wait.
    if (!state.master.is_open(kPicCascadeLine)) return std::nullopt;
    for (int line = 0; line < kLinesPerController; ++line) {
        if (!state.slave.is_deliverable(line)) continue;
        state.slave.acknowledge(line);
        state.master.acknowledge(kPicCascadeLine);
        return kLinesPerController + line;
    }
    return std::nullopt;
}

// Puts the most urgent deliverable request in service.
std::optional<int> acknowledge_request(Interrupts& state) {
    if (!state.master.has_requests() && !state.slave.has_requests()) return std::nullopt;
    for (int line = 0; line < kLinesPerController; ++line) {
        // The slave's eight lines are tried at the cascade's place in the order, ahead of the
        // master's higher lines.
        if (line == kPicCascadeLine) {
            if (const std::optional<int> irq = acknowledge_slave_request(state)) return irq;
        } else if (state.master.is_deliverable(line)) {
            state.master.acknowledge(line);
            return line;
        }
    }
    return std::nullopt;
}

bool is_on_slave(std::uint8_t vector) {
    return vector >= kPicSlaveFirstVector;
}

std::uint16_t mask_port(std::uint8_t vector) {
    return is_on_slave(vector) ? kPicSlaveMask : kPicMasterMask;
}

void open_line(std::uint16_t port, int line) {
    machine_out8(port, machine_in8(port) & ~line_bit(line));
}

}  // namespace

void machine_detail::fit_interrupt_controllers() {
    machine_local<Interrupts>();
}

bool machine_detail::deliver_interrupts() {
    Interrupts& state = machine_local<Interrupts>();
    bool delivered = false;
    // Asks again after every handler, so requests that a handler raises or unblocks are delivered
    // in the same call.
    while (const std::optional<int> irq = acknowledge_request(state)) {
        const std::uint8_t vector = machine_irq_vector(*irq);
        // A copy, because a handler may replace itself.
        if (const InterruptHandler handler = state.vectors[vector]) {
            handler();
            delivered = true;
        } else {
            // With no handler to end it, the line would stay in service and block its later
            // requests.
            machine_pic_end_interrupt(vector);
        }
    }
    return delivered;
}

InterruptHandler machine_set_vector(std::uint8_t vector, InterruptHandler handler) {
    // Hands back the former handler, so that the caller can restore it or call it from the new
    // one.
    return std::exchange(machine_local<Interrupts>().vectors[vector], std::move(handler));
}

void machine_raise_irq(int irq) {
    if (irq < 0 || irq >= 2 * kLinesPerController) return;
    Interrupts& state = machine_local<Interrupts>();
    (irq < kLinesPerController ? state.master : state.slave).request(irq);
}

void machine_pic_mask(std::uint8_t vector) {
    // For a slave vector the cascade line stays open, since the other slave lines need it.
    machine_out8(mask_port(vector), machine_in8(mask_port(vector)) | line_bit(vector));
}

void machine_pic_unmask(std::uint8_t vector) {
    // A slave line opened alone would still be held back by a masked cascade.
    if (is_on_slave(vector)) open_line(kPicMasterMask, kPicCascadeLine);
    open_line(mask_port(vector), vector);
}

void machine_pic_end_interrupt(std::uint8_t vector) {
    const int line = vector & kLineBits;
    // A slave request was put in service on both controllers, so both must be told. Naming the
    // line avoids ending a different one of higher priority.
    if (is_on_slave(vector)) machine_out8(kPicSlaveCommand, kPicEndOfLine | line);
    machine_out8(kPicMasterCommand, kPicEndOfLine | (is_on_slave(vector) ? kPicCascadeLine : line));
}

}  // namespace kestrel
