/*
 * Hands each title and text to one installed hook; installing another replaces it, and an empty
 * hook drops the message.
 */
#include "job/messages.h"

#include <utility>

#include "base/text.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct Messages {
    MessageHook hook;
};

}  // namespace

void job_set_message_hook(MessageHook hook) {
    machine_local<Messages>().hook = std::move(hook);
}

void job_message(std::string_view title, std::string_view text) {
    if (const MessageHook& hook = machine_local<Messages>().hook) hook(title, text);
}

void edl_file_error_box(FileErrorCode code) {
    // The code is padded to four places, so NotFound shows as "  10".
    job_message("File error:", format_text("%4d", static_cast<int>(code)));
}

}  // namespace kestrel
