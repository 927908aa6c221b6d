/*
 * Starts and stops the playback engine around one running flag per machine. Startup attaches the
 * catalogue and event memory first, then takes over the caller's hooks and input, binds the driver
 * and readies display, buffers and audio. Shutdown releases these resources and can be called at
 * any time.
 */
#include "engine/engine.h"

#include "engine/board/command_list.h"
#include "engine/board/display.h"
#include "engine/board/fields.h"
#include "engine/play/transport.h"
#include "engine/sound/audio_output.h"
#include "engine/stream/events.h"
#include "engine/stream/read_ahead.h"
#include "media/catalog.h"
#include "media/direct_disk.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct EngineState {
    bool running = false;
};

// False when there is no catalogue; every other failure is fatal.
bool rtv_catalog_attach() {
    switch (catalog_attach()) {
        case AttachResult::NoHandle: return false;
        case AttachResult::NoEms: rtv_fatal_error(FatalCode::NoEms);
        case AttachResult::MapFailed: rtv_fatal_error(FatalCode::CatalogNotMapped);
        case AttachResult::Attached: break;
    }
    if (!rtv_allocate_events()) rtv_fatal_error(FatalCode::NoEventMemory);
    return true;
}

}  // namespace

bool rtv_startup(const EngineOptions& options) {
    // A second start releases what the first one held before it allocates again.
    rtv_shutdown();
    if (!rtv_catalog_attach()) return false;
    rtv_transport().hooks = options.hooks;
    rtv_transport().input = options.input;
    dvi_driver_bind();
    // Set before the display and buffers are readied, so that a fatal error in those steps still
    // makes rtv_shutdown release them.
    machine_local<EngineState>().running = true;
    dvi_cmdlist_init();
    dvi_display_init();
    rtv_allocate_stream_buffers(options);
    rtv_audio_reset();
    return true;
}

void rtv_shutdown() {
    bool& running = machine_local<EngineState>().running;
    if (!running) return;
    // Cleared first, so a call that comes in during the release returns at once.
    running = false;
    disk_release_hooks();
    dvi_display_release();
    rtv_free_stream_buffers();
    rtv_free_work_handle();
}

}  // namespace kestrel
