#pragma once
// The software keyboard window: the main window's pane "ｷｰﾎﾞｰﾄﾞ" and the
// chord-name dialog's keyboard. It holds the keyboard model, sizes itself
// by it and hands it its drawing, pointer and command messages; it holds
// the pointer captured while the model tracks a gesture. Its owner sets
// the model's mode. Interface thread only.

#include "qoWin.h"
#include "qocKeyboard.h"

class qowKb : public qoWin {
public:
  qowKb();
  ~qowKb() override;
  // The model lays the keyboard out at (0, 0) for the width; the window,
  // when it exists, takes that width and the model's height. The height.
  virtual int sizeForWidth(int width);
  // The height the keyboard wants for a client width (the model laid out
  // for it; the window keeps its size: its owner places it).
  virtual int preferredHeight(int width);
  // sizeForWidth for the keyboard pictures' width of the window's octaves
  // (qocInterfaceColours::keyboardWidth). The height; 0 (nothing sized)
  // while the pictures are missing.
  virtual int sizeToOctaves();
  // Stores n (1..11) and sizes the window to it; false (logged) outside.
  virtual bool setOctaves(int n);

  // The model draws the keyboard at the client size.
  bool onDraw(qoDrawView& view) override;
  // Offered to the model first (the low word and lParam: a picker's
  // command and the chosen index); taken, the window redraws; otherwise
  // the base handling, command target first.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  // Each ignored while the pointer is captured; a double click reaches the
  // model as one and then as a press. After a press that leaves the model
  // tracking a gesture the window captures the pointer. Each redraws.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  // Only while captured; the release lets the capture go.
  bool onMouseMove(int x, int y, int modifiers) override;
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  // A gesture still held when the window goes ends as a release would:
  // the capture goes and the model stops what it sounds.
  bool onDestroy() override;

  qocKeyboard model;
  int octaves = 6;
  bool mouseCaptured = false;  // a pointer gesture is in progress
};
