// The asset builder. It runs on the host at build time; assets/README.md describes its sources.
#include <iostream>

#include "tools/assetgen/support_files.h"

namespace {

// Leaves exactly the built files in the folder, without touching those that have not changed: running
// programs may be reading them.
void update_folder(const std::filesystem::path& folder, const kestrel::assetgen::BuiltFiles& files) {
    using namespace kestrel::assetgen;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const auto& old : files_in(folder)) {
        if (!files.contains(old.filename())) std::filesystem::remove(old, error);
    }
    for (const auto& [name, bytes] : files) {
        const bool same = std::filesystem::exists(folder / name, error) &&
                          read_file(folder / name) == kestrel::bytes_text(bytes);
        if (!same) write_file(folder / name, bytes);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kestrel::assetgen;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() >= 3 && arguments[0] == "--sheet") {
        write_file(arguments[2], build_icon_sheet(arguments[1], std::span(arguments).subspan(3)));
    } else if (arguments.size() == 2) {
        update_folder(arguments[1], build_support_files(arguments[0]));
    } else {
        std::cerr << "Usage: assetgen SOURCES FOLDER\n       assetgen --sheet SOURCES PICTURE.ppm [SET]...\n";
        return 2;
    }
    return 0;
}
