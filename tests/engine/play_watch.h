// What a test sees and hears of a play, field by field, and the keys and pointer that it lends the engine.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/play/speed.h"
#include "support/marked_picture.h"

namespace kestrel {

// Keys and presses that wait for their field, and a pointer that stays where it is put.
class ScriptedInput {
public:
    // `after_fields` counts from the event before, or from the first poll for the first event.
    void press(const InputEvent& event, int after_fields = 0);
    void press_char(char character, int after_fields = 0);
    // Moves the pointer once the events before have been taken.
    void point_at(int x, int after_fields = 0);

    UiPoint pointer() const { return pointer_; }
    bool done() const { return script_.empty(); }
    EngineInput lend();

private:
    struct Step {
        std::optional<InputEvent> event;
        std::optional<int> pointer_x;
        int after_fields = 0;
    };

    bool due();

    std::deque<Step> script_;
    std::optional<int64_t> last_field_;
    UiPoint pointer_{kGaugeCentre, 0};
};

// One field of the video monitor.
struct WatchedField {
    uint32_t current_frame = 0;     // the engine's, at the start of the field
    std::optional<FrameMark> mark;  // of the picture on the monitor
    bool has_caption = false;       // light text across the middle of a picture without a mark
    int64_t first_sample = 0;
    bool new_picture = false;
};

// It watches until it goes.
class PlayWatch {
public:
    // Starts watching at the next field; the picture lies at (x, y) of the monitor, at half size when asked.
    explicit PlayWatch(int x = 0, int y = 0, bool half_size = false);
    PlayWatch(const PlayWatch&) = delete;
    PlayWatch& operator=(const PlayWatch&) = delete;
    ~PlayWatch() { *watching_ = false; }

    const std::vector<WatchedField>& fields() const { return fields_; }
    // The marks of the pictures in the order in which they came, each once where it stayed for several
    // fields.
    std::vector<std::optional<FrameMark>> pictures(size_t from_field = 0) const;
    // The first field that shows the mark; the end when none does.
    size_t first_field_of(const FrameMark& mark) const;
    // The field in which each click began, from the speakers' left channel.
    std::vector<size_t> click_fields(size_t from_field = 0) const;

private:
    void on_field();

    int x_, y_;
    bool half_size_;
    uint32_t serial_ = 0;
    std::vector<WatchedField> fields_;
    std::vector<int16_t> left_;
    int64_t first_sample_ = 0;
    int64_t next_sample_ = 0;
    std::shared_ptr<bool> watching_ = std::make_shared<bool>(true);
};

}  // namespace kestrel
