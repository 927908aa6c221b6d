#include "tools/xfrcpy/transfer_copy.h"

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::xfrcpy_main);
}
