/*
 * Copies, clears, allocates and frees AM_MEDIA_TYPE values so each copy owns its own format block
 * and its own reference on pUnk.
 */
#include "media_type.h"
#include <cstring>

namespace dshow {

void clearMediaType(AM_MEDIA_TYPE &type) {
    CoTaskMemFree(type.pbFormat);
    if (type.pUnk)
        type.pUnk->Release();
    type = AM_MEDIA_TYPE{};
}

HRESULT copyMediaType(AM_MEDIA_TYPE &target, const AM_MEDIA_TYPE &source) {
    // The struct copy also copies pUnk without a reference, so the format fields are reset and
    // pUnk is AddRef'd only at the end.
    target = source;
    target.pbFormat = nullptr;
    target.cbFormat = 0;
    if (source.cbFormat && source.pbFormat) {
        target.pbFormat = static_cast<BYTE *>(CoTaskMemAlloc(source.cbFormat));
        if (!target.pbFormat) {
            // Dropping pUnk keeps a later clear of the failed target from releasing a reference it
            // never took.
            target.pUnk = nullptr;
            return E_OUTOFMEMORY;
        }
        std::memcpy(target.pbFormat, source.pbFormat, source.cbFormat);
        target.cbFormat = source.cbFormat;
    }
    if (target.pUnk)
        target.pUnk->AddRef();
    return S_OK;
}

AM_MEDIA_TYPE *newMediaType(const AM_MEDIA_TYPE &source) {
    auto *type = static_cast<AM_MEDIA_TYPE *>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
    if (type && FAILED(copyMediaType(*type, source))) {
        CoTaskMemFree(type);
        return nullptr;
    }
    return type;
}

void deleteMediaType(AM_MEDIA_TYPE *type) {
    if (!type)
        return;
    clearMediaType(*type);
    CoTaskMemFree(type);
}

} // namespace dshow
