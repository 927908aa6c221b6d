/*
 * Opens the ready-made boxes and pickers with fixed texts and tells on the status line how each
 * one ended. The boxes that ask something hand back an answer, which is put into words or numbers
 * for gallery_status. The busy and progress boxes ask nothing; they stay up for a set time inside
 * an inner block and are gone before the status line is written.
 */
#include <string>

#include "base/text.h"
#include "platform/machine/clock.h"
#include "ui/programs/gallery/gallery.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// Dismissed is tested first, or it would be reported as the second button. Okay gives the first
// word, so a yes or no box reports "Yes" for it, and any other answer gives the second.
std::string_view said(BoxAnswer answer, std::string_view first, std::string_view second) {
    if (answer == BoxAnswer::Dismissed) return "dismissed";
    return answer == BoxAnswer::Okay ? first : second;
}

}  // namespace

void gallery_message_box() {
    const BoxAnswer answer = ui_message_box("Error: Cannot Insert New Record", "Please select a take first");
    gallery_status(std::string("Message box: ") + std::string(said(answer, "Okay", "other")));
}

void gallery_confirm_box() {
    const BoxAnswer answer = ui_confirm_box("Remove Marked EDLs", "Are You Sure?");
    gallery_status(std::string("Confirm box: ") + std::string(said(answer, "Okay", "Cancel")));
}

void gallery_yes_no_box() {
    const BoxAnswer answer = ui_yes_no_box("Warning:", "EDL already exists");
    gallery_status(std::string("Yes or no box: ") + std::string(said(answer, "Yes", "No")));
}

void gallery_choice_box() {
    // The result is empty when the box is dismissed, so it is tested before it is read.
    const auto chosen =
        ui_choice_box({.text = "Select Drive",
                       .buttons = {ui_button("A:", 'A'), ui_button("B:", 'B'), ui_button("C:", 'C')}});
    gallery_status(chosen ? format_text("Choice box: %d", *chosen) : std::string("Choice box: dismissed"));
}

void gallery_input_box() {
    // Holds the starting text on the way in and is read again after the box closes, so it has to
    // be a named string that outlives the call.
    std::string text = "Scene 1";
    const FieldExit exit = ui_input_box(kCentred, kCentred, "Description", text, 20);
    gallery_status(format_text("Input box: %d, %s", static_cast<int>(exit), text.c_str()));
}

void gallery_busy_box() {
    {
        // Both boxes are up together during the wait and go at the closing brace, the second one
        // first.
        const BusyBox busy("Removing marked EDLs");
        const BusyBox second(200, 300, "Getting Ready...");
        machine_wait_fields(30);
    }
    gallery_status("Busy box: done");
}

void gallery_progress_box() {
    {
        ProgressBox progress(kCentred, kCentred, "Assembling", "50:0:100");
        // Eleven steps of three fields each keep the box up for at least 33 fields.
        for (int percent = 0; percent <= 100; percent += 10) {
            progress.set(percent);
            machine_wait_fields(3);
        }
    }
    gallery_status("Progress box: done");
}

void gallery_list_picker() {
    const auto chosen = ui_list_pick(
        {.title = "Destination Job", .width = 14},
        {"DEMO", "NEWS", "SPORTS", "DOCUMENTARY", "TRAILER", "PROMO", "ARCHIVE", "MUSIC", "WEDDING", "TEST"});
    gallery_status(chosen ? format_text("List picker: %d", *chosen) : std::string("List picker: none"));
}

void gallery_marks_picker() {
    const std::vector<int> marked = ui_list_pick_many(
        {.title = "Delete EDLs", .width = 20}, {"EDL 001", "EDL 002", "EDL 003", "EDL 004", "EDL 005"});
    // With nothing marked the line stays "Marked:"; indices 1 and 3 give "Marked: 1 3".
    std::string text = "Marked:";
    for (const int index : marked) text += format_text(" %d", index);
    gallery_status(text);
}

}  // namespace kestrel
