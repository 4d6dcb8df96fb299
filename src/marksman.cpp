/*
 * Hands the command line to the runtime's host and returns its result as the exit code.
 */
#include "runtime/host/HostMain.h"

int main(int argc, char** argv) {
    return rt::hostMain(argc, argv);
}
