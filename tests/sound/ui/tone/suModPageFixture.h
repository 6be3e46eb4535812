#pragma once
// Shared by the vibrato and tremolo page tests: a real tool window hosting
// the page as the curves container will, a sound layer that records what
// it is told about its settings, and a pane that records the notices the
// page sends it. Pointer events go through the window's messages, typed
// values through its in-place editor, choices through the drop-down
// list's command.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoCtrlListView.h"
#include "qoWinDropList.h"
#include "suGuiwToneNotify.h"
#include "suTone.h"

namespace modpagetest {

using namespace sucontrols;

// A real sound layer that also logs its setting notices in order.
class SpyLayer : public suTone {
public:
  bool tremoloChanged(const suToneTremolo* s) override {
    log.push_back({'c', s});
    return suTone::tremoloChanged(s);
  }
  bool dropTremolo(const suToneTremolo* s) override {
    log.push_back({'r', s});
    return suTone::dropTremolo(s);
  }
  bool vibratoChanged(const suToneVibrato* s) override {
    log.push_back({'c', s});
    return suTone::vibratoChanged(s);
  }
  bool dropVibrato(const suToneVibrato* s) override {
    log.push_back({'r', s});
    return suTone::dropVibrato(s);
  }
  int changes() const {
    int n = 0;
    for (const auto& e : log) n += e.first == 'c';
    return n;
  }
  std::vector<std::pair<char, const void*>> log;
};

// The sound layer panel's side of the page.
class PaneTarget : public suGuiwToneNotify {
public:
  bool toneChanged() override {
    ++modified;
    return true;
  }
  bool refreshLists() override {
    ++refreshed;
    return true;
  }
  suTone* currentLayer() override { return layer; }
  bool showValues() override { return true; }
  int modified = 0;
  int refreshed = 0;
  suTone* layer = nullptr;
};

// A tool window whose controls group holds the page, as the tone
// editor's does.
template <class Page>
class PageFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    page.setOwner(&tool.colours);
    page.setBounds(0, 0, 900, 260);
    target.layer = &layer;
    page.setNotifyTarget(&target);
    tool.controls.add(&page);
    ASSERT_TRUE(tool.open(owner));
    pumpOwnRounds();
  }
  void TearDown() override {
    if (tool.editor.hwnd) tool.endTextEdit();
    if (page.typeChoices.hwnd) page.typeChoices.destroyWindow();
    page.attach(nullptr, nullptr);
    tool.destroyWindow();
    owner.destroyWindow();
  }
  void press(int x, int y) {
    SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  void moveTo(int x, int y) {
    SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  void release(int x, int y) {
    SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  void click(int x, int y) {
    press(x, y);
    release(x, y);
  }
  void clickOn(const qoCtrl& control) {
    click(control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2);
  }
  void clickButton(int id) {
    qoCtrl* button = page.buttons.elementById(id);
    ASSERT_NE(button, nullptr);
    clickOn(*button);
  }
  // The centre of a list's cell.
  static void cellCentre(qoCtrlListView& list, int row, int column, int* x, int* y) {
    int cx = 0, cy = 0, w = 0, h = 0;
    ASSERT_TRUE(list.cellRectById(cx, cy, w, h, row, column));
    *x = cx + w / 2;
    *y = cy + h / 2;
  }
  void clickRow(int row) {
    int x = 0, y = 0;
    cellCentre(page.list, row, 1, &x, &y);
    click(x, y);
    // A press on a name opens its renaming: left without a commit.
    if (tool.editor.hwnd) tool.endTextEdit();
    pumpOwnRounds();
  }
  // The list's empty space below its rows.
  void clickListSpace() { click(page.list.rect.x + 20, page.list.rect.y + page.list.rect.height - 10); }
  // Types text into the editor a press on control opened and commits it as
  // Enter does; false when no editor opened.
  bool type(const qoCtrl& control, const char* text) {
    clickOn(control);
    if (!tool.editor.hwnd) return false;
    SetWindowTextA(tool.editor.hwnd, text);
    tool.onEnterKey();
    pumpOwnRounds();
    return true;
  }
  bool typeInOpenEditor(const char* text) {
    if (!tool.editor.hwnd) return false;
    SetWindowTextA(tool.editor.hwnd, text);
    tool.onEnterKey();
    pumpOwnRounds();
    return true;
  }
  void choose(int index) {
    PostMessageA(tool.hwnd, WM_COMMAND, MAKEWPARAM(page.typeChooser.id(), qoDropListChosen), index);
    pumpOwnRounds();
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < page.list.rowCount(); ++i) {
      qoStr text;
      page.list.cellText(text, i, page.list.columnById(1));
      out.push_back(text.text() ? text.text() : "");
    }
    return out;
  }

  ToolOwner owner;
  ControlTool tool{900, 260};
  SpyLayer layer;
  PaneTarget target;
  Page page;
};

}  // namespace modpagetest
