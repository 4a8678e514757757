// Writes the reference host's demo song: make-song <file.mid>
#include <cstdio>
#include "demo_song.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-song <file.mid>\n");
        return 2;
    }
    try {
        smf::writeFile(argv[1], songlib::demoSong());
    } catch (const smf::Error &error) {
        std::fprintf(stderr, "make-song: %s\n", error.what());
        return 1;
    }
    return 0;
}
