/*
 * Fills a file-dialog request from the host's arguments and shows the platform's open or save
 * dialog: fileRequest builds the request, and fileSel checks the buffer, clears the proposed name,
 * shows the dialog and then restores keyboard focus.
 */
#include "file_select.h"
#include "kelvo.h"
#include "library.h"

namespace kelvo {

constexpr uint32_t kFirstFilter = 1;

FileRequest fileRequest(void *owner, bool save, const char *title, const char *filter, char *file, uint32_t size) {
    FileRequest request{};
    request.owner = owner;
    request.instance = library.instance;
    request.filter = filter;
    request.filterIndex = kFirstFilter;
    request.file = file;
    // Only the low 16 bits of size count: 65537 gives maxFile 1, and fileSel rejects sizes whose
    // low word is 0, such as 65536.
    request.maxFile = lowWord(size);
    request.title = title;
    // Both kinds need an existing path; a save prompts before overwriting, and an open needs the
    // file to exist.
    request.flags = KELVO_OFN_PATHMUSTEXIST | (save ? KELVO_OFN_OVERWRITEPROMPT : KELVO_OFN_FILEMUSTEXIST);
    return request;
}

uint32_t fileSel(void *owner, uint32_t save, const char *title, const char *filter, char *file,
                 uint32_t size) noexcept {
    if (!file || lowWord(size) == 0) // no room even for the cleared name
        return 0;
    const FileRequest request = fileRequest(owner, save != 0, title, filter, file, size);
    file[0] = '\0'; // the dialog starts without a proposed name
    Platform &p = platform();
    // Focus is saved before the dialog and restored after it, whatever the dialog returns; the
    // result is passed back unchanged.
    void *const focus = p.getFocus();
    const uint32_t chosen = save ? p.getSaveFileName(request) : p.getOpenFileName(request);
    p.setFocus(focus);
    return chosen;
}

} // namespace kelvo
