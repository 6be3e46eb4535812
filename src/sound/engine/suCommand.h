#pragma once
// A change the interface thread asks of the sound engine: posted into a
// command queue of the workstation and run at the start of the next output
// block (or on the poster's thread while output is idle). The drain of the
// workstation executes some kinds itself, reading the command's accessors;
// the others carry their action in run(). Every command the drain takes
// is freed on the interface thread (a block's drain hands it back); a
// command that holds an object for destruction destroys it with itself,
// so nothing it was handed is lost and nothing is freed on the render
// thread.

#include <windows.h>

class suWs;

class suCommand {
public:
  // The kinds, as the drain tells them apart.
  enum {
    kindLoadState = 1,
    kindSetValue = 2,
    kindSetMember = 3,
    kindSetSecondMember = 4,
    kindDestroy = 5,
    kindRelease = 10,
    kindSelect = 11,
    kindCallFixed = 12,
    kindCloseInstrument = 13,
    kindDestroyEffect = 14,
    kindCallAndDestroy = 15,
    kindCallAndDestroy2 = 16,
    kindSetAndApply = 18,
    kindApplyFormat = 19,
    kindSet2 = 20,
    kindAddTap = 21,
    kindRemoveTap = 22,
    kindRemoveTapAndDestroy = 23,
    kindRecorded = 24,
    kindPing = 25
  };

  explicit suCommand(int k, void* t = nullptr) : kind(k), target(t) {}
  suCommand(const suCommand&) = delete;
  suCommand& operator=(const suCommand&) = delete;
  virtual ~suCommand() {}

  // The kind's action on the workstation (a drain thread). True for the
  // kinds the drain executes itself; false when the action has nothing to
  // act on.
  virtual bool run(suWs* ws);

  // True for the kinds that hand over an object for destruction (5, 13-16,
  // 23) or for keeping (24): a poster must not let a full queue drop them.
  bool handsOverObject() const;

  // Posts WM_COMMAND id (lParam 0) to the window when it exists; false
  // when it does not. Never a direct call: the drain may run on the device
  // thread.
  static bool notifyWindow(HWND window, int id);

  const int kind;
  void* const target;  // what the command acts on, as posted; may be null
};

// Kind 25: does nothing; the workstation's check of the queue.
class suCommandPing : public suCommand {
public:
  explicit suCommandPing(void* object) : suCommand(kindPing, object) {}
};
