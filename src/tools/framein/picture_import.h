// framein: brings a picture from drive A: into the job as an overlay still, then goes back to the prepare
// menu. PNG, JPEG and Targa files are taken; where the picture is transparent the video shows through.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/program.h"

namespace kestrel {

enum class ImportResult { Imported, Unreadable, NotAPicture, CannotWrite };

std::string_view framein_result_text(ImportResult result);

// The pictures on A:, sorted: "A:TITLE.PNG".
std::vector<std::string> framein_pictures();

// The lowest still number without a file in the job, from 1.
std::optional<int> framein_free_still();

// Writes STILnnn.UVI into the job on the current drive and catalogues it when there is a catalogue.
ImportResult framein_import(std::string_view picture_path, int still, std::string_view label);

int framein_main(const Arguments& arguments);

}  // namespace kestrel
