// The settings files of the workstation, the job, the editor, the logger and capture.
#include <string_view>

#include "capture/capture_settings.h"
#include "editor/settings/settings.h"
#include "fuzz/fuzz_workstation.h"
#include "job/settings_file.h"
#include "logger/settings.h"
#include "platform/studio/settings_file.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    studio_parse_settings(text);
    ed_settings_parse(text);
    const ByteView bytes(data, size);
    fuzz_put_file("ks.ini", bytes);
    ini_read_settings();
    fuzz_put_file("kscapt.cfg", bytes);
    CaptureSettings capture;
    cap_settings_read(capture);
    fuzz_put_file("log.cfg", bytes);
    log_load_config();
    return 0;
}
