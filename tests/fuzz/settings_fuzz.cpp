// The settings files of the workstation, the job, the editor, the logger, capture and the main menu. What
// the main menu writes back from what it read must read the same again.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "capture/capture_settings.h"
#include "editor/settings/settings.h"
#include "fuzz/fuzz_workstation.h"
#include "job/settings_file.h"
#include "logger/settings.h"
#include "mainmenu/complete/assembly_results.h"
#include "mainmenu/complete/assembly_settings.h"
#include "mainmenu/online/online_options.h"
#include "platform/studio/settings_file.h"

using namespace kestrel;

namespace {

// Compares the settings and not the text, since input in any shape may parse and be written back
// in a tidier form. Settings appears in no parameter, so the caller has to name it.
template <typename Settings, typename Parse, typename Text>
void expect_round_trip(std::string_view text, Parse parse, Text to_text, const char* what) {
    const Settings read = parse(text);
    if (parse(to_text(read)) == read) return;
    // Reached only on a mismatch. Both texts are printed to show which line changed, and the abort
    // is what makes the fuzzer keep the input.
    const std::string written = to_text(read);
    const std::string again = to_text(parse(written));
    std::fprintf(stderr, "%s read back other than written:\n%s\nreads back as\n%s\n", what, written.c_str(),
                 again.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    studio_parse_settings(text);
    ed_settings_parse(text);
    expect_round_trip<AssemblySettings>(text, asm_parse_settings, asm_settings_text, "assembly settings");
    expect_round_trip<OnlineEdlOptions>(text, onl_parse_options, onl_options_text, "on-line list options");
    const ByteView bytes(data, size);
    // The readers from here on take no bytes, so the same input is first put on disk under a
    // settings file's name, in the directory that fuzz_put_file makes current.
    fuzz_put_file("ks.ini", bytes);
    ini_read_settings();
    fuzz_put_file("kscapt.cfg", bytes);
    // Made anew for each input, so no value from an earlier one is left in it.
    CaptureSettings capture;
    cap_settings_read(capture);
    fuzz_put_file("log.cfg", bytes);
    log_load_config();
    fuzz_put_file("uqv.cfg", bytes);
    menu_complete_options_load();
    return 0;
}
