#pragma once
// The workstation's task objects under the names and constructors the
// windows post them with. A task is one of the workstation's commands
// (suCommand): its execute is the command's run, the queue owns it once
// posted and the drain destroys it after running it once. Only what the
// command classes do not already offer is added here; a window told of a
// change is posted WM_COMMAND, never sent it, so the drain never waits.

#include <windows.h>

#include <cstdint>

#include "suCommand.h"
#include "suCommandObject.h"
#include "suCommandWs.h"

class suWsObject;

using suWsTask = suCommand;

// Kind 2: the object's value setter, then WM_COMMAND 1005 to the window
// when one is given. False, and nothing posted, without an object.
class suWsTask2 : public suCommandSetValue {
public:
  suWsTask2(HWND window, suWsObject* object, intptr_t value)
      : suCommandSetValue(kindSetValue, window, object, value) {}
};

// Kind 3 (the tone editor after changing a tone value): the value setter
// of the object's parameter member, the object's update, then 1005.
class suWsTask3 : public suCommandSetValue {
public:
  suWsTask3(HWND window, suWsObject* object, intptr_t value)
      : suCommandSetValue(kindSetMember, window, object, value) {}
};

// Kind 4: as kind 3 on the object's embedded sound object.
class suWsTask4 : public suCommandSetValue {
public:
  suWsTask4(HWND window, suWsObject* object, intptr_t value)
      : suCommandSetValue(kindSetSecondMember, window, object, value) {}
};

// Kind 18: the target takes a (or resets for 0) and reapplies its stored
// format; then the window b, when given, is posted the id c.
class suWsTask18 : public suCommandSetAndApply {
public:
  suWsTask18(suWsObject* target, intptr_t a, HWND b, int c) : suCommandSetAndApply(target, a, b, c) {}
};

// Kind 19: the target's format operation with (rate, c); with c = 0 the
// rate is ignored and the target reapplies its own stored format. The
// format operation's answer; false without a target.
class suWsTask19 : public suCommand {
public:
  suWsTask19(suWsObject* target, double rate, intptr_t c);
  bool run(suWs* ws) override;
  double rate() const { return m_rate; }
  intptr_t value() const { return m_c; }

private:
  suWsObject* m_object;
  double m_rate;
  intptr_t m_c;
};

// Kind 20: the target's value-pair setter.
class suWsTask20 : public suCommandSet2 {
public:
  suWsTask20(suWsObject* target, intptr_t a, intptr_t b) : suCommandSet2(target, a, b) {}
};

// Kind 24 (the recording panel, with id 1516): WM_COMMAND id (1005 for 0)
// after the object's change; false and nothing posted without an object.
// The object's own address is the key its players keep.
class suWsTask24 : public suCommandRetune {
public:
  template <class T>
  suWsTask24(HWND window, int id, T* object)
      : suCommandRetune(window, id, static_cast<const void*>(object), object) {}
};

// The kinds the drain carries out itself, by the names windows post them.
using suWsTask10 = suCommandRelease;
using suWsTask13 = suCommandCloseInstrument;
using suWsTask25 = suCommandPing;
