#pragma once
// Test helpers of the module state tests: a definition filled in memory
// (a channel segment with program, bank, volume and pedal parameters sent
// by control and program changes, standard controllers bound to them,
// default programs and a drum kit with keys), the fake device's port
// found by name, and the short messages the device took.

#include <string>
#include <vector>

#include "../midiFakeOut.h"
#include "../midiTestHelpers.h"
#include "mdefChCommand.h"
#include "mdefDef.h"
#include "mdefDefaultProgram.h"
#include "mdefKey.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefProgram.h"
#include "mdefSegment.h"
#include "midiDevOut.h"
#include "midiModule.h"
#include "midiModulePort.h"

namespace midiModuleTestDef {

typedef std::vector<unsigned char> Bytes;

// An output message of kind 5 (control change) or 4 (program change).
inline mdefOutForm* outMsg(int kind, const char* name, const char* controller) {
  mdefOutForm* entry = new mdefOutForm();
  entry->kind = kind;
  entry->name = name;
  entry->controller = controller;
  return entry;
}

// A parameter with its control change (controller < 0: program change)
// appended to the segment.
inline mdefParam* addControlled(mdefSegment* segment, const char* name, const char* valueType, const char* initial,
                                int controller) {
  mdefParam* param = segment->append(new mdefParam(qoStr(name), qoStr(name), qoStr(valueType), qoStr(initial)));
  if (controller >= 0)
    segment->outForms.append(outMsg(5, name, std::to_string(controller).c_str()));
  else
    segment->outForms.append(outMsg(4, name, ""));
  return param;
}

// A parameter with its NRPN message (number msb, lsb; data entry MSB and
// LSB) appended to the segment.
inline mdefParam* addNrpn(mdefSegment* segment, const char* name, const char* initial, const char* msb,
                          const char* lsb) {
  mdefParam* param = segment->append(new mdefParam(qoStr(name), qoStr(name), qoStr("n"), qoStr(initial)));
  mdefOutForm* nrpn = new mdefOutForm();
  nrpn->kind = 7;
  nrpn->name = name;
  nrpn->paramNumber[0] = msb;
  nrpn->paramNumber[1] = lsb;
  nrpn->dataForm = 2;
  segment->outForms.append(nrpn);
  return param;
}

// Standard controller id on the segment's parameter of that name.
inline mdefChCommand* addCommand(mdefDef& def, int id, mdefSegment* segment, const char* name, const char* low,
                                 const char* high, const char* offset = "") {
  mdefChCommand* command = new mdefChCommand();
  command->id = id;
  command->segment = segment;
  command->param = segment->findParam(qoStr(name));
  for (int i = 0; i < segment->outForms.count(); ++i)
    if (segment->outForms.get(i)->name == qoStr(name)) command->outForm = segment->outForms.get(i);
  command->low = low;
  command->high = high;
  command->offset1 = offset;
  def.chCommands.insertAt(def.chCommands.count(), command);
  return command;
}

// The channel segment "v.part": pc, bank.msb, bank.lsb, vol (initial 100),
// pan (centred on 64), hold, sos, freeze. withBank false leaves out the
// bank controllers.
inline mdefSegment* fillDefinition(mdefDef& def, bool withBank = true) {
  mdefSegment* part = new mdefSegment(qoStr("Virtual Part"), qoStr("v.part"));
  def.chSegments.insertAt(def.chSegments.count(), part);
  addControlled(part, "pc", "n", "", -1);
  addControlled(part, "bank.msb", "n", "", 0);
  addControlled(part, "bank.lsb", "n", "", 32);
  addControlled(part, "vol", "n", "100", 7);
  addControlled(part, "pan", "n", "64", 10);
  addControlled(part, "hold", "n", "", 64);
  addControlled(part, "sos", "n", "", 66);
  addControlled(part, "freeze", "n", "", 69);
  if (withBank) {
    addCommand(def, 1, part, "bank.msb", "0", "127");
    addCommand(def, 2, part, "bank.lsb", "0", "127");
  }
  addCommand(def, 3, part, "pc", "0", "127");
  addCommand(def, 10, part, "pan", "-64", "63", "ofs.n");
  addCommand(def, 11, part, "vol", "0", "127");
  addCommand(def, 21, part, "hold", "0", "127");
  addCommand(def, 22, part, "sos", "0", "127");
  addCommand(def, 24, part, "freeze", "0", "127");

  def.defaultPrograms.insert(0, new mdefDefaultProgram(1, 1, 5, 1, 2));
  def.defaultPrograms.insert(1, new mdefDefaultProgram(2, 2, 16, 0, 0));
  def.defaultPrograms.insert(2, new mdefDefaultProgram(3, 1, 9, 0, 0));
  def.addProgram(1, 5, withBank ? 1 : 0, withBank ? 2 : 0, qoStr("Piano 2"));
  def.addProgram(1, 9, 0, 0, qoStr("Organ"));
  mdefProgram* kit = def.addProgram(2, 16, 0, 0, qoStr("Power Kit"));
  kit->keys.append(new mdefKey(36, qoStr("BD"), qoStr("Kick")));
  kit->keys.append(new mdefKey(38, qoStr("SD"), qoStr("Snare")));
  return part;
}

// One open fake output port that bindings find by its name.
struct FakePort {
  midiFakeOut device{1};
  midiDevOut out{0, qoStr("Fake MIDI 1")};
  midiFakePorts ports;
  FakePort() {
    out.open();
    ports.ports = {&out};
  }
  std::vector<Bytes> sent() const { return device.shortMessages(); }
  void forget() { device.messages.clear(); }
};

}  // namespace midiModuleTestDef
