#pragma once
// The commands that act on one object of a sound window (suWsObject) and
// may tell the posting window, by WM_COMMAND, that the change ran.

#include <windows.h>

#include <cstdint>

#include "suCommand.h"

class suInstFile;
class suWsObject;

// Kinds 2, 3 and 4: the object's value, first member or second member
// takes the value (3 and 4 then refresh it); then WM_COMMAND 1005 to the
// window. run is false without an object.
class suCommandSetValue : public suCommand {
public:
  static constexpr int notifyId = 1005;
  // kind: kindSetValue, kindSetMember or kindSetSecondMember.
  suCommandSetValue(int kind, HWND window, suWsObject* object, intptr_t value);
  bool run(suWs* ws) override;
  suWsObject* object() const { return m_object; }
  HWND window() const { return m_window; }
  intptr_t value() const { return m_value; }

private:
  HWND m_window;
  suWsObject* m_object;
  intptr_t m_value;
};

// Kind 10: the object's release operation; the drain executes it.
class suCommandRelease : public suCommand {
public:
  explicit suCommandRelease(suWsObject* object);
  suWsObject* object() const { return m_object; }

private:
  suWsObject* m_object;
};

// Kind 11: the target's selection with the index; the drain executes it
// (closing the selected instrument when the flag is set: the players let
// go of it there, and the drain notes it here for the close to be
// finished where the command is freed).
class suCommandSelect : public suCommand {
public:
  suCommandSelect(suWsObject* object, int index, bool closeSelected);
  suWsObject* object() const { return m_object; }
  int index() const { return m_index; }
  bool closeSelected() const { return m_close; }
  void setClosing(suInstFile* instrument) { m_closing = instrument; }
  // The selected instrument the players have let go of; null when none.
  suInstFile* closing() const { return m_closing; }

private:
  suWsObject* m_object;
  int m_index;
  bool m_close;
  suInstFile* m_closing;
};

// Kind 12: the target's fixed operation with argument 1; the drain
// executes it.
class suCommandCallFixed : public suCommand {
public:
  static constexpr int argument = 1;
  explicit suCommandCallFixed(suWsObject* object);
  suWsObject* object() const { return m_object; }

private:
  suWsObject* m_object;
};

// Kind 18: the object takes the value (resets its settings for 0), applies
// its stored settings again; then the window, if any, receives WM_COMMAND
// with the flag as its id.
class suCommandSetAndApply : public suCommand {
public:
  suCommandSetAndApply(suWsObject* object, intptr_t value, HWND window, int flag);
  bool run(suWs* ws) override;
  suWsObject* object() const { return m_object; }

private:
  suWsObject* m_object;
  intptr_t m_value;
  HWND m_window;
  int m_flag;
};

// Kind 20: the object's two-value operation.
class suCommandSet2 : public suCommand {
public:
  suCommandSet2(suWsObject* object, intptr_t a, intptr_t b);
  bool run(suWs* ws) override;
  suWsObject* object() const { return m_object; }

private:
  suWsObject* m_object;
  intptr_t m_a, m_b;
};
