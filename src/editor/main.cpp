/*
 * Starts the editor by handing ed_main to machine_main with the arguments.
 */
#include "editor/editor.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::ed_main);
}
