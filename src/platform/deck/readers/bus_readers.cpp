// The two readers that sit on the I/O bus.
#include <array>

#include "platform/deck/readers/reader_models.h"
#include "platform/deck/transport.h"

namespace kestrel {
namespace {

std::uint8_t to_bcd(int value) {
    // 37 becomes 0x37; the range is 0 to 99.
    return static_cast<std::uint8_t>(value / 10 << 4 | value % 10);
}

// Eight registers of one digit each, in two groups.
class ReaderCard : public PortDevice {
public:
    // The offsets reach both ways: a base of 0x300 claims 0x2BC to 0x2BF, 0x308 to 0x30B, and
    // 0x3B0. The machine gets a reference to this object, which must therefore stay in place while
    // the ports are in use.
    explicit ReaderCard(std::uint16_t base) : base_(base) {
        machine_claim_ports(static_cast<std::uint16_t>(base + kFrameUnits), kGroupSize, *this);
        machine_claim_ports(static_cast<std::uint16_t>(base + kMinuteUnits), kGroupSize, *this);
        machine_claim_ports(static_cast<std::uint16_t>(base + kControl), 1, *this);
    }

    std::uint8_t read8(std::uint16_t port) override {
        // Nothing is latched: each read takes the deck's code at that moment.
        const BcdCode code = BcdCode::from_deck();
        // Holds for all the card's ports until a nonzero value is written to the control port.
        if (!enabled_) return BcdCode::kNoCodeDigit;
        switch (port - base_) {
            case kFrameUnits: return code.frames & 0x0F;
            // The tens of frames need two bits, which leaves bit 2 for the drop-frame mark: frame
            // 29 reads as 2, or as 6 with the mark.
            case kFrameUnits + 1: return (code.frames >> 4 & 0x03) | (code.drop_frame ? kDropFrameBit : 0);
            case kFrameUnits + 2: return code.seconds & 0x0F;
            case kFrameUnits + 3: return code.seconds >> 4;
            case kMinuteUnits: return code.minutes & 0x0F;
            case kMinuteUnits + 1: return code.minutes >> 4;
            case kMinuteUnits + 2: return code.hours & 0x0F;
            case kMinuteUnits + 3: return code.hours >> 4;
            default: return 0;
        }
    }

    void write8(std::uint16_t port, std::uint8_t value) override {
        if (port - base_ == kControl) enabled_ = value != 0;
    }

private:
    static constexpr int kFrameUnits = -0x44;
    static constexpr int kMinuteUnits = 8;
    static constexpr int kGroupSize = 4;
    static constexpr int kControl = 0xB0;
    static constexpr int kDropFrameBit = 0x04;

    int base_;
    bool enabled_ = false;
};

// A look at the status port takes a twelve-byte message; each read of the third port moves on to its next
// byte.
class PolledReader : public PortDevice {
public:
    explicit PolledReader(std::uint16_t base) : base_(base) {
        machine_claim_ports(base, kNextByte + 1, *this);
    }

    std::uint8_t read8(std::uint16_t port) override {
        switch (port - base_) {
            // This read has a side effect: it stores a new message and goes back to byte 0, so the
            // bytes read after it all belong to one code.
            case kStatus: take_message(); return kMessageReady;
            // Doesn't move on, so a byte can be read again; past the twelfth it gives 0. The hours
            // take a status read, seven reads of the third port and then this one.
            case kData: return next_ < message_.size() ? message_[next_] : 0;
            default: ++next_; return 0;
        }
    }

    void write8(std::uint16_t, std::uint8_t) override {}

private:
    static constexpr int kStatus = 0;
    static constexpr int kData = 1;
    static constexpr int kNextByte = 2;
    static constexpr std::uint8_t kMessageReady = 0x80;

    void take_message() {
        const BcdCode code = BcdCode::from_deck();
        // Byte 2 is 1 when there is no code, and bytes 4 to 7 hold the time in BCD. The four bytes
        // not listed become 0.
        message_ = {code.drop_frame, 0,         !code.present, 0, code.frames, code.seconds,
                    code.minutes,    code.hours};
        next_ = 0;
    }

    int base_;
    std::array<std::uint8_t, 12> message_{};
    std::size_t next_ = 0;
};

}  // namespace

BcdCode BcdCode::from_deck() {
    const std::optional<TapeCode> code = deck_status().code;
    // A missing code must not look like time zero, so each pair of digits gets the no-code value
    // and the last field is false.
    if (!code) return {kNoCodeDigit, kNoCodeDigit, kNoCodeDigit, kNoCodeDigit, false, false};
    const TimeCodeFields fields = tc_split(code->label, deck_frame_rate());
    return {to_bcd(fields.hours),  to_bcd(fields.minutes), to_bcd(fields.seconds),
            to_bcd(fields.frames), code->drop_frame,       true};
}

std::unique_ptr<PortDevice> make_reader_card(std::uint16_t base) {
    return std::make_unique<ReaderCard>(base);
}

std::unique_ptr<PortDevice> make_polled_reader(std::uint16_t base) {
    return std::make_unique<PolledReader>(base);
}

}  // namespace kestrel
