// Names that the wall round the workstation must let pass: our own functions and members called like the
// host's, and the standard library's algorithms and formatting.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace kestrel {

struct Clip {
    long start = 0;
    long time() const { return start; }
    void exit() { start = 0; }
};

long remove(std::vector<int>& values, int value) {
    values.erase(std::remove(values.begin(), values.end(), value), values.end());
    return static_cast<long>(values.size());
}

std::string clip_text(Clip& clip) {
    const long time = clip.time();
    clip.exit();
    char text[16];
    std::snprintf(text, sizeof text, "%ld", time);
    return text;
}

}  // namespace kestrel
