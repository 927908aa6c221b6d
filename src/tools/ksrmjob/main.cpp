/*
 * Hands the command line to ksrmjob_main by way of machine_main.
 */
#include "tools/ksrmjob/remove_job.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::ksrmjob_main);
}
