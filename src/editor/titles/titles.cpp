/*
 * Passes each title operation on to the job's label table, adding only a message to the user when
 * saving fails.
 */
#include "editor/titles/titles.h"

#include "job/labels.h"
#include "job/messages.h"

namespace kestrel {

void ed_labels_load() {
    log_load_reel_labels();
}

std::string ed_label_of_edl(int edl) {
    return log_reel_label(edl);
}

void ed_label_set(int edl, std::string_view title) {
    log_set_reel_label(edl, title);
}

bool ed_labels_save() {
    if (log_save_reel_labels()) return true;
    job_message("Error: EDL Titles not Saved", "The titles on the disk are unchanged");
    return false;
}

}  // namespace kestrel
