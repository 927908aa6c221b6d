// The titles of EDLs, kept in the job's label table: looked up for dialogs, changed on Save.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

void ed_labels_load();
// One blank when the EDL has none.
std::string ed_label_of_edl(int edl);
void ed_label_set(int edl, std::string_view title);
// Writes the table in one step. A failure is reported, and the table keeps every title it had.
bool ed_labels_save();

}  // namespace kestrel
