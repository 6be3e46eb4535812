// The least sampler editor as its panels see it: titles and sizes per kind,
// the toggle buttons' lit state, what it hands the performance-control
// window, and a change from its track grid reaching the document and the
// workstation's queue, which rebuilds the instrument's contents between
// blocks.
#include "suGuiwEdSamp.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "suGuiwTrackGrid.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suVarSet.h"
#include "suVarSetList.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "waveCurve.h"

namespace edsamptest {

using namespace sucontrols;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

struct KindCase {
  int kind;
  const char* title;
  int width;
  int height;
  bool gainRelease;
};

TEST(suGuiwEdSamp, TitleSizeAndPanelsFollowTheKind) {
  const KindCase cases[] = {
      {3, "", 1050, 400, false},
      {4, "ボイスサンプラー", 1050, 400, false},
      {5, "キーボードサンプラー", 1430, 480, true},
      {6, "パーカッションサンプラー", 1430, 480, false},
      {7, "サウンドパッドサンプラー", 1050, 400, false},
      {8, "", 1050, 400, false},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    suGuiwEdSamp editor(c.kind);
    EXPECT_EQ(editor.kind(), c.kind);
    EXPECT_EQ(str(editor.title), c.title);
    int w = 0, h = 0;
    EXPECT_TRUE(editor.preferredSize(w, h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(editor.showsGainRelease(), c.gainRelease);
    EXPECT_EQ(editor.trackGrid().mode(), c.kind);
  }
}

TEST(suGuiwEdSamp, OnlyItsTwoToggleButtonsLight) {
  suGuiwEdSamp editor(5);
  for (int id : {1461, 1462}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(editor.buttonLit(id));
    EXPECT_TRUE(editor.setButtonLit(id, true));
    EXPECT_TRUE(editor.buttonLit(id));
  }
  EXPECT_TRUE(editor.setButtonLit(1461, false));
  EXPECT_FALSE(editor.buttonLit(1461));
  EXPECT_TRUE(editor.buttonLit(1462));
  EXPECT_FALSE(editor.setButtonLit(1463, true));
  EXPECT_FALSE(editor.buttonLit(1463));
}

// The performance-control window gets the curves of every track of the
// selected track's variation whose source is not OFF, and the selected
// track's own curve (also when its source is OFF).
TEST(suGuiwEdSamp, PerformanceCurvesAreThoseOfTheSelectedTracksVariation) {
  suVarSetList sets;
  suVarSet* x = sets.append(new suVarSet());
  suVarSet* y = sets.append(new suVarSet());
  suPerfItemList tracks;
  struct Row {
    suVarSet* set;
    int source;
  };
  const Row rows[] = {{x, 1}, {x, 0}, {y, 2}, {x, 3}};
  for (const Row& r : rows) {
    suPerfItem* track = tracks.append(new suPerfItem());
    track->varSet = r.set;
    track->layer.controller = r.source;
  }
  suGuiwEdSamp editor(5);
  editor.bindSamplerData(&tracks, &sets);
  std::vector<waveCurve*> shared;
  waveCurve* current = &tracks.at(0)->layer;

  EXPECT_TRUE(editor.perfCurves(shared, current));
  EXPECT_TRUE(shared.empty());
  EXPECT_EQ(current, nullptr);

  editor.trackGrid().select(1);
  EXPECT_TRUE(editor.perfCurves(shared, current));
  EXPECT_EQ(shared, (std::vector<waveCurve*>{&tracks.at(0)->layer, &tracks.at(3)->layer}));
  EXPECT_EQ(current, &tracks.at(1)->layer);

  editor.trackGrid().select(2);
  EXPECT_TRUE(editor.perfCurves(shared, current));
  EXPECT_EQ(shared, (std::vector<waveCurve*>{&tracks.at(2)->layer}));
  EXPECT_EQ(current, &tracks.at(2)->layer);
}

// Without a document a change cannot be marked or rebuilt: refused.
TEST(suGuiwEdSamp, ChangeWithoutADocumentIsRefused) {
  suGuiwEdSamp editor(6);
  EXPECT_TRUE(editor.change(false, false));
  EXPECT_FALSE(editor.change(false, true));
  EXPECT_FALSE(editor.change(true, false));
}

// A variation content that says when it is destroyed.
class WatchedContent : public suInstContent {
public:
  explicit WatchedContent(bool* flag) : destroyed(flag) {}
  ~WatchedContent() override { *destroyed = true; }
  bool* destroyed;
};

class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  qoWin* main = nullptr;
  muiMain* before = nullptr;
};

// A real editor window over a keyboard-sampler document of the
// workstation: a toggle in its grid marks the document modified and hands
// the rebuild to the queue, which runs it at the next block while output
// runs and at once while it is idle; a protect mark asks for no rebuild.
class EdSampWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &owner;
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, kFrames);
    doc.header.kind = suPresetStore::kindWork;
    for (const char* name : {"kick", "snare"}) {
      suPerfItem* track = doc.items.append(new suPerfItem());
      ASSERT_NE(track, nullptr);
      track->name = name;
    }
  }
  void TearDown() override {
    qoTestClock::advance(5000);
    if (editor) {
      if (editor->hwnd) editor->destroyWindow();
      pumpRounds();
      editor.reset();
    }
    owner.destroyWindow();
  }
  void open() {
    editor.reset(new suGuiwEdSamp(5));
    editor->deleteOnDestroy = false;  // the test owns it
    ASSERT_TRUE(editor->attach(&owner, &ws, &doc));
    ASSERT_TRUE(editor->open(owner));
    pumpRounds();
    doc.modified = 0;
  }
  // A content standing for the sound data the rebuild replaces.
  void watchContents() {
    gone = false;
    doc.contents.deleteAll();
    ASSERT_NE(doc.contents.append(new WatchedContent(&gone)), nullptr);
  }
  void block() {
    qoTestClock::advance(1);
    ws.render(nullptr, kFrames, 7, position);
    position += kFrames;
  }
  void pressCell(int row, int column) {
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(editor->trackGrid().cellRectById(x, y, w, h, row, column));
    POINT at = {x + w / 2, y + h / 2};
    ClientToScreen(editor->hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + w / 2, y + h / 2));
    SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x + w / 2, y + h / 2));
    pumpRounds();
  }

  static constexpr int kFrames = 32;
  qoTestClock clock{300000};
  Host host;
  ToolOwner owner;
  suWs ws;
  suPerfInstFileKeyed doc;
  std::unique_ptr<suGuiwEdSamp> editor;
  bool gone = false;
  int position = 0;
};

TEST_F(EdSampWindow, AttachShowsTheDocumentsTracks) {
  open();
  EXPECT_EQ(editor->trackList(), &doc.items);
  EXPECT_EQ(editor->variations(), &doc.sets);
  EXPECT_EQ(editor->trackGrid().rowCount(), 2);
  qoStr name;
  editor->trackGrid().cellText(name, 1, editor->trackGrid().columnById(suGuiwTrackGrid::kColumnName));
  EXPECT_EQ(str(name), "snare");
}

TEST_F(EdSampWindow, EnabledToggleMarksTheDocumentAndRebuildsAtTheNextBlock) {
  open();
  watchContents();
  block();  // output running: commands wait for a block
  pressCell(1, suGuiwTrackGrid::kColumnEnabled);
  EXPECT_EQ(doc.items.at(1)->enabled, 0);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_FALSE(gone);
  EXPECT_GT(ws.commands.count(), 0);
  block();
  EXPECT_TRUE(gone);
}

// The rebuild silences the players of the instrument before its contents
// go; a player of another instrument keeps its notes.
TEST_F(EdSampWindow, RebuildSilencesThePlayersOfTheInstrumentFirst) {
  open();
  watchContents();
  suPerfInstFileKeyed other;
  ws.previews[0].attachInstrument(&doc, false);
  ws.previews[1].attachInstrument(&other, false);
  block();
  ASSERT_TRUE(ws.previews[0].postNoteOn(1000, 0, 60, 100, 0));
  ASSERT_TRUE(ws.previews[1].postNoteOn(1000, 0, 60, 100, 0));
  ASSERT_GT(ws.previews[0].noteQueue().count(), 0);
  pressCell(0, suGuiwTrackGrid::kColumnEnabled);
  EXPECT_GT(ws.previews[0].noteQueue().count(), 0);
  block();
  EXPECT_TRUE(gone);
  EXPECT_EQ(ws.previews[0].noteQueue().count(), 0);
  EXPECT_GT(ws.previews[1].noteQueue().count(), 0);
  ws.previews[0].attachInstrument(nullptr, false);
  ws.previews[1].attachInstrument(nullptr, false);
}

// The contents are built at the edit, on the thread where the panels change
// the tracks; the block only puts them in force, so the render thread never
// reads a track list the window is changing.
class BuildWatchingDocument : public suPerfInstFileKeyed {
public:
  bool buildContents(suContentList& into, const suTemperament* temperament) override {
    ++built;
    tracksAtBuild = items.count();
    return suPerfInstFileKeyed::buildContents(into, temperament);
  }
  bool takeContents(suContentList& contents) override {
    ++taken;
    return suPerfInstFileKeyed::takeContents(contents);
  }
  int built = 0, taken = 0, tracksAtBuild = -1;
};

TEST_F(EdSampWindow, TheBuildRunsAtTheEditAndTheBlockOnlyPutsItInForce) {
  BuildWatchingDocument watched;
  watched.header.kind = suPresetStore::kindWork;
  ASSERT_NE(watched.items.append(new suPerfItem()), nullptr);
  editor.reset(new suGuiwEdSamp(5));
  editor->deleteOnDestroy = false;
  ASSERT_TRUE(editor->attach(&owner, &ws, &watched));
  ASSERT_TRUE(editor->open(owner));
  pumpRounds();
  block();  // output running: the command waits for a block
  pressCell(0, suGuiwTrackGrid::kColumnEnabled);
  EXPECT_EQ(watched.built, 1);
  EXPECT_EQ(watched.tracksAtBuild, 1);
  EXPECT_EQ(watched.taken, 0);
  block();
  EXPECT_EQ(watched.built, 1);
  EXPECT_EQ(watched.taken, 1);
  editor->destroyWindow();
  pumpRounds();
  editor.reset();
}

TEST_F(EdSampWindow, RebuildRunsAtOnceWhileOutputIsIdle) {
  open();
  watchContents();
  pressCell(0, suGuiwTrackGrid::kColumnFixed);
  EXPECT_EQ(doc.items.at(0)->fixedPitch, 1);
  EXPECT_TRUE(gone);
}

TEST_F(EdSampWindow, ProtectMarkIsNoRebuild) {
  open();
  watchContents();
  block();
  pressCell(0, suGuiwTrackGrid::kColumnProtect);
  EXPECT_EQ(doc.items.at(0)->protect, 1);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_EQ(ws.commands.count(), 0);
  block();
  EXPECT_FALSE(gone);
}

}  // namespace edsamptest
