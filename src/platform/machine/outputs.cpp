/*
 * Holds what the monitor shows and the speakers play in shared stores, so that writers and readers
 * need no lock. A picture goes into the hidden one of two slots and appears when the serial moves
 * on; a reader copies the shown slot and starts over if the serial changed meanwhile. Sound is
 * added into a ring indexed by sample number, and the end of the ring's contents is published
 * after the samples.
 */
#include "platform/machine/outputs.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/clock.h"
#include "platform/machine/internal/core.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr std::uint8_t kBlackLevel = 16;
constexpr std::uint8_t kNeutralChroma = 128;

struct StoredPlane {
    int width = 0;  // 0: blank
    int height = 0;
    std::uint8_t pixels[kMonitorMaxWidth * kMonitorMaxHeight];
};

struct StoredPicture {
    StoredPlane y, cb, cr;
};

// The board fills the picture that is not shown and then flips, so a reader never waits for it.
struct MonitorStore {
    static constexpr std::string_view kSharedName = "monitor";
    // Its parity selects the picture that is shown.
    std::atomic<std::uint32_t> serial;
    StoredPicture pictures[2];
};

// The last row needs only its width, not a full stride: 4 by 3 pixels with stride 10 need 10 * 2 +
// 4 = 24 bytes. The checks on height come first, so height - 1 is never negative here.
bool is_valid(const PlaneView& view) {
    return view.width > 0 && view.width <= kMonitorMaxWidth && view.height > 0 &&
           view.height <= kMonitorMaxHeight && view.stride >= view.width &&
           static_cast<std::size_t>(view.stride) * (view.height - 1) + view.width <= view.pixels.size();
}

// Packs the rows without the stride's padding, which load() relies on. An empty view copies
// nothing and leaves width 0, the mark of a blank plane.
void store(const PlaneView& view, StoredPlane& plane) {
    plane.width = view.width;
    plane.height = view.height;
    for (std::size_t row = 0; row < static_cast<std::size_t>(view.height); ++row) {
        std::memcpy(plane.pixels + row * view.width, view.pixels.data() + row * view.stride, view.width);
    }
}

MonitorPlane load(const StoredPlane& plane, std::uint8_t blank) {
    const int width = plane.width;
    const int height = plane.height;
    if (width == 0 || height == 0) return {1, 1, {blank}};
    return {width, height, {plane.pixels, plane.pixels + width * height}};
}

// 65536 samples last about 2.97 seconds at kSpeakerRate.
constexpr std::int64_t kRingSize = 1 << 16;

struct Speakers {
    static constexpr std::string_view kSharedName = "speakers";
    std::atomic<std::int64_t> end;  // the ring holds the samples just before this one
    // Where machine_play_samples continues. Sound mixed in directly moves `end` but not this, so
    // it does not delay the queue.
    std::int64_t queue_end = 0;
    std::int16_t ring[kRingSize][2];
};

// The sum is made as an int and then limited: 30000 + 10000 gives 32767, not a negative sample.
std::int16_t add_saturating(int a, int b) {
    return static_cast<std::int16_t>(std::clamp(a + b, INT16_MIN, INT16_MAX));
}

}  // namespace

void machine_show_picture(const PlaneView& y, const PlaneView& cb, const PlaneView& cr) {
    MonitorStore& monitor = machine_shared<MonitorStore>();
    StoredPicture& next = monitor.pictures[(monitor.serial + 1) % 2];
    // One bad plane blanks all three.
    const bool valid = is_valid(y) && is_valid(cb) && is_valid(cr);
    store(valid ? y : PlaneView{}, next.y);
    store(valid ? cb : PlaneView{}, next.cb);
    store(valid ? cr : PlaneView{}, next.cr);
    // Must come last, as it makes the filled slot the shown one.
    ++monitor.serial;
}

void machine_blank_monitor() {
    machine_show_picture({}, {}, {});
}

MonitorPicture machine_monitor_picture() {
    const MonitorStore& monitor = machine_shared<MonitorStore>();
    for (;;) {
        const std::uint32_t serial = monitor.serial;
        const StoredPicture& shown = monitor.pictures[serial % 2];
        MonitorPicture picture = {load(shown.y, kBlackLevel), load(shown.cb, kNeutralChroma),
                                  load(shown.cr, kNeutralChroma)};
        if (monitor.serial == serial) return picture;
    }
}

std::uint32_t machine_monitor_serial() {
    return machine_shared<MonitorStore>().serial;
}

std::int64_t machine_sample_clock() {
    return machine_fields() * kSpeakerRate / machine_field_rate();
}

void machine_detail::mix_samples(std::int64_t first, std::span<const StereoSample> samples) {
    Speakers& speakers = machine_shared<Speakers>();
    const std::int64_t end = first + std::ssize(samples);
    // Slots past the old end still hold sound from a turn earlier and must be silent before
    // anything is added. After a long gap one turn is enough: from an old end of 1000 to a new one
    // of 70000, clearing starts at 70000 - 65536 = 4464.
    for (std::int64_t n = std::max(speakers.end.load(), end - kRingSize); n < end; ++n) {
        std::ranges::fill(speakers.ring[n % kRingSize], 0);
    }
    for (std::int64_t n = first; n < end; ++n) {
        auto& [left, right] = speakers.ring[n % kRingSize];
        left = add_saturating(left, samples[n - first].left);
        right = add_saturating(right, samples[n - first].right);
    }
    // A short sound mixed under a longer one must not pull the end back.
    speakers.end = std::max(speakers.end.load(), end);
}

void machine_play_samples(std::span<const StereoSample> samples) {
    Speakers& speakers = machine_shared<Speakers>();
    const std::int64_t first = std::max(speakers.queue_end, machine_sample_clock());
    machine_detail::mix_samples(first, samples);
    speakers.queue_end = first + std::ssize(samples);
}

void machine_read_speakers(std::int64_t first, std::span<StereoSample> samples) {
    const Speakers& speakers = machine_shared<Speakers>();
    const std::int64_t end = speakers.end;
    std::int64_t n = first;
    for (StereoSample& sample : samples) {
        const bool is_kept = n >= 0 && n < end && n >= end - kRingSize;
        sample = is_kept ? StereoSample{speakers.ring[n % kRingSize][0], speakers.ring[n % kRingSize][1]}
                         : StereoSample{};
        ++n;
    }
}

}  // namespace kestrel
