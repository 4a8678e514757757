/*
 * Lists the reference host's commands in a single table; each row pairs the name typed on the
 * command line with a one-line summary and the function that runs it.
 */
#include "commands.h"

const std::vector<Command> &commands() {
    // Built on the first call and returned by reference; callers see the commands in this table's
    // order.
    static const std::vector<Command> all = {
        {"tempo", "load tempra.dll, print its version and convert tempos and times", runTempo},
        {"kelvo", "list effect modules, or run a WAV file through a chain of them", runKelvo},
        {"tonalis", "write a GS/XG reset-and-setup stream or a built message to a file", runTonalis},
        {"toolkit", "load vistel.dll and its shared resources, print what a host receives", runToolkit},
        {"play", "play a MIDI file (default: the demo song) through tempra.dll and report its timing", runPlay},
        {"record", "record MIDI input (and a script of messages) while a song plays; write the take", runRecord},
        {"wavline", "run a WAV file through a process line of DirectX plug-ins (lindra.dll)", runWavLine},
    };
    return all;
}
