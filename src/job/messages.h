// How the code that keeps a job's files and EDLs tells the user something. It draws nothing itself.
#pragma once

#include <functional>
#include <string_view>

namespace kestrel {

using MessageHook = std::function<void(std::string_view title, std::string_view text)>;

// A program installs its one-button message box here at start-up. Without a hook messages are dropped.
void job_set_message_hook(MessageHook hook);
void job_message(std::string_view title, std::string_view text);

// The numbers that "File error:" shows.
enum class FileErrorCode { NotFound = 10, Unreadable = 11, Damaged = 12, DiskFull = 13, Unwritable = 14 };

void edl_file_error_box(FileErrorCode code);

}  // namespace kestrel
