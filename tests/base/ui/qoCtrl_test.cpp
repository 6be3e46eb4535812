/*
 * Pins down the base element that the concrete controls derive from, and the event object that
 * carries mouse input to them. The base hooks answer fixed defaults, and its attach, conversion
 * and placing helpers work through virtual methods, which a small recording subclass makes
 * visible. Background painting is checked pixel by pixel on a bitmap. The event tests cover how
 * notifications become WM_COMMAND posts and which pointers capture the mouse.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlKindTestUtil.h"
#include "qoFontMetrics.h"
#include "qoTextScan.h"
#include "qoWin.h"

namespace {

using ctrlkind::PostBox;
using ctrlkind::Posts;

// An element that keeps a value in a range, as the numeric kinds do.
class ValueCtrl : public qoCtrl {
public:
  // The limits are stored exactly as received, so the tests can see what the attach helpers of the
  // base pass on.
  bool setRange(int min, int max) override {
    lo = min;
    hi = max;
    return true;
  }
  int minimum() override { return lo; }
  int maximum() override { return hi; }
  // Differs from the initial -1 and from the values set by the tests, so a reset cannot be
  // mistaken for an untouched value.
  int defaultValue() override { return 42; }
  // There is no clamping here, so current shows the converted number just as the base class
  // produced it.
  bool setValue(int v) override {
    current = v;
    return true;
  }
  int value() override { return current; }
  bool setText(qoStr t) override {
    got = t.text();
    return true;
  }
  bool onLayout() override {
    ++layouts;
    return true;
  }
  // The surface is never touched, which is why the drawing test can pass a null one.
  bool drawAt(qoDraw*, int x, int y, int w, int h) override {
    drawnAt = {x, y, w, h};
    return true;
  }
  // The numbers start at -1 so that a 0 written by the base class can be told from a call that
  // never came.
  int lo = -1, hi = -1, current = -1, layouts = 0;
  std::string got;
  std::vector<int> drawnAt;
};

TEST(qoCtrl, StartsAsAnEnabledOpaqueElementWithoutOwner) {
  qoCtrl c;
  EXPECT_EQ(c.kind, 0);
  EXPECT_EQ(c.id(), 0);
  EXPECT_TRUE(c.rect.equalsValues(0, 0, 0, 0));
  EXPECT_FALSE(c.disabled);
  EXPECT_FALSE(c.readOnly);
  EXPECT_TRUE(c.opaque);
  EXPECT_TRUE(c.styleFlag);
  EXPECT_EQ(c.owner, nullptr);
}

// The setters answer true but keep nothing: value() is still 0 after setValue(7). text() gives an
// empty string rather than a null one, so callers can read it without a check, and drawAt accepts
// a null surface because it paints nothing.
TEST(qoCtrl, BaseHooksAnswerTheirFixedDefaults) {
  qoCtrl c;
  qoCtrlEvent e;
  EXPECT_EQ(c.minimum(), 0);
  EXPECT_EQ(c.maximum(), 0);
  EXPECT_EQ(c.value(), 0);
  EXPECT_TRUE(c.setValue(7));
  EXPECT_EQ(c.value(), 0);
  EXPECT_TRUE(c.setText("abc"));
  EXPECT_STREQ(c.text().text(), "");
  EXPECT_FALSE(c.text().isNull());
  EXPECT_FALSE(c.state());
  EXPECT_FALSE(c.onKeyDown(VK_UP));
  EXPECT_FALSE(c.onKeyUp(VK_UP));
  EXPECT_EQ(c.onMouseDown(&e), 0);
  EXPECT_EQ(c.onMouseMove(&e), 0);
  EXPECT_EQ(c.onMouseUp(&e), 0);
  EXPECT_TRUE(c.onNote(&e, nullptr));
  EXPECT_FALSE(c.isBusy());
  EXPECT_TRUE(c.releasePresses());
  EXPECT_EQ(c.dragIntValue(&e, 3), 0);
  EXPECT_EQ(c.dragDoubleValue(&e, 3), 0.0);
  EXPECT_TRUE(c.setDragInt(&e, 3, 5));
  EXPECT_TRUE(c.endDragDouble(&e, 3));
  EXPECT_EQ(c.preferredWidth(nullptr), 0);
  EXPECT_EQ(c.preferredHeight(nullptr), 0);
  EXPECT_EQ(c.scrollTo(2), 0);
  EXPECT_EQ(c.onCommandText(1, 2, "x"), 0);
  EXPECT_FALSE(c.onCommand(1, 2, 3));
  EXPECT_TRUE(c.drawAt(nullptr, 0, 0, 10, 10));
}

// The area is half-open: x 10..39 and y 20..69 are inside, while 10 + 30 and 20 + 50 are already
// out. Only hitTest looks at the disabled flag; contains is pure geometry.
TEST(qoCtrl, HitTestExcludesTheRightAndBottomEdgesAndDisabledElements) {
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {
      {10, 20, true},   // top-left corner
      {39, 69, true},   // last cell
      {40, 30, false},  // right edge: x = rect.x + width
      {20, 70, false},  // bottom edge
      {9, 30, false},
      {20, 19, false},
  };
  qoCtrl c;
  c.setBounds(10, 20, 30, 50);
  for (const Case& k : cases) {
    EXPECT_EQ(c.hitTest(k.x, k.y), k.inside) << k.x << "," << k.y;
    EXPECT_EQ(c.contains(k.x, k.y), k.inside) << k.x << "," << k.y;
  }
  c.setDisabled(true);
  EXPECT_FALSE(c.hitTest(20, 30));
  EXPECT_TRUE(c.contains(20, 30));
}

TEST(qoCtrl, PlacingTheElementLaysItOut) {
  ValueCtrl c;
  EXPECT_TRUE(c.setBounds(1, 2, 3, 4));
  EXPECT_TRUE(c.rect.equalsValues(1, 2, 3, 4));
  EXPECT_TRUE(c.setRect(qoRect(5, 6, 7, 8)));
  EXPECT_TRUE(c.rect.equalsValues(5, 6, 7, 8));
  EXPECT_TRUE(c.layout());
  // One layout each for setBounds, setRect and the explicit layout().
  EXPECT_EQ(c.layouts, 3);
  EXPECT_EQ(c.width(), 7);
  EXPECT_EQ(c.height(), 8);
  qoRect out;
  EXPECT_TRUE(c.getRect(&out));
  EXPECT_TRUE(out.equalsValues(5, 6, 7, 8));
}

// The origin is subtracted, not added: 30 - 10 = 20 and 40 - 25 = 15, with the size unchanged.
TEST(qoCtrl, DrawHandsTheRectMovedByTheOriginToDrawAt) {
  ValueCtrl c;
  c.setBounds(30, 40, 20, 10);
  EXPECT_TRUE(c.draw(nullptr, 10, 25));
  EXPECT_EQ(c.drawnAt, (std::vector<int>{20, 15, 20, 10}));
}

// The base copy takes over the kind without comparing it. The owner is not copied, so the copy has
// to be attached before it can use an owner's colours.
TEST(qoCtrl, CopyTakesKindIdAndRectButNotFlagsOrOwner) {
  qoColorSet look;
  qoCtrl a, b;
  a.kind = 7;
  a.setId(12);
  a.setBounds(1, 2, 3, 4);
  a.setDisabled(true);
  a.setReadOnly(true);
  a.setOpaque(false);
  a.setOwner(&look);
  EXPECT_TRUE(b.copyFrom(&a));
  EXPECT_EQ(b.kind, 7);
  EXPECT_EQ(b.id(), 12);
  EXPECT_TRUE(b.rect.equalsValues(1, 2, 3, 4));
  EXPECT_FALSE(b.disabled);
  EXPECT_FALSE(b.readOnly);
  EXPECT_TRUE(b.opaque);
  EXPECT_EQ(b.owner, nullptr);
}

// The unipolar form runs 0..10000 and starts at the top; the bipolar one runs -10000..10000 and
// starts in the middle, at 0. attachWithText sets the owner, but its text does not reach the
// element.
TEST(qoCtrl, AttachingSetsOwnerRangeAndStartValue) {
  qoColorSet look;
  ValueCtrl uni, bi, plain;
  EXPECT_TRUE(uni.attachUnipolar(&look));
  EXPECT_EQ(uni.owner, &look);
  EXPECT_EQ(uni.lo, 0);
  EXPECT_EQ(uni.hi, 10000);
  EXPECT_EQ(uni.current, 10000);
  EXPECT_TRUE(bi.attachBipolar(&look));
  EXPECT_EQ(bi.lo, -10000);
  EXPECT_EQ(bi.hi, 10000);
  EXPECT_EQ(bi.current, 0);
  EXPECT_TRUE(plain.attachWithText(&look, "ignored"));
  EXPECT_EQ(plain.owner, &look);
  EXPECT_EQ(plain.got, "");
}

// A scaled 1.0 stands for 10000. 0.99995 gives 9999.5 and is cut to 9999, and -0.00009 gives -0.9,
// which becomes 0 and not -1. valueScaled goes the other way, 2500 to 0.25.
TEST(qoCtrl, ValueConversionsTruncateTowardZero) {
  struct Case {
    double scaled;
    int value;
  } scaled[] = {{0.99995, 9999}, {1.0, 10000}, {-0.5, -5000}, {-0.00009, 0}, {0.25, 2500}};
  ValueCtrl c;
  for (const Case& k : scaled) {
    c.setValueScaled(k.scaled);
    EXPECT_EQ(c.current, k.value) << k.scaled;
  }
  c.setValueDouble(-2.7);
  EXPECT_EQ(c.current, -2);
  c.setValueDouble(2.7);
  EXPECT_EQ(c.current, 2);
  EXPECT_EQ(c.valueDouble(), 2.0);
  c.setValue(2500);
  EXPECT_DOUBLE_EQ(c.valueScaled(), 0.25);
  EXPECT_TRUE(c.resetValue());
  EXPECT_EQ(c.current, 42);
}

TEST(qoCtrl, FittedTextIsShortenedToTheWidthLessTwelve) {
  qoColorSet look;
  ValueCtrl c;
  c.setOwner(&look);
  c.setBounds(0, 0, 60, 20);
  qoStr longText = "a rather long label that cannot fit";
  // 48 is the width of 60 less twelve, and the owner's own fitter makes the expected text, so the
  // result does not depend on the font.
  std::string expected = look.textFitter()->fitText(longText, 48).text();
  // If the text fitted whole, the comparison below would pass without any shortening, so the test
  // stops here in that case.
  ASSERT_NE(expected, longText.text());
  EXPECT_TRUE(c.setTextFitted(longText));
  EXPECT_EQ(c.got, expected);
  c.setBounds(0, 0, 2000, 20);
  c.setTextFitted("short");
  EXPECT_EQ(c.got, "short");
}

// The width less twelve would be -2 here, but with no owner to supply a fitter the text is never
// measured.
TEST(qoCtrl, FittedTextWithoutOwnerIsPassedUnchanged) {
  ValueCtrl c;
  c.setBounds(0, 0, 10, 10);
  EXPECT_TRUE(c.setTextFitted("unchanged text"));
  EXPECT_EQ(c.got, "unchanged text");
}

// Background and frame on a 40 x 30 surface pre-filled with white.
class qoCtrlDrawing : public ::testing::Test {
protected:
  // A failed ASSERT in SetUp keeps the test body from running, so no test reads pixels from a
  // surface that was not created. The white fill makes unpainted pixels recognisable.
  void SetUp() override {
    ASSERT_TRUE(surface.create(40, 30));
    fillAll(surface, white);
    c.setOwner(&look);
  }
  Rgb at(int x, int y) { return pixelAt(surface, x, y); }
  // Splits a COLORREF into the form pixelAt returns, so both can be compared directly.
  static Rgb rgb(COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; }

  const Rgb white{255, 255, 255};
  // 100 leaves room for 40 either way, 60 and 140, so the clamping in colorAddClamped does not
  // hide a wrong shift.
  const COLORREF frame = RGB(100, 100, 100);
  const COLORREF face = RGB(80, 50, 50);
  qoBitmap surface;
  qoColorSet look;
  qoCtrl c;
};

// The box covers x 5..24 and y 5..16. Dark top and left edges with light bottom and right ones
// make it look sunken. The shadow lies just inside the frame and is two pixels thick, rows and
// columns 6 and 7; from 8 on the plain face shows.
TEST_F(qoCtrlDrawing, EnabledFieldIsFilledFramedSunkenAndShadowed) {
  EXPECT_TRUE(c.drawBackground(&surface, 5, 5, 20, 12, frame, face));
  EXPECT_EQ(at(5, 5), rgb(colorAddClamped(frame, -40)));    // top-left dark
  EXPECT_EQ(at(15, 5), rgb(colorAddClamped(frame, -40)));   // top edge dark
  EXPECT_EQ(at(24, 10), rgb(colorAddClamped(frame, 40)));   // right edge light
  EXPECT_EQ(at(15, 16), rgb(colorAddClamped(frame, 40)));   // bottom edge light
  EXPECT_EQ(at(6, 6), rgb(colorAddClamped(face, -15)));     // inner shadow
  EXPECT_EQ(at(15, 7), rgb(colorAddClamped(face, -15)));    // its second row
  EXPECT_EQ(at(7, 12), rgb(colorAddClamped(face, -15)));    // its second column
  EXPECT_EQ(at(15, 10), rgb(face));                         // face
  EXPECT_EQ(at(4, 4), white);                               // nothing outside
  EXPECT_EQ(at(25, 17), white);
}

// Painting nothing still counts as success. All 1200 pixels are read, and ASSERT stops at the
// first wrong one instead of reporting each.
TEST_F(qoCtrlDrawing, NonOpaqueElementPaintsNothingNotEvenTheFrame) {
  c.setOpaque(false);
  EXPECT_TRUE(c.drawBackground(&surface, 5, 5, 20, 12, frame, face));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(at(x, y), white) << x << "," << y;
}

// The panel background, colour 1 of the owner, replaces the given face, while the frame keeps its
// sunken edges.
TEST_F(qoCtrlDrawing, DisabledFieldTakesThePanelBackgroundAndNoShadow) {
  c.setDisabled(true);
  c.drawBackground(&surface, 5, 5, 20, 12, frame, face);
  EXPECT_EQ(at(6, 6), rgb(look.colour(1)));
  EXPECT_EQ(at(15, 10), rgb(look.colour(1)));
  EXPECT_EQ(at(5, 5), rgb(colorAddClamped(frame, -40)));
}

// The fill and the shadow are skipped but the frame is not, so whoever draws the parent must have
// painted the inside beforehand.
TEST_F(qoCtrlDrawing, ReadOnlyFieldKeepsWhatLiesBelowInsideItsFrame) {
  c.setReadOnly(true);
  c.drawBackground(&surface, 5, 5, 20, 12, frame, face);
  EXPECT_EQ(at(6, 6), white);
  EXPECT_EQ(at(15, 10), white);
  EXPECT_EQ(at(5, 5), rgb(colorAddClamped(frame, -40)));
  EXPECT_EQ(at(24, 10), rgb(colorAddClamped(frame, 40)));
}

// markReleased turns an existing event into a release by changing its kind, so the same object can
// be sent on.
TEST(qoCtrlEvent, StartsZeroedWithoutWindow) {
  qoCtrlEvent e;
  EXPECT_EQ(e.pointerId, 0);
  EXPECT_EQ(e.kind, 0);
  EXPECT_EQ(e.x, 0);
  EXPECT_EQ(e.y, 0);
  EXPECT_EQ(e.button, 0);
  EXPECT_EQ(e.modifiers, 0);
  EXPECT_FALSE(e.doubleClick);
  EXPECT_FALSE(e.primary);
  EXPECT_EQ(e.window, nullptr);
  EXPECT_TRUE(e.markReleased());
  EXPECT_EQ(e.kind, qoCtrlEvent::kRelease);
}

TEST(qoCtrlEvent, WithoutWindowNothingIsPostedOrCaptured) {
  qoCtrlEvent e;
  e.pointerId = qoCtrlEvent::kMousePointer;
  EXPECT_FALSE(e.notify((WPARAM)5));
  EXPECT_FALSE(e.notify((WPARAM)5, (LPARAM)1));
  EXPECT_FALSE(e.notify((WPARAM)5, 1, 2));
  EXPECT_FALSE(e.notify(5, 6, 7, 8));
  EXPECT_FALSE(e.captureMouse());
  EXPECT_FALSE(e.releaseMouse());
}

TEST(qoCtrlEvent, AWindowWithoutHandleGetsNoPost) {
  qoWin notCreated;
  qoCtrlEvent e;
  e.window = &notCreated;
  EXPECT_FALSE(e.notify((WPARAM)5, (LPARAM)1));
  MSG msg;
  // Posting to a null window would put the message in the thread's own queue, where no window
  // receives it. The handle -1 makes PeekMessage look at just such thread messages, so this shows
  // that notify stops before posting.
  EXPECT_FALSE(PeekMessageA(&msg, (HWND)-1, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}

// The three-argument form packs its last two values into lParam, high half first: 3 and -1 give 3
// * 65536 + 65535. The four-argument form also packs the two ids into wParam, 31 low and 201 high,
// so a receiver has to take the low word to find the first id.
TEST(qoCtrlEvent, NotifyFormsPostWmCommandToTheWindow) {
  PostBox box;
  qoCtrlEvent e;
  e.window = &box;
  EXPECT_TRUE(e.notify((WPARAM)31));
  EXPECT_TRUE(e.notify((WPARAM)31, (LPARAM)12));
  EXPECT_TRUE(e.notify((WPARAM)31, 3, -1));     // low keeps 16 bits
  EXPECT_TRUE(e.notify(31, 201, 2, 7));         // ids packed in wParam
  EXPECT_EQ(box.commands(), (Posts{{31, 0},
                                   {31, 12},
                                   {31, 3 * 65536 + 0xFFFF},
                                   {MAKEWPARAM(31, 201), MAKELPARAM(7, 2)}}));
}

// For a touch contact both calls answer true without reaching the window, so the counters stay at
// one. Callers can therefore treat both pointer types alike.
TEST(qoCtrlEvent, OnlyTheMousePointerCapturesTheWindow) {
  PostBox box;
  qoCtrlEvent e;
  e.window = &box;
  e.pointerId = qoCtrlEvent::kMousePointer;
  EXPECT_TRUE(e.captureMouse());
  EXPECT_TRUE(e.releaseMouse());
  e.pointerId = 17;  // a touch contact
  EXPECT_TRUE(e.captureMouse());
  EXPECT_TRUE(e.releaseMouse());
  EXPECT_EQ(box.captures, 1);
  EXPECT_EQ(box.releases, 1);
}

}  // namespace
