/*
 * Passes framein_main and the command line on to machine_main.
 */
#include "tools/framein/picture_import.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::framein_main);
}
