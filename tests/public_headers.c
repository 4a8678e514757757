/* Every public header compiles as C (C11) in both builds; their layout
 * checks run here too. */
#include "lindra.h"
#include "tempra.h"
#include "kelvo.h"
#include "tonalis.h"
#include "vistel.h"

int public_headers_compile_as_c(void) { return (int)sizeof(PlayerRecord); }
int tonalis_header_compiles_as_c(void) { return (int)sizeof(EditorRecord); }
