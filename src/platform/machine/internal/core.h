// What the machine's own files share with each other.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/clock.h"
#include "platform/machine/outputs.h"
#include "platform/machine/program.h"
#include "platform/machine/settings.h"

namespace kestrel::machine_detail {

// A string that can lie in the shared block. Longer text is cut.
template <std::size_t kCapacity>
struct SharedText {
    std::array<char, kCapacity> characters;
    std::size_t length = 0;

    void assign(std::string_view text) { length = text.copy(characters.data(), kCapacity); }
    std::string_view view() const { return {characters.data(), length}; }
};

// Fixed when the workstation is switched on.
struct Installation {
    static constexpr std::string_view kSharedName = "installation";
    StudioSettings settings;
    SharedText<4096> studio_folder;
    SharedText<4096> executable_folder;
    std::int64_t local_seconds_at_start = 0;
};

struct ProgramStatus {
    static constexpr std::string_view kSharedName = "program";
    SharedText<64> running;
    SharedText<1024> last_message;
};

// Joins the block that the parent process handed down.
bool join_workstation();
// Joins the block behind that descriptor, as a test joins a running workstation to watch its screen.
bool join_workstation_block(int file);

// Runs the hooks of machine_on_program_switch().
void prepare_program_switch();

// Starts one of our executables in a new process; 0 on failure.
enum class ProcessGroup { Inherited, Own };
int start_process(std::string_view program, const Arguments& arguments, ProcessGroup group);

// Puts the controllers on the bus, unless they are there already.
void fit_interrupt_controllers();
// Runs the handlers of all deliverable requests; false when there were none.
bool deliver_interrupts();
// Adds the beep, when it is on, to the field that is beginning.
void sound_speaker_field();
// Adds sound to whatever the speakers play from sample number `first` on.
void mix_samples(std::int64_t first, std::span<const StereoSample> samples);

}  // namespace kestrel::machine_detail
