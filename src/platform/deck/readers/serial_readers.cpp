// The four readers on a serial line.
#include <string>

#include "base/bytes.h"
#include "base/text.h"
#include "platform/deck/readers/reader_models.h"
#include "platform/deck/uart.h"

namespace kestrel {
namespace {

// Bounds the buffer when a line never sends the terminator.
constexpr std::size_t kLongestCommand = 32;

// Binary-coded decimal printed as hexadecimal gives the decimal digits, so 0x12 becomes "12". With
// ":" the code 1, 2, 3, 4 gives "01:02:03:04", with an empty separator "01020304". Without code
// each pair becomes "--", which keeps the answer's length the same.
std::string code_digits(const BcdCode& code, const char* separator) {
    const auto pair = [&code](int bcd) { return code.present ? format_text("%02X", bcd) : "--"; };
    return pair(code.hours) + separator + pair(code.minutes) + separator + pair(code.seconds) + separator +
           pair(code.frames);
}

// A device whose commands end with one particular byte.
class CommandReader : public Uart {
protected:
    CommandReader(std::uint16_t base, int baud, std::uint8_t terminator)
        : Uart(base, baud), terminator_(terminator) {}
    // Gets the command without its terminator. The buffer is cleared as soon as this returns.
    virtual void obey(const Bytes& command) = 0;

private:
    void receive(std::uint8_t byte) final {
        // Two terminators in a row deliver an empty command, so obey has to cope with one.
        if (byte == terminator_) {
            obey(command_);
            command_.clear();
            return;
        }
        // The oldest byte makes room for the new one. What reaches obey is therefore the last 32
        // bytes before the terminator, and the end of a command survives any noise ahead of it.
        if (command_.size() == kLongestCommand) command_.erase(command_.begin());
        command_.push_back(byte);
    }

    std::uint8_t terminator_;
    Bytes command_;
};

// "*001LOC" LF is answered by "01:02:03:04" and 'D' or a blank.
class NumberedReader : public CommandReader {
public:
    NumberedReader(std::uint16_t base, int number)
        : CommandReader(base, 38400, '\n'), request_(format_text("*%03dLOC", number)) {}

private:
    void obey(const Bytes& command) override {
        // Only the end has to match, so stray bytes before the request do no harm. A request with
        // another number gets no answer, which leaves the line free for the device it names.
        if (!bytes_text(command).ends_with(request_)) return;
        const BcdCode code = BcdCode::from_deck();
        reply(text_bytes(code_digits(code, ":") + (code.drop_frame ? 'D' : ' ')));
    }

    std::string request_;
};

// "R" CR is answered by eight digits of code, eight of user bits, and a status letter.
class AnsweringReader : public CommandReader {
public:
    explicit AnsweringReader(std::uint16_t base) : CommandReader(base, 19200, '\r') {}

private:
    void obey(const Bytes& command) override {
        // Unlike the numbered reader, this one wants the whole command to match: a single stray
        // byte before the "R" leaves it silent.
        if (bytes_text(command) != "R") return;
        const BcdCode code = BcdCode::from_deck();
        // The user bits are sent as zeros. Without code the first eight characters are hyphens,
        // and the length stays at seventeen.
        reply(text_bytes(code_digits(code, "") + "00000000" + (code.drop_frame ? 'D' : 'N')));
    }
};

// Speaks VISCA: packets that begin with an address byte and end with 0xFF. Broadcasts are echoed,
// commands are acknowledged, and inquiries are answered with the present code.
class ViscaDeck : public CommandReader {
public:
    explicit ViscaDeck(std::uint16_t base) : CommandReader(base, 9600, kEnd) {}

private:
    static constexpr std::uint8_t kEnd = 0xFF;
    static constexpr std::uint8_t kBroadcast = 0x88;
    static constexpr std::uint8_t kToDeck = 0x81;
    static constexpr std::uint8_t kFromDeck = 0x90;
    static constexpr std::uint8_t kCommand = 0x01;
    static constexpr std::uint8_t kInquiry = 0x09;
    static constexpr std::uint8_t kAccepted = 0x41;
    static constexpr std::uint8_t kAnswer = 0x50;
    static constexpr std::uint8_t kCompleted = 0x51;
    static constexpr std::uint8_t kTimeCodeCounter = 0x21;

    void obey(const Bytes& command) override {
        // Both leading bytes are examined below, and a lone terminator arrives here as an empty
        // command.
        if (command.size() < 2) return;
        if (command[0] == kBroadcast) {
            // A broadcast travels round the chain of devices and back to its sender.
            reply(command);
            // The terminator was stripped before obey was called, so the echo has to put it back.
            reply(Bytes{kEnd});
        } else if (command[0] == kToDeck && command[1] == kCommand) {
            // Acceptance and completion go out together, because no command sets anything going
            // here that would have to finish first.
            reply(Bytes{kFromDeck, kAccepted, kEnd, kFromDeck, kCompleted, kEnd});
        } else if (command[0] == kToDeck && command[1] == kInquiry) {
            // Neither decimal digits in this coding nor the 0x0F of absent code can equal kEnd, so
            // the data cannot end the packet early.
            const BcdCode code = BcdCode::from_deck();
            reply(Bytes{kFromDeck, kAnswer, kTimeCodeCounter, code.hours, code.minutes, code.seconds,
                        code.frames, kEnd});
        }
    }
};

// One of several devices on a line: a break and two address bytes select it until the next break.
class BreakAddressedReader : public Uart {
public:
    // The second address byte counts the letters from one: 'A' gives 1, 'C' gives 3. The letter
    // must be a capital.
    BreakAddressedReader(std::uint16_t base, char letter)
        : Uart(base, 9600), address_{kReaderGroup, static_cast<std::uint8_t>(letter - 'A' + 1)} {}

private:
    static constexpr std::uint8_t kReaderGroup = 0xAE;
    static constexpr std::uint8_t kSendCode = 0x40;
    static constexpr std::uint8_t kSendFlags = 0x44;

    void receive_break() override { heard_.clear(); }

    void receive(std::uint8_t byte) override {
        // The first two bytes after a break are taken as an address, whoever they are meant for.
        // They are compared only when a further byte comes, and after a foreign address everything
        // is ignored until the next break.
        if (heard_.size() < address_.size()) {
            heard_.push_back(byte);
        } else if (heard_ == address_ && byte == kSendCode) {
            // The code is kept so that a later request for the flags describes the same frame as
            // the digits already sent. Flags asked for before any code come from a default
            // BcdCode, without drop frame.
            code_ = BcdCode::from_deck();
            reply(Bytes{code_.frames, code_.seconds, code_.minutes, code_.hours, 0});
        } else if (heard_ == address_ && byte == kSendFlags) {
            reply(Bytes{code_.drop_frame, 0});
        }
    }

    Bytes address_;
    // Two bytes count as a complete address, so early traffic is not collected as one, and zero
    // differs from kReaderGroup.
    Bytes heard_ = {0, 0};  // nobody is selected before the first break
    BcdCode code_;
};

}  // namespace

// The classes are local to this file; callers get them through these factories and own them as
// plain PortDevices.
std::unique_ptr<PortDevice> make_numbered_reader(std::uint16_t base, int number) {
    return std::make_unique<NumberedReader>(base, number);
}

std::unique_ptr<PortDevice> make_visca_deck(std::uint16_t base) {
    return std::make_unique<ViscaDeck>(base);
}

std::unique_ptr<PortDevice> make_break_addressed_reader(std::uint16_t base, char letter) {
    return std::make_unique<BreakAddressedReader>(base, letter);
}

std::unique_ptr<PortDevice> make_answering_reader(std::uint16_t base) {
    return std::make_unique<AnsweringReader>(base);
}

}  // namespace kestrel
