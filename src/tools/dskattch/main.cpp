/*
 * Hands the command line and dskattch_main to machine_main, returning its result.
 */
#include "tools/dskattch/mount_optical.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::dskattch_main);
}
