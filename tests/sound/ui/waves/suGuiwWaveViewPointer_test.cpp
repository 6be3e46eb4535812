/*
 * Drives one waveform view with real window messages and checks what it reports, what it changes
 * and which menu it offers. PointerRig sets up a tool window, the view in it and a wave whose
 * selection, markers and grids the view shares. A message goes through the window procedure to the
 * view; the direct return values collect in answers, while the codes it posts collect in arrived
 * once the queue is pumped. Menus and the marker dialog are replaced by installed functions that
 * record what they are given and answer at once. The usual order is to prepare the wave, open the
 * rig, clear old codes, act, then read the codes.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoMenuDrawList.h"
#include "qoPopupMenu.h"
#include "qoWinDialog.h"
#include "suGuiwMarkerDlg.h"
#include "../../../base/ui/qoDialogScript.h"
#include "muiMain.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "suWs.h"
#include "suWsServices.h"
#include "waveBuffer.h"
#include "waveOpContext.h"
#include "waveRiffResult.h"
#include "waveRiffWriter.h"
#include "suGuiwWaveView.h"
#include "suWaveData.h"
#include "suWaveSelection.h"
#include "waveSample.h"
#include "waveSampleList.h"
#include "waveSampleSet.h"
#include "waveSampleSetList.h"

namespace {

// Posted messages carry this id in the low word of their first value, which is how codes() tells
// the view's own messages from others.
const int kViewId = 70;

// A tool window that forwards its pointer and wheel to one waveform view,
// as the view's owners do. View 440 x 200 at (0, 0) over 44100 samples, all
// visible: x0 = 40, W = 400 (110.25 samples a pixel), wave band 24 .. 187.
class PointerTool : public sucontrols::ControlTool {
public:
  // The window has the size of the view, and the view sits at its origin, so message coordinates
  // are view coordinates.
  PointerTool() : ControlTool(440, 200) {}
  // The view's return value is kept because it can differ from the code it posts. The tool answers
  // 1 whatever the view says.
  int controlsPointerDown(qoCtrlEvent* event) override {
    answers.push_back(view.onMouseDown(event));
    return 1;
  }
  int offerToChildren(qoCtrlEvent* event) override {
    answers.push_back(view.onMouseMove(event));
    return 1;
  }
  int controlsPointerUp(qoCtrlEvent* event) override {
    answers.push_back(view.onMouseUp(event));
    return 1;
  }
  int controlsWheel(int steps) override { return view.onWheel(steps); }
  suGuiwWaveView view;
  // One entry for each press, move and release since the last clear(); wheel answers are not
  // recorded.
  std::vector<int> answers;
};

// The view lives inside the tool, and view is just a reference to it. It holds pointers into wave,
// so both have to stay together for the life of the rig.
struct PointerRig {
  sucontrols::ToolOwner owner;
  PointerTool tool;
  suWaveData wave;
  suGuiwWaveView& view;

  PointerRig() : view(tool.view) {
    view.setOwner(&tool.colours);
    view.setId(kViewId);
    view.setRect(qoRect(0, 0, 440, 200));
    view.setFormat(44100.0, 7);
    view.setTotalSamples(44100);
    // Visible equals total, which gives the 110.25 samples a pixel used in the x values below:
    // sample 11025 lies at 40 + 100 = 140.
    view.setVisibleSamples(44100);
    view.setSelectionModel(&wave.selection);
    view.setMarkerList(&wave.marks);
    view.setGridList(&wave.sets);
    view.setEditable(true);
    view.markersShown = true;
  }
  // The owner window has to exist before the tool opens on it. Showing it without activation
  // leaves the focus where it was. Messages from opening are dropped at the end, so a test starts
  // with empty lists.
  bool open() {
    if (!owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE)) return false;
    if (!tool.open(owner)) return false;
    sucontrols::pumpRounds();
    clear();
    return true;
  }
  // Runs before the members are destroyed, so the windows are gone before wave is. The handles are
  // tested because open() may have stopped halfway.
  ~PointerRig() {
    if (tool.hwnd) tool.destroyWindow();
    if (owner.hwnd) owner.destroyWindow();
  }
  // Pumps before emptying; otherwise a code still in the queue would turn up in the next check.
  void clear() {
    sucontrols::pumpRounds();
    tool.arrived.clear();
    tool.answers.clear();
  }
  // Real pointer messages through the window's procedure.
  void send(UINT msg, int x, int y, WPARAM keys = 0) {
    SendMessageA(tool.hwnd, msg, keys, MAKELPARAM(x, y));
    sucontrols::pumpRounds();
  }
  void press(int x, int y, WPARAM keys = 0) { send(WM_LBUTTONDOWN, x, y, MK_LBUTTON | keys); }
  // A move with the button held is a drag step; hover() sends the same message without the button.
  void move(int x, int y) { send(WM_MOUSEMOVE, x, y, MK_LBUTTON); }
  void hover(int x, int y) { send(WM_MOUSEMOVE, x, y, 0); }
  void release(int x, int y) { send(WM_LBUTTONUP, x, y, 0); }
  // The codes the view posted, in order.
  std::vector<int> codes() {
    sucontrols::pumpRounds();
    std::vector<int> found;
    for (auto& p : tool.arrived)
      if (LOWORD(p.first) == kViewId) found.push_back((int)p.second);
    return found;
  }
  // Makes a grid of steady tempo, as start and end tempo are equal. The view is refreshed last
  // because the beat points are worked out from the fields set above it.
  waveSampleSet* grid(int32_t at, double tempo) {
    waveSampleSet* g = wave.sets.createAt(at);
    g->tempo = tempo;
    g->endTempo = tempo;
    g->beatUnit = 4;
    g->keptByte = 4;
    g->enabled = 1;
    view.refreshGrids();
    return g;
  }
};

typedef std::vector<int> Codes;

}  // namespace

// ---- pointer table ---------------------------------------------------------------

TEST(suGuiwWaveViewPointer, SelectionDragPostsPressMovesAndRelease) {
  PointerRig rig;
  ASSERT_TRUE(rig.open());
  rig.press(100, 80);
  rig.move(150, 80);
  rig.move(160, 80);
  rig.release(160, 80);
  // One code for each message: 20 for the press, 22 for a move, 21 for the release.
  EXPECT_EQ((Codes{20, 22, 22, 21}), rig.codes());
  int start = 0, count = 0;
  ASSERT_TRUE(rig.wave.selection.selection(&start, &count));
  // The press is 60 pixels right of x0 and the drag is 60 pixels long, so both come to 6615
  // samples; the tolerance is about one pixel.
  EXPECT_NEAR(60 * 110.25, start, 111);
  EXPECT_NEAR(60 * 110.25, count, 111);
  // A plain hover afterwards reports 23.
  rig.clear();
  rig.hover(300, 80);
  EXPECT_EQ((Codes{23}), rig.codes());
}

// The model starts selecting with Shift anywhere, or without it when the view is editable and the
// press is in the wave band. The other presses just clear the old range, yet the view answers 20
// for them too.
TEST(suGuiwWaveViewPointer, RulerPressSelectsOnlyWithShiftAndReadOnlyPressesClear) {
  struct Case {
    const char* name;
    // 10 lies above the wave band, which starts at 24, and 80 lies inside it.
    int y;
    WPARAM keys;
    bool editable;
    bool modelSelects;
  } cases[] = {
      {"ruler", 10, 0, true, false},
      {"ruler with Shift", 10, MK_SHIFT, true, true},
      {"wave band", 80, 0, true, true},
      {"wave band, not editable", 80, 0, false, false},
      {"not editable with Shift", 80, MK_SHIFT, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerRig rig;
    rig.view.setEditable(c.editable);
    ASSERT_TRUE(rig.open());
    rig.wave.selection.select(100, 2000);
    rig.press(200, c.y, c.keys);
    // Either way the drag starts and is reported.
    EXPECT_EQ(20, rig.tool.answers.at(0));
    EXPECT_EQ(c.modelSelects, rig.wave.selection.selecting);
    EXPECT_FALSE(rig.wave.selection.hasSelection);  // the old range is gone
    rig.release(200, c.y);
    EXPECT_EQ((Codes{20, 21}), rig.codes());
  }
}

// The start edge lies at x 140, so 136 and 144 are the last grabbing positions on either side.
TEST(suGuiwWaveViewPointer, MarkerEdgeIsGrabbedAtFourPixelsNotFive) {
  struct Case {
    int x;
    bool grabbed;
  } cases[] = {{144, true}, {136, true}, {145, false}, {135, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    PointerRig rig;
    waveSample* m = rig.wave.marks.createRange(11025, 11026);  // x 140 .. 240
    ASSERT_TRUE(rig.open());
    rig.press(c.x, 80);
    rig.move(c.x + 60, 80);
    rig.release(c.x + 60, 80);
    if (c.grabbed) {
      EXPECT_EQ((Codes{29, 30, 31}), rig.codes());
      // The edge jumps to the sample under the pointer and does not keep the distance from the
      // press: pressed at 144 and released at 204, it lands on the sample of 204, not of 200.
      EXPECT_EQ(rig.view.sampleAtX(c.x + 60), m->startFrame);
    } else {
      // Inside the range (or beside it) the press starts a selection.
      EXPECT_EQ((Codes{20, 22, 21}), rig.codes());
      EXPECT_EQ(11025, m->startFrame);
    }
  }
}

// Any one of the three conditions is enough to keep the start edge still, even when it is pressed
// exactly at x 140.
TEST(suGuiwWaveViewPointer, LockedMarkersAndSelectionsKeepEdgesStill) {
  struct Case {
    const char* name;
    bool markerLocked;
    bool editLocked;
    bool withCursor;
  } cases[] = {
      {"marker locked", true, false, false},
      {"marker edits locked", false, true, false},
      {"a cursor is set", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerRig rig;
    waveSample* m = rig.wave.marks.createRange(11025, 11026);
    m->locked = c.markerLocked;
    rig.view.setMarkerEditLocked(c.editLocked);
    // Sample 40000 lies near x 403, far from the press, so it is the existence of a cursor that
    // matters and not its place.
    if (c.withCursor) rig.wave.selection.setCursor(40000);
    ASSERT_TRUE(rig.open());
    rig.press(140, 80);
    rig.move(200, 80);
    rig.release(200, 80);
    EXPECT_EQ(11025, m->startFrame);
    // 29 to 31 are the codes of a marker drag. Others may arrive, since the press can still start
    // something else.
    for (int code : rig.codes()) EXPECT_TRUE(code < 29 || code > 31) << code;
  }
}

TEST(suGuiwWaveViewPointer, LoopPointDragMovesTheLoopStart) {
  PointerRig rig;
  waveSample* m = rig.wave.marks.createRange(11025, 22051);  // x 140 .. 340
  m->looped = 1;
  // Counted from the start of the wave, not of the marker: 22050 / 110.25 + 40 = 240. The press at
  // 242 is therefore 2 pixels off and grabs it.
  m->loopStart = 22050;  // x 240
  ASSERT_TRUE(rig.open());
  rig.press(242, 80);
  rig.move(260, 80);
  rig.release(260, 80);
  EXPECT_EQ((Codes{29, 30, 31}), rig.codes());
  EXPECT_EQ(rig.view.sampleAtX(260), m->loopStart);
  // The loop start moves alone; the marker's own start stays.
  EXPECT_EQ(11025, m->startFrame);
}

TEST(suGuiwWaveViewPointer, GridStartDragsAndOtherLinesOnlyInPointsMode) {
  // 120 a minute: a beat every 22050 samples, lines at x 40 and 240.
  PointerRig rig;
  rig.view.setGridMode(true);
  waveSampleSet* g = rig.grid(0, 120.0);
  ASSERT_EQ(2, g->beatPoints.count());
  ASSERT_TRUE(rig.open());
  // Brings the pointer to the line as a user would. The clear that follows drops the hover's code,
  // so the press comes first in both lists.
  rig.hover(42, 80);
  rig.clear();
  rig.press(42, 80);
  EXPECT_EQ(33, rig.tool.answers.at(0));  // returned, not posted
  rig.move(60, 80);
  rig.release(60, 80);
  // The single 33 in this list is the drag step of the move; the press contributed 32.
  EXPECT_EQ((Codes{32, 33, 34}), rig.codes());
  EXPECT_EQ(rig.view.sampleAtX(60), g->position);

  // Line 1 is not grabbed without points mode: a selection starts.
  g->setPosition(0);
  rig.view.refreshGrids();
  rig.hover(238, 80);
  rig.clear();
  rig.press(238, 80);
  rig.release(238, 80);
  EXPECT_EQ((Codes{20, 21}), rig.codes());
  // In points mode it is pressed (32) but never dragged.
  rig.view.setGridPointsMode(true);
  rig.hover(238, 80);
  rig.clear();
  rig.press(238, 80);
  rig.move(300, 80);
  rig.release(300, 80);
  const Codes got = rig.codes();
  ASSERT_FALSE(got.empty());
  // Just the first code and the unchanged position are checked; what follows the press is left
  // open.
  EXPECT_EQ(32, got.front());
  EXPECT_EQ(0, g->position);
}

TEST(suGuiwWaveViewPointer, LockedGridIsPressedNotDragged) {
  PointerRig rig;
  rig.view.setGridMode(true);
  waveSampleSet* g = rig.grid(2205, 120.0);  // x 60
  g->locked = 1;
  ASSERT_TRUE(rig.open());
  rig.hover(60, 80);
  rig.clear();
  rig.press(60, 80);
  // An unlocked grid answers 33 to a press on its start, so 32 is the sign that no drag began.
  EXPECT_EQ(32, rig.tool.answers.at(0));
  rig.release(60, 80);
  EXPECT_EQ(2205, g->position);
  EXPECT_EQ(32, rig.codes().at(0));
}

// The new tempo is the old one times press sample over pointer sample: 120 * 11025 / 22050 = 60.
// On a steady grid the end tempo follows along; on a changing one the stretched end moves alone,
// the second going from 240 to 120.
TEST(suGuiwWaveViewPointer, StretchHalvesTheTempoAtTwiceThePressSample) {
  struct Case {
    const char* name;
    bool second;
    bool changing;
    int pressX;
    double tempo;
    double endTempo;
  } cases[] = {
      {"first tempo, steady", false, false, 140, 60.0, 60.0},
      {"first tempo, changing", false, true, 140, 60.0, 240.0},
      {"second tempo", true, true, 140, 120.0, 120.0},
      // Sample 0 would give a tempo of 0: nothing changes.
      {"press at sample 0", false, false, 40, 120.0, 120.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerRig rig;
    rig.view.setGridMode(true);
    waveSampleSet* g = rig.grid(0, 120.0);
    g->tempoChange = c.changing;
    // Replaces the equal end tempo that grid() wrote, so it has to come after that call.
    g->endTempo = c.changing ? 240.0 : 120.0;
    if (c.second) rig.view.stretchSecondTempo = true;
    else rig.view.stretchFirstTempo = true;
    ASSERT_TRUE(rig.open());
    rig.press(c.pressX, 80);
    rig.move(240, 80);  // x 240 is twice the sample of x 140
    rig.release(240, 80);
    // Three messages give four codes, and the refused stretch at sample 0 reports the same four.
    EXPECT_EQ((Codes{35, 36, 37, 38}), rig.codes());
    EXPECT_DOUBLE_EQ(c.tempo, g->tempo);
    if (c.second) EXPECT_DOUBLE_EQ(120.0, g->endTempo);
    else EXPECT_DOUBLE_EQ(c.endTempo, g->endTempo);
  }
}

// The grid is steady here, so the second-tempo flag has nothing to stretch: none of the stretch
// codes 35 to 38 may appear and the tempo stays.
TEST(suGuiwWaveViewPointer, SecondTempoStretchNeedsAnAcceleratingGrid) {
  PointerRig rig;
  rig.view.setGridMode(true);
  waveSampleSet* g = rig.grid(0, 120.0);
  rig.view.stretchSecondTempo = true;
  ASSERT_TRUE(rig.open());
  rig.press(140, 80);
  rig.move(240, 80);
  rig.release(240, 80);
  for (int code : rig.codes()) EXPECT_TRUE(code < 35 || code > 38) << code;
  EXPECT_DOUBLE_EQ(120.0, g->endTempo);
}

TEST(suGuiwWaveViewPointer, PositionHandleMovesAndIsReleased) {
  PointerRig rig;
  ASSERT_TRUE(rig.open());
  EXPECT_FALSE(rig.view.armHandle(1, 0.5, 246, 30, RGB(1, 2, 3), 2, 5));  // 6 px off
  // Fraction 0.5 lies at 40 + 0.5 * 400 = 240, so this call is exactly on the handle.
  ASSERT_TRUE(rig.view.armHandle(1, 0.5, 240, 30, RGB(1, 2, 3), 2, 5));
  rig.press(240, 30);
  EXPECT_EQ(26, rig.tool.answers.at(0));
  rig.move(340, 30);
  rig.release(340, 30);
  // The press posts and the move or the release adds one more code, so three messages leave two
  // entries.
  EXPECT_EQ((Codes{26, 27}), rig.codes());
  // (340 - 40) / 400 = 0.75.
  EXPECT_DOUBLE_EQ(0.75, rig.view.handleFraction);
}

TEST(suGuiwWaveViewPointer, RightPressRecordsTheTargetWithoutPosting) {
  PointerRig rig;
  // Lets the right press itself note the target, which other tests do by calling
  // captureMenuTarget().
  rig.view.pressRecordsTarget = true;
  ASSERT_TRUE(rig.open());
  rig.wave.selection.select(1000, 500);
  rig.send(WM_RBUTTONDOWN, 300, 80, MK_RBUTTON);
  rig.send(WM_RBUTTONUP, 300, 80, 0);
  EXPECT_EQ(16, rig.tool.answers.at(0));
  EXPECT_EQ(Codes(), rig.codes());
  int32_t start = 0, length = 0;
  // The pointer at x 300 is at sample 28665, far outside the selection; an existing selection is
  // the target all the same.
  EXPECT_TRUE(rig.view.menuTargetRange(&start, &length, 44100));
  EXPECT_EQ(1000, start);
  EXPECT_EQ(500, length);
}

TEST(suGuiwWaveViewPointer, MiddleButtonPansTheWindow) {
  PointerRig rig;
  rig.view.setVisibleSamples(4410);  // 11.025 samples a pixel
  rig.view.setScrollPosition(10000);
  ASSERT_TRUE(rig.open());
  rig.send(WM_MBUTTONDOWN, 300, 80, MK_MBUTTON);
  rig.send(WM_MOUSEMOVE, 200, 80, MK_MBUTTON);
  rig.send(WM_MBUTTONUP, 200, 80, 0);
  EXPECT_EQ((Codes{24, 25}), rig.codes());
  // Dragging 100 pixels to the left moves the window 100 * 11.025 = 1102.5 samples later, and the
  // tolerance allows for rounding.
  EXPECT_NEAR(10000 + 1102, rig.view.scrollPosition(), 2);
}

// The last row shows the upper limit: 39600 + 3 * 441 would be 40923, but the window of 4410 must
// end inside 44100 samples, so it stops at 39690. The fourth row stops at 0 in the same way.
TEST(suGuiwWaveViewPointer, WheelScrollsFortyPixelsAStepInsideTheWave) {
  struct Case {
    int32_t from;
    int notches;  // toward the user
    int32_t to;
  } cases[] = {
      {4410, 1, 4851}, {4410, -2, 3528}, {0, 1, 441}, {200, -1, 0}, {39600, 3, 39690},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    PointerRig rig;
    rig.view.setVisibleSamples(4410);  // 441 samples in 40 pixels
    rig.view.setScrollPosition(c.from);
    ASSERT_TRUE(rig.open());
    // A turn toward the user is negative in Windows, hence the minus sign. The casts keep its
    // 16-bit pattern intact for the high word.
    SendMessageA(rig.tool.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)(-120 * c.notches)),
                 MAKELPARAM(200, 80));
    sucontrols::pumpRounds();
    EXPECT_EQ(c.to, rig.view.scrollPosition());
  }
}

// ---- context menu -------------------------------------------------------------------

namespace {

// Globals, because the menu function is installed as a plain function pointer and has no object to
// write to.
std::vector<std::string> g_items;
int g_answer = 0;

// An owner-drawn item keeps its text in the attached draw record, so it is read from there; for
// others the menu itself is asked. The caller must have requested type and data in info, or the
// first test looks at zeros.
std::string itemText(HMENU menu, int i, MENUITEMINFOA& info) {
  if ((info.fType & MFT_OWNERDRAW) && info.dwItemData)
    return reinterpret_cast<qoMenuDrawItem*>(info.dwItemData)->text.text();
  char text[160] = {0};
  GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
  return text;
}

// Items as "id text", "id text [grey]", "-" or "> text" for a submenu
// (then its items indented).
int recordMenu(HMENU menu, UINT, int, int, HWND) {
  g_items.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOA info = {};
    // GetMenuItemInfoA fails unless the structure states its size.
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_DATA | MIIM_SUBMENU;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    if (info.fType & MFT_SEPARATOR) {
      g_items.push_back("-");
      continue;
    }
    // Tested before the plain items because a submenu's line carries no id. Grey state is not
    // asked for inside submenus, so their lines never show it.
    if (info.hSubMenu) {
      g_items.push_back("> " + itemText(menu, i, info));
      for (int j = 0; j < GetMenuItemCount(info.hSubMenu); ++j) {
        MENUITEMINFOA sub = {};
        sub.cbSize = sizeof sub;
        sub.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
        GetMenuItemInfoA(info.hSubMenu, j, TRUE, &sub);
        g_items.push_back("  " + std::to_string(sub.wID) + " " + itemText(info.hSubMenu, j, sub));
      }
      continue;
    }
    std::string line = std::to_string(info.wID) + " " + itemText(menu, i, info);
    if (info.fState & MFS_GRAYED) line += " [grey]";
    g_items.push_back(line);
  }
  return g_answer;
}

struct MenuRig : PointerRig {
  qoPopupMenuFn previous;
  MenuRig() { previous = qoPopupMenuInstall(&recordMenu); }
  // Puts the earlier menu function back, so later tests are not left with the recorder.
  ~MenuRig() { qoPopupMenuInstall(previous); }
  // Notes the target first, because the items are built from it, and then records one menu with
  // nothing chosen. A test that needs a choice cannot use this, as g_answer is reset here.
  std::vector<std::string> show(int x = 300, int y = 80) {
    rig().view.captureMenuTarget(x, y);
    g_items.clear();
    g_answer = 0;
    EXPECT_TRUE(view.showContextMenu(&tool));
    return g_items;
  }
  PointerRig& rig() { return *this; }
};

typedef std::vector<std::string> Items;

void expectNoDoubleSeparators(const Items& items) {
  // front() and back() need at least one item. A failed ASSERT leaves just this helper, not the
  // test that called it.
  ASSERT_FALSE(items.empty());
  EXPECT_NE("-", items.front());
  EXPECT_NE("-", items.back());
  for (size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(items[i] == "-" && items[i - 1] == "-") << i;
}

}  // namespace

TEST(suGuiwWaveViewMenu, WholeWaveOfAWritableView) {
  MenuRig rig;
  ASSERT_TRUE(rig.open());
  const Items items = rig.show();
  // The full list is compared, so order, separators, mnemonics and grey state all count. With
  // nothing targeted the edit items name the whole wave, while the marker from a file goes to the
  // menu position.
  const Items expected = {
      "2029 選択解除(&U) [grey]",
      "-",
      "2030 ノーマライズ(&N) - 全体",
      "2031 消去(&E) - 全体",
      "-",
      "2033 トリミング(&T) - 全体",
      "-",
      "2063 フェードイン(&I) - 全体",
      "2064 フェードアウト(&O) - 全体",
      "-",
      "2034 切り取り(&X) - 全体",
      "2035 コピー(&C) - 全体",
      "2036 貼り付け(&P) - 全体 [grey]",
      "2032 空白時間の挿入(&A) - 全体",
      "2037 削除(&D) - 全体",
      "-",
      "2042 マーカの作成(&M)",
      "2043 マーカの作成(.wav) - メニュー位置",
      "-",
      "2038 読み込み(&L) - 全体",
      "2039 名前を付けて保存(&S) - 全体",
      "-",
      "1002 キャンセル",
  };
  EXPECT_EQ(expected, items);
}

TEST(suGuiwWaveViewMenu, ReadOnlyKeepsCopyAndSaveForARange) {
  MenuRig rig;
  rig.view.setReadOnly(true);
  // With both flags set against editing, the items that would change the wave or its markers drop
  // out, and clearing the selection is still listed in grey.
  rig.view.setEditable(false);
  ASSERT_TRUE(rig.open());
  const Items expected = {
      "2029 選択解除(&U) [grey]", "-", "2035 コピー(&C) - 全体", "-",
      "2039 名前を付けて保存(&S) - 全体", "-", "1002 キャンセル",
  };
  EXPECT_EQ(expected, rig.show());
}

TEST(suGuiwWaveViewMenu, TargetsNameTheirItems) {
  struct Case {
    const char* name;
    int setup;  // 0 selection, 1 cursor, 2 range marker with loop, 3 point marker
    // Lines must match whole, so an item that turned grey is no longer found; ids in absent may
    // not occur with any text.
    std::vector<std::string> present;
    std::vector<int> absent;
  } cases[] = {
      {"selection", 0,
       {"2029 選択解除(&U)", "2030 ノーマライズ(&N) - 選択範囲", "2064 フェードアウト(&O) - 選択範囲",
        "2039 名前を付けて保存(&S) - 選択範囲", "2043 マーカの作成(.wav) - 選択範囲"},
       {2047}},
      {"cursor", 1,
       {"2029 選択解除(&U)", "2036 貼り付け(&P) - カーソル位置 [grey]", "2032 空白時間の挿入(&A) - カーソル位置",
        "2038 読み込み(&L) - カーソル位置"},
       {2030, 2031, 2033, 2063, 2064, 2034, 2035, 2037, 2039}},
      {"range marker", 2,
       {"2030 ノーマライズ(&N) - マーカ範囲(Loop)", "2047 マーカ選択(S) - マーカ範囲(Loop)",
        "2049 マーカ選択(L) - マーカ範囲(Loop)", "2048 マーカ選択(E) - マーカ範囲(Loop)",
        "2051 マーカ選択(S～L) - マーカ範囲(Loop)", "2052 マーカ選択(L～E) - マーカ範囲(Loop)",
        "2050 マーカ選択(S～E) - マーカ範囲(Loop)", "2042 マーカの変更(&M)",
        "2043 マーカの変更(.wav) - マーカ範囲(Loop)", "2045 マーカの削除",
        "2054 マーカの種類を位置マーカへ変更する"},
       {2055}},
      {"point marker", 3,
       {"2047 マーカ選択 - マーカ位置(Hit)", "2042 マーカの変更(&M)", "2055 マーカの種類を範囲マーカへ変更する",
        "2036 貼り付け(&P) - マーカ位置(Hit) [grey]"},
       {2030, 2031, 2033, 2063, 2064, 2034, 2035, 2037, 2039, 2054, 2048}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuRig rig;
    ASSERT_TRUE(rig.open());
    int x = 300;
    if (c.setup == 0) rig.wave.selection.select(1000, 500);
    // A cursor has a position but no length, so the items that need a range, such as normalise,
    // cut, copy and save, disappear. The point marker below behaves alike.
    if (c.setup == 1) rig.wave.selection.setCursor(1000);
    if (c.setup == 2) {
      waveSample* m = rig.wave.marks.createRange(11025, 22051);  // x 140 .. 340
      m->name = "Loop";
      // The loop start adds a third position to start and end, and with it the items that select
      // from S to L and from L to E.
      m->looped = 1;
      m->loopStart = 16000;
    }
    if (c.setup == 3) {
      rig.wave.marks.createAt(22050)->name = "Hit";  // x 240
      // A point marker is targeted through the edge under the pointer.
      rig.hover(241, 80);
      x = 241;
    }
    const Items items = rig.show(x, 80);
    expectNoDoubleSeparators(items);
    for (const std::string& p : c.present)
      EXPECT_NE(items.end(), std::find(items.begin(), items.end(), p)) << p;
    for (int id : c.absent)
      for (const std::string& item : items)
        EXPECT_NE(0u, item.rfind(std::to_string(id) + " ", 0)) << item;
  }
}

TEST(suGuiwWaveViewMenu, SubmenusListMarkersOrGridsFromTheirFirstIds) {
  MenuRig rig;
  rig.wave.marks.createAt(100)->name = "One";
  rig.wave.marks.createAt(200)->name = "Two";
  rig.view.scrollToPlayItem = true;
  ASSERT_TRUE(rig.open());
  // x 420 is far from both markers, which lie within two pixels of x 40, so neither is targeted.
  Items items = rig.show(420, 80);
  auto at = std::find(items.begin(), items.end(), "> マーカ位置へスクロール");
  ASSERT_NE(items.end(), at);
  EXPECT_EQ("2062 再生位置へスクロール", *(at - 1));
  // Markers are numbered on from 1107 in list order and grids from 1307, so an id tells both the
  // kind and the position.
  EXPECT_EQ("  1107 One", *(at + 1));
  EXPECT_EQ("  1108 Two", *(at + 2));

  rig.view.setGridMode(true);
  waveSampleSet* g = rig.grid(0, 120.0);
  g->name = "Beat";
  items = rig.show(420, 80);
  // Searched anew, since the earlier iterator belonged to the list that was just replaced.
  at = std::find(items.begin(), items.end(), "> グリッド位置へスクロール");
  ASSERT_NE(items.end(), at);
  EXPECT_EQ("  1307 Beat", *(at + 1));
  EXPECT_EQ(items.end(), std::find(items.begin(), items.end(), "> マーカ位置へスクロール"));
  // Grid mode offers grid points, not markers.
  EXPECT_NE(items.end(), std::find(items.begin(), items.end(), "2057 グリッドポイントの作成(&G)"));
  EXPECT_EQ(items.end(), std::find(items.begin(), items.end(), "2042 マーカの作成(&M)"));
}

TEST(suGuiwWaveViewMenu, StretchModeShowsTheGridEditMenuAndTheChoiceArrives) {
  MenuRig rig;
  rig.view.stretchFirstTempo = true;
  ASSERT_TRUE(rig.open());
  // Spelled out instead of calling show(), which would set the answer back to 0.
  rig.view.captureMenuTarget(300, 80);
  g_answer = 2060;
  ASSERT_TRUE(rig.view.showContextMenu(&rig.tool));
  EXPECT_EQ((Items{"2060 ｸﾞﾘｯﾄﾞ編集の解除(&U)", "-", "1002 キャンセル"}), g_items);
  sucontrols::pumpRounds();
  bool arrived = false;
  // Here the low word is the id of the chosen item and not the view's, so codes() would not find
  // it.
  for (auto& p : rig.tool.arrived) arrived = arrived || LOWORD(p.first) == 2060;
  EXPECT_TRUE(arrived);
}

TEST(suGuiwWaveViewMenu, TrackAndExternalFileItemsFollowTheirFlags) {
  MenuRig rig;
  // Both items are off unless asked for; the full menu checked earlier has neither.
  rig.view.trackSettingsItem = true;
  rig.view.externalFileItem = true;
  ASSERT_TRUE(rig.open());
  const Items items = rig.show();
  expectNoDoubleSeparators(items);
  // Compares the end of the menu, where the optional items go, each in a group of its own before
  // Cancel.
  const Items tail(items.end() - 5, items.end());
  EXPECT_EQ((Items{"2040 トラックの設定(&F)", "-", "2041 外部ファイルの再読み込み(&R)", "-", "1002 キャンセル"}), tail);
}

// ---- targets ---------------------------------------------------------------------------

TEST(suGuiwWaveViewPointer, EditTargetsResolveToTheirRanges) {
  PointerRig rig;
  waveSample* range = rig.wave.marks.createRange(11025, 11026);  // x 140 .. 240
  waveSample* point = rig.wave.marks.createAt(33075);             // x 340
  ASSERT_TRUE(rig.open());
  suGuiwWaveView::EditTarget t;
  // Nothing targeted: the whole wave, and false.
  rig.view.captureMenuTarget(400, 80);
  // False says that nothing was targeted, but the target is still filled in, so a caller can work
  // on the whole wave without a special case.
  EXPECT_FALSE(rig.view.resolveEditTarget(&t, 44100));
  EXPECT_EQ(0, t.start);
  EXPECT_EQ(44100, t.length);
  // Inside the range marker.
  rig.view.captureMenuTarget(190, 80);
  EXPECT_TRUE(rig.view.resolveEditTarget(&t, 44100));
  EXPECT_EQ(range, t.marker);
  EXPECT_EQ(11025, t.start);
  EXPECT_EQ(11026, t.length);
  // The point marker's edge under the pointer at the last move.
  rig.hover(341, 80);
  rig.view.captureMenuTarget(341, 80);
  EXPECT_TRUE(rig.view.resolveEditTarget(&t, 44100));
  EXPECT_EQ(point, t.marker);
  EXPECT_EQ(33075, t.start);
  EXPECT_EQ(0, t.length);
  // A cursor wins over markers.
  rig.wave.selection.setCursor(500);
  rig.view.captureMenuTarget(190, 80);
  EXPECT_TRUE(rig.view.resolveEditTarget(&t, 44100));
  EXPECT_EQ(nullptr, t.marker);
  EXPECT_EQ(500, t.start);
  EXPECT_EQ(0, t.length);
}

TEST(suGuiwWaveViewPointer, GridPointIsCreatedAtTheTargetNamedSortedAndCurrent) {
  PointerRig rig;
  rig.view.setGridMode(true);
  waveSampleSet* late = rig.grid(30000, 120.0);
  // Takes the first name, so that the new grid has to get the next one, G02.
  late->name = "G01";
  ASSERT_TRUE(rig.open());
  // Without a target: at the pointer sample.
  rig.hover(140, 80);
  rig.view.captureMenuTarget(140, 80);
  waveSampleSet* g = rig.view.createGridPoint(&rig.wave);
  ASSERT_NE(nullptr, g);
  EXPECT_EQ(rig.view.sampleAtX(140), g->position);
  EXPECT_EQ("G02", std::string(g->name.text()));
  EXPECT_EQ(g, rig.wave.sets.at(0));  // sorted before the later grid
  // The new grid has to know where the following one begins, so the link is checked along with the
  // order.
  EXPECT_EQ(30000, g->nextPosition);
  EXPECT_TRUE(g->beatPoints.count() > 0);
  EXPECT_EQ(g, rig.wave.currentSet);
  EXPECT_EQ(g, rig.view.currentGrid);
  // At a cursor.
  rig.wave.selection.setCursor(20000);
  rig.view.captureMenuTarget(300, 80);
  // The pointer was at x 300, sample 28665, but the cursor's 20000 is used. It becomes the third
  // grid.
  g = rig.view.createGridPoint(&rig.wave);
  ASSERT_NE(nullptr, g);
  EXPECT_EQ(20000, g->position);
  EXPECT_EQ(3, rig.wave.sets.count());
  // Without a wave there is nothing to add to, and the answer is null.
  EXPECT_EQ(nullptr, rig.view.createGridPoint(nullptr));
}

// ---- markers through the marker dialog ------------------------------------------------

namespace {

// What the dialog held when it came up. The flags start as the opposite of what the first marker
// test expects, so a dialog that never ran cannot pass for a right one.
struct MarkerDialogSeen {
  std::string title;
  std::string name;
  bool showName = false;
  bool showNote = false;
  bool showFile = true;
  bool showFrequency = false;
  int runs = 0;
};
MarkerDialogSeen g_seen;
int g_markerAnswer = suGuiwMarkerDlg::kOkId;
// Null leaves the dialog's own name and note as they are, which is how the test with a sound file
// sees the name taken from it.
const char* g_markerName = "Kick";
int g_markerNote = 60;

// Runs inside the live dialog in place of a user. What the dialog proposed is recorded before the
// fields are overwritten, and a dialog of another kind is cancelled.
int answerMarkerDialog(qoWinDialog* dialog) {
  suGuiwMarkerDlg* d = dynamic_cast<suGuiwMarkerDlg*>(dialog);
  if (!d) return IDCANCEL;
  ++g_seen.runs;
  char text[128] = {0};
  GetWindowTextA(d->hwnd, text, sizeof text);
  g_seen.title = text;
  g_seen.name = d->markerName.text();
  g_seen.showName = d->showName;
  g_seen.showNote = d->showNote;
  g_seen.showFile = d->showFile;
  g_seen.showFrequency = d->showFrequency;
  if (g_markerName) {
    d->markerName = g_markerName;
    d->note = g_markerNote;
  }
  // An answer other than OK is returned directly, after the fields were already changed; a
  // cancelled edit must therefore drop them.
  if (g_markerAnswer != suGuiwMarkerDlg::kOkId) return g_markerAnswer;
  // Only the dialog's own OK button accepts it: a click on it.
  const qoRect& r = d->okButton.rect;
  const LPARAM at = MAKELPARAM(r.x + r.width / 2, r.y + r.height / 2);
  // Posted, so the click is handled after this function has returned; the 0 below leaves the
  // dialog open until then.
  PostMessageA(d->content.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(d->content.hwnd, WM_LBUTTONUP, 0, at);
  return 0;
}

// Resets the record and the answer but not the name or the note, so a test that changes
// g_markerName has to set it back itself.
struct MarkerDialogRig : PointerRig {
  qoWinDialogAnswerFn previous;
  MarkerDialogRig() {
    previous = qoWinDialogAnswerInstall(&answerMarkerDialog);
    g_seen = MarkerDialogSeen();
    g_markerAnswer = suGuiwMarkerDlg::kOkId;
  }
  ~MarkerDialogRig() { qoWinDialogAnswerInstall(previous); }
};

}  // namespace

TEST(suGuiwWaveViewMarkers, ASelectionBecomesANamedRangeMarker) {
  MarkerDialogRig rig;
  rig.wave.marks.createAt(100)->name = "M01";
  ASSERT_TRUE(rig.open());
  rig.wave.selection.select(1000, 500);
  rig.view.captureMenuTarget(300, 80);
  bool targeted = false;
  // The first four flags come out as the dialog's showName, showNote, showFile and showFrequency,
  // as the checks below show.
  ASSERT_TRUE(rig.view.editMarker(&rig.tool, nullptr, &rig.wave, &targeted, true, true, false, true, false));
  EXPECT_TRUE(targeted);
  EXPECT_EQ(1, g_seen.runs);
  EXPECT_EQ("マーカの作成", g_seen.title);  // the dialog's own title for a new one
  EXPECT_EQ("M02", g_seen.name);           // the list's next free name
  EXPECT_TRUE(g_seen.showName && g_seen.showNote && g_seen.showFrequency);
  EXPECT_FALSE(g_seen.showFile);
  ASSERT_EQ(2, rig.wave.marks.count());
  waveSample* m = rig.wave.currentMark;
  ASSERT_NE(nullptr, m);
  EXPECT_EQ("Kick", std::string(m->name.text()));
  EXPECT_TRUE(m->hasEnd);
  EXPECT_EQ(1000, m->startFrame);
  // The end frame belongs to the marker: 1000 + 500 - 1 = 1499.
  EXPECT_EQ(1499, m->endFrame);
  // The marker takes the place of the selection, which is cleared once the marker is made.
  EXPECT_FALSE(rig.wave.selection.hasSelection);
  EXPECT_EQ(m, rig.view.currentMarker);
}

TEST(suGuiwWaveViewMarkers, WithoutATargetAPointMarkerAtThePointerAndKeySettings) {
  struct Case {
    const char* name;
    bool optionA;
    bool frequencyOn;
    int rootKey;
    // The root key is set when the frequency option is not offered or is switched on. Offered but
    // off, the marker gets none, and its rootKey value is then not checked.
    int hasRootKey;
  } cases[] = {
      {"no key option", false, false, 60, 1},
      {"key option on", true, true, 60, 1},
      {"key option off", true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MarkerDialogRig rig;
    ASSERT_TRUE(rig.open());
    rig.hover(240, 80);
    rig.view.captureMenuTarget(240, 80);
    // Starts as true, so the false expected below must have been written by the call.
    bool targeted = true;
    ASSERT_TRUE(rig.view.editMarker(&rig.tool, nullptr, &rig.wave, &targeted, true, true, false, c.optionA,
                                    c.frequencyOn));
    EXPECT_FALSE(targeted);
    ASSERT_EQ(1, rig.wave.marks.count());
    waveSample* m = rig.wave.marks.at(0);
    EXPECT_FALSE(m->hasEnd);
    EXPECT_EQ(rig.view.sampleAtX(240), m->startFrame);
    if (c.hasRootKey) { EXPECT_EQ(c.rootKey, m->keyInfo.rootKey); }
    EXPECT_EQ(c.hasRootKey, m->keyInfo.hasRootKey);
  }
}

TEST(suGuiwWaveViewMarkers, ATargetedMarkerIsChangedAndCancellingChangesNothing) {
  MarkerDialogRig rig;
  waveSample* m = rig.wave.marks.createRange(11025, 11026);  // x 140 .. 240
  m->name = "Old";
  ASSERT_TRUE(rig.open());
  rig.view.captureMenuTarget(190, 80);
  // The dialog's name is still overwritten with "Kick" before the cancel, so the unchanged "Old"
  // shows that nothing reached the marker.
  g_markerAnswer = IDCANCEL;
  bool targeted = false;
  EXPECT_FALSE(rig.view.editMarker(&rig.tool, nullptr, &rig.wave, &targeted, true, false, false, true, false));
  EXPECT_EQ("Old", std::string(m->name.text()));
  EXPECT_EQ(1, rig.wave.marks.count());
  g_markerAnswer = suGuiwMarkerDlg::kOkId;
  rig.view.captureMenuTarget(190, 80);
  ASSERT_TRUE(rig.view.editMarker(&rig.tool, nullptr, &rig.wave, &targeted, true, false, false, true, false));
  EXPECT_EQ("マーカの変更", g_seen.title);
  EXPECT_EQ("Old", g_seen.name);
  EXPECT_EQ("Kick", std::string(m->name.text()));
  EXPECT_EQ(1, rig.wave.marks.count());
  EXPECT_EQ(m, rig.wave.currentMark);
  // From a file without a workstation to choose it: nothing runs.
  const int runs = g_seen.runs;
  rig.view.captureMenuTarget(190, 80);
  // The third flag asks for a file, and the null before the wave is the missing workstation. The
  // call gives up before a dialog opens, so the run count stays.
  EXPECT_FALSE(rig.view.editMarker(&rig.tool, nullptr, &rig.wave, &targeted, true, true, true, true, false));
  EXPECT_EQ(runs, g_seen.runs);
}

namespace {

// A host whose sound folders lie below root.
class MarkerFileHost : public muiMain {
public:
  explicit MarkerFileHost(const std::string& folder) : root(folder), before(muiMain::install(this)) {}
  ~MarkerFileHost() override { muiMain::install(before); }
  qoStr soundRootFolder() override { return qoStr(root.c_str()); }
  std::string root;
  muiMain* before;
};

}  // namespace

namespace {

// A 24-bit stereo file of 100 frames from our own writer, named by the
// pattern note-name, offered by the file dialog through a workstation whose
// sound folders lie in a temporary folder.
struct WaveFileScene {
  std::string root;
  std::string file;
  suWsServices* servicesBefore = nullptr;
  const qoFileAccessApi* apiBefore = nullptr;
  // A member because its address is installed; a local would be gone when the file dialog is
  // opened.
  qoFileAccessApi api;
  MarkerFileHost* host = nullptr;
  bool written = false;

  WaveFileScene() {
    char temp[MAX_PATH] = {0};
    GetTempPathA(sizeof temp, temp);
    root = std::string(temp) + "qomva-waveedit-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\wave").c_str(), nullptr);
    file = root + "\\wave\\060-Piano.wav";
    waveBuffer take(100, 44100.0, 8);
    if (!take.data) return;
    for (int i = 0; i < 100; ++i)
      for (int ch = 0; ch < 2; ++ch) {
        // A value of i * 100 in the upper 16 bits of 24, negated on the second channel, so a swap
        // of channels would show. For i = 2 on channel 1 it is -51200, stored at byte 15 as 00 38
        // FF, lowest byte first; its upper 16 bits are -200.
        const int32_t v = (ch ? -1 : 1) * i * 100 * 256;
        uint8_t* p = take.data + (i * 2 + ch) * 3;
        p[0] = (uint8_t)(v & 0xFF);
        p[1] = (uint8_t)((v >> 8) & 0xFF);
        p[2] = (uint8_t)((v >> 16) & 0xFF);
      }
    waveRiffWriter writer;
    written = writer.writeBuffer(file.c_str(), take) == waveRiffOk;
    servicesBefore = suWsServices::install(nullptr);
    host = new MarkerFileHost(root);
    qoDialogScript& files = qoDialogScript::shared();
    // Resets the shared script, so its count of opened dialogs starts from zero for this test.
    files = qoDialogScript();
    files.answer = file;
    api = qoFileAccessSystemApi();
    // The rest stays with the system's functions; just the open dialog is answered by the script.
    api.getOpenFileName = qoDialogScript::open;
    apiBefore = qoFileAccess::installApi(&api);
  }
  ~WaveFileScene() {
    // Undoes the constructor: first the replaced functions and the host, then the file, and the
    // folders from the inside out, since a folder must be empty to be removed.
    qoFileAccess::installApi(apiBefore);
    delete host;
    suWsServices::install(servicesBefore);
    DeleteFileA(file.c_str());
    RemoveDirectoryA((root + "\\wave").c_str());
    RemoveDirectoryA(root.c_str());
  }
};

}  // namespace

TEST(suGuiwWaveViewMarkers, AMarkerFromAWaveFileReplacesTheSelectionAndTakesItsName) {
  WaveFileScene scene;
  ASSERT_TRUE(scene.written);
  suWs station;
  MarkerDialogRig rig;
  waveOpContext ctx;
  // Gives the wave real sample data, which the tests that just move edges do without; here frames
  // are cut out and put in.
  ASSERT_TRUE(rig.wave.setFormatAndResize(ctx, 44100, 44100.0, 7));
  ASSERT_TRUE(rig.open());
  rig.wave.selection.select(1000, 500);
  rig.view.captureMenuTarget(300, 80);
  rig.view.markerNameFromFile = true;
  // Keeps the answering function from writing "Kick" over the name taken from the file. It is set
  // back right after the call because the rig does not reset it.
  g_markerName = nullptr;
  bool targeted = false;
  EXPECT_TRUE(rig.view.editMarker(&rig.tool, &station, &rig.wave, &targeted, true, true, true, true, false));
  g_markerName = "Kick";
  EXPECT_EQ(1, qoDialogScript::shared().opened);
  EXPECT_TRUE(g_seen.showFile);
  // The 500 selected frames go and the file's 100 come in, which leaves 43700.
  EXPECT_EQ(44100 - 500 + 100, rig.wave.frameCount);
  ASSERT_EQ(1, rig.wave.marks.count());
  waveSample* m = rig.wave.marks.at(0);
  EXPECT_EQ("Piano", std::string(m->name.text()));
  EXPECT_EQ(1000, m->startFrame);
  EXPECT_EQ(1099, m->endFrame);
  const int16_t* s = reinterpret_cast<const int16_t*>(rig.wave.data);
  for (int i = 0; i < 100; ++i) {
    // Two interleaved 16-bit channels, so frame 1000 + i starts at twice that index.
    ASSERT_NEAR(i * 100, s[(1000 + i) * 2], 1) << i;  // 24 to 16 bits rounds
    ASSERT_NEAR(-i * 100, s[(1000 + i) * 2 + 1], 1) << i;
  }
  EXPECT_TRUE(rig.view.markerNameFromFile);
}

// A marker over the whole wave: the file replaces the wave, which deletes
// every marker, the targeted one too; the view must not keep pointing at it
// (the next menu or press would read freed memory).
TEST(suGuiwWaveViewMarkers, AMarkerReplacedFromAWaveFileLeavesNoReferenceInTheView) {
  WaveFileScene scene;
  ASSERT_TRUE(scene.written);
  suWs station;
  MarkerDialogRig rig;
  waveOpContext ctx;
  ASSERT_TRUE(rig.wave.setFormatAndResize(ctx, 44100, 44100.0, 7));
  waveSample* old = rig.wave.marks.createRange(0, 44100);
  ASSERT_NE(nullptr, old);
  old->name = "Old";
  ASSERT_TRUE(rig.open());
  // Hover the marker's start edge, then the right press targets it.
  const int edgeX = rig.view.xOfSample(0);
  rig.send(WM_MOUSEMOVE, edgeX, 80);
  // The hover alone makes the view hold this marker, and the capture below adds a second
  // reference. Both have to be dropped or replaced when the marker is deleted.
  ASSERT_EQ(old, rig.view.editedMarkerObject());
  rig.view.captureMenuTarget(edgeX, 80);
  ASSERT_EQ(old, rig.view.actionMarker());
  bool targeted = false;
  ASSERT_TRUE(rig.view.editMarker(&rig.tool, &station, &rig.wave, &targeted, true, true, true, true, false));
  EXPECT_TRUE(targeted);
  ASSERT_EQ(1, rig.wave.marks.count());
  waveSample* made = rig.wave.marks.at(0);
  // The whole range of 44100 frames was replaced, so just the file's 100 remain.
  EXPECT_EQ(100, rig.wave.frameCount);
  EXPECT_EQ(0, made->startFrame);
  // A reference may be null or belong to a marker still in the list. The old pointer itself is not
  // used any more, because its object may be gone.
  for (waveSample* held : {rig.view.editedMarkerObject(), rig.view.actionMarker(), rig.view.menuTargetMarker()})
    EXPECT_TRUE(held == nullptr || rig.wave.markNumber(held) > 0);
  EXPECT_EQ(made, rig.wave.currentMark);
}
