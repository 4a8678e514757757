#include "commands.h"

const std::vector<Command> &commands() {
    static const std::vector<Command> all = {
        {"tempo", "load tempra.dll, print its version and convert tempos and times", runTempo},
        {"tonalis", "write a GS/XG reset-and-setup stream or a built message to a file", runTonalis},
    };
    return all;
}
