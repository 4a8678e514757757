// The reference host's commands, one source file each.
#pragma once
#include <vector>

// One row of the commands table. run receives the arguments after the command name, which is why
// runKelvo treats argv[0] as its first operand.
struct Command {
    const char *name;
    const char *summary;
    int (*run)(int argc, char **argv);
};

const std::vector<Command> &commands();

// Each returns the process exit code; runKelvo, for example, returns 0 on success, 1 on an error
// and 2 on bad usage.
int runTempo(int argc, char **argv);
int runKelvo(int argc, char **argv);
int runTonalis(int argc, char **argv);
int runToolkit(int argc, char **argv);
int runPlay(int argc, char **argv);
int runRecord(int argc, char **argv);
int runWavLine(int argc, char **argv);
