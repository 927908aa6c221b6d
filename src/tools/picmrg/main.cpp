/*
 * Runs picmrg_main under machine_main and returns its result as the exit code.
 */
#include "tools/picmrg/merge.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::picmrg_main);
}
