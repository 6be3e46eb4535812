// The main window's modeless settings panels: what they refuse, how they
// close and what they keep.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoMessageBox.h"
#include "qoaSettings.h"
#include "qocBracketList.h"
#include "qocGuiwBr.h"
#include "qocGuiwDynamic.h"
#include "qocGuiwInstSettings.h"
#include "qocGuiwLoopSeq.h"
#include "qocGuiwLyrics.h"
#include "qocGuiwPartShow.h"
#include "qocGuiwTemper.h"
#include "qocLoopClockMaker.h"
#include "qocLoopPattern.h"
#include "qocLoopPatternSet.h"
#include "qocLoopPatternTarget.h"
#include "qocMainSw.h"
#include "qocPart.h"
#include "qocPartNormal.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocScorePosition.h"
#include "qocTemper.h"
#include "suRack.h"

namespace panels {

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The window the panels open over.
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

// Records the document's modified mark.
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

std::vector<std::string> g_asked;
int g_answer = IDCANCEL;
int scriptedBox(HWND__*, const char* text, const char*, unsigned) {
  g_asked.push_back(text);
  return g_answer;
}

// Without score data nothing opens: each refusal changes nothing, and the
// same call with the data is taken.
TEST(qocGuiwPanels, OpeningWithoutScoreDataIsRefused) {
  qocScore::destroyGlobal();
  qocBracketList brackets;
  qocScore score;
  qocLoopPatternSet patterns;
  qocTemper temper;
  qocPartNormal part;  // a part with dynamics of its own
  qocPart plainPart;
  qocScorePosition lyric;
  qocGuiwBr br;
  qocGuiwPartShow show;
  qocGuiwLoopSeq loop;
  qocGuiwLyrics lyrics;
  qocGuiwTemper temperPanel;
  qocGuiwDynamic dynamics;
  const struct {
    const char* what;
    std::function<bool()> refused, taken;
  } cases[] = {
      {"brackets", [&] { return br.setup(nullptr, nullptr); }, [&] { return br.setup(nullptr, &brackets); }},
      {"part display", [&] { return show.open(nullptr, nullptr); }, [&] { return show.open(nullptr, &score); }},
      {"loop sequencer", [&] { return loop.open(nullptr, nullptr); }, [&] { return loop.open(nullptr, &patterns); }},
      {"lyrics without part", [&] { return lyrics.open(nullptr, nullptr, &lyric); },
       [&] { return lyrics.open(nullptr, &part, &lyric); }},
      {"lyrics without syllable", [&] { return lyrics.open(nullptr, &part, nullptr); },
       [&] { return lyrics.open(nullptr, &part, &lyric); }},
      {"temperament", [&] { return temperPanel.setup(nullptr, nullptr); },
       [&] { return temperPanel.setup(nullptr, &temper); }},
      // The common dynamics belong to the program's score: none here.
      {"common dynamics", [&] { return dynamics.setup(nullptr, nullptr); },
       [&] { return dynamics.setup(nullptr, &part); }},
      {"a part without dynamics of its own", [&] { return dynamics.setup(nullptr, &plainPart); },
       [&] { return dynamics.setup(nullptr, &part); }},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.refused()) << c.what;
    EXPECT_TRUE(c.taken()) << c.what;
    EXPECT_FALSE(c.refused()) << c.what;
  }
  // A refusal keeps what an earlier opening gave.
  EXPECT_EQ(br.brackets, &brackets);
  EXPECT_EQ(show.score, &score);
  EXPECT_EQ(loop.patterns, &patterns);
  EXPECT_EQ(lyrics.syllable, &lyric);
  EXPECT_EQ(temperPanel.temperament, &temper);
  EXPECT_EQ(dynamics.part, &part);
}

// Every panel opens over its owner and closes; closing again, or closing a
// panel never opened, is harmless.
TEST(qocGuiwPanels, CloseDownIsRepeatable) {
  Owner owner;
  qocBracketList brackets;
  qocScore score;
  qocLoopPatternSet patterns;
  qocTemper temper;
  qocPartNormal part;  // a part with dynamics of its own
  qocScorePosition lyric;
  qocGuiwBr br;
  qocGuiwPartShow show;
  qocGuiwLoopSeq loop;
  qocGuiwLyrics lyrics;
  qocGuiwTemper temperPanel;
  qocGuiwDynamic dynamics;
  const struct {
    guiWinTool* panel;
    std::function<bool()> prepare, close;
  } panels[] = {
      {&br, [&] { return br.setup(nullptr, &brackets); }, [&] { return br.close(); }},
      {&show, [&] { return show.open(nullptr, &score); }, [&] { return show.close(); }},
      {&loop, [&] { return loop.open(nullptr, &patterns); }, [&] { return loop.close(); }},
      {&lyrics, [&] { return lyrics.open(nullptr, &part, &lyric); }, [&] { return lyrics.close(); }},
      {&temperPanel, [&] { return temperPanel.setup(nullptr, &temper); }, [&] { return temperPanel.cancel(); }},
      {&dynamics, [&] { return dynamics.setup(nullptr, &part); }, [&] { return dynamics.close(); }},
  };
  int index = 0;
  for (const auto& p : panels) {
    EXPECT_TRUE(p.close()) << index;  // never opened
    ASSERT_TRUE(p.prepare()) << index;
    ASSERT_TRUE(p.panel->open(owner)) << index;
    ASSERT_NE(p.panel->hwnd, nullptr) << index;
    EXPECT_EQ(GetWindow(p.panel->hwnd, GW_OWNER), owner.hwnd) << index;
    EXPECT_TRUE(p.close()) << index;
    EXPECT_EQ(p.panel->hwnd, nullptr) << index;
    EXPECT_TRUE(p.close()) << index;
    ++index;
  }
  pump();
}

// Settling unapplied temperament edits: Yes writes them into the score and
// marks the document, No drops them, Cancel keeps them and refuses.
TEST(qocGuiwPanels, TheTemperamentPanelSettlesItsEdits) {
  qoMessageBoxFn before = qoMessageBoxInstall(&scriptedBox);
  ModifiedHost host;
  const struct {
    int answer;
    bool settled;
    double scoreCents;
    bool stillModified;
  } cases[] = {{IDYES, true, 12.5, false}, {IDNO, true, 0.0, false}, {IDCANCEL, false, 0.0, true}};
  for (const auto& c : cases) {
    qocTemper score;
    qocGuiwTemper panel;
    ASSERT_TRUE(panel.setup(nullptr, &score));
    g_asked.clear();
    EXPECT_TRUE(panel.confirmApply());  // nothing to settle: no question
    EXPECT_TRUE(g_asked.empty());
    panel.working.cents[4] = 12.5;
    panel.setModified(true);
    EXPECT_EQ(panel.title, "音律の設定 *");
    g_answer = c.answer;
    host.marks.clear();
    EXPECT_EQ(panel.confirmApply(), c.settled) << c.answer;
    ASSERT_EQ(g_asked.size(), 1u);
    EXPECT_EQ(g_asked[0], "音律の設定が変更されています。楽譜へ反映しますか？");
    EXPECT_DOUBLE_EQ(score.cents[4], c.scoreCents) << c.answer;
    EXPECT_EQ(panel.modified != 0, c.stillModified) << c.answer;
    EXPECT_EQ(host.marks, c.answer == IDYES ? std::vector<bool>{true} : std::vector<bool>{}) << c.answer;
  }
  qoMessageBoxInstall(before);
}

// The close box of a modified panel asks; Cancel keeps the window, cancel()
// closes without asking.
TEST(qocGuiwPanels, TheTemperamentPanelsCloseBoxAsksFirst) {
  qoMessageBoxFn before = qoMessageBoxInstall(&scriptedBox);
  Owner owner;
  qocTemper score;
  qocGuiwTemper panel;
  ASSERT_TRUE(panel.setup(nullptr, &score));
  ASSERT_TRUE(panel.open(owner));
  panel.setModified(true);
  g_asked.clear();
  g_answer = IDCANCEL;
  SendMessageA(panel.hwnd, WM_CLOSE, 0, 0);
  EXPECT_NE(panel.hwnd, nullptr);
  EXPECT_EQ(g_asked.size(), 1u);
  EXPECT_TRUE(panel.cancel());
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_EQ(panel.modified, 0);
  EXPECT_EQ(g_asked.size(), 1u);
  // The working copy travels to and from a temperament record.
  qocTemper record;
  record.hz = 442.0;
  EXPECT_TRUE(panel.copyWorkingFrom(record));
  qocTemper out;
  EXPECT_TRUE(panel.copyWorkingTo(out));
  EXPECT_DOUBLE_EQ(out.hz, 442.0);
  qoMessageBoxInstall(before);
}

// The dynamics panel edits a copy of the common definition or of a part's
// own; revert drops the edits.
TEST(qocGuiwPanels, TheDynamicsPanelEditsACopy) {
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore* score = qocScore::instance();
  qocGuiwDynamic panel;
  EXPECT_EQ(panel.editedDefinition(), nullptr);
  ASSERT_TRUE(panel.setup(nullptr, nullptr));
  EXPECT_EQ(panel.title, "強弱の設定 - 共通設定");
  EXPECT_EQ(panel.editedDefinition(), &score->dynamics);
  EXPECT_FALSE(panel.isModified());
  panel.working.applyPreset(3);
  EXPECT_TRUE(panel.isModified());
  EXPECT_EQ(score->dynamics.softestVelocity, 16);  // the score keeps its own
  EXPECT_TRUE(panel.revert());
  EXPECT_FALSE(panel.isModified());
  EXPECT_EQ(panel.working.softestVelocity, 16);
  // A part the score does not hold is not edited: the panel keeps the
  // common definition.
  qocPartNormal part;
  EXPECT_FALSE(panel.setup(nullptr, &part));
  EXPECT_EQ(panel.title, "強弱の設定 - 共通設定");
  EXPECT_EQ(panel.editedDefinition(), &score->dynamics);
  qocPart* second = score->appendPart(2);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(panel.setup(nullptr, second));
  EXPECT_EQ(panel.title, strFormat("強弱の設定 - パート%d", score->partIndex(second)));
  EXPECT_EQ(panel.editedDefinition(), second->ownDynamicsDef());
  qocScore::destroyGlobal();
}

// Applied bracket and part display edits mark the document when the panel
// closes; a panel without changes marks nothing.
TEST(qocGuiwPanels, PanelsWithChangesMarkTheDocumentWhenTheyClose) {
  ModifiedHost host;
  qocBracketList brackets;
  qocScore score;
  qocGuiwBr br;
  qocGuiwPartShow show;
  ASSERT_TRUE(br.setup(nullptr, &brackets));
  ASSERT_TRUE(show.open(nullptr, &score));
  EXPECT_TRUE(br.close());
  EXPECT_TRUE(show.close());
  EXPECT_TRUE(host.marks.empty());
  br.modified = 1;
  show.modified = 1;
  EXPECT_TRUE(br.hasChanges());
  EXPECT_TRUE(br.close());
  EXPECT_TRUE(show.close());
  EXPECT_EQ(host.marks, (std::vector<bool>{true, true}));
  // Reloading an open panel clears the mark; a closed one stays as it is.
  Owner owner;
  ASSERT_TRUE(br.open(owner));
  EXPECT_TRUE(br.reload());
  EXPECT_FALSE(br.isModified());
  br.close();
  show.modified = 1;
  EXPECT_TRUE(show.reload());
  EXPECT_TRUE(show.isModified());
}

// Closing the loop sequencer panel, by call or by its close box, turns
// switch 9 off; the step grid takes the playing step.
TEST(qocGuiwPanels, TheLoopSequencerPanelTurnsSwitchNineOff) {
  ASSERT_TRUE(qocMainSw::createGlobal());
  Owner owner;
  qocLoopPatternSet patterns;
  qocGuiwLoopSeq panel;
  EXPECT_EQ(panel.stepPosition, -1);
  EXPECT_TRUE(panel.setStepPosition(7));
  EXPECT_EQ(panel.stepPosition, 7);
  for (bool closeBox : {false, true}) {
    qocMainSw::instance()->setOn(9, true);
    ASSERT_TRUE(panel.open(nullptr, &patterns));
    ASSERT_TRUE(panel.open(owner));
    if (closeBox)
      SendMessageA(panel.hwnd, WM_CLOSE, 0, 0);
    else
      panel.close();
    EXPECT_EQ(panel.hwnd, nullptr) << closeBox;
    EXPECT_FALSE(qocMainSw::instance()->isOn(9)) << closeBox;
  }
  qocMainSw::destroyGlobal();
}

// The lyrics panel forgets its syllable when closed and keeps its place in
// the settings for the next opening; only its own syllable releases it.
TEST(qocGuiwPanels, TheLyricsPanelKeepsItsPlaceInTheSettings) {
  ASSERT_TRUE(qoaSettings::createGlobal());
  Owner owner;
  qocPart part;
  qocScorePosition lyric, other;
  qocGuiwLyrics panel;
  EXPECT_FALSE(panel.isShown());
  EXPECT_FALSE(panel.reload());
  ASSERT_TRUE(panel.open(nullptr, &part, &lyric));
  ASSERT_TRUE(panel.open(owner));
  EXPECT_TRUE(panel.isShown());
  EXPECT_TRUE(panel.reload());
  panel.moveTo(31, 42);
  EXPECT_FALSE(panel.release(&other));
  EXPECT_TRUE(panel.isShown());
  EXPECT_TRUE(panel.release(&lyric));
  EXPECT_FALSE(panel.isShown());
  EXPECT_EQ(panel.syllable, nullptr);
  EXPECT_EQ(panel.part, nullptr);
  EXPECT_EQ(qoaSettings::instance()->lyricsPanelPosition.x, 31);
  EXPECT_EQ(qoaSettings::instance()->lyricsPanelPosition.y, 42);
  qocGuiwLyrics next;
  ASSERT_TRUE(next.open(nullptr, &part, &lyric));
  ASSERT_TRUE(next.open(owner));
  EXPECT_EQ(next.position().x, 31);
  EXPECT_EQ(next.position().y, 42);
  next.close();
  qoaSettings::destroyGlobal();
}

// The instrument list builds its columns for the settings' sound mode.
TEST(qocGuiwPanels, TheInstrumentListFollowsTheSoundMode) {
  qocGuiwInstSettings list;
  EXPECT_TRUE(list.buildColumns());
  EXPECT_EQ(list.soundMode, 1);
  ASSERT_TRUE(qoaSettings::createGlobal());
  qoaSettings::instance()->clockMode = 2;
  EXPECT_TRUE(list.buildColumns());
  EXPECT_EQ(list.soundMode, 2);
  EXPECT_EQ(list.currentSetting(), nullptr);
  qoaSettings::destroyGlobal();
}

// A clock that keeps the time base it is given and its click row.
class PreviewClock : public qocLoopPatternTarget {
public:
  bool clear() override {
    firstRow = nullptr;
    return true;
  }
  bool setTicksPerQuarter(int) override { return true; }
  bool addRow(qocPartSound*, qocLoopEventList* events) override {
    if (!firstRow) firstRow = events;
    return true;
  }
  bool setRate(double r) override {
    rate = r;
    return true;
  }
  bool setTempo(double t) override {
    tempo = t;
    return true;
  }
  bool advance(int) override { return true; }
  qocLoopEventList* firstRow = nullptr;
  double rate = 0.0;
  double tempo = 0.0;
};

// The play button plays the list's selected pattern at 120 quarter notes
// a minute and the rack's output rate; the stop button stops it. Without a
// selected row nothing starts and the panel logs it; without a rack (no
// wave device) the clock is given 44100, never 0.
TEST(qocGuiwPanels, TheLoopSequencerPanelPlaysTheSelectedPatternAtTheRacksRate) {
  struct Maker : qocLoopClockMaker {
    qocLoopPatternTarget* makeClock() override { return made = new PreviewClock(); }
    PreviewClock* made = nullptr;
  } maker;
  qocLoopClockMaker* const saved = qocLoopClockMaker::install(&maker);
  ASSERT_TRUE(suRack::createGlobal());
  {
    qocLoopPatternSet patterns;
    ASSERT_TRUE(patterns.buildDefault());
    qocLoopPattern* second = patterns.patterns.append(patterns.patterns.at(0)->clone());
    ASSERT_NE(second, nullptr);
    qocGuiwLoopSeq panel;
    ASSERT_TRUE(panel.open(nullptr, &patterns));
    EXPECT_EQ(panel.list.selectedPattern(), patterns.patterns.at(0));
    const struct {
      int selected;
      double rate;
      qocLoopPattern* pattern;  // none: refused
    } cases[] = {
        {0, 22050.0, patterns.patterns.at(0)},
        {1, 48000.0, second},
        {2, 44100.0, nullptr},
        {-1, 44100.0, nullptr},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.selected);
      ASSERT_TRUE(suRack::instance()->workstation.setOutputFormat(c.rate, 16, 512));
      panel.list.select(c.selected);
      qoTraceCapture capture;
      EXPECT_TRUE(panel.onControlCommand(qocGuiwLoopSeq::kPlay));
      if (!c.pattern) {
        EXPECT_TRUE(patterns.stopped);
        EXPECT_EQ(capture.messages().size(), 1u);
        continue;
      }
      EXPECT_FALSE(patterns.stopped);
      ASSERT_NE(maker.made, nullptr);
      EXPECT_EQ(maker.made->firstRow, &c.pattern->clicks);
      EXPECT_EQ(maker.made->rate, c.rate);
      EXPECT_EQ(maker.made->tempo, 120.0);
      EXPECT_TRUE(panel.onControlCommand(qocGuiwLoopSeq::kStop));
      EXPECT_TRUE(patterns.stopped);
    }
    suRack::destroyGlobal();
    panel.list.select(0);
    EXPECT_TRUE(panel.play());
    EXPECT_FALSE(patterns.stopped);
    EXPECT_EQ(maker.made->rate, 44100.0);
    EXPECT_TRUE(panel.stop());
    EXPECT_FALSE(panel.onControlCommand(9999));
    // A new score's set: the selected row plays the set's pattern now,
    // never the deleted one.
    ASSERT_TRUE(patterns.buildDefault());
    EXPECT_TRUE(panel.play());
    EXPECT_EQ(maker.made->firstRow, &patterns.patterns.at(0)->clicks);
  }
  qocLoopClockMaker::install(saved);
}

}  // namespace panels
