// The batch and build operations behind GMGSXGEntry modes 3-7 and 9-12.
#pragma once
#include "tonalis.h"

namespace tonalis {

constexpr uint32_t kGmResetWaitMs = 200;       // after GM System On
constexpr uint32_t kStandardResetWaitMs = 50;  // after XG System On or GS Reset

// Mode 3: reset the module and send the whole state.
void sendAll(const EditorRecord &record);
// Mode 4: every value to its default; nothing is sent.
void resetDefaults(const EditorRecord &record);
// Mode 5: the messages of row arg1 for the record's channel, into the out fields.
void buildControllerMessages(EditorRecord &record);
// Mode 6: the type message (arg1 = -1) or parameter arg1's message of block arg2.
void buildEffectMessage(EditorRecord &record);
// Mode 7: the NRPN messages of drum parameter arg1 of note arg2 on the record's channel.
void buildDrumMessage(EditorRecord &record);
// Mode 9: send the type (arg1 = -1) or parameter arg1 of block arg2.
void sendEffect(const EditorRecord &record);
// Mode 10: send drum parameter arg1 of note arg2 on the record's channel.
void sendDrumParameter(const EditorRecord &record);
// Mode 11: foundIndex = position of XG type code arg1 in the list of block arg2, or -1.
void findEffectType(EditorRecord &record);
// Mode 12: the defaults of block arg2's current type into its type parameters.
void applyTypeDefaults(const EditorRecord &record, int block);

// The default type position of a block: HALL1, CHORUS1, DELAY L,C,R on XG; 0 on GS.
uint16_t defaultTypePosition(bool xg, int block);
// A block's default type with that type's parameter defaults and the
// XG block-parameter defaults.
void resetEffectBlock(EffectData &effects, bool xg, int block);

} // namespace tonalis
