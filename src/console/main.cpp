/*
 * Passes the arguments after the program's name to console_main and returns its result.
 */
#include "console/console.h"

int main(int argc, char** argv) {
    return kestrel::console_main({argv + 1, argv + argc});
}
