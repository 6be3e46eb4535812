#pragma once

#include <windows.h>

#include <cstdint>

#include "qoDecimal.h"
#include "qoWin.h"

class qoStr;

// The system edit control (class "EDIT") as a qoWin. Created by createChild,
// the control's own procedure is wrapped so that the object sees key presses
// first: Enter and Tab can then be reported to the parent window instead of
// being typed. An edit control made by a dialog and adopted with attach is
// wrapped by subclassProc, which reports no keys.
//
// Reports are sent (not posted) to the stored parent, so the parent has
// handled them before the key press returns:
//   Enter: WM_APP+2 (wParam 13), Tab: WM_APP+3 (wParam 9), or, with bit 15
//   of keyFlags, WM_COMMAND with MAKEWPARAM(commandId, 1) and the key code;
//   Escape, when asked, as that WM_COMMAND.
// Failures log one line with the tag "qoWinEdit".
class qoWinEdit : public qoWin {
public:
  // The keyFlags bit that reports Escape.
  static constexpr int kEscapeAsCommand = 0x0004;

  qoWinEdit();
  ~qoWinEdit() override;
  WNDPROC subclassProcAddress() override;
  // The class belongs to the system: nothing to register.
  bool registerClass(HINSTANCE instance) override;
  // Creates the control and wraps its procedure with editProc. The command
  // identifier is not stored. Errors 152 (a window exists) and 170.
  bool createChild(HINSTANCE instance, HWND parent, int id) override;
  bool selfCheckPassed() override;
  // Reports Enter and Tab as keyFlags asks; true when the key was reported
  // (it then goes no further).
  bool onKeyDown(uint8_t virtualKey) override;

  // The style setters take effect at the next creation.
  // One line, scrolling sideways; reports Enter and Tab.
  virtual bool setSingleLine();
  // Several lines with a vertical scroll bar; keeps Enter and Tab.
  virtual bool setMultiLine(bool readOnly);
  virtual bool setClientEdge(bool on);

  // Wraps the procedure of a control made by createChild. Both procedures
  // run onDestroy at WM_DESTROY (the base clean-up: the font is freed, hwnd
  // forgotten) before giving the control its own procedure back.
  static LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Wraps an adopted control: WM_KILLFOCUS calls spareHookB first.
  static LRESULT CALLBACK subclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  // In-place editing over an element of host (the panels, tool windows and
  // element dialogs share it): opens the control at the rectangle with the
  // text selected, and the host takes the mouse so a click outside commits.
  bool openOver(qoWin& host, int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                int fontPoints);
  // Closes an open in-place edit, handing back its text and identifier. The
  // control is gone before the caller offers the text, so an element that
  // opens the next edit from its handler keeps it. False when none is open.
  bool closeOver(qoWin& host, qoStr* text, int* id);

  // Bit 0: Enter as WM_APP+2; bit 1: Tab as WM_APP+3; bit 2: Escape as
  // WM_COMMAND with MAKEWPARAM(commandId, 1) and VK_ESCAPE; bit 15: Enter
  // and Tab as WM_COMMAND.
  int keyFlags;
};

// An edit control showing a fixed-point decimal, reformatted whenever the
// value is set and when the control loses the focus.
class qoWinEditDecimal : public qoWinEdit {
public:
  qoWinEditDecimal();
  ~qoWinEditDecimal() override;
  // Losing the focus: normalize.
  bool spareHookB() override;

  // Parses text into the value and shows the value's own text form.
  virtual bool setText(qoStr text);
  virtual bool setValue(const qoDecimal& v);
  // The value itself; the caller reads or changes it in place.
  virtual qoDecimal* value();

  // Reads the typed text into the value and shows it in the value's format.
  bool normalize();

  qoDecimal decimal;
};
