#pragma once
// Test helpers for the drag kinds: a window object whose capture calls and
// posted commands are observable, and an element that records every call a
// drag makes on it into the same log.
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "qoCtrl.h"
#include "qoDragKinds.h"
#include "qoWin.h"

typedef std::vector<std::string> DragLog;

// Over a message-only window, so posts land in this thread's queue.
class DragHostWin : public qoWin {
public:
  explicit DragHostWin(DragLog* log) : log(log) {
    hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }
  ~DragHostWin() override {
    if (hwnd) DestroyWindow(hwnd);
    hwnd = nullptr;
  }
  bool captureMouse() override {
    log->push_back("capture");
    return true;
  }
  bool releaseMouse() override {
    log->push_back("release");
    return true;
  }
  // Every WM_COMMAND waiting for the window, as (wParam, lParam) pairs.
  std::vector<std::pair<WPARAM, LPARAM>> commands() {
    std::vector<std::pair<WPARAM, LPARAM>> found;
    MSG msg;
    while (PeekMessageA(&msg, hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      found.push_back({msg.wParam, msg.lParam});
    }
    return found;
  }
  bool hasCommandWaiting() {
    MSG msg;
    return PeekMessageA(&msg, hwnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE) != FALSE;
  }

  DragLog* log;
};

// Records each call with its arguments ("setDragInt 7 59"); a call that
// comes with an event other than the expected one is marked "(other event)".
class RecCtrl : public qoCtrl {
public:
  RecCtrl(DragLog* log, const qoCtrlEvent* event) : log(log), event(event) {}

  int lo = 0;
  int hi = 0;
  int current = 0;
  int downAnswer = 1;
  int dragInt = 0;
  double dragDouble = 0.0;
  DragHostWin* host = nullptr;
  bool commandBeforeNote = false;
  const void* noteRecord = nullptr;

  int minimum() override { return lo; }
  int maximum() override { return hi; }
  int value() override { return current; }
  bool setValue(int v) override {
    current = v;
    return rec("setValue " + std::to_string(v));
  }
  bool apply() override { return rec("apply"); }
  bool applyAndNotify() override { return rec("applyAndNotify"); }
  int onMouseDown(qoCtrlEvent* e) override {
    rec("down" + at(e));
    return downAnswer;
  }
  int onMouseMove(qoCtrlEvent* e) override {
    rec("move" + at(e));
    return 1;
  }
  int onMouseUp(qoCtrlEvent* e) override {
    rec("up" + at(e));
    return 1;
  }
  bool onNote(qoCtrlEvent* e, qoDragOp* note) override {
    noteRecord = note;
    if (host) commandBeforeNote = host->hasCommandWaiting();
    return rec("note" + at(e));
  }
  int dragIntValue(qoCtrlEvent* e, int id) override {
    rec("dragIntValue " + std::to_string(id) + which(e));
    return dragInt;
  }
  double dragDoubleValue(qoCtrlEvent* e, int id) override {
    rec("dragDoubleValue " + std::to_string(id) + which(e));
    return dragDouble;
  }
  bool setDragInt(qoCtrlEvent* e, int id, int v) override {
    return rec("setDragInt " + std::to_string(id) + " " + std::to_string(v) + which(e));
  }
  bool setDragDouble(qoCtrlEvent* e, int id, double v) override {
    char text[64];
    snprintf(text, sizeof(text), "setDragDouble %d %.4f", id, v);
    return rec(text + which(e));
  }
  bool endDragInt(qoCtrlEvent* e, int id) override {
    return rec("endDragInt " + std::to_string(id) + which(e));
  }
  bool endDragDouble(qoCtrlEvent* e, int id) override {
    return rec("endDragDouble " + std::to_string(id) + which(e));
  }

private:
  DragLog* log;
  const qoCtrlEvent* event;

  bool rec(const std::string& call) {
    log->push_back(call);
    return true;
  }
  std::string which(const qoCtrlEvent* e) const { return e == event ? "" : " (other event)"; }
  std::string at(const qoCtrlEvent* e) const {
    if (!e) return " (no event)";
    return " " + std::to_string(e->x) + " " + std::to_string(e->y) + which(e);
  }
};

// Also notes the key each note record carries when it reaches onNote (-99
// for a record without one).
class KeyRecCtrl : public RecCtrl {
public:
  using RecCtrl::RecCtrl;
  bool onNote(qoCtrlEvent* e, qoDragOp* note) override {
    qoDragNote* held = dynamic_cast<qoDragNote*>(note);
    keys.push_back(held ? held->key : -99);
    return RecCtrl::onNote(e, note);
  }
  std::vector<int> keys;
};
