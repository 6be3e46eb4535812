#pragma once
// The software keyboard's model, held by the keyboard window (qowKb): the
// part sound setting it plays (its play target) and the lock that keeps the
// target while the user wants it kept. Two keyboards exist: the main
// window's pane (mode 1) and the chord-name dialog's (mode 0). Keys, their
// layout and drawing come with the keyboard's face. Interface thread only,
// except the key counters.
//
// The key counters are what a performance shows: the main window installs
// its pane's model as playback's keyboard display, whose notes press and
// release keys on the multimedia timer and wave-output threads.

#include <atomic>

#include "qocPlayKeyboard.h"

class qocPartSound;

class qocKeyboard : public qocPlayKeyboard {
public:
  // Mode 0, unlocked, no play target.
  qocKeyboard();
  qocKeyboard(const qocKeyboard&) = delete;
  qocKeyboard& operator=(const qocKeyboard&) = delete;
  virtual ~qocKeyboard();

  // 0 chord-name dialog, 1 main window pane, 2 floating keyboard. True.
  virtual bool setMode(int value);
  // Refused (false) while locked or when the setting already is the play
  // target; otherwise it becomes the target. True.
  virtual bool setTarget(qocPartSound* setting);
  // No play target. True.
  virtual bool clearTarget();
  // clearTarget when the setting is the play target (answers true);
  // false otherwise.
  virtual bool releaseTarget(const qocPartSound* setting);
  // None without one; the setting is the score's.
  virtual qocPartSound* target() const;
  // 0 without a play target, 1 with one.
  virtual int targetKind() const;
  // The keyboard area's state; the model keeps none yet: -1.
  virtual int state() const;

  // ---- Key counters: any thread
  static const int kKeyCount = 128;
  // One press more on the key (0..127); false (nothing changes) outside.
  bool keyDown(int key) override;
  // One press less unless the key is up; false outside 0..127.
  bool keyUp(int key) override;
  // Every key up; nothing is sent to any device. True.
  bool releaseAllKeys() override;
  // Presses not yet released; 0 outside 0..127.
  int keyCount(int key) const;
  // ---- end of key counters

  int mode;
  bool lock;  // while set the play target does not change

private:
  qocPartSound* m_target;  // not owned
  std::atomic<int> m_keys[kKeyCount];
};
