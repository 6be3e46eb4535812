#include "suGuiwPerfCtrl.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suGuiwControl.h"
#include "suGuiwEdSamp.h"
#include "suGuiwTrackGrid.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suPresetStore.h"
#include "suVarSet.h"
#include "suVarSetList.h"
#include "suWs.h"
#include "waveCurve.h"
#include "suSamplerTestDocument.h"

namespace perfctrltest {

using namespace sucontrols;

// The sampler editor in the window's owner place: it records what the
// window tells it and changes nothing.
class RecordingEditor : public suGuiwEdSamp {
public:
  RecordingEditor() : suGuiwEdSamp(5) {}
  bool change(bool rebuild, bool modified) override {
    changes.push_back({rebuild, modified});
    return true;
  }
  bool setButtonLit(int id, bool lit) override {
    lights.push_back({id, lit});
    return true;
  }
  std::vector<std::pair<bool, bool>> changes;
  std::vector<std::pair<int, bool>> lights;
};

// A pointer event on the window's client point, with the display's
// pointer put there first, so that a move the window system makes up
// carries the same point.
static void suGuiwPerfCtrlSend(HWND window, UINT message, WPARAM keys, int x, int y) {
  POINT at = {x, y};
  ClientToScreen(window, &at);
  SetCursorPos(at.x, at.y);
  SendMessageA(window, message, keys, MAKELPARAM(x, y));
}

class PerfCtrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    for (waveCurve* c : {&first, &second}) {
      c->controller = 1;
      c->shape = 2;
      c->breakPoint = 0.5;
      c->peakValue = 0.8;
      c->startValue = 0.2;
      c->endValue = 0.4;
      c->curvature1 = 0.0;
      c->curvature2 = 0.0;
    }
    second.controller = 3;
    second.shape = 3;
    ASSERT_TRUE(window.create(&colours, &editor));
  }
  void TearDown() override {
    if (window.hwnd) window.destroyWindow();
    owner.destroyWindow();
  }
  void open() {
    ASSERT_TRUE(window.open(owner));
    pumpRounds();
  }
  int lightsOf(bool lit) {
    int n = 0;
    for (const auto& l : editor.lights) n += l == std::make_pair(1461, lit);
    return n;
  }

  ToolOwner owner;
  qoColorSet colours;
  RecordingEditor editor;
  waveCurve first;
  waveCurve second;
  suGuiwPerfCtrl window;
};

TEST_F(PerfCtrlTest, OpensAsATopmostToolWindowAndLightsTheEditorsButtonWhileOpen) {
  EXPECT_TRUE(editor.lights.empty());
  open();
  ASSERT_NE(window.hwnd, nullptr);
  char title[64] = {};
  GetWindowTextA(window.hwnd, title, sizeof title);
  EXPECT_STREQ(title, "演奏制御の設定");
  LONG_PTR ex = GetWindowLongPtrA(window.hwnd, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  RECT client;
  GetClientRect(window.hwnd, &client);
  EXPECT_EQ(client.right, 450);
  EXPECT_EQ(client.bottom, 300);
  // The view fills the client area inside the colour set's gap.
  int gap = colours.layout.cellGap;
  EXPECT_EQ(window.view.rect.x, gap);
  EXPECT_EQ(window.view.rect.y, gap);
  EXPECT_EQ(window.view.rect.width, 450 - 2 * gap);
  EXPECT_EQ(window.view.rect.height, 300 - 2 * gap);
  EXPECT_EQ(window.view.id(), 1538);
  ASSERT_EQ(editor.lights.size(), 1u);
  EXPECT_EQ(lightsOf(true), 1);
  // A second open of the open window lights nothing again.
  open();
  EXPECT_EQ(editor.lights.size(), 1u);
  // Closing as the user does clears it; opening again lights it again.
  SendMessageA(window.hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  EXPECT_EQ(window.hwnd, nullptr);
  ASSERT_EQ(editor.lights.size(), 2u);
  EXPECT_EQ(editor.lights.back(), std::make_pair(1461, false));
  open();
  EXPECT_EQ(lightsOf(true), 2);
  window.destroyWindow();
  EXPECT_EQ(lightsOf(false), 2);
  EXPECT_TRUE(editor.changes.empty());
}

TEST_F(PerfCtrlTest, TheListSelectsItsFirstCurveAndAnEmptyListLeavesTheViewDisabled) {
  EXPECT_TRUE(window.view.disabled);
  EXPECT_EQ(window.currentCurve(), nullptr);
  window.setCurves({&first, &second});
  EXPECT_EQ(window.currentCurve(), &first);
  EXPECT_EQ(window.view.curve, &first);
  EXPECT_FALSE(window.view.disabled);
  EXPECT_EQ(window.currentIndex(), 1);
  ASSERT_EQ(window.view.background.size(), 2u);
  EXPECT_EQ(window.view.background[1], &second);
  EXPECT_EQ(window.curveAt(1), &second);
  EXPECT_EQ(window.curveAt(2), nullptr);
  EXPECT_EQ(window.curveAt(-1), nullptr);
  window.selectIndex(1);
  EXPECT_EQ(window.currentIndex(), 2);
  // A curve outside the list is edited but has no place in it.
  waveCurve lone;
  window.setCurrent(&lone);
  EXPECT_EQ(window.view.curve, &lone);
  EXPECT_EQ(window.currentIndex(), 0);
  window.selectIndex(5);
  EXPECT_EQ(window.currentCurve(), nullptr);
  EXPECT_TRUE(window.view.disabled);
  window.setCurves({&first});
  window.setCurves({});
  EXPECT_EQ(window.currentCurve(), nullptr);
  EXPECT_EQ(window.view.curve, nullptr);
  EXPECT_TRUE(window.view.background.empty());
  EXPECT_TRUE(window.view.disabled);
  EXPECT_EQ(window.currentIndex(), 0);
  EXPECT_FALSE(window.create(nullptr, &editor));
}

// Real pointer messages: the peak of shape 2 dragged to the plot's right
// edge sets the break to 1, the window redraws every step, and the editor
// hears one change (rebuild, modified) at the release.
TEST_F(PerfCtrlTest, ADragThroughTheWindowReportsOneChangeToTheEditorAtTheRelease) {
  window.setCurves({&first, &second});
  open();
  window.refreshView();
  pumpRounds();
  int x = 0, y = 0;
  ASSERT_TRUE(window.view.handlePosition(suGuiwPerfCtrlView::kHandlePeak, &x, &y));
  const qoRect plot = window.view.plotRect();
  EXPECT_EQ(x, plot.x + plot.width / 2);
  // The window shows the view's drawing: the peak's square in the curve
  // colour of its source.
  const COLORREF plain = window.view.handleColour(1, false);
  const COLORREF lit = window.view.handleColour(1, true);
  EXPECT_EQ(window.offscreen.getPixel(x + 3, y - 3) & 0xFFFFFF, plain);
  suGuiwPerfCtrlSend(window.hwnd, WM_MOUSEMOVE, 0, x + 2, y);
  pumpRounds();
  EXPECT_EQ(window.view.hovered, suGuiwPerfCtrlView::kHandlePeak);
  EXPECT_EQ(window.offscreen.getPixel(x + 3, y - 3) & 0xFFFFFF, lit);
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, x + 2, y);
  pumpRounds();
  for (int step = 1; step <= 4; ++step) {
    suGuiwPerfCtrlSend(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, x + 2 + step * plot.width / 8, y);
    pumpRounds();
    EXPECT_TRUE(editor.changes.empty()) << step;
  }
  EXPECT_DOUBLE_EQ(first.breakPoint, 1.0);
  // The level stays within a pixel: the handle stood on a whole pixel.
  EXPECT_NEAR(first.peakValue, 0.8, 1.0 / plot.height);
  // The square moved with it to the right edge.
  EXPECT_EQ(window.offscreen.getPixel(plot.x + plot.width - 3, y - 3) & 0xFFFFFF, lit);
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONUP, 0, x + 2 + plot.width / 2, y);
  pumpRounds();
  ASSERT_EQ(editor.changes.size(), 1u);
  EXPECT_EQ(editor.changes[0], std::make_pair(true, true));
  EXPECT_FALSE(window.view.isBusy());
  EXPECT_DOUBLE_EQ(second.breakPoint, 0.5);
  // A press away from every handle changes and reports nothing.
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, plot.x + 60, plot.y + 20);
  suGuiwPerfCtrlSend(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, plot.x + 90, plot.y + 40);
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONUP, 0, plot.x + 90, plot.y + 40);
  pumpRounds();
  EXPECT_EQ(editor.changes.size(), 1u);
  EXPECT_DOUBLE_EQ(first.breakPoint, 1.0);
}

// The curve has moved in place before the close: the editor must hear of
// it once, or the document stays unmodified with the edit in it.
TEST_F(PerfCtrlTest, ClosingInTheMiddleOfADragReportsTheChangeOnce) {
  window.setCurves({&first});
  open();
  int x = 0, y = 0;
  ASSERT_TRUE(window.view.handlePosition(suGuiwPerfCtrlView::kHandleEnd, &x, &y));
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  suGuiwPerfCtrlSend(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, x, y - 40);
  pumpRounds();
  EXPECT_TRUE(window.view.isBusy());
  EXPECT_GT(first.endValue, 0.4);
  EXPECT_TRUE(editor.changes.empty());
  window.destroyWindow();
  pumpRounds();
  EXPECT_FALSE(window.view.isBusy());
  ASSERT_EQ(editor.changes.size(), 1u);
  EXPECT_EQ(editor.changes[0], std::make_pair(true, true));
  EXPECT_EQ(editor.lights.back(), std::make_pair(1461, false));
  // Opened again, the first drag is taken and reported once more.
  open();
  ASSERT_TRUE(window.view.handlePosition(suGuiwPerfCtrlView::kHandleEnd, &x, &y));
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  suGuiwPerfCtrlSend(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, x, y + 20);
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONUP, 0, x, y + 20);
  pumpRounds();
  EXPECT_EQ(editor.changes.size(), 2u);
  // A close without a drag reports nothing.
  window.destroyWindow();
  pumpRounds();
  EXPECT_EQ(editor.changes.size(), 2u);
}

// The editor hands over another curve while one is dragged (its track
// went): the window gives the pointer back, so later presses elsewhere
// reach their windows, and the steps made reach the editor once.
TEST_F(PerfCtrlTest, AnotherCurveDuringADragFreesThePointerAndReportsTheSteps) {
  window.setCurves({&first, &second});
  open();
  int x = 0, y = 0;
  ASSERT_TRUE(window.view.handlePosition(suGuiwPerfCtrlView::kHandleEnd, &x, &y));
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  suGuiwPerfCtrlSend(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, x, y - 30);
  pumpRounds();
  ASSERT_TRUE(window.view.isBusy());
  EXPECT_EQ(GetCapture(), window.hwnd);
  window.setCurrent(&second);
  EXPECT_FALSE(window.view.isBusy());
  EXPECT_NE(GetCapture(), window.hwnd);
  pumpRounds();
  ASSERT_EQ(editor.changes.size(), 1u);
  EXPECT_EQ(editor.changes[0], std::make_pair(true, true));
  // The release that follows finds no drag and reports nothing more.
  const double end = second.endValue;
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONUP, 0, x, y - 30);
  pumpRounds();
  EXPECT_EQ(editor.changes.size(), 1u);
  EXPECT_DOUBLE_EQ(second.endValue, end);
  // The same curve handed over again during a drag leaves it going.
  ASSERT_TRUE(window.view.handlePosition(suGuiwPerfCtrlView::kHandleEnd, &x, &y));
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  pumpRounds();
  ASSERT_TRUE(window.view.isBusy());
  window.setCurrent(&second);
  EXPECT_TRUE(window.view.isBusy());
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONUP, 0, x, y);
  pumpRounds();
  EXPECT_EQ(editor.changes.size(), 2u);
}

// Deleted while open (its editor went first), the window goes with it
// instead of staying on screen bound to nothing.
TEST_F(PerfCtrlTest, DeletedWhileOpenTheWindowGoesToo) {
  suGuiwPerfCtrl* lone = new suGuiwPerfCtrl();
  ASSERT_TRUE(lone->create(&colours, &editor));
  ASSERT_TRUE(lone->open(owner));
  pumpRounds();
  HWND shown = lone->hwnd;
  ASSERT_TRUE(IsWindow(shown));
  delete lone;
  pumpRounds();
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_EQ(editor.lights.back(), std::make_pair(1461, false));
}

using suSamplerTest::CountingDocument;

// Through the real sampler editor, workstation and document: the editor
// hands over the curves of the selected track's variation, the window
// lights the editor's button, and a finished drag marks the document
// modified and rebuilds its contents (output idle: the queued rebuild runs
// at once).
TEST(PerfCtrlWithEditor, ADragMarksTheDocumentAndRebuildsItThroughTheRealEditor) {
  qoTestClock clock{300000};
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  suWs ws;
  ws.startUp(0);
  CountingDocument doc;
  doc.header.kind = suPresetStore::kindWork;
  suVarSet* normal = nullptr;
  suVarSet* other = nullptr;
  std::vector<suPerfItem*> tracks;
  suSamplerTest::addVariationsAndTracks(doc, normal, other, tracks);
  suGuiwEdSamp editor(5);
  editor.deleteOnDestroy = false;  // the test owns it
  ASSERT_TRUE(editor.attach(&owner, &ws, &doc));
  ASSERT_TRUE(editor.open(owner));
  pumpRounds();
  ASSERT_TRUE(editor.trackGrid().selectTrack(tracks[1]));

  suGuiwPerfCtrl window;
  ASSERT_TRUE(window.create(editor.look, &editor));
  std::vector<waveCurve*> shared;
  waveCurve* selected = nullptr;
  ASSERT_TRUE(editor.perfCurves(shared, selected));
  window.setCurves(shared);
  window.setCurrent(selected);
  EXPECT_EQ(window.currentCurve(), &tracks[1]->layer);
  EXPECT_EQ(window.currentIndex(), 2);
  ASSERT_EQ(window.view.background.size(), 2u);
  EXPECT_FALSE(editor.buttonLit(1461));
  ASSERT_TRUE(window.open(editor));
  window.refreshView();
  pumpRounds();
  EXPECT_TRUE(editor.buttonLit(1461));
  doc.modified = 0;

  int x = 0, y = 0;
  ASSERT_TRUE(window.view.handlePosition(suGuiwPerfCtrlView::kHandlePeak, &x, &y));
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  suGuiwPerfCtrlSend(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, x - 40, y + 30);
  pumpRounds();
  EXPECT_EQ(doc.modified, 0);
  EXPECT_EQ(doc.rebuilds, 0);
  suGuiwPerfCtrlSend(window.hwnd, WM_LBUTTONUP, 0, x - 40, y + 30);
  pumpRounds();
  EXPECT_LT(tracks[1]->layer.breakPoint, 0.5);
  EXPECT_LT(tracks[1]->layer.peakValue, 0.8);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_EQ(doc.rebuilds, 1);
  EXPECT_DOUBLE_EQ(tracks[0]->layer.breakPoint, 0.5);

  SendMessageA(window.hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  EXPECT_FALSE(editor.buttonLit(1461));
  editor.destroyWindow();
  pumpRounds();
  owner.destroyWindow();
}

}  // namespace perfctrltest
