// Icon set files: loaded, and every image drawn.
#include "fuzz/fuzz_workstation.h"
#include "ui/draw/image_set.h"

using namespace kestrel;

namespace {

// Keeps an input that declares a huge number of images from taking up the run.
constexpr int kMostImagesDrawn = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_put_file("FUZZ.ICN", ByteView(data, size));
    ui_iss_file_colours("FUZZ.ICN");
    const int set = ui_iss_load("FUZZ.ICN");
    if (set == kNoImageSet) return 0;
    ui_iss_size(set);
    const int count = std::min(ui_iss_count(set), kMostImagesDrawn);
    // Goes from 0 to one past the count, so a set of 3 images is asked for 0 to 4 and numbers
    // outside the set are tried too.
    for (int image = 0; image <= count + 1; ++image) {
        ui_iss_draw(image, {600, 440}, 1);
        ui_iss_draw_from(set, image, {-10, -10});
    }
    ui_iss_free(set);
    return 0;
}
