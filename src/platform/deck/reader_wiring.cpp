/*
 * Builds a time-code reader of the kind asked for and adds it to a list in the machine's local
 * state. The list owns the readers, and nothing here takes one out again. Each call fits one more.
 */
#include <vector>

#include "platform/deck/capture_wiring.h"
#include "platform/deck/readers/reader_models.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct FittedReaders {
    // The bus readers give the machine a reference to themselves, so they need fixed addresses;
    // held by pointer, they don't move when the vector grows.
    std::vector<std::unique_ptr<PortDevice>> devices;
};

std::unique_ptr<PortDevice> make_reader(ReaderKind kind, std::uint16_t port, int address) {
    switch (kind) {
        case ReaderKind::Card: return make_reader_card(port);
        case ReaderKind::SerialAddressed: return make_numbered_reader(port, address);
        case ReaderKind::StatusPort: return make_polled_reader(port);
        case ReaderKind::Visca: return make_visca_deck(port);
        case ReaderKind::SerialStream: return make_break_addressed_reader(port, static_cast<char>(address));
        case ReaderKind::SerialDeck: return make_answering_reader(port);
    }
    return nullptr;
}

}  // namespace

void deck_connect_reader(ReaderKind kind, std::uint16_t port, int address) {
    machine_local<FittedReaders>().devices.push_back(make_reader(kind, port, address));
}

}  // namespace kestrel
