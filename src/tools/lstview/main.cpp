/*
 * Runs lstview_main under machine_main and returns its result as the exit code.
 */
#include "tools/lstview/list_view.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::lstview_main);
}
