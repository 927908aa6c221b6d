/*
 * Starts dskinit_main by way of machine_main and returns its result.
 */
#include "tools/dskinit/prepare_optical.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::dskinit_main);
}
