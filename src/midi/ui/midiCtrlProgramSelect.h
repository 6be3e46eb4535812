#pragma once
// The program selector of a channel strip (kind 55): a selection field
// with a "選択" button that shows the name of the bound channel's current
// program. A press on the button asks the host window to choose a program
// for that channel (WM_COMMAND: the control's identifier, port index × 16
// + channel); the host answers with setProgram. The channel's
// extended-effect switch locks the field, as a chosen program would turn
// the switch off. Interface thread only.

#include "qoCtrl.h"
#include "suSelectBox.h"

class mdefDef;
class mdefProgram;
class midiModuleChannel;

class midiCtrlProgramSelect : public qoCtrl {
public:
  static constexpr int kKind = 55;

  // definition: the module's, not owned (may be none).
  explicit midiCtrlProgramSelect(mdefDef* definition);

  // The button of a bound, enabled selector posts the choice request and
  // is taken (1); elsewhere, or unbound, 0.
  int onMouseDown(qoCtrlEvent* event) override;
  // The field takes the control's rectangle however it was set.
  bool onLayout() override;
  // The field with the current program's name ("" without one).
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // Keeps both (not owned); the field's lock follows the channel's
  // extended-effect switch. True.
  virtual bool bind(midiModuleChannel* channel, mdefProgram* program);
  // Channel and program forgotten, the field unlocked. True.
  virtual bool unbind();
  // The program entry := the channel's current one; false unbound.
  virtual bool refreshProgram();
  // The channel takes and sends the program, and the lock follows its
  // switch again; false unbound.
  virtual bool setProgram(const mdefProgram& record);
  // The channel sends its program; false unbound.
  virtual bool send();

  mdefDef* definition;         // not owned
  suSelectBox field;
  midiModuleChannel* channel;  // not owned; none when unbound
  mdefProgram* program;        // not owned; the channel's current entry
};
