/*
 * Hands the command line to ksmkjob_main by way of machine_main.
 */
#include "tools/ksmkjob/make_job.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::ksmkjob_main);
}
