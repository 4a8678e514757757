/*
 * Sets up both output ports of a PlayerRecord. Each points at the first MIDI output device when it
 * opens; otherwise each gets a SendCapture capture-only handle. Both system-exclusive headers are
 * backed by the record's single sysex buffer and prepared against the device, or just marked
 * prepared and done. The destructor resets before unpreparing and closing. endPendingNotes empties
 * the record's note-off slots.
 */
#include "outputs.h"
#include "capture.h"

Outputs::Outputs(PlayerRecord &record) : record_(record) {
    if (midiOutGetNumDevs() > 0 && midiOutOpen(&device_, 0, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) {
        MIDIOUTCAPSA caps{};
        midiOutGetDevCapsA(0, &caps, sizeof caps);
        name_ = caps.szPname;
    } else {
        device_ = nullptr;
    }
    for (unsigned port = 0; port < TEMPRA_PORTS; ++port) {
        // With a device, both ports share one handle.
        record.outHandle[port] = device_ ? device_ : SendCapture::captureOnlyOutput(port);
        MIDIHDR &header = this->header(port);
        // Both headers use the same buffer, sysexBuffer, so the two ports share one
        // system-exclusive area.
        header.lpData = reinterpret_cast<LPSTR>(record.sysexBuffer);
        header.dwBufferLength = sizeof record.sysexBuffer;
        if (device_)
            midiOutPrepareHeader(device_, &header, sizeof header);
        else
            header.dwFlags = MHDR_PREPARED | MHDR_DONE; // nothing to prepare with: the capture sends
    }
}

Outputs::~Outputs() {
    if (!device_)
        return;
    // Resetting first returns any header still queued, since a header cannot be unprepared while
    // the device holds it.
    midiOutReset(device_);
    for (unsigned port = 0; port < TEMPRA_PORTS; ++port)
        midiOutUnprepareHeader(device_, &header(port), sizeof(MIDIHDR));
    midiOutClose(device_);
}

void Outputs::endPendingNotes() {
    for (NoteOffSlot &slot : record_.noteOffSlots) {
        if (slot.owner && device_)
            midiOutShortMsg(device_, slot.message);
        // Owners are cleared even without a device, so every slot ends up free either way.
        slot.owner = 0;
    }
}
