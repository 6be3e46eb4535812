/*
 * Exercises a numeric spin field whose two arrows step a value within a range, painted from its
 * owner's colours and an arrow picture. Mouse events passed to onMouseDown step the value and post
 * a command to the window when it changed, while pressWith takes the same step but captures the
 * mouse and posts nothing. Painting is checked by logging drawing calls as text, with a fixed text
 * size and numbered colours that let the expected strings be worked out by hand, and once by
 * reading real pixels. The menu tests swap the popup function through a hook that has to be put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoCtrlType26.h"
#include "qoCtrlType6.h"
#include "qoDragTestUtil.h"
#include "qoPopupMenu.h"
#include "qoStr.h"

namespace {

// wParam comes first, then lParam: a changed value of the fixture's field is expected as {77, 15},
// its id followed by 15.
typedef std::vector<std::pair<WPARAM, LPARAM>> Posts;

// Records the drawing calls the spin field makes, with their arguments; text
// is measured as 14 x 12 pixels whatever it says.
class SpinDrawLog : public qoDraw {
public:
  std::vector<std::string> calls;
  std::vector<std::string> texts;

  // The fixed size keeps the expected text positions independent of installed fonts and of the
  // length of the number shown.
  qoSize textSize(qoStr) override {
    qoSize size;
    size.set(14, 12);
    return size;
  }
  bool textOut(int x, int y, qoStr text, COLORREF colour) override {
    // Kept apart from the formatted line so that a test can compare the shown text without knowing
    // its position or colour.
    texts.push_back(text.text());
    return add("textOut %d %d %s %06lX", x, y, text.text(), (unsigned long)colour);
  }
  bool fillBox(int x, int y, int w, int h, COLORREF colour, int mode) override {
    return add("fillBox %d %d %d %d %06lX %d", x, y, w, h, (unsigned long)colour, mode);
  }
  bool frame3dColours(int x, int y, int w, int h, char sunken, COLORREF light,
                      COLORREF dark) override {
    return add("frame3d %d %d %d %d %d %06lX %06lX", x, y, w, h, sunken, (unsigned long)light,
               (unsigned long)dark);
  }
  // The source surface is not logged, so a test recognises the up and down pictures by sx and sy
  // alone.
  bool blit(int x, int y, qoDraw* src, int sx, int sy, int w, int h, int mode, int p,
            int q) override {
    (void)src;
    return add("blit %d %d %d %d %d %d %d %d %06X", x, y, sx, sy, w, h, mode, p, q);
  }

private:
  // The format attribute counts the implicit this as argument 1, hence 2 and 3. vsnprintf cuts a
  // line that would overrun the 160 bytes, and the fixed true tells the element that its drawing
  // call succeeded.
  bool add(const char* format, ...) __attribute__((format(gnu_printf, 2, 3))) {
    char line[160];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    calls.push_back(line);
    return true;
  }
};

// A colour set whose colours are their own numbers, so every drawing call
// shows which colour it took.
class NumberedColours : public qoColorSet {
public:
  NumberedColours() {
    // A COLORREF holds blue in its high byte and red in its low one, so colour 21 is 0x150040. Red
    // stays at 0x40 to leave room for shading both ways: 40 more gives 0x68, 40 less gives 0x18.
    // The loop begins at 1, so entry 0 keeps what the base class gave it.
    for (int n = 1; n < kColourCount; ++n) colours[n] = 0x010000 * n + 0x40;
  }
};

// A spin field over (10, 20, 60 x 20) on the window: the arrows are x 54..69,
// the upper arrow y 20..29, the lower one y 30..39.
struct SpinFixture : public ::testing::Test {
  // The host is built with the address of log, which works because log is declared before it and
  // is therefore constructed first and destroyed last. The event is filled in once; pressAt
  // changes only its position.
  SpinFixture() : host(&log) {
    spin.setId(77);
    spin.setBounds(10, 20, 60, 20);
    spin.setRange(-12, 12, 0);
    event.window = &host;
    event.pointerId = qoCtrlEvent::kMousePointer;
    event.kind = qoCtrlEvent::kPress;
  }
  int pressAt(int x, int y) {
    event.x = x;
    event.y = y;
    return spin.onMouseDown(&event);
  }

  DragLog log;
  DragHostWin host;
  qoCtrlEvent event;
  qoCtrlType6 spin;
};

// The step of -1 is what makes the upper arrow count up: the upper arrow subtracts the step and
// the lower one adds it, so from 0 they lead to 1 and -1.
TEST(qoCtrlType6, StartsAsAnEmptyRangeWithTheUpperArrowCountingUp) {
  qoCtrlType6 spin;
  EXPECT_EQ(spin.kind, 6);
  EXPECT_EQ(spin.minValue, 0);
  EXPECT_EQ(spin.maxValue, 0);
  EXPECT_EQ(spin.value(), 0);
  EXPECT_EQ(spin.step, -1);
  EXPECT_TRUE(spin.signedDisplay);
  EXPECT_EQ(spin.arrows, nullptr);
  EXPECT_FALSE(spin.upperHeld);
  EXPECT_FALSE(spin.lowerHeld);
  EXPECT_EQ(spin.menu.hmenu(), nullptr);
}

// setRange is the way to put a value outside the limits, and later tests use it to choose a
// starting point. In the reversed range 10..0 the value 5 is first raised to 10 and then cut to 0.
TEST(qoCtrlType6, SetRangeStoresTheValueUnclampedAndSetValueClampsIt) {
  qoCtrlType6 spin;
  EXPECT_TRUE(spin.setRange(0, 10, 20));
  EXPECT_EQ(spin.value(), 20);
  struct Case {
    int lo, hi, in, out;
  } cases[] = {
      {0, 10, 20, 10}, {0, 10, -3, 0},  {0, 10, 5, 5},  {0, 10, 10, 10},
      {-12, 12, -13, -12}, {-12, 12, 13, 12},
      // The lower bound is tested first, so a reversed range ends at its maximum.
      {10, 0, 5, 0},   {10, 0, 20, 0},
  };
  for (const Case& c : cases) {
    spin.setRange(c.lo, c.hi, 0);
    EXPECT_TRUE(spin.setValue(c.in));
    EXPECT_EQ(spin.value(), c.out) << c.lo << ".." << c.hi << " set " << c.in;
  }
}

// Generic code that knows only the base element may call these forms. They answer true yet leave
// the limits and the value alone, so only the three-argument setRange moves them.
TEST(qoCtrlType6, TheTwoArgumentRangeOfTheBaseChangesNothing) {
  qoCtrlType6 spin;
  spin.setRange(-5, 5, 3);
  EXPECT_TRUE(spin.setRange(0, 10000));
  EXPECT_TRUE(spin.setRangeUnipolar());
  EXPECT_EQ(spin.minValue, -5);
  EXPECT_EQ(spin.maxValue, 5);
  EXPECT_EQ(spin.value(), 3);
}

// The upper arrow gives value - step: 3 - (-5) = 8, and 10 - (-5) = 15 is cut to 12. The lower
// arrow gives value + step, where 12 + INT_MAX would not fit an int, so the sum must be formed
// without overflow before it is clamped. INT_MIN + 1 is the lowest step whose negation still fits.
// A press at a limit is still taken and holds the arrow, but posts nothing.
TEST_F(SpinFixture, ArrowPressesStepClampAndPostOnlyChanges) {
  struct Case {
    const char* name;
    int value, step, x, y;
    int answer, after;
    bool posted, upper, lower;
  } cases[] = {
      {"upper arrow counts up", 0, -1, 60, 25, 1, 1, true, true, false},
      {"upper arrow at the maximum", 12, -1, 60, 25, 1, 12, false, true, false},
      {"lower arrow counts down", 0, -1, 60, 35, 1, -1, true, false, true},
      {"lower arrow at the minimum", -12, -1, 60, 35, 1, -12, false, false, true},
      {"first row of the lower arrow", 0, -1, 54, 30, 1, -1, true, false, true},
      {"last row of the upper arrow", 0, -1, 69, 29, 1, 1, true, true, false},
      {"step of five", 3, -5, 60, 25, 1, 8, true, true, false},
      {"step of five clamped", 10, -5, 60, 25, 1, 12, true, true, false},
      {"positive step counts the upper arrow down", 0, 2, 60, 25, 1, -2, true, true, false},
      {"huge step clamps instead of wrapping", 12, INT_MAX, 60, 35, 1, 12, false, false, true},
      {"huge step upward", 0, INT_MIN + 1, 60, 25, 1, 12, true, true, false},
      {"left of the arrows", 0, -1, 53, 25, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    spin.setRange(-12, 12, c.value);
    spin.setStep(c.step);
    // No release is sent between the cases, so the held flags are cleared by hand; otherwise an
    // arrow held by one case would show up in the checks of the next.
    spin.upperHeld = spin.lowerHeld = false;
    EXPECT_EQ(pressAt(c.x, c.y), c.answer) << c.name;
    EXPECT_EQ(spin.value(), c.after) << c.name;
    EXPECT_EQ(spin.upperHeld, c.upper) << c.name;
    EXPECT_EQ(spin.lowerHeld, c.lower) << c.name;
    Posts expected;
    // The expected list holds at most this case's post, so commands() has to hand over only what
    // arrived since the previous call.
    if (c.posted) expected.push_back({77, 15});
    EXPECT_EQ(host.commands(), expected) << c.name;
  }
  EXPECT_TRUE(log.empty());  // a mouse press captures nothing itself
}

// A disabled field answers 0, as it does for a press beside the arrows, and leaves the value, the
// held flags and the window's messages untouched.
TEST_F(SpinFixture, ADisabledFieldTakesNoPress) {
  spin.setDisabled(true);
  EXPECT_EQ(pressAt(60, 25), 0);
  EXPECT_EQ(spin.value(), 0);
  EXPECT_FALSE(spin.upperHeld);
  EXPECT_TRUE(host.commands().empty());
}

TEST_F(SpinFixture, ReleaseLetsBothArrowsGo) {
  pressAt(60, 25);
  ASSERT_TRUE(spin.upperHeld);
  event.kind = qoCtrlEvent::kRelease;
  EXPECT_EQ(spin.onMouseUp(&event), 1);
  EXPECT_FALSE(spin.upperHeld);
  EXPECT_FALSE(spin.lowerHeld);
  // Releasing with nothing held still answers 1.
  EXPECT_EQ(spin.onMouseUp(&event), 1);
}

// pressWith and its release form a pair around the held flags: a press is refused while an arrow
// is held, and a release is refused while none is. This keeps each capture matched by exactly one
// release in the log.
TEST_F(SpinFixture, PressWithStepsSilentlyAndCaptures) {
  EXPECT_TRUE(spin.pressWith(&host, 60, 25, 0, 0));
  EXPECT_EQ(spin.value(), 1);
  EXPECT_TRUE(spin.upperHeld);
  EXPECT_EQ(log, DragLog{"capture"});
  EXPECT_TRUE(host.commands().empty());

  // Held already: refused, nothing changes.
  EXPECT_FALSE(spin.pressWith(&host, 60, 35, 0, 0));
  EXPECT_EQ(spin.value(), 1);
  EXPECT_FALSE(spin.lowerHeld);

  EXPECT_TRUE(spin.releaseWith(&host, 0, 0, 0, 0));
  EXPECT_FALSE(spin.upperHeld);
  EXPECT_EQ(log, (DragLog{"capture", "release"}));
  // Nothing held any more.
  EXPECT_FALSE(spin.releaseWith(&host, 0, 0, 0, 0));
  // releaseWindow follows the same rule as releaseWith, and the log still has two entries, which
  // shows that neither refused call released the mouse a second time.
  EXPECT_FALSE(spin.releaseWindow(&host));
  EXPECT_EQ(log.size(), 2u);

  // After the release the field takes a press again, this time on the lower arrow, which brings
  // the value from 1 back to 0.
  EXPECT_TRUE(spin.pressWith(&host, 60, 35, 0, 0));
  EXPECT_EQ(spin.value(), 0);
  EXPECT_TRUE(spin.lowerHeld);
  EXPECT_TRUE(spin.releaseWindow(&host));
  EXPECT_FALSE(spin.lowerHeld);
  EXPECT_EQ(log, (DragLog{"capture", "release", "capture", "release"}));
}

// True does not mean that an arrow was taken: x 53 is one pixel left of them, so there is no
// capture and nothing to release later.
TEST_F(SpinFixture, PressWithLeftOfTheArrowsAnswersTrueAndDoesNothing) {
  EXPECT_TRUE(spin.pressWith(&host, 53, 25, 0, 0));
  EXPECT_EQ(spin.value(), 0);
  EXPECT_FALSE(spin.upperHeld);
  EXPECT_FALSE(spin.lowerHeld);
  EXPECT_TRUE(log.empty());
}

// The value cannot go below -12, yet the arrow is held and the mouse captured, so a release is due
// even though the press changed nothing.
TEST_F(SpinFixture, PressWithClampsAtTheRange) {
  spin.setRange(-12, 12, -12);
  EXPECT_TRUE(spin.pressWith(&host, 60, 35, 0, 0));
  EXPECT_EQ(spin.value(), -12);
  EXPECT_TRUE(spin.lowerHeld);
  EXPECT_EQ(log, DragLog{"capture"});
}

// The arrow picture comes from slot 18 of the owner's resources. The sign is shown exactly when
// the lower limit is negative: -1..0 has it, while 0..99 and 5..10 do not.
TEST(qoCtrlType6, AttachSpinTakesTheArrowsAndChoosesTheSignedDisplay) {
  qoColorSet look;
  qoBitmap picture(8, 10);
  look.resources[18] = &picture;
  struct Case {
    int lo, hi, value;
    bool sign;
  } cases[] = {{-12, 12, 3, true}, {0, 99, 7, false}, {-1, 0, 0, true}, {5, 10, 20, false}};
  for (const Case& c : cases) {
    qoCtrlType6 spin;
    EXPECT_TRUE(spin.attachSpin(&look, c.lo, c.hi, c.value));
    EXPECT_EQ(spin.owner, &look);
    EXPECT_EQ(spin.arrows, &picture);
    EXPECT_EQ(spin.minValue, c.lo);
    EXPECT_EQ(spin.maxValue, c.hi);
    EXPECT_EQ(spin.value(), c.value);  // stored as given, even outside the range
    EXPECT_EQ(spin.signedDisplay, c.sign) << c.lo;
  }
  // picture is declared after look and so is destroyed before it; clearing the slot keeps look
  // from holding a pointer to a destroyed bitmap.
  look.resources[18] = nullptr;
}

// The source gets a range, value, step and id that all differ from the defaults, so any of them
// carried over would show. A copy therefore needs its own range and id afterwards.
TEST(qoCtrlType6, CopyTakesOnlyTheArrowPicture) {
  qoBitmap picture(8, 10);
  qoCtrlType6 from;
  from.setArrows(&picture);
  from.setRange(-3, 3, 2);
  from.setStep(2);
  from.setId(5);
  qoCtrlType6 to;
  EXPECT_TRUE(to.copyFrom(&from));
  EXPECT_EQ(to.arrows, &picture);
  EXPECT_EQ(to.value(), 0);
  EXPECT_EQ(to.maxValue, 0);
  EXPECT_EQ(to.step, -1);
  EXPECT_EQ(to.id(), 0);

  // An element of another kind is refused, and the picture taken earlier stays in place.
  qoCtrlType26 other;
  EXPECT_FALSE(to.copyFrom(&other));
  EXPECT_EQ(to.arrows, &picture);
}

// A missing picture stops the whole drawing, not just the arrows: draw answers false before the
// background or the text is painted.
TEST(qoCtrlType6, WithoutArrowsNothingIsDrawn) {
  NumberedColours look;
  qoCtrlType6 spin;
  spin.setOwner(&look);
  spin.setBounds(0, 0, 60, 20);
  SpinDrawLog draw;
  EXPECT_FALSE(spin.draw(&draw, 0, 0));
  EXPECT_TRUE(draw.calls.empty());
}

TEST(qoCtrlType6, PaintsFieldTextAndBothArrows) {
  NumberedColours look;
  qoBitmap picture(8, 10);  // two arrows of 8 x 5
  qoCtrlType6 spin;
  spin.attachSpin(&look, -12, 12, 7);
  // This has to follow attachSpin, which sets the arrows from slot 18 of the owner and would
  // replace a picture given earlier.
  spin.setArrows(&picture);
  spin.setBounds(100, 50, 60, 20);
  SpinDrawLog draw;
  // The origin is subtracted from the bounds: 100 - 90 and 50 - 40 put the field at (10, 10). The
  // 14 x 12 text at (25, 14) then covers x 25..38, about the middle of the space left of the
  // arrows. Each 8 x 5 arrow is centred in its 16 x 9 button: 53 + (16 - 8) / 2 = 57 and 11 + (9 -
  // 5) / 2 = 13.
  ASSERT_TRUE(spin.draw(&draw, 90, 40));  // drawn at (10, 10)
  // Box (10, 10, 60, 20): field height 18, arrows 9 high at x 53.
  std::vector<std::string> expected = {
      "fillBox 10 10 60 20 150040 0",              // face (21)
      "frame3d 10 10 60 20 1 292868 000018",       // sunken frame from colour 1 +- 40
      "fillBox 11 11 58 2 060031 0",               // inner shadow: face - 15
      "fillBox 11 11 2 18 060031 0",
      "textOut 25 14 +07 160040",                  // field text (22)
      "fillBox 53 11 16 18 0B0040 0",              // arrow face (11)
      "frame3d 53 11 16 9 0 030040 020040",        // light (3), dark (2)
      "blit 57 13 0 0 8 5 100 100 000000",         // up arrow, keyed copy
      "frame3d 53 20 16 9 0 030040 020040",
      "blit 57 22 0 5 8 5 100 100 000000",         // down arrow
  };
  EXPECT_EQ(draw.calls, expected);
}

// The held flags are set directly, since only their effect on the painting matters here. Entries 7
// and 9 are the two arrow blits of the ten calls an enabled field makes; holding an arrow moves
// its row by one, 13 to 14 or 22 to 23, and leaves the other arrow and both frames' contents in
// place.
TEST(qoCtrlType6, HeldArrowsSinkOnePixelAndDisabledOnesAreSilhouettes) {
  NumberedColours look;
  qoBitmap picture(8, 10);
  qoCtrlType6 spin;
  spin.attachSpin(&look, -12, 12, 0);
  spin.setArrows(&picture);
  spin.setBounds(10, 10, 60, 20);

  spin.upperHeld = true;
  SpinDrawLog held;
  spin.draw(&held, 0, 0);
  EXPECT_EQ(held.calls[7], "blit 57 14 0 0 8 5 100 100 000000");
  EXPECT_EQ(held.calls[9], "blit 57 22 0 5 8 5 100 100 000000");
  spin.upperHeld = false;
  spin.lowerHeld = true;
  SpinDrawLog lower;
  spin.draw(&lower, 0, 0);
  EXPECT_EQ(lower.calls[7], "blit 57 13 0 0 8 5 100 100 000000");
  EXPECT_EQ(lower.calls[9], "blit 57 23 0 5 8 5 100 100 000000");

  spin.lowerHeld = false;
  spin.setDisabled(true);
  SpinDrawLog grey;
  spin.draw(&grey, 0, 0);
  // Disabled: panel background (1), no inner shadow, disabled text (23),
  // arrows as silhouettes in colour 15.
  ASSERT_EQ(grey.calls.size(), 8u);
  // Without the two shadow fills, every later call moves up by two: the text from entry 4 to 2,
  // the arrows from 7 and 9 to 5 and 7.
  EXPECT_EQ(grey.calls[0], "fillBox 10 10 60 20 010040 0");
  EXPECT_EQ(grey.calls[2], "textOut 25 14 +00 170040");
  EXPECT_EQ(grey.calls[5], "blit 57 13 0 0 8 5 105 100 0F0040");
  EXPECT_EQ(grey.calls[7], "blit 57 22 0 5 8 5 105 100 0F0040");
}

// With the sign shown, two digits follow it, so -5 gives "-05". Without it the minus counts
// towards the two characters, so the same value gives "-5" and only 7 is padded, to "07". Longer
// numbers are never cut.
TEST(qoCtrlType6, TextShowsTwoDigitsWithOrWithoutASign) {
  NumberedColours look;
  qoBitmap picture(8, 10);
  struct Case {
    int value;
    bool sign;
    const char* text;
  } cases[] = {{-5, true, "-05"}, {7, true, "+07"}, {0, true, "+00"},  {7, false, "07"},
               {-123, true, "-123"}, {123, true, "+123"}, {-5, false, "-5"}, {42, false, "42"}};
  for (const Case& c : cases) {
    qoCtrlType6 spin;
    spin.attachSpin(&look, -200, 200, c.value);
    spin.setArrows(&picture);
    // attachSpin has just switched the sign on because the lower limit is -200, so the choice of
    // the case must come after it.
    spin.setSignedDisplay(c.sign);
    spin.setBounds(0, 0, 60, 20);
    SpinDrawLog draw;
    spin.draw(&draw, 0, 0);
    ASSERT_EQ(draw.texts.size(), 1u);
    EXPECT_EQ(draw.texts[0], c.text) << c.value;
  }
}

TEST(qoCtrlType6, ArrowsArePaintedIntoABitmap) {
  // The arrow picture: a red up arrow block over a blue down arrow block,
  // with a key-coloured (black) border that must stay out.
  NumberedColours look;
  qoBitmap picture(8, 10);
  // The whole 8 x 10 picture is filled with the key colour first; each block then covers columns
  // 2..5 and the middle three rows of its own 5-row half, rows 1..3 and 6..8.
  picture.fillBox(0, 0, 8, 10, RGB(0, 0, 0), 0);
  picture.fillBox(2, 1, 4, 3, RGB(255, 0, 0), 0);
  picture.fillBox(2, 6, 4, 3, RGB(0, 0, 255), 0);
  picture.setKeyColour(RGB(0, 0, 0));
  qoCtrlType6 spin;
  spin.attachSpin(&look, 0, 9, 3);
  spin.setArrows(&picture);
  spin.setBounds(0, 0, 60, 20);
  qoBitmap surface(60, 20);
  ASSERT_TRUE(spin.draw(&surface, 0, 0));
  // Arrow area x 43..58; up arrow at (47, 3), down arrow at (47, 12).
  EXPECT_EQ(surface.getPixel(49, 4), RGB(255, 0, 0));
  // (49, 13) lies 2 right of and 1 below the down arrow's corner (47, 12), which is picture pixel
  // (2, 5 + 1), the first blue one.
  EXPECT_EQ(surface.getPixel(49, 13), RGB(0, 0, 255));
  // A key pixel of the picture leaves the button face showing.
  EXPECT_EQ(surface.getPixel(47, 3), look.colour(11));
}

// A second buildMenu must leave three entries, not six. Entries are looked up by position, because
// a separator has no command id to search for.
TEST(qoCtrlType6, MenuHoldsResetASeparatorAndCancel) {
  qoCtrlType6 spin;
  EXPECT_TRUE(spin.buildMenu(0));
  // Building again starts a fresh menu rather than adding to the old one.
  EXPECT_TRUE(spin.buildMenu(0));
  HMENU menu = spin.menu.hmenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  char text[64];
  EXPECT_EQ(GetMenuItemID(menu, 0), 301u);
  GetMenuStringA(menu, 0, text, sizeof(text), MF_BYPOSITION);
  EXPECT_STREQ(text, "リセット(&R)");
  MENUITEMINFOA info = {};
  // Windows uses cbSize to tell which form of the structure it was given, so it has to be set
  // before the call.
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 1, TRUE, &info));
  EXPECT_TRUE(info.fType & MFT_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(menu, 2), 306u);
  GetMenuStringA(menu, 2, text, sizeof(text), MF_BYPOSITION);
  EXPECT_STREQ(text, "キャンセル");
  // Plain items, even on a menu made for owner-drawn ones.
  EXPECT_EQ(spin.menu.drawList.count(), 0);
}

// Answers the command a test chose, remembering the menu it was shown.
static int chosenCommand = 0;
static HMENU shownMenu = nullptr;
// The hook is a plain function pointer and can carry no state, so chosenCommand brings the answer
// in and shownMenu takes the menu handle out.
static int answerChosen(HMENU menu, UINT, int, int, HWND) {
  shownMenu = menu;
  return chosenCommand;
}

// Each chosen id is posted as wParam with lParam 0, the cancel entry 306 included. An answer of 0
// means nothing was chosen: showAt still answers true, but no message is sent.
TEST(qoCtrlType6, TheChosenMenuCommandReachesTheWindow) {
  DragLog log;
  DragHostWin host(&log);
  qoCtrlType6 spin;
  spin.buildMenu(0);
  // The hook outlasts this test, so the previous function is kept and installed again below. The
  // loop uses only EXPECT checks, which do not leave the test early and so cannot skip that step.
  qoPopupMenuFn previous = qoPopupMenuInstall(&answerChosen);
  for (int command : {301, 306, 0}) {
    chosenCommand = command;
    shownMenu = nullptr;
    EXPECT_TRUE(spin.menu.showAt(host.hwnd, 5, 5));
    EXPECT_EQ(shownMenu, spin.menu.hmenu());
    Posts expected;
    if (command) expected.push_back({(WPARAM)command, 0});
    EXPECT_EQ(host.commands(), expected) << command;
  }
  qoPopupMenuInstall(previous);
  // The element itself does not handle its menu's commands.
  EXPECT_FALSE(spin.onCommand(0, 301, 0));
}

}  // namespace
