/*
 * Holds this program's copy of the settings and answers questions about rates, directories and
 * drives from it. Until a catalogue is attached, the constructor's values count: NTSC rates, and
 * each drive unusable.
 */
#include "media/system_block.h"

#include <algorithm>

#include "base/text.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct LocalSystemBlock {
    SystemBlock block{};

    LocalSystemBlock() {
        block.rates = TimeCodeRates::at(kNtscRate);
        std::fill(std::begin(block.drives.kind), std::end(block.drives.kind), kDriveUnusable);
    }
};

bool is_drive_index(int index) {
    return index >= 0 && index < kDriveCount;
}

}  // namespace

// At 25 frames a second the fields become 25, 250, 1500, 15000, 90000 and 900000. From the hour
// on, such counts no longer fit into 16 bits.
TimeCodeRates TimeCodeRates::at(int frames_per_second) {
    const int per_minute = 60 * frames_per_second;
    return {.per_second = static_cast<int16_t>(frames_per_second),
            .per_ten_seconds = static_cast<int16_t>(10 * frames_per_second),
            .per_minute = per_minute,
            .per_ten_minutes = 10 * per_minute,
            .per_hour = 60 * per_minute,
            .per_ten_hours = 600 * per_minute};
}

std::string SystemBlock::program_dir() const {
    return std::string(field_text(program_dir_text));
}

std::string SystemBlock::job_name() const {
    return std::string(field_text(job_name_text));
}

std::string SystemBlock::job_dir(char drive_letter) const {
    return format_text("%c:\\%s", to_upper(drive_letter), job_name().c_str());
}

char SystemBlock::drive_kind(char letter) const {
    // 'd' and 'D' both give 3. A character that is no letter can fall outside the table, so the
    // index is tested before it is used.
    const int index = to_upper(letter) - 'A';
    return is_drive_index(index) ? drives.kind[index] : kDriveUnusable;
}

bool SystemBlock::is_optical(char letter) const {
    const int index = to_upper(letter) - 'A';
    // The range test comes first, since shifting by a negative count, or by 32 or more, is
    // undefined.
    return is_drive_index(index) && (optical_drives >> index & 1) != 0;
}

SystemBlock& system_block() {
    return machine_local<LocalSystemBlock>().block;
}

}  // namespace kestrel
