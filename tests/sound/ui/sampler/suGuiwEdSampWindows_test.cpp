// The sampler editor as the owner of its child windows, through the real
// editor, workstation and keyboard-sampler document: the bar's buttons
// 1461 and 1462 open and close the performance-control and variation-list
// windows, which light and clear them; the editor closes both when it goes;
// a drag in the performance view reaches the document, and the curves the
// view shows follow the selected track's variation; the gain and release
// panel only for the keyboard sampler; the track settings request runs the
// dialog over the main window.
#include "suGuiwEdSamp.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../../../base/core/qoTraceCapture.h"
#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoCtrlType16.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDialog.h"
#include "qoWinDropList.h"
#include "suGuiwPerfCtrl.h"
#include "suGuiwPerfCtrlView.h"
#include "suGuiwTrackGrid.h"
#include "suGuiwTrackSet.h"
#include "suGuiwVarList.h"
#include "suGuiwVarListView.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suPresetStore.h"
#include "suVarSet.h"
#include "suVarSetList.h"
#include "suWs.h"
#include "waveCurve.h"
#include "suSamplerTestDocument.h"

namespace edsampwindowstest {

using namespace sucontrols;

class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  qoWin* main = nullptr;
  muiMain* before = nullptr;
};

using suSamplerTest::CountingDocument;

// An editor that counts the live objects, so that a test sees the deletion
// queue free it.
class CountedEditor : public suGuiwEdSamp {
public:
  explicit CountedEditor(int kind) : suGuiwEdSamp(kind) { ++live(); }
  ~CountedEditor() override { --live(); }
  static int& live() {
    static int n = 0;
    return n;
  }
};

// A pointer event on the window's client point, the display's pointer put
// there first, as a real one would be.
void sendPointer(HWND window, UINT message, WPARAM keys, int x, int y) {
  POINT at = {x, y};
  ClientToScreen(window, &at);
  SetCursorPos(at.x, at.y);
  SendMessageA(window, message, keys, MAKELPARAM(x, y));
}

void clickAt(HWND window, int x, int y) {
  sendPointer(window, WM_MOUSEMOVE, 0, x, y);
  sendPointer(window, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  sendPointer(window, WM_LBUTTONUP, 0, x, y);
  pumpRounds();
}

bool windowTitled(const char* title) {
  return FindWindowA(nullptr, title) != nullptr;
}

class EdSampOwner : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &owner;
    ws.startUp(0);
    doc.header.kind = suPresetStore::kindWork;
    suSamplerTest::addVariationsAndTracks(doc, normal, other, tracks);
  }
  void TearDown() override {
    if (editor) {
      if (editor->hwnd) editor->destroyWindow();
      pumpRounds();
      flush();
    }
    owner.destroyWindow();
    flush();
    qoWinDeleteQueue::destroy();
  }
  // The editor as the editor set makes it: it frees itself through the
  // deletion queue once its window is gone.
  void open(int kind = 5) {
    editor = new CountedEditor(kind);
    ASSERT_TRUE(editor->attach(&owner, &ws, &doc));
    ASSERT_TRUE(editor->open(owner));
    pumpRounds();
    doc.modified = 0;
  }
  void flush() {
    pumpRounds();
    qoTestClock::advance(10000);
    qoWin::flushDeleteQueue();
    if (CountedEditor::live() == 0) editor = nullptr;
  }
  void clickButton(int id) {
    suGuiwIconBarItem* item = editor->tabBar.button(id);
    ASSERT_NE(item, nullptr);
    const qoRect& r = item->area;
    clickAt(editor->hwnd, r.x + r.width / 2, r.y + r.height / 2);
  }
  void pressRow(int row) {
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(editor->trackGrid().cellRectById(x, y, w, h, row, suGuiwTrackGrid::kColumnName));
    clickAt(editor->hwnd, x + w / 2, y + h / 2);
  }
  bool framed(int id) {
    return editor->tabBar.isChecked(id);
  }
  std::vector<waveCurve*> curvesOf(std::initializer_list<int> rows) {
    std::vector<waveCurve*> out;
    for (int row : rows) out.push_back(&tracks[row]->layer);
    return out;
  }

  qoTestClock clock{300000};
  Host host;
  ToolOwner owner;
  suWs ws;
  CountingDocument doc;
  suVarSet* normal = nullptr;
  suVarSet* other = nullptr;
  std::vector<suPerfItem*> tracks;
  CountedEditor* editor = nullptr;  // freed by the deletion queue
};

// The user's way: each button opens its window over the editor, the window
// lights the button (framed in the bar) while it is open; a second click,
// or the window's own close box, closes it and clears the button.
TEST_F(EdSampOwner, TheTwoButtonsOpenAndCloseTheirWindowsWhichLightThem) {
  open();
  ASSERT_NE(editor->hwnd, nullptr);
  suGuiwVarList& list = editor->varList();
  suGuiwPerfCtrl& perf = editor->perfCtrl();
  EXPECT_EQ(list.hwnd, nullptr);
  EXPECT_EQ(perf.hwnd, nullptr);

  clickButton(1462);
  ASSERT_NE(list.hwnd, nullptr);
  EXPECT_EQ(GetWindow(list.hwnd, GW_OWNER), editor->hwnd);
  EXPECT_TRUE(editor->buttonLit(1462));
  EXPECT_TRUE(framed(1462));
  EXPECT_FALSE(editor->buttonLit(1461));
  // It lists the document's variations, the first selected.
  EXPECT_EQ(list.variations, doc.varSets());
  EXPECT_EQ(list.samplerEditor, editor);
  EXPECT_EQ(list.selectedVariation(), normal);

  clickButton(1461);
  ASSERT_NE(perf.hwnd, nullptr);
  EXPECT_EQ(GetWindow(perf.hwnd, GW_OWNER), editor->hwnd);
  EXPECT_TRUE(editor->buttonLit(1461));
  EXPECT_TRUE(framed(1461));
  EXPECT_TRUE(editor->buttonLit(1462));

  clickButton(1462);
  EXPECT_EQ(list.hwnd, nullptr);
  EXPECT_FALSE(editor->buttonLit(1462));
  EXPECT_FALSE(framed(1462));
  EXPECT_TRUE(editor->buttonLit(1461));

  SendMessageA(perf.hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  EXPECT_EQ(perf.hwnd, nullptr);
  EXPECT_FALSE(editor->buttonLit(1461));
  EXPECT_FALSE(framed(1461));

  // Opened again from the button, lit again.
  clickButton(1461);
  EXPECT_NE(perf.hwnd, nullptr);
  EXPECT_TRUE(editor->buttonLit(1461));
}

// The editor goes with both windows open, in the two ways it can: its
// window closed by the user (the deletion queue frees it later) and its
// object deleted while its windows still stand. Neither window survives,
// and none calls into the editor once it is gone.
TEST_F(EdSampOwner, ClosingTheEditorWithBothWindowsOpenLeavesNoWindow) {
  struct Way {
    const char* name;
    bool deleteObject;
  } ways[] = {{"close box", false}, {"object deleted", true}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const int liveBefore = CountedEditor::live();
    open();
    clickButton(1462);
    clickButton(1461);
    HWND list = editor->varList().hwnd;
    HWND perf = editor->perfCtrl().hwnd;
    HWND own = editor->hwnd;
    ASSERT_TRUE(list && perf && own);
    ASSERT_TRUE(windowTitled("ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ"));
    ASSERT_TRUE(windowTitled("演奏制御の設定"));
    if (way.deleteObject) {
      editor->deleteOnDestroy = false;
      delete editor;
      editor = nullptr;
      // The window the object left behind goes without it.
      DestroyWindow(own);
    } else {
      SendMessageA(own, WM_CLOSE, 0, 0);
    }
    flush();
    EXPECT_EQ(CountedEditor::live(), liveBefore);
    EXPECT_EQ(editor, nullptr);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_FALSE(IsWindow(perf));
    EXPECT_FALSE(IsWindow(own));
    EXPECT_FALSE(windowTitled("ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ"));
    EXPECT_FALSE(windowTitled("演奏制御の設定"));
    // The document is untouched by the editor's going.
    EXPECT_EQ(doc.perfItems()->count(), 4);
    EXPECT_EQ(doc.varSets()->count(), 2);
  }
}

// A track pressed in the grid gives the open window the curves of its
// variation's tracks that are on (behind) and its own curve (edited); a
// drag through the window marks the document modified and rebuilds it;
// a variation chosen in the grid is followed at once.
TEST_F(EdSampOwner, APerformanceDragMarksTheDocumentAndTheCurvesFollowTheSelectedTrack) {
  open();
  pressRow(1);  // snare, "normal"
  ASSERT_EQ(editor->selectedTrack(), tracks[1]);
  clickButton(1461);
  suGuiwPerfCtrl& perf = editor->perfCtrl();
  ASSERT_NE(perf.hwnd, nullptr);
  EXPECT_EQ(perf.view.background, curvesOf({0, 1}));
  EXPECT_EQ(perf.currentCurve(), &tracks[1]->layer);
  EXPECT_EQ(perf.view.curve, &tracks[1]->layer);
  EXPECT_FALSE(perf.view.disabled);

  int x = 0, y = 0;
  ASSERT_TRUE(perf.view.handlePosition(suGuiwPerfCtrlView::kHandlePeak, &x, &y));
  sendPointer(perf.hwnd, WM_MOUSEMOVE, 0, x, y);
  sendPointer(perf.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  sendPointer(perf.hwnd, WM_MOUSEMOVE, MK_LBUTTON, x - 40, y + 30);
  pumpRounds();
  EXPECT_EQ(doc.modified, 0);
  EXPECT_EQ(doc.rebuilds, 0);
  sendPointer(perf.hwnd, WM_LBUTTONUP, 0, x - 40, y + 30);
  pumpRounds();
  EXPECT_LT(tracks[1]->layer.breakPoint, 0.5);
  EXPECT_LT(tracks[1]->layer.peakValue, 0.8);
  EXPECT_DOUBLE_EQ(tracks[0]->layer.breakPoint, 0.5);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_EQ(doc.rebuilds, 1);  // output idle: the queued rebuild ran at once
  // The change handed the same curves over again.
  EXPECT_EQ(perf.view.background, curvesOf({0, 1}));
  EXPECT_EQ(perf.currentCurve(), &tracks[1]->layer);

  struct Pick {
    int row;
    std::vector<int> shared;
  } picks[] = {
      {3, {3}},     // tom, "var01"
      {2, {0, 1}},  // hat, "normal", curve off: edited, not behind
      {0, {0, 1}},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.row);
    pressRow(p.row);
    ASSERT_EQ(editor->selectedTrack(), tracks[p.row]);
    std::vector<waveCurve*> shared;
    for (int row : p.shared) shared.push_back(&tracks[row]->layer);
    EXPECT_EQ(perf.view.background, shared);
    EXPECT_EQ(perf.currentCurve(), &tracks[p.row]->layer);
  }

  // tom joins "normal" through the grid's variation choice: the window
  // shows it among the curves behind at once.
  pressRow(3);
  int cx = 0, cy = 0, cw = 0, ch = 0;
  ASSERT_TRUE(editor->trackGrid().cellRectById(cx, cy, cw, ch, 3, suGuiwTrackGrid::kColumnVariation));
  clickAt(editor->hwnd, cx + cw / 2, cy + ch / 2);
  qoWinDropList& choices = editor->trackGrid().variationList;
  ASSERT_NE(choices.hwnd, nullptr);
  const int first = 1 + choices.rowHeight / 2;  // "normal"
  SendMessageA(choices.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, first));
  SendMessageA(choices.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, first));
  pumpRounds();
  EXPECT_EQ(tracks[3]->varSet, normal);
  EXPECT_EQ(perf.view.background, curvesOf({0, 1, 3}));
  EXPECT_EQ(perf.currentCurve(), &tracks[3]->layer);
}

// A press beside the rows clears the selection: the window edits nothing.
TEST_F(EdSampOwner, WithoutASelectedTrackTheWindowEditsNothing) {
  open();
  // The editor opens on its first sound; none is current after this.
  ASSERT_TRUE(editor->selectSound(nullptr));
  clickButton(1461);
  suGuiwPerfCtrl& perf = editor->perfCtrl();
  ASSERT_NE(perf.hwnd, nullptr);
  EXPECT_EQ(perf.currentCurve(), nullptr);
  EXPECT_TRUE(perf.view.background.empty());
  EXPECT_TRUE(perf.view.disabled);
  pressRow(0);
  EXPECT_EQ(perf.currentCurve(), &tracks[0]->layer);
  EXPECT_FALSE(perf.view.disabled);
}

// The gain and release panel stands beside the list for the keyboard
// sampler only; the window is 600 pixels narrower without it.
TEST_F(EdSampOwner, OnlyTheKeyboardSamplersVariationListShowsTheGainAndReleasePanel) {
  struct KindCase {
    int kind;
    bool panel;
  } cases[] = {{5, true}, {4, false}, {6, false}};
  int widths[8] = {};
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    open(c.kind);
    clickButton(1462);
    suGuiwVarList& list = editor->varList();
    ASSERT_NE(list.hwnd, nullptr);
    EXPECT_EQ(list.showGainRelease, c.panel);
    RECT client = {};
    GetClientRect(list.hwnd, &client);
    widths[c.kind] = client.right;
    // The panel edits the selected variation's curves.
    if (c.panel) {
      EXPECT_GT(list.gainRelease.rect.width, 0);
    }
    editor->destroyWindow();
    flush();
    ASSERT_EQ(editor, nullptr);
  }
  EXPECT_EQ(widths[5] - widths[4], 600);
  EXPECT_EQ(widths[6], widths[4]);
}

// An edit in the variation list reaches the document through the editor;
// a variation deleted there leaves the tracks and the curves behind.
TEST_F(EdSampOwner, AVariationDeletedInTheListLeavesTheTracksAndTheCurves) {
  open();
  pressRow(3);  // tom, "var01"
  clickButton(1461);
  clickButton(1462);
  suGuiwVarList& list = editor->varList();
  ASSERT_NE(list.hwnd, nullptr);
  EXPECT_EQ(editor->perfCtrl().view.background, curvesOf({3}));
  ASSERT_TRUE(list.deleteVariation(1));
  EXPECT_EQ(tracks[3]->varSet, nullptr);
  EXPECT_EQ(doc.varSets()->count(), 1);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_GE(doc.rebuilds, 1);
  // tom has no variation now: it alone shares it.
  EXPECT_EQ(editor->perfCtrl().currentCurve(), &tracks[3]->layer);
  EXPECT_EQ(editor->perfCtrl().view.background, curvesOf({3}));
}

// The editor bound to other records (the audio track window's way) hands
// them to both open windows: neither keeps the records of before; without
// variations the list window closes.
TEST_F(EdSampOwner, NewRecordsReachBothOpenWindows) {
  open();
  pressRow(3);
  clickButton(1461);
  clickButton(1462);
  suGuiwPerfCtrl& perf = editor->perfCtrl();
  suGuiwVarList& list = editor->varList();
  ASSERT_TRUE(perf.hwnd && list.hwnd);

  suPerfItemList items;
  suVarSetList sets;
  suVarSet* only = sets.append(new suVarSet());
  ASSERT_NE(only, nullptr);
  suPerfItem* lone = items.append(new suPerfItem());
  ASSERT_NE(lone, nullptr);
  lone->varSet = only;
  lone->layer.controller = 3;
  ASSERT_TRUE(editor->bindSamplerData(&items, &sets));
  EXPECT_EQ(list.variations, &sets);
  EXPECT_NE(list.hwnd, nullptr);
  // Row 3 is past the new list: no track is selected any more.
  EXPECT_EQ(editor->selectedTrack(), nullptr);
  EXPECT_EQ(perf.currentCurve(), nullptr);
  EXPECT_TRUE(perf.view.background.empty());
  pressRow(0);
  EXPECT_EQ(perf.currentCurve(), &lone->layer);
  EXPECT_EQ(perf.view.background, std::vector<waveCurve*>{&lone->layer});

  ASSERT_TRUE(editor->bindSamplerData(nullptr, nullptr));
  EXPECT_EQ(list.hwnd, nullptr);
  EXPECT_FALSE(editor->buttonLit(1462));
  EXPECT_EQ(list.variations, nullptr);
  EXPECT_EQ(perf.currentCurve(), nullptr);
  EXPECT_TRUE(perf.view.background.empty());
  EXPECT_NE(perf.hwnd, nullptr);
  // Opening the list now has nothing to show: refused.
  clickButton(1462);
  EXPECT_EQ(list.hwnd, nullptr);
  editor->destroyWindow();
  flush();
}

// A rebuild posted while output ran, then output stopped before a block
// took it: the editor's going runs it, so the instrument, which may be
// closed at once while no block renders, is never rebuilt after it is gone.
TEST_F(EdSampOwner, ARebuildLeftQueuedWhenOutputStoppedRunsBeforeTheEditorGoes) {
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 32));
  open();
  qoTestClock::advance(1);
  ws.render(nullptr, 32, 7, 0);  // output running
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(editor->trackGrid().cellRectById(x, y, w, h, 0, suGuiwTrackGrid::kColumnEnabled));
  clickAt(editor->hwnd, x + w / 2, y + h / 2);
  EXPECT_EQ(tracks[0]->enabled, 0);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_EQ(doc.rebuilds, 0);
  EXPECT_GT(ws.commands.count(), 0);
  qoTestClock::advance(2500);  // no block since: output idle
  ASSERT_TRUE(ws.isOutputIdle());
  SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(doc.rebuilds, 1);
  EXPECT_EQ(ws.commands.count(), 0);
  flush();
  EXPECT_EQ(editor, nullptr);
}

// A drop-down of the grid is a top-level window of its own: it goes with
// the editor's window, not later with the object, so no choice is made
// into an editor without a window.
TEST_F(EdSampOwner, AnOpenDropDownOfTheGridGoesWithTheEditorsWindow) {
  open();
  pressRow(1);
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(editor->trackGrid().cellRectById(x, y, w, h, 1, suGuiwTrackGrid::kColumnSource));
  clickAt(editor->hwnd, x + w / 2, y + h / 2);
  HWND list = editor->trackGrid().sourceList.hwnd;
  ASSERT_NE(list, nullptr);
  SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);
  ASSERT_NE(editor, nullptr);  // the deletion queue has not run yet
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(tracks[1]->layer.controller, 2);
  flush();
  EXPECT_EQ(editor, nullptr);
}

// The modal dialog the track settings request runs, seen by the dialog
// answerer: which dialog, over which window, where.
struct SeenDialog {
  int runs = 0;
  qoWinDialog* dialog = nullptr;
  HWND owner = nullptr;
  std::string title;
  bool centred = false;
};
SeenDialog& seen() {
  static SeenDialog s;
  return s;
}
int answerTrackSet(qoWinDialog* dialog) {
  SeenDialog& s = seen();
  ++s.runs;
  s.dialog = dialog;
  s.owner = GetWindow(dialog->hwnd, GW_OWNER);
  char text[64] = {};
  GetWindowTextA(dialog->hwnd, text, sizeof text);
  s.title = text;
  RECT r = {};
  GetWindowRect(dialog->hwnd, &r);
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  s.centred = std::abs((r.left + r.right) / 2 - cx / 2) <= 1 &&
              std::abs((r.top + r.bottom) / 2 - cy / 2) <= 1;
  return IDCANCEL;
}

TEST_F(EdSampOwner, TheTrackSettingsRequestRunsTheDialogOverTheMainWindow) {
  open();
  seen() = SeenDialog();
  qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(answerTrackSet);
  editor->trackSet().name = "keep";
  SendMessageA(editor->hwnd, WM_COMMAND, suGuiwEdSamp::kTrackSettingsId, 0);
  pumpRounds();
  EXPECT_EQ(seen().runs, 1);
  EXPECT_EQ(seen().dialog, &editor->trackSet());
  EXPECT_EQ(seen().owner, owner.hwnd);
  EXPECT_EQ(seen().title, "ﾄﾗｯｸの設定");
  EXPECT_TRUE(seen().centred);
  // The dialog ran with the editor's colours and keeps its values; the
  // editor read nothing back.
  EXPECT_EQ(std::string(editor->trackSet().name.text()), "keep");
  EXPECT_EQ(doc.modified, 0);
  EXPECT_EQ(std::string(tracks[0]->name.text()), "kick");
  qoWinDialogAnswerInstall(before);
}

TEST(EdSampOwnerAlone, TheBarCarriesBothButtonsForTheSamplerKindsOnly) {
  const struct {
    int kind;
    bool shown;
  } cases[] = {{3, false}, {4, true}, {5, true}, {6, true}, {7, true}, {8, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    suGuiwEdSamp editor(c.kind);
    // The tab bar takes its buttons when the controls are made.
    ASSERT_TRUE(editor.createControls());
    for (int id : {1461, 1462}) EXPECT_EQ(editor.tabBar.button(id) != nullptr, c.shown);
  }
  // The audio track window's form: no kind yet, no buttons.
  suGuiwEdSamp bare;
  ASSERT_TRUE(bare.createControls());
  EXPECT_EQ(bare.tabBar.button(1461), nullptr);
  EXPECT_EQ(bare.tabBar.button(1462), nullptr);
}

TEST(EdSampOwnerAlone, WithoutAWindowOrAMainWindowNothingOpens) {
  suGuiwEdSamp editor(5);
  qoTraceCapture trace;
  EXPECT_FALSE(editor.perfCtrlToggle());
  EXPECT_FALSE(editor.varListToggle());
  EXPECT_FALSE(editor.openTrackSettings());
  EXPECT_EQ(editor.perfCtrl().hwnd, nullptr);
  EXPECT_EQ(editor.varList().hwnd, nullptr);
  EXPECT_NE(trace.contents().find("E:suGuiwEdSamp:"), std::string::npos);
  EXPECT_FALSE(editor.buttonLit(1461));
  EXPECT_FALSE(editor.buttonLit(1462));
}

}  // namespace edsampwindowstest
