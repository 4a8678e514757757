#include "commands.h"

const std::vector<Command> &commands() {
    static const std::vector<Command> all = {
        {"tempo", "load tempra.dll, print its version and convert tempos and times", runTempo},
        {"toolkit", "load vistel.dll and its shared resources, print what a host receives", runToolkit},
    };
    return all;
}
