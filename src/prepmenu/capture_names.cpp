/*
 * Joins the reel labels 0 to 999, each fitted to 30 characters, without separators, so that the
 * label of number n starts at 30 * n.
 */
#include "prepmenu/capture_names.h"

#include <string>

#include "base/text.h"
#include "job/labels.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

constexpr int kSlotCount = 1000;
constexpr std::size_t kSlotLength = 30;

}  // namespace

bool prep_write_capture_names() {
    log_load_reel_labels();
    std::string table;
    for (int number = 0; number < kSlotCount; ++number)
        table += fit_width(log_reel_label(number), kSlotLength);
    return dos_write_text("captname.in", table);
}

}  // namespace kestrel
