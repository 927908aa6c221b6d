/*
 * Keeps the reel labels in one list in memory and moves them between that list and a database
 * table. Loading replaces the list, reading and setting a label touch nothing else, and saving
 * builds the table anew from it. Changes that are not saved are lost at the next load.
 */
#include "job/labels.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/text.h"
#include "platform/dos/directory.h"
#include "platform/machine/state.h"
#include "platform/tables/table.h"

namespace kestrel {
namespace {

struct Labels {
    std::vector<EdlLabel> entries;
};

std::vector<EdlLabel>& labels() {
    return machine_local<Labels>().entries;
}

// The pointer leads into the vector, so it holds only until an entry is added or the list is
// cleared.
EdlLabel* find_label(int number) {
    const auto found = std::find_if(labels().begin(), labels().end(),
                                    [&](const EdlLabel& entry) { return entry.number == number; });
    return found == labels().end() ? nullptr : &*found;
}

std::string cut_label(std::string_view text) {
    return std::string(trim_right(text.substr(0, kLabelLength)));
}

// A job without the table simply has no labels, which is not worth an error box.
std::optional<Table> open_labels() {
    if (!dos_file_exists(std::string(kLabelsTable) + ".DBF")) return std::nullopt;
    return Table::open(kLabelsTable);
}

}  // namespace

bool log_load_reel_labels() {
    // The list is emptied before the table is opened, so a job without labels does not show those
    // of the job before.
    labels().clear();
    std::optional<Table> table = open_labels();
    if (!table) return false;
    const Field number = table->field("NUMBER");
    const Field label = table->field("LABEL");
    for (bool more = table->top(); more; more = table->skip()) {
        if (!table->is_deleted())
            labels().push_back({table->get_int(number), cut_label(table->get_text(label))});
    }
    return table->close();
}

std::string log_reel_label(int number) {
    const EdlLabel* entry = find_label(number);
    return entry && !entry->label.empty() ? entry->label : " ";
}

void log_set_reel_label(int number, std::string_view label) {
    if (EdlLabel* entry = find_label(number)) {
        entry->label = cut_label(label);
    } else {
        labels().push_back({number, cut_label(label)});
    }
}

bool log_save_reel_labels() {
    // The old table supplies the field list, so its field widths carry over to the new one.
    // Without an old table nothing is saved.
    const std::optional<Table> old_table = open_labels();
    if (!old_table) return false;
    std::optional<Table> table = Table::create(kLabelsTable, old_table->fields());
    if (!table) return false;
    const Field number = table->field("NUMBER");
    const Field label = table->field("LABEL");
    for (const EdlLabel& entry : labels()) {
        // Setting label 12 to blanks leaves an entry with an empty text, and skipping it here is
        // what deletes it from the table.
        if (entry.label.empty()) continue;
        table->blank();
        table->set_int(number, entry.number);
        table->set_text(label, entry.label);
        if (!table->append()) {
            // A table that is only partly filled must not take the place of the old one.
            table->discard();
            return false;
        }
    }
    return table->close();
}

}  // namespace kestrel
