/*
 * Runs the sound importer's main function through the shared program entry.
 */
#include "tools/wavslurp/sound_import.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::wavslurp_main);
}
