// What the fuzz targets share: one workstation for the whole run, and the input put on its disks as a file.
// The targets are built with clang only:
//
//     CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DKESTREL_FUZZ=ON && ninja -C build/fuzz fuzzers
//     build/fuzz/bin/table_fuzz -max_total_time=600 -rss_limit_mb=2048 CORPUS_FOLDER
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/bytes.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {

inline TestWorkstation& fuzz_workstation() {
    static TestWorkstation workstation;
    return workstation;
}

// In C:\FUZZ, which becomes the current directory.
inline void fuzz_put_file(std::string_view name, std::span<const uint8_t> bytes) {
    fuzz_workstation();
    dos_make_dir("C:\\FUZZ");
    dos_change_dir("C:\\FUZZ");
    dos_write_file(name, bytes);
}

}  // namespace kestrel
