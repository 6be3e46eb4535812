// The module slot's channel and instrument requests and its system page:
// what the rack and the module editor window ask of the module behind the
// slot.

#include "mdefDefaultProgram.h"
#include "mdefProgram.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "muiSlotMidi.h"
#include "muiWinEditor.h"

// What channelInstrumentNumberFor answers when the map cannot say.
static const int kSlotMidiNoDrumCode = 130;
// The map entry whose program stands in for a program the map lists no
// key of.
static const int kSlotMidiFallbackPercEntry = 2;
// The note-off velocity when none is given.
static const int kSlotMidiNoteOffVelocity = 60;

bool muiSlotMidi::channelProgramValue(int port, int channel, int value) {
  midiModuleChannel* state = module ? module->channelAt(port, channel) : nullptr;
  if (!state) return false;
  const mdefDef& def = module->definition;
  mdefProgram record;
  if (const mdefVInst* entry = def.virtualInsts.findByNumber(value)) {
    record.kind = entry->kind;
    record.program = entry->program;
    record.bankMsb = entry->bankMsb;
    record.bankLsb = entry->bankLsb;
  } else if (const mdefDefaultProgram* start = def.firstDefaultProgramOfMode(state->mode)) {
    record.kind = start->mode;
    record.program = start->program;
    record.bankMsb = start->bankMsb;
    record.bankLsb = start->bankLsb;
  } else {
    return false;
  }
  return state->setProgram(record);
}

int muiSlotMidi::channelInstrumentNumber(int port, int channel) const {
  const midiModuleChannel* state = module ? module->channelAt(port, channel) : nullptr;
  if (!state || !state->ctrlTable.hasProgram()) return 0;
  mdefProgram current;
  state->getProgram(current);
  const mdefVInst* entry =
      module->definition.virtualInsts.findByKey(current.kind, current.program, current.bankMsb, current.bankLsb);
  return entry ? entry->code : 0;
}

// Whether the percussion map lists any key of that program.
static bool slotMidiPercListsProgram(const mdefVPercList& map, int kind, int program, int msb, int lsb) {
  for (int i = 0; i < map.count(); ++i) {
    const mdefVPerc* entry = map.get(i);
    if (entry->kind == kind && entry->program == program && entry->bankMsb == msb && entry->bankLsb == lsb)
      return true;
  }
  return false;
}

int muiSlotMidi::channelInstrumentNumberFor(int port, int channel, int key) const {
  const midiModuleChannel* state = module ? module->channelAt(port, channel) : nullptr;
  if (!state || !state->ctrlTable.hasProgram()) return kSlotMidiNoDrumCode;
  const mdefVPercList& map = module->definition.virtualPercs;
  mdefProgram current;
  state->getProgram(current);
  int kind = current.kind, program = current.program, msb = current.bankMsb, lsb = current.bankLsb;
  if (!slotMidiPercListsProgram(map, kind, program, msb, lsb)) {
    const mdefVPerc* stand = map.get(kSlotMidiFallbackPercEntry);
    if (!stand) return kSlotMidiNoDrumCode;
    kind = stand->kind, program = stand->program, msb = stand->bankMsb, lsb = stand->bankLsb;
  }
  const mdefVPerc* entry = map.findByKeyNote(kind, program, msb, lsb, key);
  return entry ? entry->code : kSlotMidiNoDrumCode;
}

// The definition has no note table of note-off velocities (its offset
// tables give exclusive data bytes per note, not a velocity), so no note
// is listed.
int muiSlotMidi::noteOffVelocity(int) const {
  return kSlotMidiNoteOffVelocity;
}

bool muiSlotMidi::resendControls(int value) {
  return module && module->resendControls(value);
}

bool muiSlotMidi::sendParameterA(int first, int second, int third) {
  return module && module->sendParameterA(first, second, third);
}

bool muiSlotMidi::sendParameterB(int first, int second, int third) {
  return module && module->sendParameterB(first, second, third);
}

bool muiSlotMidi::forwardPair(int first, int second) {
  return module && module->forwardPair(first, second);
}

bool muiSlotMidi::forwardOne(int value) {
  return module && module->forwardOne(value);
}

// ---- The system page

bool muiSlotMidi::pageSize(int& width, int& height) {
  return module && module->pageSize(width, height);
}

bool muiSlotMidi::pageAttach() {
  return module && module->pageAttach(owner, static_cast<muiEditorItem*>(this));
}

bool muiSlotMidi::pageLayout(int x, int y, int width, int height) {
  return module && module->pageLayout(x, y, width, height);
}

bool muiSlotMidi::pageUpdate() {
  return module && module->pageUpdate();
}

bool muiSlotMidi::pageDraw(qoDraw& target) {
  return module && module->pageDraw(target);
}

int muiSlotMidi::pagePress(qoCtrlEvent* event) {
  return module ? module->pagePress(event) : 0;
}

int muiSlotMidi::pageRelease(qoCtrlEvent* event) {
  return module ? module->pageRelease(event) : 0;
}

int muiSlotMidi::pageMove(qoCtrlEvent* event) {
  return module ? module->pageMove(event) : 0;
}

int muiSlotMidi::pageWheel(int steps) {
  return module ? module->pageWheel(steps) : 0;
}

bool muiSlotMidi::pageTextEdited(muiWinEditor* window, int id, qoStr text) {
  return module && module->pageTextEdited(window, id, text);
}

bool muiSlotMidi::pageCommand(muiWinEditor* window, int command, intptr_t parameter) {
  return module && module->pageCommand(window, command, parameter);
}
