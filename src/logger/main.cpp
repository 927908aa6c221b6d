/*
 * Passes the process arguments and the logger's entry point to the machine layer and returns its
 * result.
 */
#include "logger/logger.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::log_main);
}
