// The song the reference host plays when it is given none: eight bars in
// 4/4 for piano, bass, drums and flute, written here note by note.
#pragma once
#include "smf.h"

namespace songlib {

smf::File demoSong();

} // namespace songlib
