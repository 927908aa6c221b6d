// Calls of the host that the wall round the workstation must refuse in a module above it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace kestrel {

const char* host_home() {
    return std::getenv("HOME");
}

bool host_file_exists() {
    std::FILE* file = std::fopen("KESTREL.INI", "rb");
    if (file) std::fclose(file);
    return std::filesystem::exists("KESTREL.INI");
}

long host_seconds() {
    return static_cast<long>(std::time(nullptr)) +
           std::chrono::system_clock::now().time_since_epoch().count();
}

int host_shell() {
    return std::system("dir");
}

void host_end() {
    std::exit(1);
}

bool host_stream() {
    std::ifstream in("KESTREL.INI");
    std::cerr << "read\n";
    return in.good();
}

}  // namespace kestrel
