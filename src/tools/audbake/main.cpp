/*
 * Passes the command line to audbake_main through machine_main and returns its result.
 */
#include "tools/audbake/bake.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::audbake_main);
}
