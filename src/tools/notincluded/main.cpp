/*
 * Runs outside_tool_main under machine_main, whatever name it was started under.
 */
#include "tools/notincluded/outside_tool.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::outside_tool_main);
}
