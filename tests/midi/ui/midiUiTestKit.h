#pragma once
// What the module window tests share: a counter of the document's
// modified marks, installed as the sound side's host while it lives, and
// a left-button press of the mouse pointer.

#include "muiMain.h"
#include "qoCtrl.h"

class qoWin;

struct midiTestMarks : muiMain {
  int marks = 0;
  muiMain* before;
  midiTestMarks() { before = muiMain::install(this); }
  ~midiTestMarks() override { muiMain::install(before); }
  bool markModified() override {
    ++marks;
    return true;
  }
};

inline qoCtrlEvent midiTestPress(int x, int y, qoWin* window = nullptr) {
  qoCtrlEvent e;
  e.pointerId = qoCtrlEvent::kMousePointer;
  e.kind = qoCtrlEvent::kPress;
  e.x = x;
  e.y = y;
  e.button = 1;
  e.primary = true;
  e.window = window;
  return e;
}
