#include "suSelectBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suControlTestUtil.h"
#include "suCtrlStyleSource.h"
#include "suGuiwControl.h"

namespace selectboxtest {

using namespace sucontrols;

// The drawing record with the frame rectangles noted too.
class BoxLog : public DrawLog {
public:
  bool rectangle(int x, int y, int w, int h, COLORREF c) override {
    note("rect %d %d %d %d %s", x, y, w, h, ctrlkind::colourName(c).c_str());
    return true;
  }
  std::vector<std::string> starting(const std::string& start) const {
    std::vector<std::string> found;
    for (const std::string& call : calls)
      if (call.compare(0, start.size(), start) == 0) found.push_back(call);
    return found;
  }
};

// Colours the record prints as c1 .. c4: frame, inner frame, text, locked.
struct NumberedStyle : suCtrlStyleSource {
  suCtrlColours ctrlColours() override {
    return suCtrlColours{0xA00001, 0xA00002, 0xA00003, 0xA00004};
  }
};

// Installs a source (or none) for one test and puts the one before back.
class StyleScope {
public:
  explicit StyleScope(suCtrlStyleSource* source) : before(suCtrlStyleSource::install(source)) {}
  ~StyleScope() { suCtrlStyleSource::install(before); }

private:
  suCtrlStyleSource* before;
};

// A box at (10, 20, 120, 24): its button lies at (85, 23, 42, 18).
void placeBox(suSelectBox& box) {
  box.setText("ピアノ");
  box.setBounds(10, 20, 120, 24);
}

TEST(suSelectBox, StartsAsAnUnlockedKind38BoxWithTheStatedMetrics) {
  suSelectBox box;
  EXPECT_EQ(box.kind, 38);
  EXPECT_EQ(box.kind, suGuiwControl::kKindSelectBox);
  EXPECT_EQ(box.locked, 0);
  EXPECT_FALSE(box.glossHidden);
  EXPECT_EQ(box.buttonWidth, 40);
  EXPECT_EQ(box.spacing, 4);
  EXPECT_EQ(box.alignment, 1);
  EXPECT_EQ(box.styleCode, 0);
  EXPECT_TRUE(box.applyStyle());
  EXPECT_EQ(box.styleCode, 30);
  box.setText("ﾄﾞﾗﾑ");
  EXPECT_STREQ(box.text().text(), "ﾄﾞﾗﾑ");
}

TEST(suSelectBox, RectanglesFollowTheBoxAndTheButtonWidth) {
  struct Case {
    int x, y, w, h, buttonWidth;
    int bx, by, bw, bh;
  };
  const Case cases[] = {
      {10, 20, 120, 24, 40, 85, 23, 42, 18},
      {0, 0, 200, 30, 60, 135, 3, 62, 24},
      {-5, 7, 50, 10, 0, 40, 10, 2, 4},
  };
  for (const Case& c : cases) {
    suSelectBox box;
    box.buttonWidth = c.buttonWidth;
    qoRect b = box.buttonRect(c.x, c.y, c.w, c.h);
    EXPECT_TRUE(b.equalsValues(c.bx, c.by, c.bw, c.bh)) << c.x << "," << c.y;
    qoRect t = box.textRect(c.x, c.y, c.w, c.h);
    EXPECT_TRUE(t.equalsValues(c.x + 4, c.y, c.w - 8, c.h)) << c.x << "," << c.y;
  }
}

TEST(suSelectBox, OnlyTheButtonOfAnUnlockedBoxIsHit) {
  suSelectBox box;
  placeBox(box);
  struct Case {
    int x, y;
    bool hit;
  };
  const Case cases[] = {
      {85, 23, true},   {126, 40, true}, {105, 30, true},  // corners and middle
      {84, 30, false},  {127, 30, false},                  // left and right of it
      {105, 22, false}, {105, 41, false},                  // above and below it
      {40, 30, false},                                     // on the text
  };
  for (const Case& c : cases) {
    box.locked = 0;
    EXPECT_EQ(box.hitButton(c.x, c.y), c.hit) << c.x << "," << c.y;
    box.locked = 1;
    EXPECT_FALSE(box.hitButton(c.x, c.y)) << c.x << "," << c.y;
  }
}

// The whole look once: face and outer border, inner frame, the text 8
// pixels in and vertically centred, the gloss added over the upper half,
// then the raised button with its caption centred.
TEST(suSelectBox, PaintsBoxTextGlossAndButtonInTheStyleColours) {
  NumberedStyle style;
  StyleScope scope(&style);
  suSelectBox box;
  placeBox(box);
  BoxLog log;
  EXPECT_TRUE(box.draw(&log, 0, 0));
  const std::vector<std::string> expected = {
      "fill 10 20 120 24 c1 0",
      "rect 11 21 118 22 c2",
      "text 18 26 'ピアノ' c3",
      "fill 12 22 116 12 1E1E1E 2",
      "fill 85 23 42 18 c2 0",
      "frame3d 85 23 42 18 0 C8282A 780000",
      "text 94 26 '選択' c3",
  };
  EXPECT_EQ(log.calls, expected);
}

// A locked box shows "ﾛｯｸ", never its text, in the locked colour; the gloss
// follows its own flag in every state.
TEST(suSelectBox, LockedShowsTheLockWordInTheLockedColour) {
  NumberedStyle style;
  StyleScope scope(&style);
  struct Case {
    uint8_t locked;
    bool glossHidden;
    const char* text;
    const char* caption;
  };
  const Case cases[] = {
      {0, false, "text 18 26 'ピアノ' c3", "text 94 26 '選択' c3"},
      {1, false, "text 18 26 'ﾛｯｸ' c4", "text 94 26 '選択' c4"},
      {0, true, "text 18 26 'ピアノ' c3", "text 94 26 '選択' c3"},
      {1, true, "text 18 26 'ﾛｯｸ' c4", "text 94 26 '選択' c4"},
  };
  for (const Case& c : cases) {
    suSelectBox box;
    placeBox(box);
    box.locked = c.locked;
    box.glossHidden = c.glossHidden;
    BoxLog log;
    box.draw(&log, 0, 0);
    EXPECT_EQ(log.starting("text"), (std::vector<std::string>{c.text, c.caption}))
        << int(c.locked) << c.glossHidden;
    EXPECT_EQ(log.starting("fill 12 22").size(), c.glossHidden ? 0u : 1u);
  }
}

TEST(suSelectBox, AlignmentPlacesTheIndentedText) {
  NumberedStyle style;
  StyleScope scope(&style);
  struct Case {
    int alignment;
    const char* text;
  };
  // Text rect (14, 20, 112, 24); 'ピアノ' measures 36 x 12 in the record.
  const Case cases[] = {
      {1, "text 18 26 'ピアノ' c3"},  // left + 4, centred vertically
      {4, "text 54 26 'ピアノ' c3"},  // centred in 18 .. 126
      {0, "text 18 20 'ピアノ' c3"},  // top left
      {2, "text 18 20 'ピアノ' c3"},
  };
  for (const Case& c : cases) {
    suSelectBox box;
    placeBox(box);
    box.setAlignment(c.alignment);
    BoxLog log;
    box.draw(&log, 0, 0);
    ASSERT_GE(log.starting("text").size(), 1u);
    EXPECT_EQ(log.starting("text")[0], c.text) << c.alignment;
  }
}

// Drawn at an origin, the whole box moves; the button stays where it is hit.
TEST(suSelectBox, DrawingAtAnOriginMovesTheBoxNotItsHitArea) {
  NumberedStyle style;
  StyleScope scope(&style);
  suSelectBox box;
  placeBox(box);
  BoxLog log;
  box.draw(&log, 10, 20);
  ASSERT_FALSE(log.calls.empty());
  EXPECT_EQ(log.calls[0], "fill 0 0 120 24 c1 0");
  EXPECT_EQ(log.starting("fill 75 3 42 18").size(), 1u);
  EXPECT_TRUE(box.hitButton(85, 23));
  EXPECT_FALSE(box.hitButton(75, 3));
}

// Without a source the box still paints, in the defaults.
TEST(suSelectBox, WithoutAnInstalledSourceUsesTheDefaults) {
  StyleScope scope(nullptr);
  const suCtrlColours d = suCtrlStyleSource::defaults();
  EXPECT_EQ(d.frame, (COLORREF)RGB(40, 40, 40));
  EXPECT_EQ(d.innerFrame, (COLORREF)RGB(100, 100, 100));
  EXPECT_EQ(d.text, (COLORREF)RGB(230, 230, 230));
  EXPECT_EQ(d.lockedText, (COLORREF)RGB(240, 130, 60));
  suSelectBox box;
  placeBox(box);
  box.locked = 1;
  BoxLog log;
  box.draw(&log, 0, 0);
  ASSERT_GE(log.calls.size(), 3u);
  EXPECT_EQ(log.calls[0], "fill 10 20 120 24 282828 0");
  EXPECT_EQ(log.calls[1], "rect 11 21 118 22 646464");
  EXPECT_EQ(log.calls[2], "text 18 26 'ﾛｯｸ' 3C82F0");
}

// A source installed later is read at the next paint.
TEST(suSelectBox, ReadsTheColoursAtEveryPaint) {
  StyleScope scope(nullptr);
  suSelectBox box;
  placeBox(box);
  BoxLog before;
  box.draw(&before, 0, 0);
  NumberedStyle style;
  suCtrlStyleSource::install(&style);
  BoxLog after;
  box.draw(&after, 0, 0);
  ASSERT_FALSE(before.calls.empty());
  ASSERT_FALSE(after.calls.empty());
  EXPECT_EQ(before.calls[0], "fill 10 20 120 24 282828 0");
  EXPECT_EQ(after.calls[0], "fill 10 20 120 24 c1 0");
}

TEST(suSelectBox, APressOnTheButtonPostsItsIdAndTen) {
  PostBox posts;
  suSelectBox box;
  placeBox(box);
  box.setId(77);
  struct Case {
    uint8_t locked;
    bool disabled;
    int x, y;
    int taken;
  };
  const Case cases[] = {
      {0, false, 100, 30, 1}, {0, false, 40, 30, 0},  // button, text
      {1, false, 100, 30, 0},                         // locked
      {0, true, 100, 30, 0},                          // disabled
  };
  for (const Case& c : cases) {
    box.locked = c.locked;
    box.setDisabled(c.disabled);
    qoCtrlEvent event;
    pointAt(event, posts, qoCtrlEvent::kPress, c.x, c.y);
    EXPECT_EQ(box.onMouseDown(&event), c.taken) << c.x << int(c.locked) << c.disabled;
    EXPECT_EQ(posts.commands(), c.taken ? (Posts{{77, 10}}) : Posts{});
  }
}

// ---- through a real tool window ----

// A tool window that paints its controls.
class SelectTool : public ControlTool {
public:
  SelectTool() : ControlTool(240, 60) {}
  bool drawContent(qoDraw& draw) override { return controls.drawAll(&draw); }
};

void click(HWND hwnd, int x, int y) {
  SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The box at (10, 10, 200, 26): its button at (165, 13, 42, 20).
const int kBoxX = 10, kBoxY = 10, kBoxW = 200, kBoxH = 26;

// The text area of a box (inside the inner frame, left of the button) as
// an independent drawing shows it: the face in the frame colour and the
// text at the indent, with the window's font.
std::vector<COLORREF> expectedTextArea(qoStr text, COLORREF ink) {
  const suCtrlColours colours = suCtrlStyleSource::current();
  qoBitmap reference;
  reference.create(kBoxW, kBoxH);
  reference.fillBox(0, 0, kBoxW, kBoxH, colours.frame, 0);
  reference.setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  reference.textAnchored(8, kBoxH / 2, text, ink, 1, 4);
  reference.releaseFont();
  std::vector<COLORREF> pixels;
  for (int y = 2; y < kBoxH - 2; ++y)
    for (int x = 2; x < kBoxW - 45; ++x) pixels.push_back(reference.getPixel(x, y) & 0xFFFFFF);
  return pixels;
}

std::vector<COLORREF> shownTextArea(qoBitmap& surface) {
  std::vector<COLORREF> pixels;
  for (int y = 2; y < kBoxH - 2; ++y)
    for (int x = 2; x < kBoxW - 45; ++x)
      pixels.push_back(surface.getPixel(kBoxX + x, kBoxY + y) & 0xFFFFFF);
  return pixels;
}

int inkCount(const std::vector<COLORREF>& pixels, COLORREF face) {
  int n = 0;
  for (COLORREF p : pixels) n += (p & 0xFFFFFF) != (face & 0xFFFFFF);
  return n;
}

class suSelectBoxWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    box.setOwner(&tool.colours);
    box.setId(77);
    box.setText("ピアノ");
    box.glossHidden = true;  // the text area then holds only face and text
    box.setBounds(kBoxX, kBoxY, kBoxW, kBoxH);
    tool.controls.add(&box);
  }
  void TearDown() override {
    tool.controls.clear();
    tool.destroyWindow();
    owner.destroyWindow();
  }
  ToolOwner owner;
  SelectTool tool;
  suSelectBox box;
  StyleScope scope{nullptr};
};

TEST_F(suSelectBoxWindow, ALockedBoxShowsTheLockWordAndIgnoresItsButton) {
  box.locked = 1;
  ASSERT_TRUE(tool.open(owner));
  pumpRounds();
  const suCtrlColours colours = suCtrlStyleSource::current();
  const std::vector<COLORREF> shown = shownTextArea(tool.offscreen);
  const std::vector<COLORREF> lockWord = expectedTextArea("ﾛｯｸ", colours.lockedText);
  const std::vector<COLORREF> ownText = expectedTextArea("ピアノ", colours.text);
  ASSERT_GT(inkCount(lockWord, colours.frame), 10);
  EXPECT_GT(inkCount(shown, colours.frame), 10);
  EXPECT_EQ(shown, lockWord);
  EXPECT_NE(shown, ownText);

  tool.arrived.clear();
  const qoRect b = box.buttonRect(kBoxX, kBoxY, kBoxW, kBoxH);
  click(tool.hwnd, b.x + b.width / 2, b.y + b.height / 2);
  pumpRounds();
  EXPECT_TRUE(tool.arrived.empty());
}

TEST_F(suSelectBoxWindow, AnUnlockedBoxShowsItsTextAndAClickOnItsButtonHits) {
  ASSERT_TRUE(tool.open(owner));
  pumpRounds();
  const suCtrlColours colours = suCtrlStyleSource::current();
  EXPECT_EQ(shownTextArea(tool.offscreen), expectedTextArea("ピアノ", colours.text));

  // The button's caption is drawn where the click lands.
  const qoRect b = box.buttonRect(kBoxX, kBoxY, kBoxW, kBoxH);
  int captionInk = 0;
  for (int y = b.y + 3; y < b.y + b.height - 3; ++y)
    for (int x = b.x + 3; x < b.x + b.width - 3; ++x)
      captionInk += (tool.offscreen.getPixel(x, y) & 0xFFFFFF) == colours.text;
  EXPECT_GT(captionInk, 5);

  tool.arrived.clear();
  click(tool.hwnd, b.x + b.width / 2, b.y + b.height / 2);
  pumpRounds();
  EXPECT_EQ(tool.arrived, (Posts{{77, 10}}));

  tool.arrived.clear();
  click(tool.hwnd, kBoxX + 20, kBoxY + kBoxH / 2);
  pumpRounds();
  EXPECT_TRUE(tool.arrived.empty());

  // Locked while open: the next paint shows the lock word, the button is dead.
  box.locked = 1;
  tool.render();
  EXPECT_EQ(shownTextArea(tool.offscreen), expectedTextArea("ﾛｯｸ", colours.lockedText));
  click(tool.hwnd, b.x + b.width / 2, b.y + b.height / 2);
  pumpRounds();
  EXPECT_TRUE(tool.arrived.empty());
}

}  // namespace selectboxtest
