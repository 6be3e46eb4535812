/*
 * Runs the fade tool on a real waveform view and compares the samples, the change notices, the
 * confirmation menu and the drawing with what is expected. A rig fills a float wave with known
 * values and keeps a copy. It captures the menu target, starts a fade by command, then sends
 * pointer messages to the window, which passes them to the view and so to the active tool. Each
 * gesture is a hover, a press, moves and a separate release, because the hover is what picks the
 * handle. Ending the tool with false must bring the copy back exactly, and with true keeps the
 * fade.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "../../../base/ui/qoBitmapTestUtil.h"
#include "../controls/suControlTestUtil.h"
#include "qoBitmap.h"
#include "qoCurve.h"
#include "qoMenuDrawList.h"
#include "qoPopupMenu.h"
#include "suGuiwFadeTool.h"
#include "suGuiwWaveView.h"
#include "suWaveData.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

const int kFadeViewId = 71;
const int kFadeFrames = 441;

// A tool window holding one waveform view, forwarding the pointer to it.
// View 440 x 200: x0 = 40, W = 400 over 441 float mono samples, wave area
// 24 .. 187 (centre line 106).
class FadeWindow : public sucontrols::ControlTool {
public:
  FadeWindow() : ControlTool(440, 200) {}
  // The view's answer is passed on raised by one here and in the two overrides below, so a 0 from
  // the view reaches the window as 1, and a -1 as 0.
  int controlsPointerDown(qoCtrlEvent* event) override { return view.onMouseDown(event) + 1; }
  int offerToChildren(qoCtrlEvent* event) override { return view.onMouseMove(event) + 1; }
  int controlsPointerUp(qoCtrlEvent* event) override { return view.onMouseUp(event) + 1; }
  suGuiwWaveView view;
};

// The wave, the view and the untouched copy that the tests compare against. The view is a
// reference into window, so window has to be declared before it.
struct FadeRig {
  sucontrols::ToolOwner owner;
  FadeWindow window;
  suWaveData wave;
  suGuiwWaveView& view;
  std::vector<float> original;

  FadeRig() : view(window.view) {
    waveOpContext ctx;
    wave.setFormatAndResize(ctx, kFadeFrames, 44100.0, 4);
    // The values rise from 0.25 to about 0.69, so no sample is 0 and neighbours differ: a
    // silenced, shifted or doubly faded sample shows up. The copy takes the very float stored,
    // which lets later comparisons be exact.
    for (int i = 0; i < kFadeFrames; ++i) {
      original.push_back(0.25f + 0.001f * (float)i);
      sample(i) = original.back();
    }
    view.setOwner(&window.colours);
    view.setId(kFadeViewId);
    view.setRect(qoRect(0, 0, 440, 200));
    view.setFormat(44100.0, 4);
    view.setTotalSamples(kFadeFrames);
    view.setVisibleSamples(kFadeFrames);
    view.setSelectionModel(&wave.selection);
    view.setMarkerList(&wave.marks);
    view.setEditable(true);
    view.markersShown = true;
  }
  // This body runs before any member is destroyed, so the tool is removed while the wave and the
  // window it was started with still exist. The tool window goes before its owner.
  ~FadeRig() {
    view.removeTool();
    if (window.hwnd) window.destroyWindow();
    if (owner.hwnd) owner.destroyWindow();
  }
  // Messages that arrive while the window opens are dropped at the end, so that changes() counts
  // only what the test itself causes. False when either window could not be created.
  bool open() {
    if (!owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE)) return false;
    if (!window.open(owner)) return false;
    sucontrols::pumpRounds();
    window.arrived.clear();
    return true;
  }
  float& sample(int i) { return reinterpret_cast<float*>(wave.data)[i]; }
  // An unchecked cast: use it only while the active tool is a fade tool. It gives null when no
  // tool is active.
  suGuiwFadeTool* tool() { return static_cast<suGuiwFadeTool*>(view.activeTool); }
  // The capture must come first, since the tool starts on the captured target; a test therefore
  // sets its selection before calling this. select(100, 100) gives a fade from 100 to 200, and no
  // selection gives one over the whole wave. Command 2064 fades out, 2063 fades in.
  bool start(int command) {
    view.captureMenuTarget(400, 80);
    return view.startFadeTool(&window, command, &wave);
  }
  // Pumps first, so that notices still in the queue are counted. The list is not cleared, so the
  // answer is the total since open() and tests compare it with an earlier count.
  int changes() {
    sucontrols::pumpRounds();
    int n = 0;
    for (auto& p : window.arrived)
      if (LOWORD(p.first) == suWaveEditOp::kChangedCommand) ++n;
    return n;
  }
  void send(UINT msg, int x, int y, WPARAM keys) {
    SendMessageA(window.hwnd, msg, keys, MAKELPARAM(x, y));
    sucontrols::pumpRounds();
  }
  // The first move has no button down: it lets the tool find the handle under the pointer before
  // the press. The button is left down at the end, so a test can look at the samples in mid-drag
  // before it calls drop().
  void drag(int x1, int y1, int x2, int y2) {
    send(WM_MOUSEMOVE, x1, y1, 0);
    send(WM_LBUTTONDOWN, x1, y1, MK_LBUTTON);
    send(WM_MOUSEMOVE, (x1 + x2) / 2, (y1 + y2) / 2, MK_LBUTTON);
    send(WM_MOUSEMOVE, x2, y2, MK_LBUTTON);
  }
  void drop(int x, int y) { send(WM_LBUTTONUP, x, y, 0); }
  // The curve handle's point, as the tool places it.
  void curvePoint(int* x, int* y) {
    const int sx = view.xOfSample(tool()->fadeStart);
    const int ex = view.xOfSample(tool()->fadeEnd);
    const int half = (ex - sx) / 2;
    *x = sx + half;
    *y = 24 + view.waveformHeight() / 2 -
         (int)(tool()->envelope((double)half / (ex - sx)) * view.waveformHeight() / 2);
  }
  // Compares exactly and over the whole wave, so a sample changed outside the target fails too. A
  // failed ASSERT leaves only this helper, not the calling test.
  void expectOriginal(const char* when) {
    SCOPED_TRACE(when);
    for (int i = 0; i < kFadeFrames; ++i) ASSERT_EQ(original[i], sample(i)) << i;
  }
};

}  // namespace

TEST(suGuiwFadeTool, WholeWaveFadeOutFollowsTheCurveAndStaysInsideTheWave) {
  FadeRig rig;
  ASSERT_TRUE(rig.open());
  ASSERT_TRUE(rig.start(2064));
  ASSERT_NE(nullptr, rig.tool());
  EXPECT_EQ(0, rig.tool()->fadeStart);
  EXPECT_EQ(kFadeFrames - 1, rig.tool()->fadeEnd);  // not one past the buffer
  // 440, the last valid index: the fade end is itself a faded sample, so for the whole wave it
  // cannot be start plus length.
  const int n = kFadeFrames - 1;
  for (int i = 0; i < n; ++i)
    ASSERT_NEAR(rig.original[i] * curveUnit(1.0, 0.0, 0.5, (double)i / n), rig.sample(i), 1e-6) << i;
  EXPECT_EQ(0.0f, rig.sample(n));
  // Starting the tool applies the fade once and sends one notice; the undo below sends the second.
  EXPECT_EQ(1, rig.changes());
  ASSERT_TRUE(rig.view.endTool(false));
  EXPECT_EQ(nullptr, rig.view.activeTool);
  rig.expectOriginal("undone");
  EXPECT_EQ(2, rig.changes());
}

TEST(suGuiwFadeTool, FadeOutOfASelectionIsUndoneAlsoAtItsEnd) {
  FadeRig rig;
  ASSERT_TRUE(rig.open());
  rig.wave.selection.select(100, 100);
  ASSERT_TRUE(rig.start(2064));
  // Start plus length, 100 + 100, which is one past the last selected sample, 199. The fade
  // therefore changes a sample outside the selection, and the undo has to cover it as well.
  EXPECT_EQ(200, rig.tool()->fadeEnd);
  EXPECT_FALSE(rig.wave.selection.hasSelection);  // cleared by the tool
  EXPECT_EQ(rig.original[99], rig.sample(99));
  EXPECT_NEAR(rig.original[150] * curveUnit(1.0, 0.0, 0.5, 0.5), rig.sample(150), 1e-6);
  EXPECT_EQ(0.0f, rig.sample(200));
  EXPECT_EQ(rig.original[201], rig.sample(201));
  ASSERT_TRUE(rig.view.endTool(false));
  rig.expectOriginal("undone");
}

TEST(suGuiwFadeTool, FadeInOfASelectionRisesAndIsKept) {
  FadeRig rig;
  ASSERT_TRUE(rig.open());
  rig.wave.selection.select(100, 100);
  ASSERT_TRUE(rig.start(2063));
  for (int i = 0; i < 100; ++i)
    ASSERT_NEAR(rig.original[100 + i] * curveUnit(0.0, 1.0, 0.5, i / 100.0), rig.sample(100 + i), 1e-6) << i;
  EXPECT_EQ(rig.original[99], rig.sample(99));
  // The fade end of a rising fade has gain 1, so sample 200 keeps its value, where a fade-out
  // would silence it.
  EXPECT_EQ(rig.original[200], rig.sample(200));
  const float faded = rig.sample(150);
  ASSERT_TRUE(rig.view.endTool(true));
  EXPECT_EQ(nullptr, rig.view.activeTool);
  EXPECT_EQ(faded, rig.sample(150));
}

// A fade-out silences its end sample, so with start and end on the same sample it could still wipe
// that one. Neither starting nor undoing such a fade may alter anything.
TEST(suGuiwFadeTool, ZeroLengthTargetsChangeNothing) {
  struct Case {
    const char* name;
    int command;
    bool pointMarker;
  } cases[] = {
      {"fade-out at the cursor", 2064, false},
      {"fade-in at the cursor", 2063, false},
      {"fade-out at a point marker", 2064, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FadeRig rig;
    ASSERT_TRUE(rig.open());
    int x = 400;
    if (c.pointMarker) {
      rig.wave.marks.createAt(220);
      x = rig.view.xOfSample(220);
      rig.send(WM_MOUSEMOVE, x, 80, 0);  // the marker's edge under the pointer
    } else {
      rig.wave.selection.setCursor(150);
    }
    rig.view.captureMenuTarget(x, 80);
    // Called directly and not through start(), which would capture the target again at its own
    // fixed point and lose the marker's position.
    ASSERT_TRUE(rig.view.startFadeTool(&rig.window, c.command, &rig.wave));
    EXPECT_EQ(rig.tool()->fadeStart, rig.tool()->fadeEnd);
    rig.expectOriginal("started");
    ASSERT_TRUE(rig.view.endTool(false));
    rig.expectOriginal("undone");
  }
}

TEST(suGuiwFadeTool, CurveHandleFiftyPixelsUpGivesALinearFade) {
  FadeRig rig;
  ASSERT_TRUE(rig.open());
  rig.wave.selection.select(100, 100);
  ASSERT_TRUE(rig.start(2064));
  int cx = 0, cy = 0;
  rig.curvePoint(&cx, &cy);
  // At curvature 0 the gain is a straight line, 1 - i / 100, so sample 150 keeps half its value.
  rig.drag(cx, cy, cx, cy - 50);
  rig.drop(cx, cy - 50);
  EXPECT_NEAR(0.0, rig.tool()->curvature, 1e-9);
  for (int i = 0; i < 100; ++i)
    ASSERT_NEAR(rig.original[100 + i] * (1.0 - i / 100.0), rig.sample(100 + i), 1e-6) << i;
  // Far up the curvature stops at 1.
  rig.curvePoint(&cx, &cy);
  // 400 pixels up from a point inside a view 200 high gives a negative y, so the drag also runs on
  // above the view.
  rig.drag(cx, cy, cx, cy - 400);
  rig.drop(cx, cy - 400);
  EXPECT_DOUBLE_EQ(1.0, rig.tool()->curvature);
}

TEST(suGuiwFadeTool, UndoAfterSeveralDragsRestoresEverySampleAlsoPastTheTarget) {
  FadeRig rig;
  ASSERT_TRUE(rig.open());
  rig.wave.selection.select(100, 100);
  ASSERT_TRUE(rig.start(2064));
  // The fade end to the right.
  const int endX = rig.view.xOfSample(200);
  // 60 pixels are about 66 samples at 400 pixels for 441 samples, so the fade now reaches well
  // past the first target, and the undo must know those samples too.
  rig.drag(endX, 80, endX + 60, 80);
  // While dragged the wave shows its unfaded samples.
  EXPECT_EQ(rig.original[150], rig.sample(150));
  // This sample was 0 once the tool had started; in mid-drag it is back at its unfaded value, and
  // the release applies the fade again.
  EXPECT_EQ(rig.original[200], rig.sample(200));
  rig.drop(endX + 60, 80);
  const int32_t end = rig.tool()->fadeEnd;
  EXPECT_EQ(rig.view.sampleAtX(endX + 60), end);
  EXPECT_EQ(0.0f, rig.sample(end));
  // The tail far past the wave's end: silence up to the last sample only.
  const int tailX = rig.view.xOfSample(rig.tool()->rangeEnd());
  // Row 26 lies in the top rows, where the tail handle covers the edge; the drags at rows 80 and
  // 120 take the fade edge itself.
  rig.drag(tailX, 26, 520, 26);  // the captured pointer right of the view
  rig.drop(520, 26);
  EXPECT_EQ(kFadeFrames - 1, rig.tool()->rangeEnd());
  for (int i = end; i < kFadeFrames; ++i) ASSERT_EQ(0.0f, rig.sample(i)) << i;
  // The start to the left.
  const int startX = rig.view.xOfSample(100);
  rig.drag(startX, 120, startX - 30, 120);
  rig.drop(startX - 30, 120);
  EXPECT_LT(rig.tool()->fadeStart, 100);
  EXPECT_NE(rig.original[95], rig.sample(95));
  // The drags send notices of their own, so only the difference is checked: the undo adds exactly
  // one.
  const int before = rig.changes();
  ASSERT_TRUE(rig.view.endTool(false));
  rig.expectOriginal("undone");
  EXPECT_EQ(before + 1, rig.changes());
}

// A press and release on a handle without a move re-applies the fade; where
// an earlier drag took the fade past the first target, the samples there
// must be faded from their unfaded values again, not a second time.
TEST(suGuiwFadeTool, ClickOnAHandleAfterWideningDragFadesOnlyOnce) {
  struct Case {
    const char* name;
    int command;
    int handleSample;  // the edge dragged
    int dx;
  } cases[] = {
      {"fade-out end to the right", 2064, 200, 60},
      {"fade-out start to the left", 2064, 100, -30},
      {"fade-in end to the right", 2063, 200, 60},
      {"fade-in start to the left", 2063, 100, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FadeRig rig;
    ASSERT_TRUE(rig.open());
    rig.wave.selection.select(100, 100);
    ASSERT_TRUE(rig.start(c.command));
    const int x = rig.view.xOfSample(c.handleSample);
    // Row 120 is below the handles at the top, so the drag moves the fade's edge and not its
    // silent lead or tail.
    rig.drag(x, 120, x + c.dx, 120);
    rig.drop(x + c.dx, 120);
    std::vector<float> faded;
    for (int i = 0; i < kFadeFrames; ++i) faded.push_back(rig.sample(i));
    // Press and release on the moved edge, no move in between.
    const int edge = c.dx > 0 ? rig.view.xOfSample(rig.tool()->fadeEnd) : rig.view.xOfSample(rig.tool()->fadeStart);
    rig.send(WM_MOUSEMOVE, edge, 120, 0);
    ASSERT_NE(suGuiwFadeTool::kNoHandle, rig.tool()->handle);
    rig.send(WM_LBUTTONDOWN, edge, 120, MK_LBUTTON);
    rig.drop(edge, 120);
    // A second fade over faded samples would multiply the gains: 0.5 applied twice leaves 0.25 of
    // the sample.
    for (int i = 0; i < kFadeFrames; ++i) ASSERT_EQ(faded[i], rig.sample(i)) << i;
    ASSERT_TRUE(rig.view.endTool(false));
    rig.expectOriginal("undone");
  }
}

TEST(suGuiwFadeTool, FadeInLeadSilencesBeforeTheStart) {
  FadeRig rig;
  ASSERT_TRUE(rig.open());
  rig.wave.selection.select(100, 100);
  ASSERT_TRUE(rig.start(2063));
  const int leadX = rig.view.xOfSample(100);
  // The view's samples begin at x = 40, so the drag ends on sample 0.
  rig.drag(leadX, 26, 40, 26);  // to sample 0, and no further
  rig.drop(40, 26);
  EXPECT_EQ(0, rig.tool()->rangeStart());
  for (int i = 0; i < 100; ++i) ASSERT_EQ(0.0f, rig.sample(i)) << i;
  ASSERT_TRUE(rig.view.endTool(false));
  rig.expectOriginal("undone");
}

namespace {

// The menu function is a plain function pointer without a context argument, so the entries it saw
// and the answer it gives pass through these globals.
std::vector<std::string> g_fadeMenu;
int g_fadeAnswer = 0;

// Stands in for the user: writes down each entry as id, text and value, as in "2066 確定(&A) 93",
// with "-" for a separator, then returns the prepared choice. The text is read from the draw item
// in the entry's item data; an entry without one gives "?" and -1.
int fadeMenuAnswer(HMENU menu, UINT, int, int, HWND) {
  g_fadeMenu.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    if (info.fType & MFT_SEPARATOR) {
      g_fadeMenu.push_back("-");
    } else {
      const qoMenuDrawItem* item = reinterpret_cast<const qoMenuDrawItem*>(info.dwItemData);
      g_fadeMenu.push_back(std::to_string(info.wID) + " " + (item ? item->text.text() : "?") + " " +
                           std::to_string(item ? item->value : -1));
    }
  }
  return g_fadeAnswer;
}

}  // namespace

TEST(suGuiwFadeTool, RightPressOffersKeepAndUndo) {
  FadeRig rig;
  ASSERT_TRUE(rig.open());
  ASSERT_TRUE(rig.start(2064));
  // Installed for the whole process, so the previous function has to go back. No ASSERT stands
  // between the two installs, as it would leave the test early and skip that.
  qoPopupMenuFn previous = qoPopupMenuInstall(&fadeMenuAnswer);
  g_fadeAnswer = 2067;
  rig.window.arrived.clear();
  rig.send(WM_RBUTTONDOWN, 200, 80, MK_RBUTTON);
  rig.send(WM_RBUTTONUP, 200, 80, 0);
  qoPopupMenuInstall(previous);
  EXPECT_EQ((std::vector<std::string>{"2066 確定(&A) 93", "2067 取り消し(&C) 0", "-", "1002 キャンセル 0"}),
            g_fadeMenu);
  bool arrived = false;
  for (auto& p : rig.window.arrived) arrived = arrived || LOWORD(p.first) == 2067;
  EXPECT_TRUE(arrived);
}

TEST(suGuiwFadeTool, OnlyTheFadeCommandsStartATool) {
  FadeRig rig;
  ASSERT_TRUE(rig.open());
  EXPECT_FALSE(rig.view.startFadeTool(&rig.window, 2062, &rig.wave));
  EXPECT_EQ(nullptr, rig.view.activeTool);
  EXPECT_TRUE(rig.view.endTool(false));  // nothing to end
  rig.expectOriginal("untouched");
  // A second tool replaces the first without undoing it.
  rig.wave.selection.select(100, 100);
  ASSERT_TRUE(rig.start(2064));
  rig.view.captureMenuTarget(400, 80);
  ASSERT_TRUE(rig.view.startFadeTool(&rig.window, 2063, &rig.wave));
  EXPECT_FALSE(rig.tool()->fadeOut);
  // Sample 200 was silenced as the first fade's end, and no gain lifts a 0, so finding it still 0
  // shows that the first fade was not undone.
  EXPECT_EQ(0.0f, rig.sample(200));  // the first fade stays
}

TEST(suGuiwFadeTool, DrawsEnvelopeEdgesAndHandlesInRedTheHoveredOneWhite) {
  FadeRig rig;
  ASSERT_TRUE(rig.open());
  rig.wave.selection.select(100, 100);
  ASSERT_TRUE(rig.start(2064));
  qoBitmap surface;
  surface.create(440, 200);
  fillAll(surface, Rgb{0, 0, 0});
  ASSERT_TRUE(rig.view.draw(&surface));
  const Rgb red{255, 0, 0};
  const int endX = rig.view.xOfSample(200);
  // The fade end is solid, the tail handle covers the top 9 rows there.
  EXPECT_EQ(red, pixelAt(surface, endX, 120));
  EXPECT_EQ(red, pixelAt(surface, endX, 124));
  // Column +4 and row 24 + 8 are the handle's last ones, its bottom right corner; the next check,
  // one column further, must find the background.
  EXPECT_EQ(red, pixelAt(surface, endX + 4, 24 + 8));
  EXPECT_EQ((Rgb{0, 0, 0}), pixelAt(surface, endX + 5, 24 + 4));
  int cx = 0, cy = 0;
  rig.curvePoint(&cx, &cy);
  EXPECT_EQ(red, pixelAt(surface, cx, cy));
  // Hovered, the curve handle turns white.
  rig.send(WM_MOUSEMOVE, cx, cy, 0);
  EXPECT_EQ(suGuiwFadeTool::kCurveHandle, rig.tool()->handle);
  // Cleared again so that the pixel checked next comes from the second drawing and not from the
  // first.
  fillAll(surface, Rgb{0, 0, 0});
  ASSERT_TRUE(rig.view.draw(&surface));
  EXPECT_EQ((Rgb{255, 255, 255}), pixelAt(surface, cx, cy));
}
