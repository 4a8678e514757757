// The reference host: a console program that loads the suite's DLLs the way
// a sequencer does and exercises them.
//   refhost [play]    play a MIDI file through tempra.dll and report its timing (the default)
//   refhost tempo     load tempra.dll, print its version and convert tempos and times
//   refhost record    record MIDI input while a song plays and write the take
#include <cstdio>
#include <cstring>
#include "commands.h"

int main(int argc, char **argv) {
    const char *name = argc > 1 ? argv[1] : "play";
    for (const Command &command : commands()) {
        if (std::strcmp(command.name, name) == 0)
            return command.run(argc - 2, argv + 2);
    }
    std::fprintf(stderr, "refhost: unknown command \"%s\". Commands:\n", name);
    for (const Command &command : commands())
        std::fprintf(stderr, "  %-8s %s\n", command.name, command.summary);
    return 2;
}
