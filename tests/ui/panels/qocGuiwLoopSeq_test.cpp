// The loop sequencer panel and its pattern view and list: what they show,
// what a press and a commit change, and what survives a new score's
// patterns.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qocGuiwLoopSeq.h"
#include "qocLoopPattern.h"
#include "qocLoopPatternSet.h"
#include "qocMuiMain.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocScore.h"
#include "qocScoreHost.h"

namespace loopseq {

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

qoCtrlEvent press(int x, int y, int button = 1) {
  qoCtrlEvent event;
  event.kind = qoCtrlEvent::kPress;
  event.pointerId = qoCtrlEvent::kMousePointer;
  event.x = x;
  event.y = y;
  event.button = button;
  return event;
}

// A pattern with n tracks named "t0", "t1", ... of 16 steps.
qocLoopPattern* addPattern(qocLoopPatternSet& set, const char* name, int tracks) {
  qocLoopPattern* pattern = set.patterns.append(new qocLoopPattern());
  pattern->name = name;
  for (int i = 0; i < tracks; ++i)
    pattern->tracks.append(new qocLoopTrack())->name = strFormat("t%d", i);
  pattern->applyMeter();
  return pattern;
}

TEST(qocGuiwLoopPatternView, ContentHeightCountsTracksAndParameterRows) {
  qocGuiwLoopPatternView view;
  EXPECT_EQ(view.contentHeight(), 0);
  EXPECT_EQ(view.contentWidth(), 800);
  const struct {
    int tracks;
    bool parameters;
    int height;
  } cases[] = {{0, true, 240}, {0, false, 240}, {4, false, 240}, {4, true, 340}, {6, true, 460},
               {6, false, 360}};
  for (const auto& c : cases) {
    qocLoopPatternSet set;
    addPattern(set, "p", c.tracks);
    set.showParameters = c.parameters;
    view.bind(&set);
    EXPECT_EQ(view.contentHeight(), c.height) << c.tracks << " " << c.parameters;
  }
  // The set emptied: nothing is shown.
  qocLoopPatternSet empty;
  view.bind(&empty);
  EXPECT_EQ(view.pattern(), nullptr);
  EXPECT_EQ(view.contentHeight(), 0);
}

TEST(qocGuiwLoopPatternView, ParameterTextFollowsTheRangesMinimum) {
  const struct {
    int value, lo;
    const char* text;
  } cases[] = {{64, 0, "064"},   {5, -48, "+05"},  {-5, -48, "-05"}, {0, -48, "+00"},
               {48, -48, "+48"}, {100, -100, "+100"}, {-7, -100, "-007"}, {127, 0, "127"}};
  for (const auto& c : cases)
    EXPECT_STREQ(qocGuiwLoopPatternView::parameterText(c.value, c.lo).text(), c.text)
        << c.value << " " << c.lo;
}

// Non-background pixels inside the rectangle.
int inked(qoBitmap& surface, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += surface.getPixel(x, y) != RGB(1, 2, 3);
  return n;
}

// A pattern without tracks draws only its top separator and the outline,
// whose corners stay open, and no parameter rows even with the flag.
TEST(qocGuiwLoopPatternView, APatternWithoutTracksDrawsOnlyItsFrame) {
  qoColorSet style;
  qocLoopPatternSet set;
  addPattern(set, "p", 0);
  qocGuiwLoopPatternView view;
  view.setStyle(&style);
  view.bind(&set);
  view.setBounds(0, 0, 400, 300);
  qoBitmap surface(400, 300);
  surface.clear(RGB(1, 2, 3));
  ASSERT_TRUE(view.draw(&surface, 0, 0));
  EXPECT_EQ(inked(surface, 1, 1, 398, 298), 0);
  EXPECT_GT(inked(surface, 0, 0, 399, 0), 300);
  EXPECT_GT(inked(surface, 0, 1, 0, 298), 290);
  EXPECT_EQ(surface.getPixel(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(surface.getPixel(0, 299), RGB(1, 2, 3));
  EXPECT_EQ(surface.getPixel(399, 0), RGB(1, 2, 3));
  EXPECT_EQ(surface.getPixel(399, 299), RGB(1, 2, 3));
  // A pattern outside the bound set is not drawn at all.
  qocLoopPattern stranger;
  view.setPattern(&stranger);
  surface.clear(RGB(1, 2, 3));
  ASSERT_TRUE(view.draw(&surface, 0, 0));
  EXPECT_EQ(inked(surface, 0, 0, 399, 299), 0);
}

// With more tracks than fit, the parameter rows keep the lowest 100
// pixels of the view, drawn over the lower track rows: the number line of
// the velocity row lies at 230 .. 250, where without the rows only the gap
// under the fourth track's step boxes is.
TEST(qocGuiwLoopPatternView, ParameterRowsStayAtTheBottomOverManyTracks) {
  qoColorSet style;
  for (bool parameters : {false, true}) {
    qocLoopPatternSet set;
    addPattern(set, "p", 6);
    set.showParameters = parameters;
    qocGuiwLoopPatternView view;
    view.setStyle(&style);
    view.bind(&set);
    view.setBounds(0, 0, 800, 300);
    qoBitmap surface(800, 300);
    surface.clear(RGB(1, 2, 3));
    ASSERT_TRUE(view.draw(&surface, 0, 0));
    const int numberInk = inked(surface, 212, 226, 240, 238);
    if (parameters)
      EXPECT_GT(numberInk, 0);
    else
      EXPECT_EQ(numberInk, 0);
  }
}

// Rows of 60 from the view's top; the sound cell at +10, the name cell at
// +140, both 30 high and centred; a press between them is not taken.
TEST(qocGuiwLoopPatternView, PressesHitTheCellsOfTheTracksRow) {
  qocLoopPatternSet set;
  qocLoopPattern* pattern = addPattern(set, "p", 3);
  qocGuiwLoopPatternView view;
  view.bind(&set);
  view.setBounds(100, 50, 800, 300);
  EXPECT_EQ(view.trackAt(49), nullptr);
  EXPECT_EQ(view.trackAt(50), pattern->tracks.at(0));
  EXPECT_EQ(view.trackAt(50 + 60), pattern->tracks.at(1));
  EXPECT_EQ(view.trackAt(50 + 179), pattern->tracks.at(2));
  EXPECT_EQ(view.trackAt(50 + 180), nullptr);
  qoRect sound, name;
  ASSERT_TRUE(view.soundCellRect(pattern->tracks.at(1), sound));
  ASSERT_TRUE(view.nameCellRect(pattern->tracks.at(1), name));
  EXPECT_EQ(sound.x, 110);
  EXPECT_EQ(sound.y, 50 + 60 + 15);
  EXPECT_EQ(sound.width, 120);
  EXPECT_EQ(sound.height, 30);
  EXPECT_EQ(name.x, 240);
  EXPECT_EQ(name.width, 60);
  const struct {
    int x, y;
    bool taken;
  } presses[] = {{235, 130, false}, {105, 130, false}, {150, 112, false},
                 {150, 130, true},  {250, 130, true},  {400, 130, false}};
  for (const auto& p : presses) {
    qoCtrlEvent event = press(p.x, p.y);
    EXPECT_EQ(view.onPointerDown(&event, nullptr), p.taken) << p.x << "," << p.y;
  }
  // Renaming reaches the pressed track only through the name editor's id.
  qoCtrlEvent onName = press(250, 130);
  ASSERT_TRUE(view.onPointerDown(&onName, nullptr));
  EXPECT_FALSE(view.onTextCommitted(qocGuiwLoopPatternView::kSoundList, 0, "x"));
  EXPECT_TRUE(view.onTextCommitted(qocGuiwLoopPatternView::kNameEdit, 0, "bass"));
  EXPECT_STREQ(pattern->tracks.at(1)->name.text(), "bass");
}

// The choice lists "OFF" and the score's settings of the track's kind; the
// chosen key sets the sound, "OFF" clears it and is current again.
TEST(qocGuiwLoopPatternView, TheSoundChoiceSetsAndClearsTheTracksSound) {
  ASSERT_TRUE(qocScore::createGlobal());
  qocPartSoundList* settings = qocScore::instance()->soundSettingList(1);
  ASSERT_NE(settings, nullptr);
  while (settings->count() < 2) ASSERT_NE(settings->append(new qocPartSound()), nullptr);
  settings->get(0)->name = "piano";
  settings->get(1)->name = "organ";
  {
    Owner owner;
    qocLoopPatternSet set;
    qocLoopPattern* pattern = addPattern(set, "p", 2);
    set.setSoundKind(1);
    qocLoopTrack* track = pattern->tracks.at(0);
    qocGuiwLoopPatternView view;
    view.bind(&set);
    view.setBounds(0, 0, 800, 300);
    // No pressed track: the choice is not taken.
    EXPECT_FALSE(view.onControlCommand(&owner, qocGuiwLoopPatternView::kSoundList, 1));
    qoCtrlEvent onSound = press(20, 30);
    ASSERT_TRUE(view.onPointerDown(&onSound, &owner));
    ASSERT_EQ(view.soundList.choices.count(), 1 + settings->count());
    EXPECT_STREQ(view.soundList.choices.labelAt(0).text(), "OFF");
    EXPECT_STREQ(view.soundList.choices.labelAt(2).text(), "organ");
    EXPECT_EQ(view.soundList.markedRow, 0);
    EXPECT_FALSE(view.onControlCommand(&owner, 9999, 2));
    EXPECT_TRUE(view.onControlCommand(&owner, qocGuiwLoopPatternView::kSoundList, 2));
    EXPECT_EQ(track->soundRef.activeSetting(), settings->get(1));
    EXPECT_EQ(pattern->tracks.at(1)->soundRef.activeSetting(), nullptr);
    ASSERT_TRUE(view.onPointerDown(&onSound, &owner));
    EXPECT_EQ(view.soundList.markedRow, 2);
    EXPECT_TRUE(view.onControlCommand(&owner, qocGuiwLoopPatternView::kSoundList, 0));
    EXPECT_EQ(track->soundRef.activeSetting(), nullptr);
    ASSERT_TRUE(view.onPointerDown(&onSound, &owner));
    EXPECT_EQ(view.soundList.markedRow, 0);
    if (view.soundList.hwnd) view.soundList.destroyWindow();
  }
  qocScore::destroyGlobal();
}

class qocGuiwLoopSeqTest : public ::testing::Test {
protected:
  // The score's modified mark goes through the program's score.
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    hostBefore = qocMuiMain::setInstance(&controller);
  }
  void TearDown() override {
    panel.close();
    qocMuiMain::setInstance(hostBefore);
    qocScore::destroyGlobal();
  }
  // The list's row at index (rows of 30 under a 24-pixel header).
  int rowY(int row) { return panel.list.rect.y + 24 + row * 30 + 15; }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < patterns.patterns.count(); ++i)
      out.push_back(patterns.patterns.at(i)->name.text());
    return out;
  }
  qocMuiMain controller;
  qocMuiMain* hostBefore = nullptr;
  Owner owner;
  ModifiedHost host;
  qocLoopPatternSet patterns;
  qocGuiwLoopSeq panel;
};

// Without patterns the list is empty, the view shows nothing, the boxes
// are empty and only "追加" stays enabled; play does nothing.
TEST_F(qocGuiwLoopSeqTest, AnEmptySetGreysEverythingButAdd) {
  ASSERT_TRUE(panel.open(nullptr, &patterns));
  ASSERT_TRUE(panel.open(owner));
  EXPECT_EQ(panel.list.rowCount(), 0);
  // A new pattern may take a deleted one's place in memory; whatever the
  // view shows is one of the set's.
  const qocLoopPattern* between = panel.view.pattern();
  EXPECT_TRUE(!between || patterns.patterns.indexOf(between) >= 0);
  EXPECT_STREQ(panel.stepsBox.text().text(), "");
  EXPECT_STREQ(panel.unitBox.text().text(), "");
  for (qoCtrl* c : {(qoCtrl*)&panel.startButton, (qoCtrl*)&panel.stopButton,
                    (qoCtrl*)&panel.stepsLabel, (qoCtrl*)&panel.stepsBox,
                    (qoCtrl*)&panel.unitLabel, (qoCtrl*)&panel.unitBox,
                    panel.strip.elementById(qocGuiwLoopSeq::kCopy),
                    panel.strip.elementById(qocGuiwLoopSeq::kDelete)})
    EXPECT_TRUE(c->disabled);
  EXPECT_FALSE(panel.strip.elementById(qocGuiwLoopSeq::kAdd)->disabled);
  EXPECT_FALSE(panel.play());
  EXPECT_TRUE(patterns.stopped);
}

// A pattern shows its step count and unit; the parameter switch shows the
// set's flag; selecting a row shows that pattern.
TEST_F(qocGuiwLoopSeqTest, TheBoxesShowTheSelectedPattern) {
  addPattern(patterns, "a", 2);
  qocLoopPattern* b = addPattern(patterns, "b", 1);
  b->meter.steps = 12;
  b->meter.stepsPerBeat = 3;
  patterns.showParameters = false;
  ASSERT_TRUE(panel.open(nullptr, &patterns));
  ASSERT_TRUE(panel.open(owner));
  EXPECT_EQ(panel.list.selection(), 0);
  EXPECT_STREQ(panel.stepsBox.text().text(), "16");
  EXPECT_STREQ(panel.unitBox.text().text(), "4");
  EXPECT_EQ(panel.parametersBox.value(), 0);
  EXPECT_FALSE(panel.startButton.disabled);
  qoCtrlEvent event = press(panel.list.rect.x + 100, rowY(1));
  event.window = &panel;
  ASSERT_EQ(panel.controlsPointerDown(&event), 1);
  panel.controlsCommand(&panel, qocGuiwLoopSeq::kList, 8);
  EXPECT_EQ(panel.view.pattern(), b);
  EXPECT_STREQ(panel.stepsBox.text().text(), "12");
  EXPECT_STREQ(panel.unitBox.text().text(), "3");
  // The boxes take no pointer input.
  qoCtrlEvent onBox = press(panel.parametersBox.rect.x + 5, panel.parametersBox.rect.y + 5);
  EXPECT_EQ(panel.controlsPointerDown(&onBox), 0);
  EXPECT_FALSE(patterns.showParameters);
}

// A number pressed and released on a boundary moves its pattern there;
// the boundaries on either side of its own row keep the order.
TEST_F(qocGuiwLoopSeqTest, DraggingANumberMovesThePattern) {
  const struct {
    int from, boundary;
    std::vector<std::string> order;
  } cases[] = {
      {1, 1, {"a", "b", "c"}}, {1, 2, {"a", "b", "c"}}, {0, 3, {"b", "c", "a"}},
      {2, 0, {"c", "a", "b"}}, {0, 2, {"b", "a", "c"}},
  };
  for (const auto& c : cases) {
    patterns.clearPatterns();
    for (const char* n : {"a", "b", "c"}) addPattern(patterns, n, 1);
    ASSERT_TRUE(panel.open(nullptr, &patterns));
    ASSERT_TRUE(panel.open(owner));
    host.marks.clear();
    qoCtrlEvent down = press(panel.list.rect.x + 20, rowY(c.from));
    ASSERT_EQ(panel.controlsPointerDown(&down), 1);
    qoCtrlEvent move = press(panel.list.rect.x + 20, panel.list.rect.y + 24 + c.boundary * 30);
    move.kind = qoCtrlEvent::kMove;
    panel.offerToChildren(&move);
    move.kind = qoCtrlEvent::kRelease;
    panel.controlsPointerUp(&move);
    EXPECT_EQ(names(), c.order) << c.from << " to " << c.boundary;
    const bool moved = c.order != std::vector<std::string>{"a", "b", "c"};
    if (moved) {
      panel.controlsCommand(&panel, qocGuiwLoopSeq::kList, 18);
      EXPECT_EQ(panel.list.selectedPattern()->name.text(), names()[c.boundary > c.from ? c.boundary - 1 : c.boundary]);
      EXPECT_FALSE(host.marks.empty());
    }
  }
}

// Renaming a pattern in the list or a track in the view marks the score.
TEST_F(qocGuiwLoopSeqTest, RenamingMarksTheScoreModified) {
  qocLoopPattern* a = addPattern(patterns, "a", 2);
  ASSERT_TRUE(panel.open(nullptr, &patterns));
  ASSERT_TRUE(panel.open(owner));
  // No edit opened: nothing is taken.
  EXPECT_EQ(panel.controlsEditedText(&panel, qocGuiwLoopSeq::kList, "x"), 0);
  EXPECT_TRUE(host.marks.empty());
  qoCtrlEvent onName = press(panel.list.rect.x + 100, rowY(0));
  ASSERT_EQ(panel.controlsPointerDown(&onName), 1);
  EXPECT_EQ(panel.controlsEditedText(&panel, qocGuiwLoopSeq::kList, "intro"), 1);
  EXPECT_STREQ(a->name.text(), "intro");
  ASSERT_EQ(host.marks.size(), 1u);
  EXPECT_TRUE(host.marks[0]);
  qoRect name;
  ASSERT_TRUE(panel.view.nameCellRect(a->tracks.at(1), name));
  qoCtrlEvent onTrack = press(name.x + 5, name.y + 5);
  ASSERT_EQ(panel.controlsPointerDown(&onTrack), 1);
  EXPECT_EQ(panel.controlsEditedText(&panel, qocGuiwLoopPatternView::kNameEdit, "kick"), 1);
  EXPECT_STREQ(a->tracks.at(1)->name.text(), "kick");
  EXPECT_EQ(host.marks.size(), 2u);
  EXPECT_EQ(panel.controlsEditedText(&panel, 4242, "z"), 0);
}

// A new score's patterns replace those the open panel shows: until the
// panel binds again it shows nothing of the deleted ones, then the new
// first pattern.
TEST_F(qocGuiwLoopSeqTest, AReplacedSetShowsItsNewFirstPattern) {
  addPattern(patterns, "a", 2);
  qocLoopPattern* b = addPattern(patterns, "b", 3);
  ASSERT_TRUE(panel.open(nullptr, &patterns));
  ASSERT_TRUE(panel.open(owner));
  panel.list.selectPattern(b);
  panel.controlsCommand(&panel, qocGuiwLoopSeq::kList, 8);
  ASSERT_EQ(panel.view.pattern(), b);
  ASSERT_TRUE(patterns.buildDefault());
  // A new pattern may take a deleted one's place in memory; whatever the
  // view shows is one of the set's.
  const qocLoopPattern* between = panel.view.pattern();
  EXPECT_TRUE(!between || patterns.patterns.indexOf(between) >= 0);
  UpdateWindow(panel.hwnd);
  EXPECT_TRUE(panel.rebind());
  EXPECT_EQ(panel.view.pattern(), patterns.patterns.at(0));
  EXPECT_EQ(panel.list.selectedPattern(), patterns.patterns.at(0));
  EXPECT_EQ(panel.view.pattern()->tracks.count(), 4);
  EXPECT_STREQ(panel.stepsBox.text().text(), "16");
}

}  // namespace loopseq

namespace loopseq {

// The wheel moves the rows a track at a time, never past the content's
// ends, and presses and drawing follow the scrolled rows. Through the
// panel's own window: a notch toward the user shows the next row.
TEST_F(qocGuiwLoopSeqTest, TheWheelScrollsThePatternViewsRows) {
  qocLoopPattern* pattern = addPattern(patterns, "many", 8);
  patterns.showParameters = false;
  ASSERT_TRUE(panel.open(nullptr, &patterns));
  ASSERT_TRUE(panel.open(owner));
  qocGuiwLoopPatternView& view = panel.view;
  // 8 rows of 60 in a view 180 high: 300 pixels, five rows, to scroll.
  const qoRect full = view.rect;
  view.setBounds(full.x, full.y, full.width, 180);
  const int top = view.rect.y;
  EXPECT_EQ(view.trackAt(top), pattern->tracks.at(0));
  const struct {
    int notches;       // toward the user
    int firstShown;    // the track at the view's top after them
  } wheel[] = {{0, 0}, {1, 1}, {2, 3}, {-1, 2}, {10, 5}, {1, 5}, {-10, 0}, {-1, 0}};
  for (const auto& w : wheel) {
    SendMessageA(panel.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (short)(-120 * w.notches)), 0);
    EXPECT_EQ(view.scrollY, w.firstShown * 60) << w.notches;
    EXPECT_EQ(view.trackAt(top + 5), pattern->tracks.at(w.firstShown)) << w.notches;
    EXPECT_EQ(view.trackAt(top + 179), pattern->tracks.at(w.firstShown + 2)) << w.notches;
    EXPECT_EQ(view.trackAt(top + 180), nullptr);
  }
  // Scrolled by two rows: the third track's name cell lies at the top and
  // takes the press; its sound cell is where the view draws it.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(view.scrollTo(1), 1);
  qoRect name;
  ASSERT_TRUE(view.nameCellRect(pattern->tracks.at(2), name));
  EXPECT_EQ(name.y, top + 15);
  qoCtrlEvent onName = press(name.x + 5, name.y + 5);
  ASSERT_TRUE(view.onPointerDown(&onName, nullptr));
  EXPECT_TRUE(view.onTextCommitted(qocGuiwLoopPatternView::kNameEdit, 0, "third"));
  EXPECT_STREQ(pattern->tracks.at(2)->name.text(), "third");
  qoColorSet style;
  view.setStyle(&style);
  qoBitmap surface(full.x + full.width, top + 180);
  surface.clear(RGB(1, 2, 3));
  ASSERT_TRUE(view.draw(&surface, 0, 0));
  qoRect sound;
  ASSERT_TRUE(view.soundCellRect(pattern->tracks.at(2), sound));
  // The first step box of the row now at the top.
  EXPECT_GT(inked(surface, sound.x + 200, top + 18, sound.x + 230, top + 42), 0);
  // A pattern shown anew starts at its first row; a view that holds all
  // rows does not move.
  panel.list.selectPattern(pattern);
  panel.controlsCommand(&panel, qocGuiwLoopSeq::kList, 8);
  EXPECT_EQ(view.scrollY, 0);
  view.setBounds(full.x, full.y, full.width, 600);
  EXPECT_EQ(view.scrollTo(1), 0);
  EXPECT_EQ(view.scrollY, 0);
}

// The step grid marks the loop's step only on the pattern that plays: a
// chosen other pattern shows no mark, and the played one shows it again
// at the next step the main window hands over.
TEST_F(qocGuiwLoopSeqTest, TheStepMarkStaysOnThePlayingPattern) {
  qocLoopPattern* a = addPattern(patterns, "a", 2);
  qocLoopPattern* b = addPattern(patterns, "b", 2);
  ASSERT_TRUE(panel.open(nullptr, &patterns));
  ASSERT_TRUE(panel.open(owner));
  panel.playing = a;  // as play leaves it
  ASSERT_TRUE(panel.setStepPosition(3));
  EXPECT_EQ(panel.view.playingStep, 3);
  panel.list.selectPattern(b);
  panel.controlsCommand(&panel, qocGuiwLoopSeq::kList, 8);
  EXPECT_EQ(panel.view.playingStep, -1);
  ASSERT_TRUE(panel.setStepPosition(4));
  EXPECT_EQ(panel.view.playingStep, -1);
  panel.list.selectPattern(a);
  panel.controlsCommand(&panel, qocGuiwLoopSeq::kList, 8);
  EXPECT_EQ(panel.view.playingStep, 4);
  EXPECT_TRUE(panel.stop());
  EXPECT_EQ(panel.view.playingStep, -1);
  EXPECT_EQ(panel.stepPosition, -1);
}

}  // namespace loopseq
