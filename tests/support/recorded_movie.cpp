#include "support/recorded_movie.h"

#include <fstream>
#include <string>
#include <vector>

#include "base/text.h"

namespace kestrel {

void for_each_recorded_frame(const std::filesystem::path& movie,
                             const std::function<bool(ConstPlane)>& each) {
    std::ifstream in(movie, std::ios::binary);
    std::string header;
    std::getline(in, header);
    int width = 0;
    int height = 0;
    for (const std::string_view word : split_words(header)) {
        if (word.starts_with("W")) width = leading_int(word.substr(1));
        if (word.starts_with("H")) height = leading_int(word.substr(1));
    }
    // Each frame is its luma and two quarter-size chroma planes.
    std::vector<uint8_t> frame(static_cast<size_t>(width * height * 3 / 2));
    std::string line;
    while (width > 0 && std::getline(in, line) && line == "FRAME") {
        if (!in.read(reinterpret_cast<char*>(frame.data()), std::ssize(frame))) return;
        if (!each(ConstPlane{frame.data(), width, width, height})) return;
    }
}

}  // namespace kestrel
