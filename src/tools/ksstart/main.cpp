/*
 * Runs ksstart_main under machine_main and returns its result as the exit code.
 */
#include "tools/ksstart/start.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::ksstart_main);
}
