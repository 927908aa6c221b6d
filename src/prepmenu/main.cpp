/*
 * Starts the menu by handing prep_main to machine_main.
 */
#include "prepmenu/prepare_menu.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::prep_main);
}
