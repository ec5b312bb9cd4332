// The program's entry point: everything else lives in the library pelora_app.
#include "pelora/modStart.h"

int main(int argc, char** argv) {
    return modStart::Main(argc, argv);
}
