#include "suGuiwRoomView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qocGuiSkin.h"
#include "suAmbience.h"
#include "suOutputPoint.h"

namespace roomviewtest {

using namespace sucontrols;

const int kViewId = 1520;

// The colours the test gives the owner: the plan's ground is the panel
// lightened by 20, its grid that lightened by a further 40.
const Rgb kPanel{30, 30, 30};
const Rgb kGround{50, 50, 50};
const Rgb kGrid{90, 90, 90};
const Rgb kItem{200, 200, 200};
const Rgb kHover{255, 200, 100};
const Rgb kChosen{50, 120, 250};
// The disabled marker is grey 128: tinted, half the colour.
Rgb half(const Rgb& c) { return Rgb{c.r * 128 / 255, c.g * 128 / 255, c.b * 128 / 255}; }

// The owner colour set of the sound windows with 10 x 10 markers: listener
// and enabled point white, disabled point grey, each keyed magenta.
struct RoomLook {
  RoomLook(qoColorSet& colours) {
    colours.setFieldColour(suGuiwRoomView::kPanelField, colourOf(kPanel));
    colours.setFieldColour(suGuiwRoomView::kItemField, colourOf(kItem));
    colours.setFieldColour(suGuiwRoomView::kHoverField, colourOf(kHover));
    colours.setFieldColour(suGuiwRoomView::kSelectionField, colourOf(kChosen));
    solidImage(listener, 10, 10, Rgb{255, 255, 255});
    solidImage(enabled, 10, 10, Rgb{255, 255, 255});
    solidImage(disabled, 10, 10, Rgb{128, 128, 128});
    qocGuiSkin::setSlot(colours, suGuiwRoomView::kListenerSlot, &listener);
    qocGuiSkin::setSlot(colours, suGuiwRoomView::kEnabledSlot, &enabled);
    qocGuiSkin::setSlot(colours, suGuiwRoomView::kDisabledSlot, &disabled);
  }
  qoBitmap listener, enabled, disabled;
};

// A view on its own at (0, 0), 400 x 200 unless said: its surface is the
// plan.
struct PlanRig {
  explicit PlanRig(int w = 400, int h = 200) : look(colours) {
    ambience.resetToDefault();
    view.setOwner(&colours);
    view.setId(kViewId);
    view.setModel(&ambience);
    view.setRect(qoRect(0, 0, w, h));
  }
  Rgb at(int x, int y) { return pixelAt(view.surface, x, y); }
  suOutputPoint* point(int i) { return ambience.points.at(i); }
  qoColorSet colours;
  RoomLook look;
  suAmbience ambience;
  suGuiwRoomView view;
};

// Pixels of a column in y0..y1 that are not the ground.
std::vector<int> marked(PlanRig& rig, int x, int y0, int y1) {
  std::vector<int> ys;
  for (int y = y0; y <= y1; ++y)
    if (!(rig.at(x, y) == kGround)) ys.push_back(y);
  return ys;
}

// Rows at which a run of grid pixels begins, going down column x.
std::vector<int> runStarts(PlanRig& rig, int x, int y0, int y1) {
  std::vector<int> starts;
  bool in = false;
  for (int y = y0; y <= y1; ++y) {
    const bool grid = rig.at(x, y) == kGrid;
    if (grid && !in) starts.push_back(y);
    in = grid;
  }
  return starts;
}

// Pixels in a box that are not the ground.
int inkIn(PlanRig& rig, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (!(rig.at(x, y) == kGround)) ++n;
  return n;
}

// ---- the plan ----------------------------------------------------------------

// The default ambience in 400 x 200: listener at (200, 180), 20 m over
// 180 pixels (9 a metre), "L" (-15, -2) at (65, 162), "R" at (335, 162),
// circles every 4 m: 36, 72, 108, 144 pixels and the room's 180.
TEST(suGuiwRoomView, DefaultAmbienceAt400By200) {
  PlanRig rig;
  int cx = 0, cy = 0, rp = 0;
  double rm = 0.0;
  ASSERT_TRUE(rig.view.viewTransform(&cx, &cy, &rp, &rm));
  EXPECT_EQ(200, cx);
  EXPECT_EQ(180, cy);
  EXPECT_EQ(180, rp);
  EXPECT_DOUBLE_EQ(20.0, rm);

  EXPECT_EQ(kItem, rig.at(200, 180));  // the listener, tinted
  EXPECT_EQ(kItem, rig.at(65, 162));
  EXPECT_EQ(kItem, rig.at(335, 162));
  // Each 10 x 10 marker is centred on its pixel: 60..69, 157..166.
  EXPECT_EQ(kItem, rig.at(60, 157));
  EXPECT_EQ(kItem, rig.at(69, 166));
  EXPECT_EQ(kGround, rig.at(59, 162));
  EXPECT_EQ(kGround, rig.at(70, 150));

  // Column 203 meets each circle near its top only: 180 - r.
  EXPECT_EQ((std::vector<int>{0, 36, 72, 108, 144}), runStarts(rig, 203, 0, 175));
  // Row 100 meets them at their sides, symmetric about the listener.
  for (int r : {108, 144, 180}) {
    const int dx = (int)std::lround(std::sqrt(double(r * r - 80 * 80)));
    for (int side : {-1, 1}) {
      const int x = 200 + side * dx;
      EXPECT_TRUE(rig.at(x - 1, 100) == kGrid || rig.at(x, 100) == kGrid || rig.at(x + 1, 100) == kGrid)
          << r << " " << side;
    }
  }
  // Nothing between the circles on that row.
  EXPECT_EQ(kGround, rig.at(200 + 110, 100));
  EXPECT_EQ(kGround, rig.at(200 - 150, 100));
  // The dotted axes: 4 on, 4 off.
  EXPECT_EQ(kGrid, rig.at(10, 180));
  EXPECT_EQ(kGround, rig.at(12 + 2, 180));
  EXPECT_EQ(kGrid, rig.at(200, 1));
  EXPECT_EQ(kGround, rig.at(200, 5));
}

// Names stand centred under their markers; an empty name draws no text.
TEST(suGuiwRoomView, NamesUnderTheMarkers) {
  PlanRig rig;
  EXPECT_GT(inkIn(rig, 58, 167, 72, 179), 0);
  EXPECT_GT(inkIn(rig, 328, 167, 342, 179), 0);
  rig.point(0)->name = "";
  rig.view.redraw();
  EXPECT_EQ(0, inkIn(rig, 58, 167, 72, 179));
  EXPECT_GT(inkIn(rig, 328, 167, 342, 179), 0);
}

// Without a model: the ground and the two dotted axes, nothing else.
TEST(suGuiwRoomView, WithoutAModelOnlyTheGroundAndTheAxes) {
  PlanRig rig;
  rig.view.setModel(nullptr);
  rig.view.redraw();
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) {
      const Rgb c = rig.at(x, y);
      if (x == 200 || y == 180) {
        ASSERT_TRUE(c == kGround || c == kGrid) << x << "," << y;
      } else {
        ASSERT_EQ(kGround, c) << x << "," << y;
      }
    }
  EXPECT_EQ(kGrid, rig.at(200, 0));
  EXPECT_EQ(kGrid, rig.at(0, 180));
  EXPECT_EQ(nullptr, rig.view.pointAt(65, 162));
  int cx = 0, cy = 0, rp = 0;
  double rm = 0.0;
  EXPECT_FALSE(rig.view.viewTransform(&cx, &cy, &rp, &rm));
}

// A stored grid spacing of 0 or less would never reach the room's radius:
// the plan is drawn at once with the outer circle only.
TEST(suGuiwRoomView, NoGridSpacingDrawsTheOuterCircleOnly) {
  for (double spacing : {0.0, -4.0}) {
    PlanRig rig;
    rig.ambience.room.extraValueA = spacing;
    ASSERT_TRUE(rig.view.redraw()) << spacing;
    EXPECT_EQ((std::vector<int>{0}), runStarts(rig, 203, 0, 175)) << spacing;
    EXPECT_EQ(kItem, rig.at(65, 162)) << spacing;
  }
  // A stored spacing far below a pixel is not walked metre by metre: the
  // plan is drawn at once, its circles covering the room.
  {
    PlanRig rig;
    rig.ambience.room.extraValueA = 1e-12;
    ASSERT_TRUE(rig.view.redraw());
    EXPECT_EQ(kGrid, rig.at(203, 100));
    EXPECT_EQ(kGrid, rig.at(250, 170));
    EXPECT_EQ(kItem, rig.at(65, 162));
  }
  // A spacing at the radius leaves only the outer circle as well; half
  // the radius adds one.
  PlanRig rig;
  rig.ambience.room.extraValueA = 20.0;
  rig.view.redraw();
  EXPECT_EQ((std::vector<int>{0}), runStarts(rig, 203, 0, 175));
  rig.ambience.room.extraValueA = 10.0;
  rig.view.redraw();
  EXPECT_EQ((std::vector<int>{0, 90}), runStarts(rig, 203, 0, 175));
}

// A view under 21 pixels high has no radius: only the ground, no point
// found, a drag converts nothing.
TEST(suGuiwRoomView, ALowViewDrawsOnlyTheGroundAndConvertsNothing) {
  for (int h : {20, 12, 1}) {
    PlanRig rig(400, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 400; x += 3) ASSERT_EQ(kGround, rig.at(x, y)) << h << ": " << x << "," << y;
    int cx = 0, cy = 0, rp = -1;
    double rm = 0.0;
    EXPECT_FALSE(rig.view.viewTransform(&cx, &cy, &rp, &rm)) << h;
    EXPECT_EQ(0, rp);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 400; ++x) ASSERT_EQ(nullptr, rig.view.pointAt(x, y)) << h;
    PostBox box;
    qoCtrlEvent event;
    pointAt(event, box, qoCtrlEvent::kPress, 65, 0);
    rig.view.selectPoint(nullptr, rig.point(0));
    ASSERT_TRUE(rig.view.beginDrag(&event));
    pointAt(event, box, qoCtrlEvent::kMove, 165, 0);
    rig.view.dragTo(&event);
    EXPECT_EQ(-15.0, rig.point(0)->position.x) << h;
    EXPECT_EQ(-2.0, rig.point(0)->position.y) << h;
  }
  // 21 pixels: a radius of one pixel, axes and points again.
  PlanRig rig(400, 21);
  int cx = 0, cy = 0, rp = 0;
  double rm = 0.0;
  EXPECT_TRUE(rig.view.viewTransform(&cx, &cy, &rp, &rm));
  EXPECT_EQ(1, rp);
  EXPECT_EQ(kGrid, rig.at(0, 1));
}

// The view radius follows the farthest point plus 1 m, so a point beyond
// the room is still drawn inside the plan, and the metre shrinks.
TEST(suGuiwRoomView, AFarPointWidensThePlan) {
  PlanRig rig;
  rig.point(1)->position.set(0.0, -29.0, 0.0);
  rig.view.redraw();
  int cx = 0, cy = 0, rp = 0;
  double rm = 0.0;
  rig.view.viewTransform(&cx, &cy, &rp, &rm);
  EXPECT_DOUBLE_EQ(30.0, rm);
  EXPECT_EQ(kItem, rig.at(200, 6));  // 180 - 29 x 6
  EXPECT_EQ(rig.point(1), rig.view.pointAt(204, 10));
  // The room's circle now has 120 pixels.
  EXPECT_EQ(60, runStarts(rig, 203, 0, 175).front());
}

// Hit: within half the marker's size of the point's pixel, edges included.
TEST(suGuiwRoomView, HitTestingPoints) {
  PlanRig rig;
  suOutputPoint* l = rig.point(0);
  const struct {
    int x, y;
    bool hit;
  } cases[] = {{65, 162, true},  {60, 157, true},  {70, 167, true},  {59, 162, false},
               {71, 162, false}, {65, 156, false}, {65, 168, false}, {335, 162, false}};
  for (const auto& c : cases) EXPECT_EQ(c.hit, rig.view.hitPoint(c.x, c.y, l)) << c.x << "," << c.y;
  EXPECT_FALSE(rig.view.hitPoint(65, 162, nullptr));
  EXPECT_EQ(rig.point(1), rig.view.pointAt(335, 162));
  EXPECT_EQ(nullptr, rig.view.pointAt(200, 100));
}

// Selecting clears every other flag and sends 8 through the target only.
TEST(suGuiwRoomView, SelectingAPoint) {
  PlanRig rig;
  PostBox box;
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, 0, 0);
  rig.point(0)->selected = true;
  rig.point(1)->selected = true;
  rig.view.rebuildSelection();
  EXPECT_EQ(2, rig.view.selection.count());
  EXPECT_EQ(rig.point(0), rig.view.selectedPoint());
  EXPECT_TRUE(rig.view.selectPoint(&event, rig.point(1)));
  EXPECT_FALSE(rig.point(0)->selected);
  EXPECT_TRUE(rig.point(1)->selected);
  EXPECT_EQ(rig.point(1), rig.view.selectedPoint());
  EXPECT_EQ(box.commands(), (Posts{{kViewId, 8}}));
  EXPECT_EQ(kChosen, rig.at(335, 162));
  EXPECT_EQ(kItem, rig.at(65, 162));
  rig.view.selectPoint(nullptr, nullptr);
  EXPECT_EQ(nullptr, rig.view.selectedPoint());
  EXPECT_FALSE(rig.point(1)->selected);
  EXPECT_TRUE(box.commands().empty());
  EXPECT_EQ(kItem, rig.at(335, 162));
}

// Rebinding drops the hovered point and takes the new model's selection:
// both would otherwise point into the old list.
TEST(suGuiwRoomView, RebindingForgetsPointsOfTheOldModel) {
  PlanRig rig;
  rig.view.hovered = rig.point(0);
  rig.view.selectPoint(nullptr, rig.point(1));
  suAmbience other;
  other.resetToDefault();
  other.points.at(0)->selected = true;
  rig.view.setModel(&other);
  EXPECT_EQ(nullptr, rig.view.hovered);
  EXPECT_EQ(other.points.at(0), rig.view.selectedPoint());
  EXPECT_EQ(1, rig.view.selection.count());
  EXPECT_EQ(&other.room, rig.view.room);
}

TEST(suGuiwRoomView, DrawAtCopiesTheSurfaceOnceMade) {
  suGuiwRoomView fresh;
  qoBitmap target;
  clearSurface(target, 50, 50, Rgb{1, 2, 3});
  EXPECT_FALSE(fresh.drawAt(&target, 0, 0, 50, 50));
  EXPECT_EQ((Rgb{1, 2, 3}), pixelAt(target, 10, 10));
  PlanRig rig(40, 40);
  EXPECT_TRUE(rig.view.drawAt(&target, 5, 5, 40, 40));
  EXPECT_EQ(kGround, pixelAt(target, 6, 6));
  EXPECT_EQ((Rgb{1, 2, 3}), pixelAt(target, 4, 4));
}

// With the skin's own markers (the sound windows' dark style): the
// listener and both points show, and switching a point off swaps its
// marker for the other picture.
TEST(suGuiwRoomView, TheSkinsMarkers) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set (run through wine-run)";
  qocGuiSkin skin;
  ASSERT_TRUE(skin.load((std::string(stage) + "\\system\\mui").c_str()));
  ASSERT_NE(nullptr, qocGuiSkin::slot(skin.darkStyle, suGuiwRoomView::kEnabledSlot));
  suAmbience ambience;
  ambience.resetToDefault();
  suGuiwRoomView view;
  view.setOwner(&skin.darkStyle);
  view.setModel(&ambience);
  view.setRect(qoRect(0, 0, 400, 200));
  const Rgb ground = pixelAt(view.surface, 100, 100);
  // The marker's box around (x, y) as a string of ground / not ground.
  auto shape = [&](int x, int y) {
    std::string out;
    for (int dy = -5; dy < 5; ++dy)
      for (int dx = -5; dx < 5; ++dx) out += pixelAt(view.surface, x + dx, y + dy) == ground ? '.' : '#';
    return out;
  };
  const std::string on = shape(65, 162);
  EXPECT_NE(std::string::npos, on.find('#'));
  EXPECT_EQ(on, shape(335, 162));
  // The listener over the axes: colours that are neither ground nor grid.
  const Rgb grid{ground.r + 40, ground.g + 40, ground.b + 40};
  int listener = 0;
  for (int y = 175; y < 185; ++y)
    for (int x = 195; x < 205; ++x) {
      const Rgb c = pixelAt(view.surface, x, y);
      if (!(c == ground) && !(c == grid)) ++listener;
    }
  EXPECT_GT(listener, 0);
  // The pointer's half-size follows the picture: a hit 4 pixels off.
  EXPECT_EQ(ambience.points.at(0), view.pointAt(69, 166));
  ambience.points.at(0)->enabled = false;
  view.redraw();
  const std::string off = shape(65, 162);
  EXPECT_NE(std::string::npos, off.find('#'));
  EXPECT_NE(on, off);
  EXPECT_EQ(on, shape(335, 162));
}

// ---- through a real window -------------------------------------------------------

// The plan at (10, 20) of a tool window that paints its controls; real
// pointer messages, with the display's pointer moved along.
class PlanTool : public ControlTool {
public:
  PlanTool() : ControlTool(420, 230) {}
  bool drawContent(qoDraw& draw) override { return controls.drawAll(&draw); }
};

struct PlanWindow {
  PlanWindow() : look(tool.colours) {
    // A window that appears under the display's pointer is told of a move
    // there: the pointer a test before left over a point would hover it.
    SetCursorPos(1279, 1023);
    ambience.resetToDefault();
    view.setOwner(&tool.colours);
    view.setId(kViewId);
    view.setModel(&ambience);
    view.setRect(qoRect(10, 20, 400, 200));
    tool.controls.add(&view);
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    EXPECT_TRUE(tool.open(owner));
    pumpRounds();
    tool.arrived.clear();
  }
  ~PlanWindow() {
    tool.controls.clear();
    if (tool.hwnd) tool.destroyWindow();
    if (owner.hwnd) owner.destroyWindow();
  }
  // Plan pixels; the window adds the view's place.
  void send(UINT msg, int x, int y, WPARAM keys) {
    POINT at = {x + 10, y + 20};
    ClientToScreen(tool.hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(tool.hwnd, msg, keys, MAKELPARAM(x + 10, y + 20));
    pumpRounds();
  }
  void hover(int x, int y) { send(WM_MOUSEMOVE, x, y, 0); }
  void press(int x, int y) { send(WM_LBUTTONDOWN, x, y, MK_LBUTTON); }
  void move(int x, int y) { send(WM_MOUSEMOVE, x, y, MK_LBUTTON); }
  void release(int x, int y) { send(WM_LBUTTONUP, x, y, 0); }
  std::vector<int> codes() {
    pumpRounds();
    std::vector<int> found;
    for (auto& p : tool.arrived)
      if (LOWORD(p.first) == kViewId) found.push_back((int)p.second);
    tool.arrived.clear();
    return found;
  }
  Rgb shown(int x, int y) { return pixelAt(tool.offscreen, x + 10, y + 20); }
  suOutputPoint* point(int i) { return ambience.points.at(i); }

  ToolOwner owner;
  PlanTool tool;
  RoomLook look;
  suAmbience ambience;
  suGuiwRoomView view;
};

typedef std::vector<int> Codes;

// A drag's reports: 8 at the press, then 17 for each move (the display
// adds moves of its own as the pointer is placed, so at least one), 18 at
// the release.
void expectDragCodes(const Codes& codes) {
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(8, codes.front());
  EXPECT_EQ(18, codes.back());
  for (size_t i = 1; i + 1 < codes.size(); ++i) EXPECT_EQ(17, codes[i]) << i;
}

// Hovering lights a point in the window; the move that changes nothing is
// left to the window's other controls.
TEST(suGuiwRoomViewWindow, HoveringLightsThePointUnderThePointer) {
  PlanWindow w;
  EXPECT_EQ(kItem, w.shown(335, 162));
  w.hover(337, 160);
  EXPECT_EQ(w.point(1), w.view.hovered);
  EXPECT_EQ(kHover, w.shown(335, 162));
  EXPECT_EQ(kItem, w.shown(65, 162));
  qoCtrlEvent event;
  PostBox box;
  pointAt(event, box, qoCtrlEvent::kMove, 346, 182);
  EXPECT_EQ(0, w.view.onMouseMove(&event));  // the same point: not taken
  w.hover(200, 60);
  EXPECT_EQ(nullptr, w.view.hovered);
  EXPECT_EQ(kItem, w.shown(335, 162));
  EXPECT_TRUE(w.codes().empty());
}

// Dragged 100 pixels to the right, "R" would leave the room: it ends on
// the room's circle. Reports: 8 at the press, 17 for each move, 18 at the
// release.
TEST(suGuiwRoomViewWindow, ADragEndsOnTheRoomCircle) {
  PlanWindow w;
  w.hover(335, 162);
  w.press(335, 162);
  w.move(360, 162);
  w.move(399, 162);
  w.release(399, 162);
  expectDragCodes(w.codes());
  EXPECT_FALSE(w.view.dragging);
  const suPoint3d& at = w.point(1)->position;
  EXPECT_NEAR(20.0, std::hypot(at.x, at.y), 1e-9);
  EXPECT_LT(at.y, 0.0);
  EXPECT_EQ(1.0, at.z);
  EXPECT_EQ(-15.0, w.point(0)->position.x);  // not selected, not moved
  // The point was recomputed from the room: its delays follow its place.
  double left = 0.0, right = 0.0;
  w.ambience.room.arrivalTimes(&left, &right, at, 0.0);
  EXPECT_DOUBLE_EQ(left, w.point(1)->delayLeft);
  EXPECT_DOUBLE_EQ(right, w.point(1)->delayRight);
  // Drawn where it went, in the selection colour.
  int cx = 0, cy = 0, rp = 0, px = 0, py = 0;
  double rm = 0.0;
  ASSERT_TRUE(w.view.viewTransform(&cx, &cy, &rp, &rm));
  ASSERT_TRUE(w.ambience.room.toScreen(&px, &py, cx, cy, rp, rm, at));
  EXPECT_EQ(kChosen, w.shown(px, py));
  ASSERT_TRUE(w.ambience.room.toScreen(&px, &py, cx, cy, rp, rm, w.point(0)->position));
  EXPECT_EQ(kItem, w.shown(px, py));
}

// Dragged below the listener line, "L" stays on it (y = 0) and keeps its
// x; a drag inside the room lands where the pointer went.
TEST(suGuiwRoomViewWindow, ADragBelowTheListenerStopsAtTheLine) {
  PlanWindow w;
  w.hover(65, 162);
  w.press(65, 162);
  w.move(65, 199);
  w.release(65, 199);
  expectDragCodes(w.codes());
  EXPECT_DOUBLE_EQ(-15.0, w.point(0)->position.x);
  EXPECT_EQ(0.0, w.point(0)->position.y);
  // Up 90 pixels and right 45: 10 m forward, 5 m right.
  w.hover(65, 180);
  w.press(65, 180);
  w.move(110, 90);
  w.release(110, 90);
  EXPECT_NEAR(-10.0, w.point(0)->position.x, 1e-9);
  EXPECT_NEAR(-10.0, w.point(0)->position.y, 1e-9);
}

// Two points on one spot: the later one in the list is on top and is the
// one a press picks.
TEST(suGuiwRoomViewWindow, ThePointOnTopIsPicked) {
  PlanWindow w;
  w.point(0)->position.set(15.0, -2.0, 1.0);
  w.view.redraw();
  w.hover(335, 162);
  EXPECT_EQ(w.point(1), w.view.hovered);
  w.press(335, 162);
  w.release(335, 162);
  EXPECT_EQ(w.point(1), w.view.selectedPoint());
  EXPECT_FALSE(w.point(0)->selected);
  const Codes codes = w.codes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(8, codes.front());
  EXPECT_EQ(18, codes.back());
}

// A press on empty ground keeps the selection and drags a rubber band,
// which selects nothing and reports nothing.
TEST(suGuiwRoomViewWindow, APressOnEmptySpaceKeepsTheSelection) {
  PlanWindow w;
  w.view.selectPoint(nullptr, w.point(0));
  w.hover(200, 60);
  w.press(200, 60);
  EXPECT_TRUE(w.view.band.isDragging());
  w.move(380, 190);
  EXPECT_EQ((Codes{}), w.codes());
  // The band shows while it is dragged, over the ground in the hover
  // colour, and is gone with the release.
  const Rgb inside = w.shown(300, 120);
  EXPECT_FALSE(inside == kGround);
  EXPECT_EQ(kGround, w.shown(150, 120));
  w.release(380, 190);
  EXPECT_TRUE(w.view.band.isDone());
  EXPECT_EQ(kGround, w.shown(300, 120));
  EXPECT_EQ(w.point(0), w.view.selectedPoint());
  EXPECT_TRUE(w.point(0)->selected);
  EXPECT_FALSE(w.point(1)->selected);
  EXPECT_EQ(-15.0, w.point(0)->position.x);
  EXPECT_TRUE(w.codes().empty());
  EXPECT_EQ(kChosen, w.shown(65, 162));
}

// A preset taken over between blocks replaces the points before the editor
// rebinds the plan: a press then finds its hovered point gone and starts
// the band instead of selecting a freed point.
TEST(suGuiwRoomViewWindow, APressAfterThePointsWereReplacedSelectsNothing) {
  PlanWindow w;
  w.hover(335, 162);
  ASSERT_EQ(w.point(1), w.view.hovered);
  suAmbience preset;
  preset.points.append(new suOutputPoint("C", 0.0, -5.0, 1.0));
  ASSERT_TRUE(w.ambience.copyFrom(preset));
  w.press(335, 162);
  EXPECT_EQ(nullptr, w.view.selectedPoint());
  EXPECT_TRUE(w.view.band.isDragging());
  w.release(335, 162);
  EXPECT_TRUE(w.codes().empty());
  EXPECT_FALSE(w.point(0)->selected);
}

}  // namespace roomviewtest
