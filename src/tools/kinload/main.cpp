/*
 * Has machine_main call kinload_main with the command line's words.
 */
#include "tools/kinload/kinload.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::kinload_main);
}
