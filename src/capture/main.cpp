/*
 * Hands the arguments and cap_main to machine_main and returns its result.
 */
#include "capture/capture_program.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::cap_main);
}
