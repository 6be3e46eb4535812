// The sampler track grid: its columns per sampler kind, and every edit of
// a cell through a real sampler editor window, the editor replaced by a
// recording one that notes each change it is told of (rebuild, modified).
#include "suGuiwTrackGrid.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoWinDropList.h"
#include "qocGuiSkin.h"
#include "suGuiwEdSamp.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suVarSet.h"
#include "suVarSetList.h"

namespace trackgridtest {

using namespace sucontrols;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

struct ColumnCase {
  int kind;
  std::vector<std::pair<int, int>> columns;  // id, width
};

// Which columns a kind shows, in order, with their widths; a code outside
// 3..7 keeps the set of a grid with no kind.
TEST(suGuiwTrackGrid, ColumnsFollowTheSamplerKind) {
  const ColumnCase cases[] = {
      {0, {{1, 20}, {2, 100}, {13, 40}, {14, 40}}},
      {3, {{1, 20}, {2, 100}, {13, 40}, {14, 40}}},
      {4, {{1, 20}, {12, 30}, {11, 40}, {13, 40}, {14, 40}}},
      {5, {{1, 20}, {12, 30}, {2, 60}, {3, 80}, {8, 80}, {9, 40}, {11, 40}, {13, 40}, {14, 40}}},
      {6,
       {{1, 20}, {12, 30}, {2, 60}, {3, 80}, {5, 50}, {6, 100}, {11, 40}, {10, 70}, {13, 40},
        {14, 40}}},
      {7, {{1, 20}, {12, 30}, {11, 40}, {13, 40}, {14, 40}}},
      {9, {{1, 20}, {2, 100}, {13, 40}, {14, 40}}},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.kind);
    suGuiwTrackGrid grid;
    if (c.kind != 0) grid.setMode(c.kind);
    std::vector<std::pair<int, int>> shown;
    for (int i = 0; i < grid.columns.count(); ++i)
      shown.push_back({grid.columns.get(i)->id, grid.columns.get(i)->width});
    EXPECT_EQ(shown, c.columns);
    EXPECT_EQ(grid.defaultRelease(), c.kind == 6 ? 4.0 : 0.05);
  }
}

TEST(suGuiwTrackGrid, TitlesOfThePercussionColumns) {
  suGuiwTrackGrid grid;
  grid.setMode(6);
  std::vector<std::string> titles;
  for (int i = 0; i < grid.columns.count(); ++i) titles.push_back(str(grid.columns.get(i)->title));
  EXPECT_EQ(titles, (std::vector<std::string>{"", "有効", "ﾄﾗｯｸ", "ﾊﾞﾘｴｰｼｮﾝ", "半音", "ﾁｭｰﾆﾝｸﾞ",
                                              "音固", "ﾘﾘｰｽ(ms)", "保護", "波形"}));
}

// The sampler editor with its change operation noted instead of acted on.
class RecordingEditor : public suGuiwEdSamp {
public:
  explicit RecordingEditor(int kind) : suGuiwEdSamp(kind) {}
  bool change(bool rebuild, bool modified) override {
    changes.push_back({rebuild, modified});
    return refresh();
  }
  std::vector<std::pair<bool, bool>> changes;
};

typedef std::vector<std::pair<bool, bool>> Changes;
const std::pair<bool, bool> kRebuilt{true, true};
const std::pair<bool, bool> kNotRebuilt{false, true};

class TrackGridWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    for (const char* name : {"normal", "var01"}) {
      suVarSet* set = new suVarSet();
      set->name = name;
      ASSERT_NE(sets.append(set), nullptr);
    }
    for (const char* name : {"kick", "snare", ""}) {
      suPerfItem* track = new suPerfItem();
      track->name = name;
      ASSERT_NE(tracks.append(track), nullptr);
    }
  }
  void TearDown() override {
    if (editor) {
      if (editor->hwnd) editor->destroyWindow();
      pumpRounds();
      editor.reset();
    }
    owner.destroyWindow();
  }
  void open(int kind) {
    editor.reset(new RecordingEditor(kind));
    editor->deleteOnDestroy = false;  // the test owns it
    editor->bindSamplerData(&tracks, &sets);
    ASSERT_TRUE(editor->open(owner));
    pumpRounds();
  }
  suGuiwTrackGrid& grid() { return editor->trackGrid(); }
  void press(int x, int y) {
    POINT at = {x, y};
    ClientToScreen(editor->hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  void pressCell(int row, int column) {
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(grid().cellRectById(x, y, w, h, row, column)) << row << " " << column;
    press(x + w / 2, y + h / 2);
  }
  // The row selected first, then the cell's action.
  void actOn(int row, int column) {
    grid().select(row);
    pressCell(row, column);
  }
  void type(const char* text) {
    ASSERT_NE(editor->editor.hwnd, nullptr) << "no edit field open";
    SetWindowTextA(editor->editor.hwnd, text);
    SendMessageA(editor->editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pumpRounds();
  }
  // A drop-down's choice, as its list posts it to the editor window.
  void choose(qoWinDropList& list, int id, int entry) {
    ASSERT_NE(list.hwnd, nullptr) << "the list did not open";
    list.destroyWindow();
    SendMessageA(editor->hwnd, WM_COMMAND, MAKEWPARAM(id, qoDropListChosen), entry);
    pumpRounds();
  }
  std::string text(int row, int column) {
    qoStr out;
    grid().cellText(out, row, grid().columnById(column));
    return str(out);
  }

  ToolOwner owner;
  suVarSetList sets;
  suPerfItemList tracks;
  std::unique_ptr<RecordingEditor> editor;
};

struct TransposeCase {
  const char* typed;
  int stored;
  const char* shown;
};

// A typed transpose is held to -48..48, shown signed with two digits, and
// sets the fine tuning back to the middle; each is a change with rebuild.
TEST_F(TrackGridWindow, TypedTransposeIsHeldShownSignedAndResetsTheFineTuning) {
  const TransposeCase cases[] = {
      {"-60", -48, "-48"}, {"7", 7, "+07"}, {"0", 0, "+00"}, {"-5", -5, "-05"}, {"99", 48, "+48"}};
  open(6);
  suPerfItem* track = tracks.at(1);
  for (const TransposeCase& c : cases) {
    SCOPED_TRACE(c.typed);
    track->keyInfo.fineTune = 0.3;
    editor->changes.clear();
    actOn(1, suGuiwTrackGrid::kColumnTranspose);
    type(c.typed);
    EXPECT_EQ(track->keyInfo.transpose, c.stored);
    EXPECT_EQ(track->keyInfo.fineTune, 0.0);
    EXPECT_EQ(text(1, suGuiwTrackGrid::kColumnTranspose), c.shown);
    EXPECT_EQ(text(1, suGuiwTrackGrid::kColumnTuning), "0");
    EXPECT_EQ(editor->changes, Changes{kRebuilt});
  }
}

struct ReleaseCase {
  int kind;
  const char* typed;
  double seconds;
  const char* shown;
};

// The release in milliseconds: an empty text takes the kind's default,
// a long one is held to 20 s.
TEST_F(TrackGridWindow, TypedReleaseIsStoredInSecondsWithTheKindsDefault) {
  const ReleaseCase cases[] = {{6, "", 4.0, "4000.00"},
                               {6, "25000", 20.0, "20000.00"},
                               {6, "120.5", 0.1205, "120.50"},
                               {6, "-3", 0.0, "0.00"}};
  open(6);
  suPerfItem* track = tracks.at(0);
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(c.typed);
    track->setReleaseTime(1.0);
    editor->changes.clear();
    actOn(0, suGuiwTrackGrid::kColumnRelease);
    type(c.typed);
    EXPECT_DOUBLE_EQ(track->releaseTime, c.seconds);
    EXPECT_EQ(track->ownRelease, 1);
    EXPECT_EQ(text(0, suGuiwTrackGrid::kColumnRelease), c.shown);
    EXPECT_EQ(editor->changes, Changes{kRebuilt});
  }
  // A text that gives no finite number changes nothing and rebuilds nothing.
  for (const char* typed : {"1e999", "-1e999", "nan", "inf", "abc"}) {
    SCOPED_TRACE(typed);
    track->setReleaseTime(1.0);
    editor->changes.clear();
    actOn(0, suGuiwTrackGrid::kColumnRelease);
    type(typed);
    EXPECT_DOUBLE_EQ(track->releaseTime, 1.0);
    EXPECT_EQ(text(0, suGuiwTrackGrid::kColumnRelease), "1000.00");
    EXPECT_TRUE(editor->changes.empty());
  }
}

// A name, empty too, is stored as typed; the cell shows "-" for none; no
// rebuild for a name.
TEST_F(TrackGridWindow, TypedNameIsStoredWithoutRebuild) {
  open(6);
  EXPECT_EQ(text(2, suGuiwTrackGrid::kColumnName), "-");
  actOn(0, suGuiwTrackGrid::kColumnName);
  type("");
  EXPECT_EQ(str(tracks.at(0)->name), "");
  EXPECT_EQ(text(0, suGuiwTrackGrid::kColumnName), "-");
  actOn(0, suGuiwTrackGrid::kColumnName);
  type("hat");
  EXPECT_EQ(str(tracks.at(0)->name), "hat");
  EXPECT_EQ(editor->changes, (Changes{kNotRebuilt, kNotRebuilt}));
}

// A press on a row not yet selected only selects it: no field opens.
TEST_F(TrackGridWindow, FirstPressOnARowOnlySelectsIt) {
  open(6);
  grid().clearSelection();
  pressCell(1, suGuiwTrackGrid::kColumnName);
  EXPECT_EQ(grid().selectedTrack(), tracks.at(1));
  EXPECT_EQ(editor->editor.hwnd, nullptr);
  EXPECT_TRUE(editor->changes.empty());
  pressCell(1, suGuiwTrackGrid::kColumnName);
  EXPECT_NE(editor->editor.hwnd, nullptr);
}

struct StrengthCase {
  int from;
  int entry;  // 0 弱, 1 中, 2 強
  bool reset;
};

// The strength is the layer curve's shape: choosing another one resets
// the curve to that strength's preset; choosing the same one leaves the
// user's curve alone. Either way the editor rebuilds.
TEST_F(TrackGridWindow, StrengthChoiceResetsTheCurveOnlyWhenItChanges) {
  const StrengthCase cases[] = {{1, 0, false}, {1, 2, true}, {3, 1, true}, {2, 1, false}};
  open(5);
  suPerfItem* track = tracks.at(0);
  for (const StrengthCase& c : cases) {
    SCOPED_TRACE(c.from * 10 + c.entry);
    track->layer.shape = c.from;
    track->layer.setCurvature1(0.9);
    track->layer.setBreakPoint(0.3);
    editor->changes.clear();
    actOn(0, suGuiwTrackGrid::kColumnStrength);
    choose(grid().strengthList, suGuiwTrackGrid::kStrengthListId, c.entry);
    EXPECT_EQ(track->layer.shape, c.entry + 1);
    waveCurve preset;
    preset.applyPreset(c.entry + 1);
    EXPECT_EQ(track->layer.curvature1, c.reset ? preset.curvature1 : 0.9);
    EXPECT_EQ(track->layer.breakPoint, c.reset ? preset.breakPoint : 0.3);
    EXPECT_EQ(editor->changes, Changes{kRebuilt});
  }
  EXPECT_EQ(text(0, suGuiwTrackGrid::kColumnStrength), "中");
}

TEST_F(TrackGridWindow, SourceChoiceSetsTheLayerController) {
  open(5);
  suPerfItem* track = tracks.at(1);
  EXPECT_EQ(text(1, suGuiwTrackGrid::kColumnSource), "OFF");
  actOn(1, suGuiwTrackGrid::kColumnSource);
  choose(grid().sourceList, suGuiwTrackGrid::kSourceListId, 2);
  EXPECT_EQ(track->layer.controller, 2);
  EXPECT_EQ(text(1, suGuiwTrackGrid::kColumnSource), "ｱｸｾﾝﾄ");
  EXPECT_EQ(editor->changes, Changes{kRebuilt});
}

// The variation list is filled from the instrument's variations each time
// (no "OFF" entry) and marks the track's; a choice without a selected
// track or without variations changes nothing.
TEST_F(TrackGridWindow, VariationChoiceTakesTheChosenVariation) {
  open(5);
  suPerfItem* track = tracks.at(2);
  EXPECT_EQ(text(2, suGuiwTrackGrid::kColumnVariation), "OFF");
  EXPECT_EQ(grid().variationIndex(track), 0);
  actOn(2, suGuiwTrackGrid::kColumnVariation);
  ASSERT_EQ(grid().variationList.choices.count(), 2);
  EXPECT_EQ(str(grid().variationList.choices.labelAt(1)), "var01");
  choose(grid().variationList, suGuiwTrackGrid::kVariationListId, 1);
  EXPECT_EQ(track->varSet, sets.at(1));
  EXPECT_EQ(grid().variationIndex(track), 2);
  EXPECT_EQ(text(2, suGuiwTrackGrid::kColumnVariation), "var01");
  EXPECT_EQ(editor->changes, Changes{kRebuilt});

  // A new variation shows up the next time the list opens.
  suVarSet* added = new suVarSet();
  added->name = "var02";
  sets.append(added);
  actOn(2, suGuiwTrackGrid::kColumnVariation);
  EXPECT_EQ(grid().variationList.choices.count(), 3);
  EXPECT_EQ(grid().variationList.markedRow, 1);
  grid().variationList.destroyWindow();

  editor->changes.clear();
  grid().clearSelection();
  EXPECT_FALSE(grid().chooseVariation(0));
  grid().select(2);
  grid().setSources(&tracks, nullptr, editor.get());
  EXPECT_FALSE(grid().chooseVariation(0));
  EXPECT_EQ(track->varSet, sets.at(1));
  EXPECT_TRUE(editor->changes.empty());
}

struct ToggleCase {
  int column;
  uint8_t suPerfItem::*flag;
  std::pair<bool, bool> change;
};

// The check and mark cells toggle on any press: the protect and wave marks
// report without a rebuild, enabled and fixed with one.
TEST_F(TrackGridWindow, TogglesReportWithOrWithoutRebuild) {
  const ToggleCase cases[] = {
      {suGuiwTrackGrid::kColumnProtect, &suPerfItem::protect, kNotRebuilt},
      {suGuiwTrackGrid::kColumnWave, &suPerfItem::waveFlag, kNotRebuilt},
      {suGuiwTrackGrid::kColumnEnabled, &suPerfItem::enabled, kRebuilt},
      {suGuiwTrackGrid::kColumnFixed, &suPerfItem::fixedPitch, kRebuilt},
  };
  open(6);
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.column);
    suPerfItem* track = tracks.at(1);
    const uint8_t before = track->*c.flag;
    editor->changes.clear();
    grid().clearSelection();
    pressCell(1, c.column);
    EXPECT_EQ(track->*c.flag, before ? 0 : 1);
    EXPECT_EQ(editor->changes, Changes{c.change});
    pressCell(1, c.column);
    EXPECT_EQ(track->*c.flag, before);
    EXPECT_EQ(editor->changes, (Changes{c.change, c.change}));
    EXPECT_EQ(tracks.at(0)->*c.flag, c.column == suGuiwTrackGrid::kColumnEnabled ? 1 : 0);
  }
}

// Dragging the fine-tuning slider sets the tuning while it moves; the
// editor is told once, at the release, with a rebuild.
TEST_F(TrackGridWindow, TuningSliderTellsTheEditorOnceAtTheRelease) {
  open(6);
  suPerfItem* track = tracks.at(0);
  grid().select(0);
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(grid().cellRectById(x, y, w, h, 0, suGuiwTrackGrid::kColumnTuning));
  const int cy = y + h / 2;
  POINT at = {x + w / 2, cy};
  ClientToScreen(editor->hwnd, &at);
  SetCursorPos(at.x, at.y);
  SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + w / 2, cy));
  pumpRounds();
  for (int px = x + w / 2; px <= x + w; px += 10) {
    at = {px, cy};
    ClientToScreen(editor->hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(editor->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(px, cy));
    pumpRounds();
  }
  EXPECT_GT(track->keyInfo.fineTune, 0.5);
  EXPECT_TRUE(editor->changes.empty());
  SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x + w, cy));
  pumpRounds();
  EXPECT_LE(track->keyInfo.fineTune, 1.0);
  EXPECT_EQ(editor->changes, Changes{kRebuilt});
}

// A row dragged by its handle moves the track in the list, stays selected
// and reports without a rebuild; a drop onto its own place changes nothing.
TEST_F(TrackGridWindow, DraggedRowMovesTheTrack) {
  open(6);
  suPerfItem* kick = tracks.at(0);
  auto drag = [&](int from, int toGap) {
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(grid().cellRectById(x, y, w, h, from, suGuiwTrackGrid::kColumnHandle));
    const int cx = x + w / 2, cy = y + h / 2;
    const int ty = grid().rect.y + grid().headerHeight + toGap * grid().rowHeight;
    POINT at = {cx, cy};
    ClientToScreen(editor->hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, cy));
    at = {cx, ty};
    ClientToScreen(editor->hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(editor->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cx, ty));
    SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(cx, ty));
    pumpRounds();
  };
  drag(0, 0);
  EXPECT_EQ(tracks.at(0), kick);
  EXPECT_TRUE(editor->changes.empty());
  drag(0, 2);
  EXPECT_EQ(tracks.at(1), kick);
  EXPECT_EQ(tracks.count(), 3);
  EXPECT_EQ(grid().selectedTrack(), kick);
  EXPECT_EQ(editor->changes, Changes{kNotRebuilt});
}

// The protect and wave cells show the skin's mark picture only while the
// flag is set.
TEST(suGuiwTrackGrid, MarkCellsShowTheSkinsPictureWhenSet) {
  ASSERT_TRUE(qocGuiSkin::createGlobal());
  const Rgb kMark{0, 250, 0};
  solidImage(*qocGuiSkin::instance()->picture(suGuiwTrackGrid::kMarkPicture), 8, 8, kMark);
  suPerfItemList tracks;
  tracks.append(new suPerfItem())->protect = 1;
  tracks.append(new suPerfItem())->waveFlag = 1;
  qoColorSet colours;
  suGuiwTrackGrid grid;
  grid.attach(&colours);
  grid.setMode(3);
  grid.setSources(&tracks, nullptr, nullptr);
  grid.setBounds(0, 0, 300, 150);
  qoBitmap surface;
  clearSurface(surface, 300, 150, Rgb{0, 0, 0});
  ASSERT_TRUE(grid.draw(&surface, 0, 0));
  for (int row = 0; row < 2; ++row) {
    for (int column : {suGuiwTrackGrid::kColumnProtect, suGuiwTrackGrid::kColumnWave}) {
      SCOPED_TRACE(row * 100 + column);
      int x = 0, y = 0, w = 0, h = 0;
      ASSERT_TRUE(grid.cellRectById(x, y, w, h, row, column));
      const bool set = (row == 0) == (column == suGuiwTrackGrid::kColumnProtect);
      EXPECT_EQ(pixelAt(surface, x + w / 2, y + h / 2) == kMark, set);
    }
  }
  qocGuiSkin::destroyGlobal();
}

// Without tracks the grid has no rows and its choices do nothing.
TEST(suGuiwTrackGrid, WithoutTracksNothingIsChanged) {
  suGuiwTrackGrid grid;
  grid.setMode(5);
  EXPECT_EQ(grid.rowCount(), 0);
  EXPECT_EQ(grid.trackAt(0), nullptr);
  EXPECT_EQ(grid.selectedTrack(), nullptr);
  EXPECT_FALSE(grid.chooseSource(1));
  EXPECT_FALSE(grid.chooseStrength(1));
  EXPECT_FALSE(grid.selectTrack(nullptr));
  EXPECT_EQ(grid.commitCellText(nullptr, "x"), 0);
}

}  // namespace trackgridtest

namespace trackgridtest {

// The fine tuning is stored as read: the slider cell shows it held to its
// ends, never an integer overflowed to the other end.
TEST(suGuiwTrackGrid, TuningCellHoldsStoredValuesToTheSlidersEnds) {
  const struct {
    double fine;
    const char* shown;
  } cases[] = {{0.25, "2500"},       {-0.5, "-5000"},     {1.0, "10000"},
               {3.0, "10000"},       {-3.0, "-10000"},    {5.0e5, "10000"},
               {-5.0e5, "-10000"},   {1.0e300, "10000"},  {std::nan(""), "0"}};
  suPerfItemList tracks;
  suPerfItem* track = tracks.append(new suPerfItem());
  ASSERT_NE(track, nullptr);
  suGuiwTrackGrid grid;
  grid.setMode(6);
  grid.setSources(&tracks, nullptr, nullptr);
  qoListColumn* tuning = grid.columnById(suGuiwTrackGrid::kColumnTuning);
  ASSERT_NE(tuning, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fine);
    track->keyInfo.fineTune = c.fine;
    qoStr text;
    ASSERT_TRUE(grid.cellText(text, 0, tuning));
    EXPECT_EQ(str(text), c.shown);
  }
}

}  // namespace trackgridtest
