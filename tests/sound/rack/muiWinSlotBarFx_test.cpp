// The slot bar's effect commands over the workstation's real sets: AUX
// (the send chain), MST (the master chain) and a player's inserts (INS),
// with the message boxes answered by a script, the effect windows recorded
// and the rack watching that the sets change only while the audio output
// is stopped.
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "../../base/core/qoHeapWatch.h"
#include "../../audio/waveFakeDevice.h"
#include "../fx/suTestFx.h"
#include "suRackAudioHost.h"
#include "muiEffectWindows.h"
#include "muiMain.h"
#include "muiSlotEffectBase.h"
#include "muiWinSlotBar.h"
#include "qoMessageBox.h"
#include "qoWin.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxSet.h"
#include "suRack.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace barfxTest {

struct Box {
  std::string text;
  unsigned style;
  HWND owner;
};
std::vector<Box> boxes;
std::deque<int> answers;  // none left: Yes

int answerBox(HWND__* owner, const char* text, const char*, unsigned style) {
  boxes.push_back({text, style, owner});
  if (answers.empty()) return IDYES;
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

class RecordingWindows : public muiEffectWindows {
public:
  bool openSnd(qoWin*, suWs*, int place, qoStr title) override { return note("SND", place, title); }
  bool openAux(qoWin*, suWs*, suFxSet*, int place, int, int, int, int, qoStr title) override {
    return note("AUX", place, title);
  }
  bool openMst(qoWin*, suWs*, suFxSet*, int place, int, int, int, int, qoStr title) override {
    return note("MST", place, title);
  }
  bool openIns(qoWin*, suWs*, suVqsInst*, int place, qoStr title) override { return note("INS", place, title); }
  bool forgetWindow(int group, suFx* effect) override {
    forgotten.push_back({group, effect});
    return true;
  }
  bool closeAll(int group) override {
    closed.push_back(group);
    return true;
  }
  // "<group> <place> <title>" of each editor opened.
  bool note(const char* group, int place, qoStr title) {
    opened.push_back(std::string(group) + " " + std::to_string(place) + " " + title.text());
    return true;
  }
  std::vector<std::string> opened;
  std::vector<std::pair<int, suFx*>> forgotten;
  std::vector<int> closed;
};

class Host : public muiMain {
public:
  Host() { before = muiMain::install(this); }
  ~Host() override { muiMain::install(before); }
  bool onRackChanged() override {
    ++modified;
    return true;
  }
  suVqsInst* selectedPartSynthInstrument() override { return player; }
  int modified = 0;
  suVqsInst* player = nullptr;
  muiMain* before;
};

// The rack's output suspension, watched: the sets it is shown must look
// the same when the output stops as when it last started again.
class WatchedRack : public suRack {
public:
  bool suspendAudioOut() override {
    if (depth++ == 0) {
      ++suspends;
      if (state() != lastSeen) ++changesWhileRunning;
    }
    return suRack::suspendAudioOut();
  }
  bool resumeAudioOut(bool wasStopped) override {
    if (--depth == 0) lastSeen = state();
    return suRack::resumeAudioOut(wasStopped);
  }
  std::vector<suFx*> state() const {
    std::vector<suFx*> all;
    for (const suFxSet* set : watched)
      for (int i = 0; i < set->count(); ++i) all.push_back(set->get(i));
    return all;
  }
  void watch(std::vector<const suFxSet*> sets) {
    watched = sets;
    lastSeen = state();
  }
  std::vector<const suFxSet*> watched;
  std::vector<suFx*> lastSeen;
  int depth = 0, suspends = 0, changesWhileRunning = 0;
};

class Bar : public muiWinSlotBar {
public:
  suRack* rack() const override { return shownRack; }
  void rearrangeItems() override { ++rearranged; }
  // A test may stand the current AUX entry on a position of its choice.
  int currentAuxNumber() override { return auxNumber >= 0 ? auxNumber : muiWinSlotBar::currentAuxNumber(); }
  int rearranged = 0;
  int auxNumber = -1;
};

enum Section { Aux, Mst, Ins };
const char* sectionName(Section s) { return s == Aux ? "AUX" : s == Mst ? "MST" : "INS"; }

class SlotBarFx : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoMessageBox::open(qoStr("qomva")));
    boxBefore = qoMessageBoxInstall(&answerBox);
    boxes.clear();
    answers.clear();
    windowsBefore = muiEffectWindows::install(&windows);
    ASSERT_TRUE(rack.workstation.fxCatalog.build());
    ASSERT_EQ(player.channel.effects.count(), 13);
    host.player = &player;
    bar.shownRack = &rack;
    HINSTANCE module = GetModuleHandleA(nullptr);
    frame.storedSize.set(400, 200);
    ASSERT_TRUE(frame.createTopLevel(module, SW_SHOWNA));
    ASSERT_TRUE(bar.createChild(module, frame.hwnd, 21));
    rack.watch({&rack.workstation.sendChain, &rack.workstation.masterChain, &player.channel.effects});
  }
  void TearDown() override {
    // Every set change happened while the output was stopped, and the
    // suspensions are balanced.
    EXPECT_EQ(rack.changesWhileRunning, 0);
    EXPECT_EQ(rack.depth, 0);
    EXPECT_EQ(rack.state(), rack.lastSeen) << "a set changed after the output started again";
    if (bar.hwnd) DestroyWindow(bar.hwnd);
    if (frame.hwnd) DestroyWindow(frame.hwnd);
    muiEffectWindows::install(windowsBefore);
    qoMessageBoxInstall(boxBefore);
    qoMessageBox::close();
  }

  suFxSet& setOf(Section s) {
    return s == Aux ? rack.workstation.sendChain : s == Mst ? rack.workstation.masterChain : player.channel.effects;
  }
  // Units placed before the test acts (the output counts as stopped).
  suTestFx* place(Section s, int position) {
    suTestFx* unit = new suTestFx(s == Ins ? 1 : 2);
    unit->descriptor.shortName = "Test";
    setOf(s).set(position, unit);
    rack.lastSeen = rack.state();
    return unit;
  }
  // Every unit of the set goes (before the test acts).
  void empty(Section s) {
    setOf(s).deleteAll();
    rack.lastSeen = rack.state();
  }
  void show(Section s) {
    if (s == Aux) rack.showAuxSet(&setOf(s));
    if (s == Mst) rack.showMstSet(&setOf(s));
    if (s == Ins) rack.showInsSet(&player);
  }
  // The entry showing the unit becomes the pressed item.
  void press(Section s, suFx* unit) {
    show(s);
    if (s == Aux) rack.pressAuxEntry(unit);
    if (s == Mst) rack.pressMstEntry(unit);
    if (s == Ins) rack.pressInsEntry(unit);
    ASSERT_NE(rack.pressedItem, nullptr);
  }
  int entries(Section s) {
    return s == Aux ? rack.auxEntries.count() : s == Mst ? rack.mstEntries.count() : rack.insEntries.count();
  }
  bool add(Section s) { return s == Aux ? bar.addAuxEffect() : s == Mst ? bar.addMstEffect() : bar.addInsEffect(); }
  bool insert(Section s, int where) {
    return s == Aux ? bar.insertAuxEffect(where) : s == Mst ? bar.insertMstEffect(where) : bar.insertInsEffect(where);
  }
  bool move(Section s, int d) {
    return s == Aux ? bar.moveAuxEffect(d) : s == Mst ? bar.moveMstEffect(d) : bar.moveInsEffect(d);
  }
  bool remove(Section s) {
    return s == Aux ? bar.deleteAuxEffect() : s == Mst ? bar.deleteMstEffect() : bar.deleteInsEffect();
  }
  bool clear(Section s) { return s == Aux ? bar.clearAuxSet() : s == Mst ? bar.clearMstSet() : bar.clearInsSet(); }
  // Positions 1 .. count - 1.
  std::vector<suFx*> positions(Section s) {
    std::vector<suFx*> out;
    for (int i = 1; i < setOf(s).count(); ++i) out.push_back(setOf(s).get(i));
    return out;
  }
  std::vector<suFx*> expect(Section s, std::vector<suFx*> front) {
    front.resize(setOf(s).count() - 1, nullptr);
    return front;
  }
  suFx* pressedEffect() {
    muiSlotItem* item = rack.pressedItem;
    return item && item->kind >= 8 && item->kind <= 11 ? static_cast<muiSlotEffectBase*>(item)->effect : nullptr;
  }

  Host host;
  RecordingWindows windows;
  muiEffectWindows* windowsBefore = nullptr;
  qoMessageBoxFn boxBefore = nullptr;
  suVqsInst player;
  WatchedRack rack;
  qoWin frame;
  Bar bar;
};

const Section kSections[] = {Aux, Mst, Ins};

// A full set refuses one more: the warning names the section's limit, is
// parented to the bar, and nothing is made or moved.
TEST_F(SlotBarFx, AFullSetRefusesAnotherEffectWithItsLimit) {
  const struct {
    Section section;
    int limit;
    const char* text;
  } cases[] = {{Aux, 8, "追加できるエフェクトは 8 個までです。"},
               {Mst, 8, "追加できるエフェクトは 8 個までです。"},
               {Ins, 12, "追加できるエフェクトは 12 個までです。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(sectionName(c.section));
    for (int i = 1; i <= c.limit; ++i) place(c.section, i);
    const std::vector<suFx*> before = positions(c.section);
    press(c.section, setOf(c.section).get(3));
    const int suspends = rack.suspends, modified = host.modified;
    for (int attempt = 0; attempt < 3; ++attempt) {
      boxes.clear();
      const bool done = attempt == 0 ? add(c.section) : insert(c.section, attempt - 1);
      EXPECT_FALSE(done) << attempt;
      ASSERT_EQ(boxes.size(), 1u) << attempt;
      EXPECT_EQ(boxes[0].text, c.text);
      EXPECT_EQ(boxes[0].style & MB_ICONMASK, (unsigned)MB_ICONWARNING);
      EXPECT_EQ(boxes[0].owner, bar.hwnd);
    }
    EXPECT_EQ(positions(c.section), before);
    EXPECT_EQ(rack.suspends, suspends) << "the output stopped for nothing";
    EXPECT_EQ(host.modified, modified);
  }
}

// Adding closes the gaps first and puts the new unit at the first free
// position: AUX a stereo wet-only delay, MST a stereo 2-band equaliser,
// INS a mono one, each powered; its entry is pressed.
TEST_F(SlotBarFx, AddingPutsTheSectionsNewUnitAfterTheOthers) {
  const struct {
    Section section;
    int typeCode, channels;
    bool wetOnly;
  } cases[] = {{Aux, 9, 2, true}, {Mst, 4, 2, false}, {Ins, 4, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(sectionName(c.section));
    suFx* a = place(c.section, 1);
    suFx* b = place(c.section, 3);
    show(c.section);
    windows.opened.clear();
    const int modified = host.modified, rearranged = bar.rearranged, suspends = rack.suspends;
    ASSERT_TRUE(add(c.section));
    // The new entry's editor opens.
    const std::string name = sectionName(c.section);
    EXPECT_EQ(windows.opened, std::vector<std::string>{name + " 3 " + name + " FX 3"});
    suFx* made = setOf(c.section).get(3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(positions(c.section), expect(c.section, {a, b, made}));
    EXPECT_EQ(made->descriptor.typeCode, c.typeCode);
    EXPECT_EQ(made->channels, c.channels);
    EXPECT_EQ(made->wetOnly(), c.wetOnly);
    EXPECT_NE(made->power, 0);
    EXPECT_EQ(entries(c.section), 3);
    EXPECT_EQ(pressedEffect(), made);
    EXPECT_EQ(bar.rearranged, rearranged + 1);
    EXPECT_GT(rack.suspends, suspends);
    EXPECT_EQ(host.modified, modified + 1);
    EXPECT_TRUE(boxes.empty());
  }
}

// Insert before (0) or after (1) the current entry, also when the set had
// gaps: the new unit stands next to it and is pressed.
TEST_F(SlotBarFx, InsertingBeforeOrAfterTheCurrentEntry) {
  for (Section s : kSections) {
    for (int where = 0; where < 2; ++where) {
      SCOPED_TRACE(std::string(sectionName(s)) + (where ? " after" : " before"));
      empty(s);
      suFx* a = place(s, 1);
      suFx* b = place(s, 3);  // a gap at 2
      suFx* c = place(s, 4);
      press(s, b);
      windows.opened.clear();
      const int modified = host.modified;
      ASSERT_TRUE(insert(s, where));
      EXPECT_EQ(host.modified, modified + 1);
      const std::string place = where ? "3" : "2";
      EXPECT_EQ(windows.opened,
                std::vector<std::string>{std::string(sectionName(s)) + " " + place + " " + sectionName(s) + " FX " + place});
      suFx* made = setOf(s).get(where ? 3 : 2);
      ASSERT_NE(made, nullptr);
      EXPECT_NE(made, a);
      EXPECT_NE(made, b);
      EXPECT_NE(made, c);
      EXPECT_EQ(positions(s), where ? expect(s, {a, b, made, c}) : expect(s, {a, made, b, c}));
      EXPECT_EQ(pressedEffect(), made);
    }
  }
}

// A set whose only free position lies before its first unit: inserting
// pushes the last unit off the end, which the workstation then disposes
// of (its window forgotten) rather than losing it.
TEST_F(SlotBarFx, AUnitPushedOffTheEndIsDisposed) {
  std::vector<suFx*> units;
  for (int i = 2; i <= 8; ++i) units.push_back(place(Aux, i));
  bool gone = false;
  static_cast<suTestFx*>(units[6])->destroyedFlag = &gone;
  press(Aux, units[0]);
  ASSERT_TRUE(bar.insertAuxEffect(1));
  suFx* made = rack.workstation.sendChain.get(3);
  EXPECT_EQ(positions(Aux), expect(Aux, {nullptr, units[0], made, units[1], units[2], units[3], units[4], units[5]}));
  ASSERT_EQ(windows.forgotten.size(), 1u);
  EXPECT_EQ(windows.forgotten[0], std::make_pair((int)muiEffectWindows::kAux, units[6]));
  EXPECT_TRUE(gone);
}

// Moves swap the current unit with its used neighbour, across gaps; the
// leftmost going left and the rightmost going right change nothing.
TEST_F(SlotBarFx, MovesSwapWithTheNeighbourAndStopAtTheEdges) {
  for (Section s : kSections) {
    SCOPED_TRACE(sectionName(s));
    empty(s);
    suFx* a = place(s, 1);
    suFx* b = place(s, 3);
    suFx* c = place(s, 5);
    const std::vector<suFx*> start = positions(s);
    const int suspends = rack.suspends, modified = host.modified;
    press(s, a);
    EXPECT_FALSE(move(s, -1));
    press(s, c);
    EXPECT_FALSE(move(s, +1));
    EXPECT_EQ(positions(s), start);
    EXPECT_EQ(rack.suspends, suspends);
    EXPECT_EQ(host.modified, modified);

    press(s, b);
    ASSERT_TRUE(move(s, -1));
    EXPECT_EQ(host.modified, modified + 1);
    EXPECT_EQ(positions(s), expect(s, {b, nullptr, a, nullptr, c}));
    EXPECT_EQ(pressedEffect(), b);
    ASSERT_TRUE(move(s, +1));
    ASSERT_TRUE(move(s, +1));
    EXPECT_EQ(positions(s), expect(s, {a, nullptr, c, nullptr, b}));
    EXPECT_EQ(pressedEffect(), b);
  }
}

// Yes deletes: the question names the effect, its window is forgotten, the
// later units close up and the one before becomes current. No keeps it.
TEST_F(SlotBarFx, DeleteAsksNamingTheEffectAndClosesUp) {
  for (Section s : kSections) {
    SCOPED_TRACE(sectionName(s));
    empty(s);
    windows.forgotten.clear();
    suFx* a = place(s, 1);
    suTestFx* b = place(s, 2);
    suFx* c = place(s, 4);
    bool gone = false;
    b->destroyedFlag = &gone;
    press(s, b);
    boxes.clear();
    answers = {IDNO};
    const int modified = host.modified;
    EXPECT_FALSE(remove(s));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Test を削除しますか？");
    EXPECT_EQ(boxes[0].owner, bar.hwnd);
    EXPECT_EQ(positions(s), expect(s, {a, b, nullptr, c}));
    EXPECT_TRUE(windows.forgotten.empty());
    EXPECT_FALSE(gone);
    EXPECT_EQ(host.modified, modified);

    boxes.clear();
    answers = {IDYES};
    ASSERT_TRUE(remove(s));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(positions(s), expect(s, {a, nullptr, c}));
    ASSERT_EQ(windows.forgotten.size(), 1u);
    EXPECT_EQ(windows.forgotten[0].second, b);
    EXPECT_EQ(pressedEffect(), a);
    EXPECT_EQ(entries(s), 2);
    // Disposed by the workstation (no render to wait for here).
    EXPECT_TRUE(gone);
    EXPECT_EQ(host.modified, modified + 1);

    // The first entry deleted: no entry before it is pressed.
    press(s, a);
    ASSERT_TRUE(remove(s));
    EXPECT_EQ(positions(s), expect(s, {nullptr, c}));
    EXPECT_EQ(rack.pressedItem, nullptr);
  }
}

// The current position holds no unit: nothing is asked, and the positions
// after it still close up.
TEST_F(SlotBarFx, DeletingAnEmptyPositionClosesUpUnasked) {
  suFx* a = place(Aux, 1);
  suFx* c = place(Aux, 3);
  suFx* d = place(Aux, 4);
  show(Aux);
  bar.auxNumber = 2;
  ASSERT_TRUE(bar.deleteAuxEffect());
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(windows.forgotten.empty());
  EXPECT_EQ(positions(Aux), expect(Aux, {a, c, d}));
  EXPECT_EQ(pressedEffect(), a);
}

// Open: the section's current entry opens its editor (SND by its place);
// without one, or with another section's entry pressed, nothing opens.
TEST_F(SlotBarFx, OpenShowsTheCurrentEntrysEditor) {
  place(Aux, 1);
  suFx* aux = place(Aux, 2);
  suFx* mst = place(Mst, 1);
  suFx* ins = place(Ins, 4);
  rack.resetSndEntries(&rack.workstation.auxEffects);
  rack.pressedItem = nullptr;
  EXPECT_FALSE(bar.openSndEntry());
  EXPECT_FALSE(bar.openAuxEntry());
  EXPECT_FALSE(bar.openMstEntry());
  EXPECT_FALSE(bar.openInsEntry());
  press(Aux, aux);
  EXPECT_FALSE(bar.openMstEntry());
  EXPECT_TRUE(bar.openAuxEntry());
  press(Mst, mst);
  EXPECT_TRUE(bar.openMstEntry());
  press(Ins, ins);
  EXPECT_TRUE(bar.openInsEntry());
  rack.pressedItem = rack.sndEntries.get(0);
  EXPECT_TRUE(bar.openSndEntry());
  EXPECT_EQ(windows.opened,
            (std::vector<std::string>{"AUX 2 AUX FX 2", "MST 1 MST FX 1", "INS 4 INS FX 1", "SND 3 SND FX 1"}));
}

// Without a current entry of the section the commands do nothing.
TEST_F(SlotBarFx, WithoutACurrentEntryNothingHappens) {
  for (Section s : kSections) {
    SCOPED_TRACE(sectionName(s));
    place(s, 1);
    place(s, 2);
    show(s);
    rack.pressedItem = nullptr;
    const std::vector<suFx*> start = positions(s);
    EXPECT_FALSE(insert(s, 0));
    EXPECT_FALSE(insert(s, 1));
    EXPECT_FALSE(move(s, 1));
    EXPECT_FALSE(remove(s));
    EXPECT_EQ(positions(s), start);
    EXPECT_TRUE(boxes.empty());
  }
  // An AUX entry pressed is no MST or INS entry.
  press(Aux, setOf(Aux).get(1));
  EXPECT_FALSE(bar.moveMstEffect(1));
  EXPECT_FALSE(bar.deleteInsEffect());
  EXPECT_EQ(bar.currentMstNumber(), 0);
  EXPECT_EQ(bar.currentAuxNumber(), 1);
}

// INS adds to the selected part's player: without one, adding does
// nothing; with one, the new entry's player is the current instrument.
TEST_F(SlotBarFx, InsNeedsTheSelectedPartsPlayer) {
  host.player = nullptr;
  EXPECT_FALSE(bar.addInsEffect());
  EXPECT_EQ(positions(Ins), expect(Ins, {}));
  host.player = &player;
  ASSERT_TRUE(bar.addInsEffect());
  EXPECT_EQ(bar.currentInsInstrument(), &player);
  EXPECT_EQ(bar.currentInsNumber(), 1);
  EXPECT_EQ(rack.insEntries.count(), 1);
}

// Clear asks first: No keeps the set, Yes closes the section's windows and
// empties it, and no entry stays pressed.
TEST_F(SlotBarFx, ClearAsksThenEmptiesTheSet) {
  const struct {
    Section section;
    int group;
  } cases[] = {{Aux, muiEffectWindows::kAux}, {Mst, muiEffectWindows::kMst}, {Ins, muiEffectWindows::kIns}};
  for (const auto& c : cases) {
    SCOPED_TRACE(sectionName(c.section));
    place(c.section, 1);
    place(c.section, 4);
    press(c.section, setOf(c.section).get(4));
    const std::vector<suFx*> start = positions(c.section);
    boxes.clear();
    windows.closed.clear();
    answers = {IDNO};
    const int modified = host.modified;
    EXPECT_FALSE(clear(c.section));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "エフェクトセットをクリアしますか？");
    EXPECT_EQ(boxes[0].owner, bar.hwnd);
    EXPECT_EQ(positions(c.section), start);
    EXPECT_TRUE(windows.closed.empty());
    EXPECT_EQ(host.modified, modified);

    answers = {IDYES};
    ASSERT_TRUE(clear(c.section));
    EXPECT_EQ(positions(c.section), expect(c.section, {}));
    EXPECT_EQ(windows.closed, std::vector<int>{c.group});
    EXPECT_EQ(host.modified, modified + 1);
    EXPECT_EQ(entries(c.section), 0);
    EXPECT_EQ(rack.pressedItem, nullptr);
  }
}

// SND: initialising asks; Yes rebuilds the three entries and presses none.
TEST_F(SlotBarFx, InitialisingTheSndSetAsksThenRebuildsItsEntries) {
  suFxSet* snd = &rack.workstation.auxEffects;
  rack.resetSndEntries(snd);
  rack.pressedItem = rack.sndEntries.get(1);
  EXPECT_EQ(bar.currentSndEntry(), rack.sndEntries.get(1));
  answers = {IDNO};
  EXPECT_FALSE(bar.initialiseSndSet());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "エフェクトセットを初期化しますか？");
  EXPECT_NE(rack.pressedItem, nullptr);
  EXPECT_EQ(bar.rearranged, 0);
  answers = {IDYES};
  ASSERT_TRUE(bar.initialiseSndSet());
  EXPECT_EQ(rack.sndEntries.count(), 3);
  EXPECT_EQ(rack.pressedItem, nullptr);
  EXPECT_EQ(bar.rearranged, 1);
}

// 501: the score is marked modified, the entries of the set named rebuilt,
// the bar arranged again; 502 arranges only for code 1. Every record is
// freed, whatever path it takes.
TEST_F(SlotBarFx, NoticesMarkModifiedRebuildTheirSetAndFreeTheirRecords) {
  suWs& ws = rack.workstation;
  place(Aux, 1);
  place(Aux, 2);
  place(Mst, 1);
  suFxSet other;
  const struct {
    suFxSet* set;
    int snd, aux, mst;
  } cases[] = {{&ws.auxEffects, 3, 0, 0}, {&ws.sendChain, 0, 2, 0}, {&ws.masterChain, 0, 0, 1}, {&other, 0, 0, 0}};
  for (const auto& c : cases) {
    rack.clearSndEntries();
    rack.clearAuxEntries();
    rack.clearMstEntries();
    const int modified = host.modified, rearranged = bar.rearranged;
    ASSERT_TRUE(bar.onEffectSetChanged(new muiWinSlotBar::effectSetNotice{c.set, 7}));
    EXPECT_EQ(host.modified, modified + 1);
    EXPECT_EQ(bar.rearranged, rearranged + 1);
    EXPECT_EQ(rack.sndEntries.count(), c.snd);
    EXPECT_EQ(rack.auxEntries.count(), c.aux);
    EXPECT_EQ(rack.mstEntries.count(), c.mst);
    // Once more: the entries are made anew in place of the old ones, so
    // nothing more stays live, the record least of all.
    const long long live = qoHeapWatch::liveBlocks();
    ASSERT_TRUE(bar.onEffectSetChanged(new muiWinSlotBar::effectSetNotice{c.set, 7}));
    EXPECT_EQ(qoHeapWatch::liveBlocks(), live);
  }
  const struct {
    int code, rearranged;
  } notices[] = {{1, 1}, {2, 0}, {0, 0}};
  for (const auto& n : notices) {
    const int modified = host.modified, rearranged = bar.rearranged;
    const long long live = qoHeapWatch::liveBlocks();
    ASSERT_TRUE(bar.onEngineNotice(new muiWinSlotBar::engineNotice{&other, n.code}));
    EXPECT_EQ(host.modified, modified + 1) << n.code;
    EXPECT_EQ(bar.rearranged, rearranged + n.rearranged) << n.code;
    EXPECT_EQ(qoHeapWatch::liveBlocks(), live) << n.code;
  }
  // Without a rack the record is still freed.
  bar.shownRack = nullptr;
  const long long live = qoHeapWatch::liveBlocks();
  EXPECT_FALSE(bar.onEffectSetChanged(new muiWinSlotBar::effectSetNotice{&ws.sendChain, 0}));
  EXPECT_EQ(qoHeapWatch::liveBlocks(), live);
  EXPECT_FALSE(bar.onEffectSetChanged(nullptr));
  EXPECT_FALSE(bar.onEngineNotice(nullptr));
}

// With the rack's real output running on the fake wave device: each change
// resets the device before it touches the set and restarts it after, and
// blocks play on; an output stopped before stays stopped.
TEST(SlotBarFxOutput, TheRunningOutputStopsForTheChangeAndPlaysOnAfter) {
  waveFakeDevice wave{2, 2};
  suRackAudioHost host;
  suRack rack;
  rack.audioOutChoices.rebuild();
  ASSERT_TRUE(rack.chooseAudioOutDevice(rack.audioOutChoices.at(0)));
  ASSERT_TRUE(rack.startAudioOut());
  ASSERT_TRUE(rack.workstation.fxCatalog.build());
  ASSERT_EQ(wave.play(1), 1);
  Bar bar;
  bar.shownRack = &rack;
  const int resets = wave.count("reset");
  ASSERT_TRUE(bar.addAuxEffect());
  ASSERT_TRUE(bar.addAuxEffect());
  EXPECT_EQ(wave.count("reset"), resets + 2);
  EXPECT_FALSE(rack.audioOutput.isStopped());
  EXPECT_EQ(wave.play(2), 2);
  ASSERT_NE(rack.workstation.sendChain.get(2), nullptr);
  rack.pressAuxEntry(rack.workstation.sendChain.get(2));
  ASSERT_TRUE(bar.moveAuxEffect(-1));
  EXPECT_EQ(wave.count("reset"), resets + 3);
  EXPECT_FALSE(rack.audioOutput.isStopped());

  ASSERT_TRUE(rack.audioOutput.stopDevice());
  const int stoppedResets = wave.count("reset");
  ASSERT_TRUE(bar.addMstEffect());
  EXPECT_EQ(wave.count("reset"), stoppedResets);
  EXPECT_TRUE(rack.audioOutput.isStopped());
}

}  // namespace barfxTest
