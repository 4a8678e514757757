#include "commands.h"

const std::vector<Command> &commands() {
    static const std::vector<Command> all = {
        {"tempo", "load tempra.dll, print its version and convert tempos and times", runTempo},
        {"play", "play a MIDI file (default: the demo song) through tempra.dll and report its timing", runPlay},
        {"record", "record MIDI input (and a script of messages) while a song plays; write the take", runRecord},
    };
    return all;
}
