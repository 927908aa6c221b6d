/*
 * Makes a uniquely named folder under the host's temporary directory, aborting if it cannot, and
 * deletes the whole tree in the destructor.
 */
#include "support/scratch_folder.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kestrel {

ScratchFolder::ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "kestrel-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
        std::perror("cannot make a scratch folder");
        std::abort();
    }
    path_ = name;
}

ScratchFolder::~ScratchFolder() {
    // With an error code to fill, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace kestrel
