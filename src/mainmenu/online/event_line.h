// One line of an on-line list in the columns of its controller's format:
//
//     002  012  V     D    030 01:00:09:15 01:00:14:15 01:00:09:15 01:00:14:15
//     num  reel track transition and length, source in and out, record in and out
#pragma once

#include <string>

#include "mainmenu/online/online_list.h"
#include "mainmenu/online/online_options.h"

namespace kestrel {

struct EventLineSettings {
    OnlineEdlFormat format = OnlineEdlFormat::Cmx3400New;
    SpecialEffectOption effects = SpecialEffectOption::ReferenceBRolls;
    bool record_drop = false;
    bool leave_out_black_audio = false;
    bool color_frame = false;
    TimeCode start_label = 0;
    int rate = kNtscRate;
};

// Writes the line of one event, with the frame-code and REM lines that go before it, and keeps the frame-code
// mode that was written last. Lines end in CR LF.
class EventLineWriter {
public:
    explicit EventLineWriter(const EventLineSettings& settings)
        : settings_(settings), last_drop_(settings.record_drop) {}

    std::string line(const OnlineLine& line);

    // The record time of a line as the list shows it.
    TimeCode record_label(TimeCode record_time) const;

private:
    std::string columns(const EdlEvent& event) const;
    std::string times(const EdlEvent& event, bool outgoing, bool source_drop) const;

    EventLineSettings settings_;
    bool last_drop_;
};

// "00:00:00:00", with ';' before the frames of a drop-frame label when asked.
std::string onl_time_text(TimeCode code, int rate, bool drop_separator);

// The header of the main list and of the B-roll list.
std::string onl_list_header(const std::string& title, const EventLineSettings& settings);

}  // namespace kestrel
