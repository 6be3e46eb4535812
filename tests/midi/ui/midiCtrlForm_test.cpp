// The module pages' building blocks: the owning control group, the form
// that lays controls out in rows, and the icon caption header, drawn into
// off-screen bitmaps.
#include "midiCtrlForm.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "midiCtrlGroup.h"
#include "midiCtrlIconCaption.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType1.h"

namespace {

// A control that counts its deletion and records where it is drawn.
struct Counted : qoCtrl {
  // The default kind of 5 differs from the 1 that addLabel gives its labels, so the row table
  // further down can tell controls from labels. The destructor writes through the pointer, so the
  // counter has to outlive the control.
  explicit Counted(int* deaths, int kindCode = 5) : deaths(deaths) { kind = kindCode; }
  ~Counted() override { ++*deaths; }
  // Paints nothing. The rectangle is kept as text, so a test can compare position and size in one
  // string.
  bool drawAt(qoDraw*, int x, int y, int w, int h) override {
    drawn.push_back(fmt("%d,%d,%d,%d", x, y, w, h));
    return true;
  }
  int onMouseDown(qoCtrlEvent*) override { return 1; }
  // The count and the nonzero answer tell a forwarded release from one that found no drag.
  int onMouseUp(qoCtrlEvent*) override {
    ++releases;
    return 1;
  }
  int* deaths;
  int releases = 0;
  std::vector<std::string> drawn;
};

// The control comes back without an owner. The caller has to hand it to a group, which then
// deletes it.
Counted* placed(int* deaths, int x, int y, int w, int h) {
  Counted* c = new Counted(deaths);
  c->setBounds(x, y, w, h);
  return c;
}

TEST(midiCtrlGroup, OwnsWhatItHolds) {
  // Declared before the group because locals are destroyed in reverse order: the group's
  // destructor deletes controls that still write to this counter.
  int deaths = 0;
  {
    midiCtrlGroup group;
    Counted* a = static_cast<Counted*>(group.add(new Counted(&deaths)));
    Counted* b = static_cast<Counted*>(group.add(new Counted(&deaths, 9)));
    // Indexes outside the list are clamped: -4 inserts at the front and 99 at the end, which makes
    // the order c, a, b, d.
    Counted* c = static_cast<Counted*>(group.insertAt(-4, new Counted(&deaths)));
    Counted* d = static_cast<Counted*>(group.insertAt(99, new Counted(&deaths)));
    // A null control is refused and takes no place, so the count below stays at 4.
    EXPECT_EQ(nullptr, group.insertAt(0, nullptr));
    ASSERT_EQ(4, group.count());
    EXPECT_EQ(c, group.childAt(0));
    EXPECT_EQ(a, group.childAt(1));
    EXPECT_EQ(d, group.childAt(3));
    EXPECT_EQ(nullptr, group.childAt(4));
    EXPECT_EQ(nullptr, group.childAt(-1));
    EXPECT_EQ(b, group.findByKind(9));
    EXPECT_EQ(nullptr, group.findByKind(77));
    EXPECT_EQ(2, group.indexOf(b));
    EXPECT_EQ(-1, group.indexOf(nullptr));

    EXPECT_FALSE(group.removeAt(4));
    EXPECT_FALSE(group.removeAt(-1));
    EXPECT_EQ(0, deaths);
    EXPECT_TRUE(group.removeAt(1));  // a
    EXPECT_EQ(1, deaths);
    // The pointer now names a deleted control, so it serves merely as an address the group must no
    // longer hold.
    EXPECT_EQ(-1, group.indexOf(a));
    EXPECT_EQ(3, group.count());
  }
  EXPECT_EQ(4, deaths);  // the destructor deleted the other three

  // The counter carries on from 4, so the two deletions by clear bring it to 6.
  midiCtrlGroup group;
  group.add(new Counted(&deaths));
  group.add(new Counted(&deaths));
  EXPECT_TRUE(group.clear());
  EXPECT_EQ(0, group.count());
  EXPECT_EQ(6, deaths);
}

// A control removed while its press is followed takes its drag with it:
// the release then reaches nothing deleted.
TEST(midiCtrlGroup, RemovingAControlEndsTheDragsThatFollowIt) {
  int deaths = 0;
  midiCtrlGroup group;
  qoCtrl* kept = group.add(placed(&deaths, 0, 0, 10, 10));
  qoCtrl* gone = group.add(placed(&deaths, 20, 0, 10, 10));
  qoCtrlEvent mouse, touch;
  // Drags are told apart by pointer id, so a mouse drag and a touch drag can run side by side in
  // one group.
  mouse.pointerId = qoCtrlEvent::kMousePointer;
  touch.pointerId = 5;
  ASSERT_NE(nullptr, group.startForward(&mouse, gone));
  ASSERT_NE(nullptr, group.startForward(&touch, kept));
  ASSERT_EQ(2, group.drags.count());
  // Index 1 is the control the mouse drag follows. That drag goes with it, while the touch drag on
  // the other control stays, so the count falls from 2 to 1.
  EXPECT_TRUE(group.removeAt(1));
  EXPECT_EQ(1, group.drags.count());
  // With its drag gone the mouse release finds no target and gives 0. The touch release still
  // reaches the kept control and gives 1.
  EXPECT_EQ(0, group.onMouseUp(&mouse));
  EXPECT_EQ(1, group.onMouseUp(&touch));
  EXPECT_EQ(1, static_cast<Counted*>(kept)->releases);
  // Starts a new drag so that clear is tested with one still running, not just with an empty drag
  // list.
  ASSERT_NE(nullptr, group.startForward(&mouse, kept));
  EXPECT_TRUE(group.clear());
  EXPECT_EQ(0, group.drags.count());
  EXPECT_EQ(2, deaths);
}

TEST(midiCtrlGroup, AddLabelMakesATextLabel) {
  midiCtrlGroup group;
  qoCtrl* label = group.addLabel("音色");
  ASSERT_NE(nullptr, label);
  EXPECT_EQ(1, label->kind);
  EXPECT_EQ(std::string("音色"), std::string(label->text().text()));
  EXPECT_EQ(label, group.childAt(0));
}

TEST(midiCtrlGroup, ChildAtPointFindsTheControlAddedLast) {
  int deaths = 0;
  midiCtrlGroup group;
  qoCtrl* under = group.add(placed(&deaths, 0, 0, 100, 100));
  qoCtrl* over = group.add(placed(&deaths, 50, 50, 100, 100));
  // The rectangles overlap from 50 to 99 both ways, and there the later control wins. Left and top
  // edges belong to a control, right and bottom ones do not: 50 + 100 = 150 is already outside,
  // and y 49 is one row above the second control.
  struct Case {
    int x, y;
    qoCtrl* found;
  } cases[] = {{10, 10, under}, {60, 60, over}, {140, 140, over}, {99, 49, under},
               {150, 150, nullptr}, {-1, 0, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(c.found, group.childAtPoint(c.x, c.y)) << c.x;
  // A disabled control is passed over, not treated as a blocker: 60,60 falls through to the one
  // beneath, while 140,140 has nothing else under it.
  over->setDisabled(true);
  EXPECT_EQ(under, group.childAtPoint(60, 60));
  EXPECT_EQ(nullptr, group.childAtPoint(140, 140));
}

TEST(midiCtrlGroup, DrawAllShiftsEveryControlInOrder) {
  int deaths = 0;
  midiCtrlGroup group;
  Counted* a = static_cast<Counted*>(group.add(placed(&deaths, 10, 20, 30, 40)));
  Counted* b = static_cast<Counted*>(group.add(placed(&deaths, 0, 0, 5, 5)));
  qoBitmap surface;
  ASSERT_TRUE(surface.create(100, 100));
  // The shift is added to the position and leaves the size alone: 10 + 7 = 17 and 20 - 3 = 17. A
  // result above the surface, such as y -3, is still passed on unclipped.
  EXPECT_TRUE(group.drawAll(&surface, 7, -3));
  ASSERT_EQ(1u, a->drawn.size());
  EXPECT_EQ("17,17,30,40", a->drawn[0]);
  ASSERT_EQ(1u, b->drawn.size());
  EXPECT_EQ("7,-3,5,5", b->drawn[0]);
  EXPECT_FALSE(group.drawAll(nullptr, 0, 0));
}

TEST(midiCtrlForm, CursorFollowsAreaIndentAndRows) {
  midiCtrlForm form;
  EXPECT_EQ(10, form.margin);
  EXPECT_EQ(20, form.rowHeight);
  EXPECT_EQ(30, form.rowStep);
  EXPECT_EQ(100, form.labelWidth());
  // The cursor starts at the area's corner plus the margin of 10: 5 + 10 = 15 and 7 + 10 = 17.
  form.setArea(5, 7, 300, 200);
  EXPECT_EQ(15, form.cursorX());
  EXPECT_EQ(17, form.cursorY());
  // The indent comes on top of the margin and moves the cursor at once: 15 + 3 = 18 and 17 + 4 =
  // 21.
  form.setIndent(3, 4);
  EXPECT_EQ(18, form.cursorX());
  EXPECT_EQ(21, form.cursorY());
  form.advanceX(6);
  // Moves down by rowStep, 21 + 30 = 51, and leaves x at the 24 that advanceX gave it.
  form.nextRow();
  qoPoint p;
  ASSERT_TRUE(form.cursor(&p));
  EXPECT_EQ(24, p.x);
  EXPECT_EQ(51, p.y);
  form.setCursorPoint(qoPoint(1, 2));
  EXPECT_EQ(1, form.cursorX());
  EXPECT_EQ(2, form.cursorY());
  form.setCursor(8, 9);
  EXPECT_EQ(8, form.cursorX());
  // Goes back to the indented start at 18,21, not to the bare margin at 15,17.
  form.resetCursor();
  EXPECT_EQ(18, form.cursorX());
  EXPECT_EQ(21, form.cursorY());
  form.setLabelWidth(64);
  EXPECT_EQ(64, form.labelWidth());
}

TEST(midiCtrlForm, RowsPlaceLabelsAndControlsAtTheCursor) {
  qoColorSet colours;
  int deaths = 0;
  midiCtrlForm form;
  form.setOwner(&colours);
  form.setArea(0, 0, 400, 300);
  Counted* first = new Counted(&deaths);
  Counted* check = new Counted(&deaths);
  Counted* last = new Counted(&deaths);
  // The control begins where the label ends, 10 + 100 = 110, and the cursor then returns to x 10
  // one row step lower.
  EXPECT_EQ(first, form.addLabelled("Volume", first, 80));
  // Here the control comes first, as a square with the row height of 20 for its side. The 60 is
  // the label's width, so the form's own label width plays no part in this row.
  EXPECT_EQ(check, form.addCheckLabelled("Mute", check, 60));
  // Affects later rows alone: the first label keeps its width of 100, while the third control
  // starts at 10 + 50 = 60.
  form.setLabelWidth(50);
  EXPECT_EQ(last, form.addLabelled("Pan", last, 40));
  ASSERT_EQ(6, form.count());
  struct Row {
    int index;
    int kind;
    int x, y, w, h;
  } rows[] = {
      {0, 1, 10, 10, 100, 20},  {1, 5, 110, 10, 80, 20},  // label, then control
      {2, 5, 10, 40, 20, 20},   {3, 1, 30, 40, 60, 20},   // square box, then label
      {4, 1, 10, 70, 50, 20},   {5, 5, 60, 70, 40, 20},
  };
  for (const Row& r : rows) {
    qoCtrl* c = form.childAt(r.index);
    ASSERT_NE(nullptr, c) << r.index;
    EXPECT_EQ(r.kind, c->kind) << r.index;
    EXPECT_EQ(r.x, c->rect.x) << r.index;
    EXPECT_EQ(r.y, c->rect.y) << r.index;
    EXPECT_EQ(r.w, c->rect.width) << r.index;
    EXPECT_EQ(r.h, c->rect.height) << r.index;
    EXPECT_EQ(&colours, c->owner) << r.index;
  }
  qoCtrlType1* label = static_cast<qoCtrlType1*>(form.childAt(0));
  EXPECT_EQ(1, label->alignment);
  EXPECT_FALSE(label->opaque);
  EXPECT_EQ(std::string("Volume"), std::string(label->text().text()));
  // Three rows of 30 below the starting margin: 10 + 3 * 30 = 100.
  EXPECT_EQ(100, form.cursorY());

  // Without a control the whole row is dropped: no stray label is added and the cursor does not
  // move.
  EXPECT_EQ(nullptr, form.addLabelled("None", nullptr, 10));
  EXPECT_EQ(6, form.count());
  EXPECT_EQ(100, form.cursorY());
}

TEST(midiCtrlForm, FitWidthReachesTheRightmostControlPlusTheMargin) {
  int deaths = 0;
  midiCtrlForm form;
  form.setArea(0, 0, 500, 100);
  EXPECT_TRUE(form.fitWidth());
  // An empty form shrinks to twice the margin.
  EXPECT_EQ(20, form.area.width);
  form.add(placed(&deaths, 30, 0, 50, 10));
  form.add(placed(&deaths, 100, 0, 20, 10));
  form.add(placed(&deaths, 5, 0, 10, 10));
  form.fitWidth();
  // The second control reaches furthest, 100 + 20 = 120, plus the margin of 10. The one added last
  // ends at 15 and does not count.
  EXPECT_EQ(130, form.area.width);
}

TEST(midiCtrlForm, DrawsItsFrameInTheOwnersFrameColour) {
  qoColorSet colours;
  midiCtrlForm form;
  form.setOwner(&colours);
  form.setArea(10, 10, 50, 40);
  qoBitmap surface;
  ASSERT_TRUE(surface.create(100, 100));
  surface.fillBox(0, 0, 100, 100, RGB(1, 2, 3), 0);
  const COLORREF frame = colours.colour(2);
  // If the fill equalled the frame colour, the pixel checks below could not tell a drawn frame
  // from an untouched surface.
  ASSERT_NE(RGB(1, 2, 3), frame);
  // The area at 10,10 moves to 15,15, so its last pixel is 15 + 50 - 1 = 64 across and 15 + 40 - 1
  // = 54 down. The unshifted corner at 10,10 has to stay untouched, as does the inside.
  EXPECT_TRUE(form.drawAll(&surface, 5, 5));
  EXPECT_EQ(frame, surface.getPixel(15, 15));
  EXPECT_EQ(frame, surface.getPixel(64, 54));
  EXPECT_EQ(frame, surface.getPixel(40, 15));
  EXPECT_EQ(RGB(1, 2, 3), surface.getPixel(40, 30));
  EXPECT_EQ(RGB(1, 2, 3), surface.getPixel(10, 10));
}

// An image of 16 x 12 with a see-through border of the frame colour.
struct IconFixture : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(icon.create(16, 12));
    icon.fillBox(0, 0, 16, 12, colours.colour(2), 0);
    icon.fillBox(2, 2, 12, 8, RGB(250, 0, 0), 0);
    // Green occurs nowhere in the image, so the border can become see-through only if drawing keys
    // on the frame colour instead of this one.
    icon.setKeyColour(RGB(0, 255, 0));
    // Filled before setOwner, which sets the control's image from the owner's resources.
    colours.resources[midiCtrlIconCaption::kIconImage] = &icon;
    ctrl.setOwner(&colours);
    ctrl.setBounds(10, 20, 200, 30);
  }
  // Members are destroyed in reverse order, so colours outlives icon and would otherwise be left
  // holding a pointer to a dead bitmap.
  void TearDown() override { colours.resources[midiCtrlIconCaption::kIconImage] = nullptr; }
  qoColorSet colours;
  qoBitmap icon;
  midiCtrlIconCaption ctrl;
};

TEST(midiCtrlIconCaption, CaptionPairs) {
  midiCtrlIconCaption ctrl;
  EXPECT_EQ(19, ctrl.kind);
  EXPECT_EQ(4, ctrl.captionGap);
  EXPECT_EQ(0, ctrl.pressed);
  EXPECT_EQ(nullptr, ctrl.image);
  // The separator depends on the second part alone: an empty one drops it, while an empty first
  // part still leaves it in front.
  struct Case {
    const char* main;
    const char* sub;
    const char* shown;
  } cases[] = {{"音源情報", "", "音源情報"}, {"Gr1", "Piano", "Gr1 - Piano"}, {"", "x", " - x"}};
  for (const Case& c : cases) {
    ctrl.setCaptionPair(c.main, c.sub);
    EXPECT_EQ(std::string(c.shown), std::string(ctrl.text().text())) << c.shown;
  }
  ctrl.setText("Title");
  EXPECT_EQ(std::string("Title"), std::string(ctrl.caption.text()));
}

TEST_F(IconFixture, OwnerGivesTheImageAndItsRectangle) {
  EXPECT_EQ(&icon, ctrl.image);
  qoRect r;
  ASSERT_TRUE(ctrl.imageRect(&r));
  EXPECT_EQ(10, r.x);
  // The image is centred in the control's height: 20 + 9 = 29.
  EXPECT_EQ(20 + (30 - 12) / 2, r.y);
  EXPECT_EQ(16, r.width);
  EXPECT_EQ(12, r.height);
  ctrl.setOwner(nullptr);
  EXPECT_EQ(nullptr, ctrl.image);
}

// The image covers x 10 to 25 and y 29 to 40. The cases take two opposite corners and the nearest
// pixels outside on the right, above and below.
TEST_F(IconFixture, OnlyTheImageTakesAPress) {
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{10, 29, true}, {25, 40, true}, {26, 35, false}, {100, 35, false},
               {15, 28, false}, {15, 41, false}};
  qoCtrlEvent event;
  for (const Case& c : cases) {
    EXPECT_EQ(c.hit, ctrl.hitTest(c.x, c.y)) << c.x << "," << c.y;
    event.x = c.x;
    event.y = c.y;
    // The answer is 0 even on a hit, so the pressed field is what shows whether the press was
    // taken.
    EXPECT_EQ(0, ctrl.onMouseDown(&event));
    EXPECT_EQ(c.hit ? 1 : 0, ctrl.pressed) << c.x << "," << c.y;
    EXPECT_EQ(0, ctrl.onMouseUp(&event));
    EXPECT_EQ(0, ctrl.pressed);
  }
  ctrl.setDisabled(true);
  event.x = 15;
  event.y = 35;
  EXPECT_FALSE(ctrl.hitTest(15, 35));
  ctrl.onMouseDown(&event);
  EXPECT_EQ(0, ctrl.pressed);
}

TEST_F(IconFixture, PressTakesTheMouseAndReleaseGivesItBack) {
  RecWin window;
  ASSERT_TRUE(window.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  EXPECT_TRUE(ctrl.press(&window, 0, 0, 0, 0));
  EXPECT_EQ(1, ctrl.pressed);
  EXPECT_EQ(window.hwnd, GetCapture());
  // A second press is refused while the first is held, and likewise release and cancelPress fail
  // when nothing is pressed.
  EXPECT_FALSE(ctrl.press(&window, 0, 0, 0, 0));
  EXPECT_TRUE(ctrl.release(&window, 0, 0, 0, 0));
  EXPECT_EQ(0, ctrl.pressed);
  EXPECT_NE(window.hwnd, GetCapture());
  EXPECT_FALSE(ctrl.release(&window, 0, 0, 0, 0));
  EXPECT_FALSE(ctrl.cancelPress(&window));
  ASSERT_TRUE(ctrl.press(&window, 0, 0, 0, 0));
  EXPECT_TRUE(ctrl.cancelPress(&window));
  EXPECT_NE(window.hwnd, GetCapture());
  ctrl.setDisabled(true);
  EXPECT_FALSE(ctrl.press(&window, 0, 0, 0, 0));
  EXPECT_EQ(0, ctrl.pressed);
  window.destroyWindow();
}

// The first row, counted from the top, with caption ink right of the image.
int firstInkRow(qoBitmap& surface, COLORREF background) {
  for (int y = 0; y < surface.height(); ++y) {
    // Starts past the image and the gap, at 10 + 16 + 4 = 30, so that image pixels are not taken
    // for caption ink.
    for (int x = 10 + 16 + 4; x < 200; ++x) {
      if (surface.getPixel(x, y) != background) return y;
    }
  }
  return -1;
}

TEST_F(IconFixture, DrawsTheKeyedImageFramedAndTheCaptionBeside) {
  const COLORREF background = RGB(0, 0, 90);
  qoBitmap surface;
  ASSERT_TRUE(surface.create(220, 60));
  surface.fillBox(0, 0, 220, 60, background, 0);
  ctrl.setText("Header");
  ASSERT_TRUE(ctrl.draw(&surface, 0, 0));
  const int top = 20 + 9;
  EXPECT_EQ(RGB(250, 0, 0), surface.getPixel(10 + 8, top + 6));
  EXPECT_EQ(colours.colour(2), surface.getPixel(10, top));        // frame line
  // This border pixel has the frame colour in the bitmap, yet the background shows through. The
  // frame line is drawn over the image's edge, which is why the corners still have that colour.
  EXPECT_EQ(background, surface.getPixel(10 + 1, top + 1));      // see-through
  EXPECT_EQ(colours.colour(2), surface.getPixel(10 + 15, top + 11));
  EXPECT_EQ(background, surface.getPixel(5, 35));
  // Nothing of the caption between the image and the gap.
  for (int y = 20; y < 50; ++y) {
    for (int x = 10 + 16; x < 10 + 16 + 4; ++x) EXPECT_EQ(background, surface.getPixel(x, y));
  }
  int upRow = firstInkRow(surface, background);
  ASSERT_GT(upRow, 20);

  // Set directly, since drawing reads just the field and no window is needed. The surface is
  // refilled first so the old caption cannot be found again; the pressed caption sits 2 rows
  // lower.
  ctrl.pressed = 1;
  surface.fillBox(0, 0, 220, 60, background, 0);
  ctrl.draw(&surface, 0, 0);
  EXPECT_EQ(upRow + 2, firstInkRow(surface, background));
  // The image's own see-through colour is left as it was.
  EXPECT_EQ(RGB(0, 255, 0), icon.keyColour());
}

// Whether the caption area holds a pixel of exactly that colour.
bool captionHas(qoBitmap& surface, COLORREF colour) {
  for (int y = 20; y < 50; ++y) {
    for (int x = 10 + 16 + 4; x < 200; ++x) {
      // The match is exact, so a glyph edge blended with the background does not count as either
      // colour.
      if (surface.getPixel(x, y) == colour) return true;
    }
  }
  return false;
}

TEST_F(IconFixture, CaptionTakesTheOwnersTextOrDisabledColour) {
  const COLORREF text = colours.colour(7);
  const COLORREF dim = colours.colour(8);
  // With equal colours the paired true and false checks below would contradict each other.
  ASSERT_NE(text, dim);
  qoBitmap surface;
  ASSERT_TRUE(surface.create(220, 60));
  ctrl.setText("ABCDEFGH");
  surface.fillBox(0, 0, 220, 60, RGB(0, 0, 0), 0);
  ctrl.draw(&surface, 0, 0);
  EXPECT_TRUE(captionHas(surface, text));
  EXPECT_FALSE(captionHas(surface, dim));
  ctrl.setDisabled(true);
  surface.fillBox(0, 0, 220, 60, RGB(0, 0, 0), 0);
  ctrl.draw(&surface, 0, 0);
  EXPECT_TRUE(captionHas(surface, dim));
  EXPECT_FALSE(captionHas(surface, text));
}

TEST(midiCtrlIconCaption, CopiesCaptionAndGapOnlyFromItsKind) {
  midiCtrlIconCaption from, to;
  from.setBounds(1, 2, 3, 4);
  from.setCaptionPair("A", "B");
  from.captionGap = 9;
  EXPECT_TRUE(to.copyFrom(&from));
  EXPECT_EQ(std::string("A - B"), std::string(to.caption.text()));
  EXPECT_EQ(9, to.captionGap);
  EXPECT_EQ(3, to.rect.width);
  qoCtrlType1 label;
  // A source of another kind is refused, although it is a control too.
  EXPECT_FALSE(to.copyFrom(&label));
}

}  // namespace
