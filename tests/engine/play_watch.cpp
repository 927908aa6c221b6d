/*
 * Plays scripted keys and pointer moves to the engine, and records the monitor and the speakers
 * field by field for a test to query. The engine polls the lent callbacks, and the step at the
 * front of the script falls due by the machine fields passed since the step before it. Separately,
 * a field tick appends sound samples and one record per field, and the query methods search these
 * afterwards.
 */
#include "engine/play_watch.h"

#include "engine/play/speed.h"
#include "platform/board/picture/picture.h"
#include "platform/machine/clock.h"
#include "platform/machine/outputs.h"

namespace kestrel {

void ScriptedInput::press(const InputEvent& event, int after_fields) {
    script_.push_back({.event = event, .after_fields = after_fields});
}

void ScriptedInput::press_char(char character, int after_fields) {
    press({EVENT_SOURCE_KEYBOARD, EVENT_KEY_CHAR, character, 0}, after_fields);
}

void ScriptedInput::point_at(int x, int after_fields) {
    script_.push_back({.pointer_x = x, .after_fields = after_fields});
}

// Pointer steps that are due are carried out here on the way, while a due key stays at the front
// of the script for take to remove. With point_at(x, 5) and then press(e, 3), first polled at
// field 100 and at every field after, the pointer moves at 105 and the key is due at 108.
bool ScriptedInput::due() {
    const int64_t now = machine_fields();
    if (!last_field_) last_field_ = now;
    while (!script_.empty() && now - *last_field_ >= script_.front().after_fields) {
        if (script_.front().event) return true;
        pointer_.x = *script_.front().pointer_x;
        script_.pop_front();
        last_field_ = now;
    }
    return false;
}

// The callbacks hold this object's address, so it must outlive their use.
EngineInput ScriptedInput::lend() {
    return {.pending = [this] { return due(); },
            .take =
                [this] {
                    // Take relies on pending having just returned true: the front step must exist
                    // and hold an event.
                    const InputEvent event = *script_.front().event;
                    script_.pop_front();
                    last_field_ = machine_fields();
                    return event;
                },
            .pointer = [this] { return pointer_; },
            .move_pointer = [this](UiPoint to) { pointer_ = to; }};
}

namespace {

// Captions stand in rows 112 to 124 of a whole picture, in light grey.
bool has_caption(ConstPlane picture) {
    constexpr uint8_t kLight = 160;
    // At half height these become rows 56 and 62.
    const int first = picture.height * 112 / kPictureHeight;
    const int last = picture.height * 124 / kPictureHeight;
    for (int y = first; y <= last; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.data[y * picture.pitch + x] >= kLight) return true;
        }
    }
    return false;
}

}  // namespace

PlayWatch::PlayWatch(int x, int y, bool half_size) : x_(x), y_(y), half_size_(half_size) {
    first_sample_ = next_sample_ = machine_sample_clock();
    // The tick holds its own share of the flag, which the destructor clears, so a later field does
    // not touch an object that is gone.
    machine_on_field([this, watching = watching_] {
        if (*watching) on_field();
    });
}

void PlayWatch::on_field() {
    const int64_t now = machine_sample_clock();
    std::vector<StereoSample> samples(static_cast<size_t>(now - next_sample_));
    machine_read_speakers(next_sample_, samples);
    for (const StereoSample& sample : samples) left_.push_back(sample.left);

    WatchedField field{.current_frame = rtv_current_frame(), .first_sample = now};
    field.new_picture = machine_monitor_serial() != serial_;
    serial_ = machine_monitor_serial();
    const MonitorPlane luma = machine_monitor_picture().y;
    const ConstPlane screen{luma.pixels.data(), luma.width, luma.width, luma.height};
    const int width = half_size_ ? kPictureWidth / 2 : kPictureWidth;
    const int height = half_size_ ? kPictureHeight / 2 : kPictureHeight;
    // On a monitor too small for the watched area the field is still recorded, without mark or
    // caption.
    if (luma.width >= x_ + width && luma.height >= y_ + height) {
        field.mark = read_frame_mark(screen.part(x_, y_, width, height));
        field.has_caption = !field.mark && has_caption(screen.part(x_, y_, width, height));
    }
    fields_.push_back(field);
    next_sample_ = now;
}

std::vector<std::optional<FrameMark>> PlayWatch::pictures(size_t from_field) const {
    std::vector<std::optional<FrameMark>> marks;
    for (size_t i = from_field; i < fields_.size(); ++i) {
        // Fields without a mark count as a picture too: marks 5, 5, none, 6 give 5, none, 6.
        if (marks.empty() || marks.back() != fields_[i].mark) marks.push_back(fields_[i].mark);
    }
    return marks;
}

size_t PlayWatch::first_field_of(const FrameMark& mark) const {
    size_t field = 0;
    while (field < fields_.size() && fields_[field].mark != mark) ++field;
    return field;
}

std::vector<size_t> PlayWatch::click_fields(size_t from_field) const {
    std::vector<size_t> result;
    size_t field = 0;
    for (const int sample : find_clicks(left_)) {
        // Clicks are indices into the recorded samples, so the starting clock is added to compare
        // them with the fields. The field index only moves forward, which needs the clicks in
        // rising order.
        const int64_t at = first_sample_ + sample;
        while (field + 1 < fields_.size() && fields_[field + 1].first_sample <= at) ++field;
        if (field >= from_field) result.push_back(field);
    }
    return result;
}

}  // namespace kestrel
