/*
 * Runs ks5sv_main through machine_main, whose result becomes the exit code.
 */
#include "tools/ks5sv/catalog_rebuild.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::ks5sv_main);
}
