#include "commands.h"

const std::vector<Command> &commands() {
    static const std::vector<Command> all = {
        {"tempo", "load tempra.dll, print its version and convert tempos and times", runTempo},
        {"wavline", "run a WAV file through a process line of DirectX plug-ins (lindra.dll)", runWavLine},
    };
    return all;
}
