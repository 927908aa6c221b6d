/*
 * Sorts the command line in one pass, starting from the defaults; later --studio and --program
 * values replace earlier ones, while tapes add up.
 */
#include "platform/studio/options.h"

#include "base/text.h"
#include "platform/studio/studio.h"

namespace kestrel {

StudioOptions studio_parse_options(const Arguments& arguments) {
    StudioOptions options = {.studio = studio_default_folder(), .command = std::string(kFirstProgram)};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const bool takes_value = word == "--studio" || word == "--tape" || word == "--program";
        // The end is tested first, so the next word is read only if there is one. A blank value,
        // as in --tape "", is refused too, and parsing stops there.
        if (takes_value && (i + 1 == arguments.size() || trim(arguments[i + 1]).empty())) {
            options.error = word + " needs a value";
            break;
        }
        if (word == "--studio") {
            options.studio = arguments[++i];
        } else if (word == "--tape") {
            options.tapes.push_back(arguments[++i]);
        } else if (word == "--program") {
            options.command = arguments[++i];
        } else if (word == "--help" || word == "-h") {
            options.help = true;
        } else {
            options.others.push_back(word);
        }
    }
    return options;
}

}  // namespace kestrel
