// AM_MEDIA_TYPE copies: the format block and the optional IUnknown belong
// to the copy.
#pragma once
#include <windows.h>
#include <strmif.h>

namespace dshow {

// Releases the format block and the unknown of `type`, leaving it empty.
void clearMediaType(AM_MEDIA_TYPE &type);
// Makes `target` (empty or cleared) a deep copy of `source`.
HRESULT copyMediaType(AM_MEDIA_TYPE &target, const AM_MEDIA_TYPE &source);
// A deep copy in task memory, as enumerators hand them out; null on failure.
AM_MEDIA_TYPE *newMediaType(const AM_MEDIA_TYPE &source);
void deleteMediaType(AM_MEDIA_TYPE *type);

// Owns one media type's contents.
class MediaType {
public:
    MediaType() = default;
    ~MediaType() { clearMediaType(type_); }
    MediaType(const MediaType &) = delete;
    MediaType &operator=(const MediaType &) = delete;
    HRESULT set(const AM_MEDIA_TYPE &source) {
        clearMediaType(type_);
        return copyMediaType(type_, source);
    }
    void clear() { clearMediaType(type_); }
    const AM_MEDIA_TYPE &get() const { return type_; }

private:
    AM_MEDIA_TYPE type_{};
};

} // namespace dshow
