#include "media/disk/drivers.h"
#include "platform/disks/abios.h"
#include "platform/machine/clock.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct AbiosDriver {
    bool ready = false;
    AbiosFunctionTable routines;
    uint16_t logical_id = 0;
    int unit_count = 0;
    uint8_t vector = 0;

    bool hooked = false;
    InterruptHandler saved_interrupt;
    AbiosRequest request;
};

AbiosDriver& driver() {
    return machine_local<AbiosDriver>();
}

bool initialise_disk_device(AbiosDriver& state) {
    uint16_t logical_id = kAbiosFirstLogicalId;
    for (const AbiosDevice& device : abios_initialisation_table().value_or(std::vector<AbiosDevice>{})) {
        if (device.id == AbiosDeviceId::FixedDisk) {
            state.logical_id = logical_id;
            state.routines = device.initialise(logical_id);
            return true;
        }
        logical_id += device.logical_id_count;
    }
    return false;
}

void disk_abios_init() {
    AbiosDriver& state = driver();
    if (state.ready || !initialise_disk_device(state)) return;
    AbiosRequest request{.logical_id = state.logical_id, .function = AbiosFunction::LogicalIdParameters};
    state.routines.start(request);
    state.unit_count = request.unit_count;
    state.vector = machine_irq_vector(request.interrupt_level);
    state.ready = request.return_code == AbiosCode::Done;
}

// Runs one stage of the request, and sees to whatever it asks for next.
void run_stage(AbiosRoutine routine) {
    AbiosRequest& request = driver().request;
    routine(request);
    if (request.return_code == AbiosCode::StageOnTime) {
        machine_schedule(request.wait_microseconds, [] { run_stage(driver().routines.interrupt); });
    } else if (request.return_code == AbiosCode::Done || is_abios_error(request.return_code)) {
        disk_close_requests(kAllStreamsPending, request.return_code == AbiosCode::Done);
    }
}

void on_disk_interrupt() {
    run_stage(driver().routines.interrupt);
    machine_pic_end_interrupt(driver().vector);
}

}  // namespace

void disk_abios_hook() {
    disk_abios_init();
    AbiosDriver& state = driver();
    if (!state.ready || state.hooked) return;
    state.saved_interrupt = machine_set_vector(state.vector, on_disk_interrupt);
    state.hooked = true;
}

void disk_abios_unhook() {
    AbiosDriver& state = driver();
    if (!state.hooked) return;
    machine_set_vector(state.vector, std::move(state.saved_interrupt));
    state.hooked = false;
}

bool disk_abios_start(const DiskRequest& request, int unit) {
    AbiosDriver& state = driver();
    if (!state.ready || unit >= state.unit_count) return false;
    state.request = {
        .logical_id = state.logical_id,
        .unit = static_cast<uint16_t>(unit),
        .function = request.operation == DiskOperation::Read ? AbiosFunction::Read : AbiosFunction::Write,
        .data_address = request.buffer,
        .block = request.sector,
        .block_count = static_cast<uint16_t>(request.count)};
    run_stage(state.routines.start);
    return true;
}

}  // namespace kestrel
