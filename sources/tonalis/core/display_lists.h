// The display lists of the XG effect parameters (see display_lists.cpp).
#pragma once
#include <cstdint>

namespace tonalis {

// The texts of a parameter's values. Entry 0 is the text of the slot's
// minimum, or, for a list indexed by value, of value 0.
struct DisplayList {
    const char *const *texts;
    uint16_t count;
    bool indexedByValue;
};

extern const DisplayList kListRT, kListDS, kListFQ, kListDW, kListER, kListDO, kListSG, kListRS, kListLF,
    kListEG, kListWD, kListMS, kListPH, kListIS, kListET, kListSZ, kListAB, kListDL, kListPD, kListAT, kListPT,
    kListFN, kListPN, kListAK, kListRL, kListTH, kListTL, kListRA, kListCONNECT, kListPART;

} // namespace tonalis
