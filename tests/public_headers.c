/* Every public header compiles as C (C11) in both builds; their layout
 * checks run here too. */
#include "lindra.h"
#include "tempra.h"

int public_headers_compile_as_c(void) { return (int)sizeof(PlayerRecord); }
