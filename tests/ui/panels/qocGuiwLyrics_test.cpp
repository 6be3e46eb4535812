// The lyrics panel through its window over a syllable of a new score: what
// it shows and greys, the three choices of the connection and the end of
// the extension line, the checks and texts written into the syllable, and
// the document mark every edit sets at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoaSettings.h"
#include "qocGuiwLyrics.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocScorePosition.h"

namespace lyricspanel {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class Owner : public qoWin {
public:
  Owner() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(200, 100);
    createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
  }
  ~Owner() override { destroyWindow(); }
};

class ModifiedHost : public qocScoreHost {
public:
  ModifiedHost() { before = install(this); }
  ~ModifiedHost() override { install(before); }
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool flag) override {
    marks.push_back(flag);
    return true;
  }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  std::vector<bool> marks;
  qocScoreHost* before = nullptr;
};

// A score of one part and four bars with the syllable "さくら" at tick 10 of bar 2 in part 1,
// edited by an open panel.
class LyricsPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    ASSERT_NE(score->appendPart(1), nullptr);
    ASSERT_NE(score->appendPart(2), nullptr);
    ASSERT_NE(score->insertBars(0, 4, 0, 200), nullptr);
    score->renumberBars();
    score->autoLyricSlurs = 0;
    part = score->getPart(1);
    part->showLyrics = 1;
    qocScorePosition entry;
    entry.setText("さくら");
    entry.startBar = entry.endBar = entry.cursorBar = 2;
    entry.startTick = entry.endTick = entry.cursorTick = 10;
    syllable = static_cast<qocScorePosition*>(score->placeLyric(1, 2, &entry));
    ASSERT_NE(syllable, nullptr);
  }
  void TearDown() override {
    panel.close();
    qocScore::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  void open() {
    ASSERT_TRUE(panel.open(nullptr, part, syllable));
    ASSERT_TRUE(panel.open(owner));
    pump();
    host.marks.clear();
  }
  void press(int x, int y) {
    SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  void click(const qoCtrl& control) {
    press(control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2);
  }
  void choose(int command, int row) {
    SendMessageA(panel.hwnd, WM_COMMAND, MAKEWPARAM(command, qoDropListChosen), row);
    pump();
  }
  void type(const char* text) {
    ASSERT_NE(panel.editor.hwnd, nullptr);
    SetWindowTextA(panel.editor.hwnd, text);
    SendMessageA(panel.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pump();
  }
  // The greyed state of the six controls that can be greyed, in the order
  // show slur, automatic slur, line style, extension text, alignment,
  // extension alignment; each label greyed with its control.
  std::vector<bool> greyed() {
    qoCtrl* const pairs[][2] = {{&panel.showSlurBox, &panel.showSlurLabel},
                                      {&panel.autoSlurBox, &panel.autoSlurLabel},
                                      {&panel.lineField, &panel.lineLabel},
                                      {&panel.subTextField, &panel.subTextLabel},
                                      {&panel.alignField, &panel.alignLabel},
                                      {&panel.endAlignField, &panel.endAlignLabel}};
    std::vector<bool> out;
    for (const auto& p : pairs) {
      EXPECT_EQ(p[0]->disabled, p[1]->disabled);
      out.push_back(p[0]->disabled != 0);
    }
    return out;
  }
  // The end side of the syllable (bar, tick).
  std::pair<int, int> end() const { return {syllable->cursorBar, syllable->cursorTick}; }

  ModifiedHost host;
  Owner owner;
  qocScore* score = nullptr;
  qocPart* part = nullptr;
  qocScorePosition* syllable = nullptr;
  qocGuiwLyrics panel;
};

// A new syllable shows "なし" and its texts; the line style, the extension
// text and the print extension alignment are greyed and take no press,
// while the text, the connection, automatic alignment and the brackets
// stay available.
TEST_F(LyricsPanelTest, ANewSyllableShowsNoneAndGreysTheExtensionControls) {
  open();
  EXPECT_EQ(str(panel.textField.text()), "さくら");
  EXPECT_EQ(str(panel.joinField.text()), "なし");
  EXPECT_EQ(str(panel.lineField.text()), "標準");
  EXPECT_EQ(str(panel.alignField.text()), "中央");
  EXPECT_EQ(str(panel.endAlignField.text()), "右＋α");
  EXPECT_EQ(panel.autoSlurBox.value(), 1);
  EXPECT_EQ(panel.autoAlignBox.value(), 1);
  EXPECT_EQ(greyed(), (std::vector<bool>{false, true, true, true, true, true}));
  for (qoCtrl* never : {(qoCtrl*)&panel.textField, (qoCtrl*)&panel.joinField,
                              (qoCtrl*)&panel.autoAlignBox, (qoCtrl*)&panel.leftBracketBox,
                              (qoCtrl*)&panel.rightBracketBox})
    EXPECT_FALSE(never->disabled);
  click(panel.lineField);
  click(panel.endAlignField);
  click(panel.subTextField);
  EXPECT_EQ(panel.lineList.hwnd, nullptr);
  EXPECT_EQ(panel.endAlignList.hwnd, nullptr);
  EXPECT_EQ(panel.editor.hwnd, nullptr);
  EXPECT_TRUE(host.marks.empty());
  // The connection's box opens its list.
  click(panel.joinField);
  EXPECT_NE(panel.joinList.hwnd, nullptr);
}

// The greyed states follow the score's automatic slurs and the syllable's
// connection and alignment flags.
TEST_F(LyricsPanelTest, TheGreyedStatesFollowTheSyllableAndTheScore) {
  const struct {
    unsigned char autoSlurs, slurByHand;
    int joinKind;
    unsigned char customAlign;
    std::vector<bool> greyed;
  } cases[] = {
      // Without automatic slurs the automatic check is greyed and the
      // show-slur check always available, set by hand or not.
      {0, 0, 0, 0, {false, true, true, true, true, true}},
      {0, 1, 0, 0, {false, true, true, true, true, true}},
      // With them the show-slur check counts only when set by hand.
      {1, 0, 0, 0, {true, false, true, true, true, true}},
      {1, 1, 0, 0, {false, false, true, true, true, true}},
      // A hyphen has a line style but no extension text.
      {0, 0, 2, 0, {false, true, false, true, true, true}},
      {0, 0, 2, 1, {false, true, false, true, false, true}},
      // An extension line: its text; its print alignment only by hand.
      {0, 0, 1, 0, {false, true, false, false, true, true}},
      {0, 0, 1, 1, {false, true, false, false, false, false}},
  };
  open();
  for (const auto& c : cases) {
    score->autoLyricSlurs = c.autoSlurs;
    syllable->slurByHand = c.slurByHand;
    syllable->joinKind = c.joinKind;
    syllable->customAlign = c.customAlign;
    ASSERT_TRUE(panel.reload());
    EXPECT_EQ(greyed(), c.greyed) << int(c.autoSlurs) << int(c.slurByHand) << c.joinKind
                                  << int(c.customAlign);
  }
}

// Every box stores the key of the chosen entry, not its position, shows its
// text and marks the document.
TEST_F(LyricsPanelTest, EachChoiceStoresItsEntrysKey) {
  syllable->joinKind = 1;
  syllable->customAlign = 1;
  open();
  struct Case {
    int command, row;
    int qocScorePosition::*field;
    int key;
    qoCtrl* box;
    const char* shown;
  };
  const Case cases[] = {
      {qocGuiwLyrics::kJoin, 0, &qocScorePosition::joinKind, 0, &panel.joinField, "なし"},
      {qocGuiwLyrics::kJoin, 1, &qocScorePosition::joinKind, 2, &panel.joinField, "音節を表示"},
      {qocGuiwLyrics::kLine, 1, &qocScorePosition::lineKind, 2, &panel.lineField, "点線"},
      {qocGuiwLyrics::kLine, 0, &qocScorePosition::lineKind, 1, &panel.lineField, "標準"},
      {qocGuiwLyrics::kAlign, 2, &qocScorePosition::startAlign, 3, &panel.alignField, "左＋α"},
      {qocGuiwLyrics::kAlign, 1, &qocScorePosition::startAlign, 2, &panel.alignField, "左"},
      {qocGuiwLyrics::kEndAlign, 0, &qocScorePosition::endAlign, 1, &panel.endAlignField, "音符の長さ"},
      {qocGuiwLyrics::kEndAlign, 1, &qocScorePosition::endAlign, 2, &panel.endAlignField, "右"},
      {qocGuiwLyrics::kJoin, 2, &qocScorePosition::joinKind, 1, &panel.joinField, "音引きを表示"},
  };
  for (const Case& c : cases) {
    const size_t marks = host.marks.size();
    choose(c.command, c.row);
    EXPECT_EQ(syllable->*c.field, c.key) << c.shown;
    EXPECT_EQ(str(c.box->text()), c.shown);
    EXPECT_EQ(host.marks.size(), marks + 1) << c.shown;
  }
  // A position past the list changes nothing and marks nothing.
  const size_t marks = host.marks.size();
  choose(qocGuiwLyrics::kLine, 5);
  EXPECT_EQ(syllable->lineKind, 1);
  EXPECT_EQ(host.marks.size(), marks);
}

// "音引きを表示" enables the extension text, and the print alignment once
// automatic alignment is off; the extension's end is placed after the text
// only when the connection becomes an extension line, so an end the user
// moved survives choosing it again.
TEST_F(LyricsPanelTest, ChoosingTheExtensionLinePlacesItsEndOnce) {
  open();
  ASSERT_EQ(end(), std::make_pair(2, 10));
  choose(qocGuiwLyrics::kJoin, 2);
  ASSERT_EQ(syllable->joinKind, 1);
  const std::pair<int, int> placed = end();
  EXPECT_EQ(placed.first, 2);
  EXPECT_GT(placed.second, 10);
  EXPECT_EQ(greyed(), (std::vector<bool>{false, true, false, false, true, true}));
  click(panel.autoAlignBox);
  EXPECT_EQ(syllable->customAlign, 1);
  EXPECT_EQ(greyed(), (std::vector<bool>{false, true, false, false, false, false}));

  // The user stretches the line; choosing the extension again keeps it.
  syllable->cursorTick = placed.second + 20;
  choose(qocGuiwLyrics::kJoin, 2);
  EXPECT_EQ(end(), std::make_pair(2, placed.second + 20));
  // A hyphen keeps it too; back to the extension places it anew.
  choose(qocGuiwLyrics::kJoin, 1);
  EXPECT_EQ(end(), std::make_pair(2, placed.second + 20));
  choose(qocGuiwLyrics::kJoin, 2);
  EXPECT_EQ(end(), placed);
}

// Each check inverts its own flag of the syllable and marks the document;
// a second press puts it back. Their ids are no commands.
TEST_F(LyricsPanelTest, ChecksInvertTheirFlags) {
  score->autoLyricSlurs = 1;
  open();
  const struct {
    qoCtrl* box;
    unsigned char qocScorePosition::*flag;
    int shownWhenSet;  // the check shows the flag, or its inverse (0)
  } checks[] = {
      {&panel.autoSlurBox, &qocScorePosition::slurByHand, 0},
      {&panel.showSlurBox, &qocScorePosition::slurShown, 1},
      {&panel.autoAlignBox, &qocScorePosition::customAlign, 0},
      {&panel.leftBracketBox, &qocScorePosition::extraFlag1, 1},
      {&panel.rightBracketBox, &qocScorePosition::extraFlag2, 1},
  };
  for (const auto& c : checks) {
    ASSERT_EQ(syllable->*c.flag, 0);
    click(*c.box);
    EXPECT_EQ(syllable->*c.flag, 1) << c.box->id();
    EXPECT_EQ(c.box->value(), c.shownWhenSet) << c.box->id();
    EXPECT_EQ(host.marks.back(), true);
  }
  EXPECT_EQ(host.marks.size(), 5u);
  // Back in reverse order: once the slur is automatic again, the show-slur
  // check is greyed and a press on it changes nothing.
  for (int i = 4; i >= 0; --i) {
    click(*checks[i].box);
    EXPECT_EQ(syllable->*checks[i].flag, 0) << checks[i].box->id();
  }
  EXPECT_EQ(host.marks.size(), 10u);
  ASSERT_TRUE(panel.showSlurBox.disabled);
  click(panel.showSlurBox);
  EXPECT_EQ(syllable->slurShown, 0);
  EXPECT_EQ(host.marks.size(), 10u);
  for (int id : {qocGuiwLyrics::kLeftBracket, qocGuiwLyrics::kRightBracket, qocGuiwLyrics::kAutoAlign})
    EXPECT_FALSE(panel.controlsCommand(nullptr, MAKEWPARAM(id, 0), 0)) << id;
  EXPECT_EQ(syllable->extraFlag1, 0);
}

// The syllable's text is typed in place; the same text again leaves the
// syllable as it was but still marks the document. The text right of the
// extension line is typed the same way.
TEST_F(LyricsPanelTest, TypedTextsReachTheSyllable) {
  syllable->joinKind = 1;
  open();
  click(panel.textField);
  type("はなび");
  EXPECT_EQ(str(syllable->textValue), "はなび");
  EXPECT_EQ(str(panel.textField.text()), "はなび");
  ASSERT_EQ(host.marks.size(), 1u);

  const std::pair<int, int> before = end();
  const int serial = syllable->serial;
  click(panel.textField);
  type("はなび");
  EXPECT_EQ(str(syllable->textValue), "はなび");
  EXPECT_EQ(end(), before);
  EXPECT_EQ(syllable->serial, serial);
  EXPECT_EQ(host.marks.size(), 2u);

  click(panel.subTextField);
  type("ー");
  EXPECT_EQ(str(syllable->subText), "ー");
  EXPECT_EQ(str(panel.subTextField.text()), "ー");
  EXPECT_EQ(host.marks.size(), 3u);
  // Another id is not taken.
  EXPECT_EQ(panel.controlsEditedText(nullptr, 5500, "x"), 0);
  EXPECT_EQ(host.marks.size(), 3u);
}

// A longer text pushes the end side along; a shorter one keeps an end the
// user placed further on.
TEST_F(LyricsPanelTest, ALongerTextPushesTheEndAlong) {
  open();
  syllable->setText("ら");
  syllable->cursorTick = 10;
  click(panel.textField);
  type("ららららららららら");
  const std::pair<int, int> pushed = end();
  EXPECT_GT(pushed.second, 10);
  click(panel.textField);
  type("ら");
  EXPECT_EQ(end(), pushed);
}

// Every edit rebuilds the part's lists: a slur shown by hand makes the
// syllable one of the part's active single entries.
TEST_F(LyricsPanelTest, AnEditRebuildsThePartsLists) {
  auto active = [&] {
    for (int i = 0; i < part->singlePositions.count(); ++i)
      if (part->singlePositions.get(i) == syllable) return true;
    return false;
  };
  part->rebuildPositionLists();
  open();
  ASSERT_FALSE(active());
  click(panel.showSlurBox);
  EXPECT_TRUE(active());
}

// Closed, the panel holds no syllable and takes nothing; its fields empty
// on the next refresh.
TEST_F(LyricsPanelTest, AClosedPanelTakesNothing) {
  open();
  panel.close();
  EXPECT_EQ(panel.syllable, nullptr);
  EXPECT_FALSE(panel.controlsCommand(nullptr, MAKEWPARAM(qocGuiwLyrics::kJoin, qoDropListChosen), 2));
  EXPECT_EQ(panel.controlsEditedText(nullptr, qocGuiwLyrics::kText, "x"), 0);
  EXPECT_EQ(syllable->joinKind, 0);
  EXPECT_EQ(str(syllable->textValue), "さくら");
  panel.refreshValues();
  EXPECT_EQ(str(panel.textField.text()), "");
  EXPECT_EQ(panel.autoAlignBox.value(), 0);
  EXPECT_TRUE(host.marks.empty());
}

// Nine rows of 20 with 4-pixel margins; labels 120 wide, the right column
// from x0 + 120, checks 16 wide with their labels after them.
TEST_F(LyricsPanelTest, TheRowsArePlacedFromTheStylesMetrics) {
  open();
  int width = 0, height = 0;
  ASSERT_TRUE(panel.preferredSize(width, height));
  EXPECT_EQ(width, 288);
  EXPECT_EQ(height, 220);
  auto at = [](const qoCtrl& c) { return std::vector<int>{c.rect.x, c.rect.y, c.rect.width, c.rect.height}; };
  EXPECT_EQ(at(panel.textLabel), (std::vector<int>{4, 4, 120, 20}));
  EXPECT_EQ(at(panel.textField), (std::vector<int>{124, 4, 160, 20}));
  EXPECT_EQ(at(panel.autoSlurBox), (std::vector<int>{124, 28, 16, 20}));
  EXPECT_EQ(at(panel.autoSlurLabel), (std::vector<int>{140, 28, 80, 20}));
  EXPECT_EQ(at(panel.autoAlignBox), (std::vector<int>{124, 124, 16, 20}));
  EXPECT_EQ(at(panel.endAlignField), (std::vector<int>{124, 172, 160, 20}));
  EXPECT_EQ(at(panel.leftBracketLabel), (std::vector<int>{20, 196, 60, 20}));
  EXPECT_EQ(at(panel.rightBracketBox), (std::vector<int>{124, 196, 16, 20}));
}

}  // namespace lyricspanel
