#pragma once
// The workstation's task objects under the names and constructors the
// windows post them with. A task is one of the workstation's commands
// (suCommand): its execute is the command's run, the queue owns it once
// posted and it is freed on the interface thread after the drain ran it
// once. Only what the command classes do not already offer is added here;
// a window told of a change is posted WM_COMMAND, never sent it, so the
// drain never waits.

#include <windows.h>

#include <cstdint>

#include "suCommand.h"
#include "suCommandDestroy.h"
#include "suCommandObject.h"
#include "suCommandTap.h"
#include "suCommandWs.h"

class suTapListener;
class suWsObject;

using suWsTask = suCommand;

// Kind 1: the part of a loaded state the blocks read (the workstation's
// postLoadState makes it from the stored block); the drain stores it.
using suWsTask1 = suCommandLoadState;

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

// Kind 5: the target is destroyed (with its own type's destructor) after
// the drain, where the task is freed.
// A task never run (a queue cleared at shut-down) destroys it too.
class suWsTask5 : public suCommandDestroy {
public:
  template <class T>
  explicit suWsTask5(T* target) : suCommandDestroy(kindDestroy, target) {}
};

// Kind 10: the drain calls the target's release.
using suWsTask10 = suCommandRelease;

// Kind 13: the drain makes the players let go of the instrument; the close
// is finished where the task is freed.
using suWsTask13 = suCommandCloseInstrument;

// Kind 14: the target, an effect unit displaced from its position, is
// destroyed after the drain, once no block uses it any more.
class suWsTask14 : public suCommandDestroy {
public:
  template <class T>
  explicit suWsTask14(T* target) : suCommandDestroy(kindDestroyEffect, target) {}
};

// Kinds 15 and 16: the target's fixed operation, then the extra object is
// destroyed (also when the task never runs).
class suWsTask15 : public suCommandCallAndDestroy {
public:
  template <class T>
  suWsTask15(suWsObject* target, T* extra) : suCommandCallAndDestroy(kindCallAndDestroy, target, extra) {}
};

class suWsTask16 : public suCommandCallAndDestroy {
public:
  template <class T>
  suWsTask16(suWsObject* target, T* extra) : suCommandCallAndDestroy(kindCallAndDestroy2, target, extra) {}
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

// Kinds 21 and 22: the drain adds the target to, or removes it from, the
// workstation's sound-object list (the tap hub's listeners).
class suWsTask21 : public suCommandTap {
public:
  explicit suWsTask21(suTapListener* target) : suCommandTap(kindAddTap, target) {}
};

class suWsTask22 : public suCommandTap {
public:
  explicit suWsTask22(suTapListener* target) : suCommandTap(kindRemoveTap, target) {}
};

// Kind 23: the target's embedded sound object leaves the sound-object list
// (as for kind 22), then the target is destroyed. A target that is itself
// a listener embeds it as its base; one that holds it as a member names it.
class suWsTask23 : public suCommandRemoveTapAndDestroy {
public:
  template <class T>
  explicit suWsTask23(T* target)
      : suCommandRemoveTapAndDestroy(target, static_cast<suTapListener*>(target)) {}
  template <class T>
  suWsTask23(T* target, suTapListener* embedded) : suCommandRemoveTapAndDestroy(target, embedded) {}
};

// Kind 24 (the recording panel, with id 1516): the workstation's recorded
// list takes the object, the object attaches to the workstation's shared
// settings record, then the window is posted the id (1005 for 0). False,
// and nothing posted, without an object. The task owns the object until
// the list has it: a task destroyed unrun destroys it, so a recording is
// never leaked, and a full queue waits rather than drop it.
class suWsTask24 : public suCommand {
public:
  static constexpr int defaultId = 1005;
  suWsTask24(HWND window, int id, suWsObject* object);
  ~suWsTask24() override;
  bool run(suWs* ws) override;
  HWND window() const { return m_window; }
  // The id posted: 1005 when constructed with 0.
  int id() const { return m_id ? m_id : defaultId; }
  // Null once the recorded list has taken it.
  suWsObject* object() const { return m_object; }

private:
  HWND m_window;
  int m_id;
  suWsObject* m_object;
};

// Kind 25: the workstation's check of either queue; nothing to change.
using suWsTask25 = suCommandPing;
