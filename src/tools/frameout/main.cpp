/*
 * Lets machine_main run frameout_main with the given command line.
 */
#include "tools/frameout/still_export.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::frameout_main);
}
