// The toolkit gallery: every form type, control kind, box and picker behind one menu bar, each telling
// on the status line what the user did with it, so that a script can check it.
#pragma once

#include <string_view>

namespace kestrel {

// Replaces the text of the status line at the foot of the screen.
void gallery_status(std::string_view text);

void gallery_message_form();
void gallery_check_form();
void gallery_radio_form();
void gallery_entry_form();
void gallery_image_grid();
void gallery_icon_menu();

void gallery_controls();

void gallery_message_box();
void gallery_confirm_box();
void gallery_yes_no_box();
void gallery_choice_box();
void gallery_input_box();
void gallery_busy_box();
void gallery_progress_box();

void gallery_list_picker();
void gallery_marks_picker();

void gallery_track_point();
void gallery_track_line();
void gallery_track_rect();
void gallery_track_oval();
void gallery_drag_outline();
void gallery_size_box();
void gallery_window();

}  // namespace kestrel
