// The time to render a 30-frame dissolve between two reels into an effect file and register it, unpaced.
#include "editor/effects/effect_files.h"
#include "editor/effects/render.h"
#include "editor/effects/wipe_patterns.h"
#include "engine/engine.h"
#include "figure.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

void effects_dissolve_render() {
    TestWorkstation workstation{SupportFiles::Installed};
    make_test_job();
    make_test_reel({.number = 1, .frames = 90, .sound = TestSound::None});
    // Ninety frames are enough for both sides of the dissolve: from 20 it reaches 20 + 30 = 50,
    // and from 40 it reaches 70.
    make_test_reel({.number = 2, .frames = 90, .sound = TestSound::None});
    if (!rtv_startup({.input = {}})) {
        figure_failed("Render a 30-frame dissolve");
        return;
    }
    bool rendered = true;
    const double ms = median_ms(9, [&] {
        // A result of 0 means success. The render stands before the &&, so all nine runs do the
        // full work even after one has failed.
        rendered = ed_fx_render({1, 20}, {2, 40}, ed_fx_file_path(1), 30, kDissolveCode) == 0 && rendered;
    });
    // The engine stops before the outcome is looked at, so both ways out leave it shut down.
    rtv_shutdown();
    if (!rendered) {
        figure_failed("Render a 30-frame dissolve");
        return;
    }
    figure_at_most("Render a 30-frame dissolve, unpaced", ms, 35, "ms");
}
KESTREL_BENCHMARK(effects_dissolve_render);

}  // namespace
}  // namespace kestrel
