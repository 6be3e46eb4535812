// The transposition panels: what they ask of the edit manager and how
// their controls follow the score and each other.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "qoToolButton.h"
#include "qoToolChoice.h"
#include "qoaSettings.h"
#include "qocEditMgr.h"
#include "qocItemFactory.h"
#include "qocKeyGrid.h"
#include "qocScore.h"
#include "qocScoreView.h"
#include "qocTransDisplayPanel.h"
#include "qocTransHost.h"
#include "qocTransIntervalPanel.h"
#include "qocTransKeyPanel.h"
#include "qocTransOctavePanel.h"
#include "qocTransTools.h"

namespace transpanels {

// One recorded transposeScore request. operator== lets EXPECT_EQ compare single calls as well as
// whole vectors of them.
struct Call {
  int semitones;
  int fifths;
  bool operator==(const Call& o) const { return semitones == o.semitones && fifths == o.fifths; }
};

// An edit manager that records the commands; the display switch sets the
// score's flag as the real one does.
class RecordingMgr : public qocEditMgr {
public:
  // Records the request and moves nothing, so a panel that rereads the score afterwards finds the
  // old key. True reports success, after which the panels go on to their redraw and, for octave
  // and interval, to the host's follow-up.
  bool transposeScore(int semitones, int fifths) override {
    calls.push_back({semitones, fifths});
    return true;
  }
  // The argument is recorded as given, while the score's flag is stored as 0 or 1. The display
  // panel picks its pressed button from that flag, so without this write a click would leave both
  // faces as they were.
  bool setWrittenPitchDisplay(int on) override {
    switches.push_back(on);
    if (qocScore* score = qocScore::instance()) score->transposedDisplay = on ? 1 : 0;
    return true;
  }
  std::vector<Call> calls;
  std::vector<int> switches;
};

// Counts follow-ups: the octave and interval panels ask for one per transposition, the key and
// display panels for none.
class CountingHost : public qocTransHost {
public:
  bool followUpAfterTransposition() override {
    ++followUps;
    return true;
  }
  int followUps = 0;
};

// Counts redraws and offers no owner window, so the panels can be driven without any window on the
// screen.
class CountingView : public qocScoreView {
public:
  qoWin* ownerWindow() override { return nullptr; }
  bool redrawScore() override {
    ++redraws;
    return true;
  }
  int redraws = 0;
};

// gtest builds a new fixture object for each test, so the recorders start empty and the counts
// start at zero.
class TransPanelTest : public ::testing::Test {
protected:
  // A failed ASSERT ends SetUp at once; gtest then skips the test body but still runs TearDown.
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    qocEditMgr::setInstance(&mgr);
    qocTransHost::install(&host);
    qocScoreView::install(&view);
  }
  // Undoes SetUp in reverse. The manager, host and view are members of the fixture, so their
  // addresses must be withdrawn before the fixture object is destroyed.
  void TearDown() override {
    qocScoreView::uninstall(&view);
    qocTransHost::uninstall(&host);
    qocEditMgr::setInstance(nullptr);
    qocScore::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  RecordingMgr mgr;
  CountingHost host;
  CountingView view;
};

TEST_F(TransPanelTest, DescriptorsOfTheFourPanels) {
  qocTransTools tools;
  struct {
    qoToolPanel* panel;
    const char* title;
    const char* tip;
    // The panel's expected order, then its icon index. Sorted by order the rows read octave,
    // interval, key, display, which is the sequence collectGroup gives for key 3.
    int first, second;
  } rows[] = {
      {tools.display, "移調楽器", "移調楽器表示ＯＮ／ＯＦＦ", 4, 3},
      {tools.key, "調号移調", "調号移調表示ＯＮ／ＯＦＦ", 3, 8},
      {tools.octave, "オクターブ移動", "オクターブ移動表示ＯＮ／ＯＦＦ", 1, 9},
      {tools.interval, "音程移調", "音程移調表示ＯＮ／ＯＦＦ", 2, 7},
  };
  for (auto& r : rows) {
    ASSERT_NE(r.panel, nullptr);
    EXPECT_EQ(r.panel->title, r.title);
    EXPECT_EQ(r.panel->tooltip, r.tip);
    EXPECT_EQ(r.panel->order, r.first);
    EXPECT_EQ(r.panel->iconIndex, r.second);
    EXPECT_EQ(r.panel->groupId, 3);
  }
}

// Key 3 gives the four panels in the order the tool area shows them; any
// other key empties the target and gives nothing.
TEST_F(TransPanelTest, KeyThreeCollectsOctaveIntervalKeyDisplay) {
  qocTransTools tools;
  qoPtrList<qoFrameGroup*> out;
  EXPECT_TRUE(tools.collectGroup(out, 3));
  ASSERT_EQ(out.count(), 4);
  EXPECT_EQ(out.get(0), tools.octave);
  EXPECT_EQ(out.get(1), tools.interval);
  EXPECT_EQ(out.get(2), tools.key);
  EXPECT_EQ(out.get(3), tools.display);
  for (int key : {0, 1, 2, 4, -3}) {
    // An unknown key still returns true. The list enters the loop holding the four panels of key
    // 3, so the pass with key 0 shows that old entries are removed.
    EXPECT_TRUE(tools.collectGroup(out, key));
    EXPECT_EQ(out.count(), 0) << key;
  }
}

TEST_F(TransPanelTest, HolderIsMadeAndDestroyedAsAGlobal) {
  // Holds as long as no earlier test in the same process leaves the global holder behind.
  EXPECT_EQ(qocTransTools::instance(), nullptr);
  ASSERT_TRUE(qocTransTools::createGlobal());
  ASSERT_NE(qocTransTools::instance(), nullptr);
  EXPECT_EQ(qocTransTools::instance()->panels.count(), 4);
  EXPECT_TRUE(qocTransTools::destroyGlobal());
  EXPECT_EQ(qocTransTools::instance(), nullptr);
}

// The pressed button follows the score's transposed-display flag, before
// and after a click.
TEST_F(TransPanelTest, DisplayButtonsFollowTheTransposedDisplayFlag) {
  // Set before the panel is built and laid out, so the first pressed face has to come from the
  // score and not from a click.
  qocScore::instance()->transposedDisplay = 0;
  qocTransDisplayPanel panel;
  panel.layout();
  qoToolButton* written = panel.buttonById(0);
  qoToolButton* sounding = panel.buttonById(1);
  ASSERT_NE(written, nullptr);
  ASSERT_NE(sounding, nullptr);
  EXPECT_EQ(written->text, "移調楽器で表示");
  EXPECT_EQ(sounding->text, "実音で表示");
  EXPECT_EQ(sounding->offset.y, 24);  // one a row
  EXPECT_FALSE(written->facePressed);
  EXPECT_TRUE(sounding->facePressed);

  // Ids and switch values run opposite ways: button 0 sends 1 for the transposed display, button 1
  // sends 0. The recorder writes the flag during the call, and the faces follow it afterwards.
  EXPECT_TRUE(panel.onControl(0));
  EXPECT_EQ(mgr.switches, (std::vector<int>{1}));
  EXPECT_TRUE(written->facePressed);
  EXPECT_FALSE(sounding->facePressed);
  EXPECT_EQ(view.redraws, 1);

  EXPECT_TRUE(panel.onControl(1));
  EXPECT_EQ(mgr.switches, (std::vector<int>{1, 0}));
  EXPECT_FALSE(written->facePressed);
  EXPECT_TRUE(sounding->facePressed);
  EXPECT_EQ(host.followUps, 0);
}

TEST_F(TransPanelTest, DisplayPanelWithoutEditManagerChangesNothing) {
  // Takes away the manager that SetUp installed. The recorder itself lives on, so its empty list
  // shows that nothing reached it.
  qocEditMgr::setInstance(nullptr);
  qocTransDisplayPanel panel;
  panel.layout();
  EXPECT_FALSE(panel.onControl(0));
  EXPECT_TRUE(mgr.switches.empty());
}

// A key is its number of fifths from C, sharps positive, and a fifth is 7 semitones. The expected
// upward move is the difference times 7, brought into 1..12: C to D is 2 x 7 = 14, so 2; G to F is
// -14, so 10; C to Ces is -49, so 11. The downward move is that minus 12. B to Ces gives -84, a
// multiple of 12, so it becomes a full octave up or down rather than 0.
TEST(qocTransKeyPanel, SemitonesBetweenKeys) {
  struct {
    int from, to, direction, semitones;
  } rows[] = {
      {0, 2, 1, 2},     // C -> D up
      {0, 2, -1, -10},  // C -> D down
      {1, -1, 1, 10},   // G -> F up
      {1, -1, -1, -2},  // G -> F down
      {5, -7, 1, 12},   // B major -> C flat major: the same sound, an octave
      {5, -7, -1, -12},
      {0, -7, 1, 11},   // C -> Ces
      {7, -7, -1, -2},  // Cis -> Ces
  };
  for (auto& r : rows) {
    EXPECT_EQ(qocTransKeyPanel::semitonesBetween(r.from, r.to, r.direction), r.semitones)
        << r.from << " -> " << r.to << " dir " << r.direction;
  }
}

TEST_F(TransPanelTest, KeyPanelControlsAndStartKey) {
  qocTransKeyPanel panel;
  panel.layout();
  ASSERT_NE(panel.grid, nullptr);
  ASSERT_NE(panel.keys, nullptr);
  EXPECT_EQ(panel.grid->requestedSize.width, 200);
  EXPECT_EQ(panel.grid->requestedSize.height, 120);
  EXPECT_EQ(panel.keys->offset.y, 4 + 120 + 4);  // new row, gap 4
  EXPECT_EQ(panel.buttonById(2)->text, "上に移調");
  EXPECT_EQ(panel.buttonById(3)->text, "下に移調");
  // The list runs from seven sharps down to seven flats, so row i holds key 7 - i: row 0 is 7, row
  // 7 is C and row 14 is -7.
  ASSERT_EQ(panel.keys->choices.count(), 15);
  EXPECT_EQ(panel.keys->choices.valueAt(0), "7");
  EXPECT_EQ(panel.keys->choices.labelAt(0), "Cis:嬰ハ長調 / ais:嬰イ短調");
  EXPECT_EQ(panel.keys->choices.valueAt(7), "0");
  EXPECT_EQ(panel.keys->choices.labelAt(7), "C:ハ長調 / a:イ短調");
  EXPECT_EQ(panel.keys->choices.labelAt(14), "Ces:変ハ長調 / as:変イ短調");
  // An empty score is in C: current and selected, both buttons disabled.
  EXPECT_EQ(panel.currentKey, 0);
  EXPECT_EQ(panel.selectedKey, 0);
  EXPECT_EQ(panel.keys->selectedValue(), 0);
  EXPECT_TRUE(panel.buttonById(2)->disabled);
  EXPECT_TRUE(panel.buttonById(3)->disabled);
  // With the selected key equal to the current one there is nothing to move: transposeBy refuses
  // by itself, whatever the buttons show, and no command is sent.
  EXPECT_FALSE(panel.transposeBy(1));
  EXPECT_TRUE(mgr.calls.empty());
}

// Given C current and D chosen in the list, the buttons come on and move
// the score by 2 semitones and 2 fifths up, -10 down.
TEST_F(TransPanelTest, KeyPanelMovesFromCToD) {
  qocTransKeyPanel panel;
  panel.layout();
  // selectValue changes the list alone; the onControl(1) after it is the notice that carries the
  // choice to the panel, the grid and the buttons.
  panel.keys->selectValue(2);
  panel.onControl(1);
  EXPECT_EQ(panel.selectedKey, 2);
  EXPECT_EQ(panel.grid->selectedKey, 2);
  EXPECT_FALSE(panel.buttonById(2)->disabled);
  EXPECT_FALSE(panel.buttonById(3)->disabled);
  EXPECT_TRUE(panel.onControl(2));
  ASSERT_EQ(mgr.calls.size(), 1u);
  EXPECT_EQ(mgr.calls[0], (Call{2, 2}));
  // The recorder moved nothing: the score is still in C, which both keys
  // take again.
  EXPECT_EQ(panel.currentKey, 0);
  EXPECT_EQ(panel.selectedKey, 0);
  EXPECT_TRUE(panel.buttonById(2)->disabled);
  EXPECT_EQ(view.redraws, 1);
  EXPECT_EQ(host.followUps, 0);

  // The first move has put the selection back to C, so D is set again. Going down changes the
  // semitones to 2 - 12 = -10, but the fifths stay 2, since they are the distance between the keys
  // and not a direction.
  panel.selectedKey = 2;
  EXPECT_TRUE(panel.transposeBy(-1));
  EXPECT_EQ(mgr.calls[1], (Call{-10, 2}));
}

TEST_F(TransPanelTest, KeyPanelMovesFromGToF) {
  qocTransKeyPanel panel;
  panel.layout();
  // The empty score is in C, so G is forced in through the fields. The first move rereads the
  // score and resets both keys, which is why they are set again before the downward move.
  panel.currentKey = 1;
  panel.selectedKey = -1;
  EXPECT_TRUE(panel.onControl(2));
  panel.currentKey = 1;
  panel.selectedKey = -1;
  EXPECT_TRUE(panel.onControl(3));
  ASSERT_EQ(mgr.calls.size(), 2u);
  EXPECT_EQ(mgr.calls[0], (Call{10, -2}));
  EXPECT_EQ(mgr.calls[1], (Call{-2, -2}));
}

// A click on a grid cell selects its key, shows it in the list and
// enables the buttons; choosing the current key again disables them.
TEST_F(TransPanelTest, KeyGridClickSelectsTheKey) {
  qocTransKeyPanel panel;
  panel.layout();
  qocKeyCell* flat3 = panel.grid->cellOfKey(-3);
  ASSERT_NE(flat3, nullptr);
  // The click goes one pixel inside the cell; the next one uses the corner of the cell of C
  // itself, which belongs to the cell too.
  EXPECT_TRUE(panel.grid->clickAt(flat3->rect.x + 1, flat3->rect.y + 1));
  EXPECT_EQ(panel.selectedKey, -3);
  EXPECT_EQ(panel.keys->selectedValue(), -3);
  EXPECT_FALSE(panel.buttonById(2)->disabled);
  qocKeyCell* natural = panel.grid->cellOfKey(0);
  EXPECT_TRUE(panel.grid->clickAt(natural->rect.x, natural->rect.y));
  EXPECT_EQ(panel.selectedKey, 0);
  EXPECT_TRUE(panel.buttonById(3)->disabled);
  // Between cells nothing is taken.
  EXPECT_FALSE(panel.grid->clickAt(0, 0));
  EXPECT_EQ(panel.selectedKey, 0);
}

// 200 x 120: the bottom row starts at (9, 81); cells 30 x 26, 38 across,
// 34 up.
TEST(qocKeyGrid, CellGeometry) {
  // The cells form 5 columns and 3 rows, with keys rising from left to right and from the bottom
  // row up. The block is 5 x 38 - 8 = 182 wide and 3 x 34 - 8 = 94 high, so its margins in 200 x
  // 120 are 9 and 13. Key 0 is the eighth cell: third column, middle row, at 9 + 2 x 38 = 85 and
  // 81 - 34 = 47.
  qocKeyGrid grid;
  struct {
    int key, x, y;
  } rows[] = {
      {-7, 9, 81},  {-3, 161, 81}, {-2, 9, 47}, {0, 85, 47},
      {2, 161, 47}, {3, 9, 13},    {7, 161, 13},
  };
  for (auto& r : rows) {
    qocKeyCell* cell = grid.cellOfKey(r.key);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->key, r.key);
    EXPECT_EQ(cell->rect.x, r.x) << r.key;
    EXPECT_EQ(cell->rect.y, r.y) << r.key;
    EXPECT_EQ(cell->rect.width, 30);
    EXPECT_EQ(cell->rect.height, 26);
  }
  EXPECT_EQ(grid.cellOfKey(8), nullptr);
  EXPECT_EQ(grid.cellOfKey(-8), nullptr);
  // Another size centres the block again.
  grid.placeCells(300, 200);
  // The margins are now (300 - 182) / 2 = 59 and (200 - 94) / 2 = 53; the bottom row lies two
  // steps of 34 below the top one, at 121. The cells keep their size.
  EXPECT_EQ(grid.cellOfKey(-7)->rect.x, 59);
  EXPECT_EQ(grid.cellOfKey(-7)->rect.y, 121);
}

TEST(qocKeyGrid, HitTestKeepsRightAndBottomEdgesOut) {
  // A cell covers its left and top edges and stops before x + 30 and y + 26. Key -7 at (9, 81)
  // therefore takes 9..38 and 81..106, while 39 and 107 fall in the gap; the next cell starts at
  // 47.
  qocKeyGrid grid;
  struct {
    int x, y, key;  // key 99: no cell
  } rows[] = {
      {9, 81, -7},  {38, 106, -7}, {39, 81, 99},  {9, 107, 99},  {40, 90, 99},
      {47, 81, -6}, {85, 47, 0},   {114, 72, 0},  {115, 72, 99}, {190, 38, 7},
      {8, 13, 99},  {0, 0, 99},
  };
  for (auto& r : rows) {
    qocKeyCell* cell = grid.cellAt(r.x, r.y);
    if (r.key == 99) {
      EXPECT_EQ(cell, nullptr) << r.x << "," << r.y;
    } else {
      ASSERT_NE(cell, nullptr) << r.x << "," << r.y;
      EXPECT_EQ(cell->key, r.key) << r.x << "," << r.y;
    }
  }
}

// An octave leaves the key alone, so the fifths are 0. Each click brings one follow-up and one
// redraw.
TEST_F(TransPanelTest, OctavePanelShiftsTwelveAndFollowsUp) {
  qocTransOctavePanel panel;
  panel.layout();
  EXPECT_EQ(panel.buttonById(0)->text, "上に移動");
  EXPECT_EQ(panel.buttonById(1)->text, "下に移動");
  EXPECT_TRUE(panel.onControl(0));
  EXPECT_TRUE(panel.onControl(1));
  EXPECT_EQ(mgr.calls, (std::vector<Call>{{12, 0}, {-12, 0}}));
  EXPECT_EQ(host.followUps, 2);
  EXPECT_EQ(view.redraws, 2);
}

// The rows run from doubly diminished (0) to doubly augmented (6), with perfect in row 3 and major
// in row 4. Each step away from perfect or major is one semitone: a major seventh is 11, minor 10,
// diminished 9, doubly diminished 8. Combinations that do not exist, or that leave 0..12, are -1.
TEST(qocTransIntervalPanel, SemitonesOfEveryInterval) {
  // Per quality, the semitones of degrees 1..8; -1 not offered.
  const int table[7][8] = {
      {-1, -1, 1, 3, 5, 6, 8, 10},  {-1, 0, 2, 4, 6, 7, 9, 11},   {-1, 1, 3, -1, -1, 8, 10, -1},
      {0, -1, -1, 5, 7, -1, -1, 12}, {-1, 2, 4, -1, -1, 9, 11, -1}, {1, 3, 5, 6, 8, 10, 12, -1},
      {2, 4, 6, 7, 9, 11, -1, -1},
  };
  for (int q = 0; q < 7; ++q) {
    for (int d = 1; d <= 8; ++d)
      EXPECT_EQ(qocTransIntervalPanel::semitonesOf(q, d), table[q][d - 1]) << q << " " << d;
  }
  EXPECT_EQ(qocTransIntervalPanel::semitonesOf(3, 0), -1);
  EXPECT_EQ(qocTransIntervalPanel::semitonesOf(7, 1), -1);
  EXPECT_EQ(qocTransIntervalPanel::semitonesOf(-1, 1), -1);
}

TEST(qocTransIntervalPanel, IntervalOfEverySemitoneCount) {
  // Degree and quality for each count. Several intervals can share a count, and this table fixes
  // the one shown: 6 gives the diminished fifth, not the augmented fourth.
  const int expected[13][2] = {{1, 3}, {2, 2}, {2, 4}, {3, 2}, {3, 4}, {4, 3}, {5, 1},
                               {5, 3}, {6, 2}, {6, 4}, {7, 2}, {7, 4}, {8, 3}};
  for (int n = 0; n <= 12; ++n) {
    int degree = -1, quality = -1;
    qocTransIntervalPanel::intervalOf(n, degree, quality);
    EXPECT_EQ(degree, expected[n][0]) << n;
    EXPECT_EQ(quality, expected[n][1]) << n;
    // The round trip gives the count back.
    EXPECT_EQ(qocTransIntervalPanel::semitonesOf(quality, degree), n);
  }
  for (int n : {-1, 13}) {
    // Starting from -1 proves that both outputs are written even for a count out of range, where 0
    // and 0 mean no interval.
    int degree = -1, quality = -1;
    qocTransIntervalPanel::intervalOf(n, degree, quality);
    EXPECT_EQ(degree, 0);
    EXPECT_EQ(quality, 0);
  }
}

TEST_F(TransPanelTest, IntervalPanelStartsOnAPerfectFifth) {
  qocTransIntervalPanel panel;
  panel.layout();
  ASSERT_NE(panel.qualities, nullptr);
  ASSERT_EQ(panel.qualities->choices.count(), 7);
  EXPECT_EQ(panel.qualities->choices.labelAt(0), "重減");
  EXPECT_EQ(panel.qualities->choices.labelAt(6), "重増");
  EXPECT_EQ(panel.qualities->selectedValue(), 3);
  ASSERT_EQ(panel.degrees->choices.count(), 4);  // 1, 4, 5, 8
  EXPECT_EQ(panel.degrees->choices.labelAt(2), "5 度");
  EXPECT_EQ(panel.degrees->selectedValue(), 5);
  ASSERT_EQ(panel.semitones->choices.count(), 13);
  EXPECT_EQ(panel.semitones->choices.labelAt(0), "00");
  EXPECT_EQ(panel.semitones->choices.labelAt(12), "12");
  EXPECT_EQ(panel.semitones->selectedValue(), 7);
}

// Choosing "増" keeps degree 5 and shows 8 semitones; choosing 6 semitones
// shows "減" and "5 度".
TEST_F(TransPanelTest, IntervalPanelChoicesFollowEachOther) {
  qocTransIntervalPanel panel;
  panel.layout();
  // Quality 5 offers degrees 1 to 7, so the fifth survives the refill of the degree list, and 7 +
  // 1 gives 8 semitones.
  panel.qualities->selectValue(5);
  panel.onControl(0);
  EXPECT_EQ(panel.degrees->choices.count(), 7);
  EXPECT_EQ(panel.degrees->selectedValue(), 5);
  EXPECT_EQ(panel.semitones->selectedValue(), 8);

  panel.semitones->selectValue(6);
  panel.onControl(2);
  EXPECT_EQ(panel.qualities->selectedValue(), 1);
  EXPECT_EQ(panel.qualities->choices.labelAt(panel.qualities->selectedIndex()), "減");
  // The label is looked up through the selected index because the degree list holds just the
  // degrees its quality offers: 5 is at index 2 for perfect but at index 3 for diminished.
  EXPECT_EQ(panel.degrees->choices.labelAt(panel.degrees->selectedIndex()), "5 度");

  // "短" offers no fifth: the first degree it offers is taken and its
  // semitones shown.
  panel.qualities->selectValue(2);
  panel.onControl(0);
  EXPECT_EQ(panel.degrees->selectedValue(), 2);
  EXPECT_EQ(panel.semitones->selectedValue(), 1);
}

TEST_F(TransPanelTest, IntervalPanelTransposesBySignedSemitones) {
  qocTransIntervalPanel panel;
  panel.layout();
  // Control 3 moves up and control 4 down by the count chosen in the semitone list. The fifths are
  // sent as 0, unlike in the key panel.
  EXPECT_TRUE(panel.onControl(3));
  panel.semitones->selectValue(4);
  panel.onControl(2);
  EXPECT_TRUE(panel.onControl(4));
  EXPECT_EQ(mgr.calls, (std::vector<Call>{{7, 0}, {-4, 0}}));
  EXPECT_EQ(host.followUps, 2);
}

}  // namespace transpanels
