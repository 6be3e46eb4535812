// The undo executor over the default score (one page: header bar 0,
// ordinary bars 1..4 of length 50, closing bar 5; the conductor part and
// four parts), laid out with the screen's music font. Every state is made
// by the real commands (score commands, selection, input cursor, the edit
// manager's transposition) or the score's own editing operations; undo must
// give back the state before, redo the state after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../score/model/qocScoreFileTestEnv.h"
#include "qoByteBuffer.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemRestMes.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocStructureHost.h"
#include "qocUndo.h"
#include "qocUndoExec.h"

namespace {

using Ints = std::vector<int>;

// The application's side as the executor sees it: the bulk change, and the
// refresh after a structural change, which notes whether recording was off
// and the bulk change open meanwhile.
class ReplayHost : public qocStructureHost {
public:
  bool beginBulkChange() override {
    ++begins;
    bool was = open;
    open = true;
    return was;
  }
  bool endBulkChange(bool wasOpen) override {
    if (!wasOpen) open = false;
    return true;
  }
  bool afterStructureChange() override {
    qocScore* score = qocScore::instance();
    ++refreshes;
    if (score->undo.enabled) ++refreshesRecording;
    if (!open) ++refreshesOutsideBulk;
    score->updateAllParts();
    score->layout(font);
    editor->cursor.retrack(0, 0, font);
    return true;
  }
  int askBarCount() override { return 0; }
  bool bulkChangeOpen() override { return open; }

  qocEditMgr* editor = nullptr;
  qocDrawFontBmp* font = nullptr;
  bool open = false;
  int begins = 0;
  int refreshes = 0;
  int refreshesRecording = 0;
  int refreshesOutsideBulk = 0;
};

std::string hexOf(const qocItem* item) {
  qoByteBuffer out;
  item->writeBinary(out);
  std::ostringstream text;
  static const char digits[] = "0123456789ABCDEF";
  for (int i = 0; i < out.size; ++i) text << digits[out.data[i] >> 4] << digits[out.data[i] & 15];
  return text.str();
}

class UndoExecTest : public qocScoreFileTestEnv {
protected:
  void SetUp() override {
    qocScoreFileTestEnv::SetUp();
    const char* stage = getenv("QO_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(font.load((std::string(stage) + "\\system\\fonts").c_str()));
    ASSERT_TRUE(score->newDocument());
    ASSERT_EQ(score->bars.count(), 6);
    ASSERT_EQ(score->parts.count(), 5);
    previousManager = qocEditMgr::setInstance(&mgr);
    mgr.musicFont = &font;
    host.editor = &mgr;
    host.font = &font;
    previousHost = qocStructureHost::install(&host);
    relayout();
    score->undo.clear();
  }
  void TearDown() override {
    mgr.cursor.reset();
    qocStructureHost::install(previousHost);
    qocEditMgr::setInstance(previousManager);
    qocScoreFileTestEnv::TearDown();
  }

  qocUndoExec& exec() { return mgr.undoExec; }
  qocScoreCommands& commands() { return mgr.commands; }

  void relayout() { score->layout(&font); }

  int xAt(int b, int t) { return score->getBar(b)->layoutXStart + t * 4 + 1; }
  int yAt(int p, int r) { return score->getPart(p)->staffTopA + r * 4 + 1; }
  bool track(int x, int y) { return mgr.cursor.trackPointer(0, 0, 0, 0, x, y, &font, false); }
  // The pointer in the staff of the part's bar, as the bar commands want it.
  void pointAt(int part, int bar) {
    relayout();
    ASSERT_TRUE(track(xAt(bar, 10), yAt(part, 0)));
    ASSERT_EQ(mgr.cursor.barIndex, bar);
  }

  qocItem* make(const char* itemText, int position, int row) {
    qocItem* item = qocItemFactory::instance()->createFromText(itemText);
    EXPECT_NE(item, nullptr) << itemText;
    if (item) {
      item->startPos = position;
      item->startRow = row;
    }
    return item;
  }
  // Placed by the score without a step.
  qocItem* put(int part, int bar, const char* itemText, int position, int row) {
    qocItem* item = make(itemText, position, row);
    score->placeItem(part, bar, item);
    delete item;
    return score->findItemAt(part, bar, position, row);
  }
  // A command's item (the command places a copy).
  void place(int part, int bar, const char* itemText, int position, int row, int mode) {
    qocItem* item = make(itemText, position, row);
    EXPECT_TRUE(commands().placeItem(part, bar, item, mode));
    delete item;
  }
  qocItem* putSlur(int part, int bar, int position, int endBar, int endPosition) {
    qocItem* item = make("slur", 0, 0);
    bool placed = score->placeSpanItemWithUndo(part, bar, position, 0, 0, 0, item);
    delete item;
    if (!placed) return nullptr;
    qocItem* slur = score->getPart(part)->spanItems.last();
    slur->endBar = endBar;
    slur->endPos = endPosition;
    slur->updateSpanCache();
    return slur;
  }
  // The part shows two lyric lines; the entry is anchored at position,
  // its start side at position + 20 and its end side at position + 30.
  qocScorePositionBase* putLyric(int part, int bar, int position, int line, const char* text) {
    qocPart* owner = score->getPart(part);
    owner->showLyrics = 1;
    owner->lyricLines = 2;
    qocScorePosition made;
    made.setText(text);
    made.startBar = made.endBar = made.cursorBar = bar;
    made.startTick = position;
    made.endTick = position + 20;
    made.cursorTick = position + 30;
    made.row = line;
    qocScorePositionBase* entry = score->placeLyric(part, bar, &made);
    if (!entry) return nullptr;
    entry->endBar = entry->cursorBar = bar;
    entry->endTick = position + 20;
    entry->cursorTick = position + 30;
    owner->rebuildPositionLists();
    relayout();
    return entry;
  }
  int lyricY(int part, int line) { return score->getPart(part)->lyricTop + line * 27 + 13; }

  // What undo has to restore: the bars, the brackets, the written-pitch
  // flag and, part by part, its settings, every item (place and record),
  // every lyric entry and every span item with its serial.
  std::string fingerprint() const {
    std::ostringstream out;
    out << "display " << int(score->transposedDisplay) << "\nbars";
    for (int i = 0; i < score->bars.count(); ++i) {
      qocBar* bar = score->bars.get(i);
      out << ' ' << bar->kind << ':' << bar->length << ':' << bar->leftBarLine << ':'
          << bar->rightBarLine;
    }
    out << "\nbrackets";
    for (int i = 0; i < score->brackets.count(); ++i) {
      qocBracket* b = score->brackets.at(i);
      out << ' ' << b->kind << ':' << b->firstPart << '-' << b->lastPart << ':'
          << int(b->joinBarLines) << ':' << b->name.text();
    }
    for (int p = 0; p < score->parts.count(); ++p) {
      qocPart* part = score->parts.get(p);
      out << "\npart " << part->kind << ' ' << part->name.text() << " t" << part->transposition()
          << " bars " << part->barCount();
      for (int b = 0; b < part->barCount(); ++b) {
        qocPartBar* content = part->bar(b);
        for (int i = 0; i < content->items.count(); ++i) {
          qocItem* item = content->items.get(i);
          out << "\n  " << b << " item " << item->typeCode << '@' << item->startPos << ','
              << item->startRow << ' ' << hexOf(item);
        }
        for (int i = 0; i < content->lyrics.count(); ++i) {
          qocScorePositionBase* e = content->lyrics.get(i);
          out << "\n  " << b << " lyric " << e->startBar << '.' << e->startTick << '/' << e->row
              << ' ' << e->endBar << '.' << e->endTick << ' ' << e->cursorBar << '.'
              << e->cursorTick << " i" << e->startIndex << ',' << e->endIndex << ' '
              << e->text().text();
        }
      }
      for (int i = 0; i < part->spanItems.count(); ++i) {
        qocItem* span = part->spanItems.get(i);
        out << "\n  span #" << span->serial << ' ' << span->typeCode << ' ' << span->startBar
            << '.' << span->startPos << ',' << span->startRow << '-' << span->endBar << '.'
            << span->endPos << ',' << span->endRow << ' ' << hexOf(span);
      }
    }
    return out.str();
  }

  // The kinds of the newest entry: a group's steps, or the step's own.
  Ints newestKinds() const {
    if (score->undo.entries.count() == 0) return {};
    qocUndoStep* entry = score->undo.entries.last();
    qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(entry);
    if (!group) return {entry->kind};
    Ints kinds;
    for (int i = 0; i < group->steps.count(); ++i) kinds.push_back(group->steps.get(i)->kind);
    return kinds;
  }

  // A step of the kind made by hand as the newest history entry.
  qocUndoStep* handStep(int kind) {
    qocUndoStep* step = score->undo.newStep();
    EXPECT_NE(step, nullptr);
    if (step) step->kind = kind;
    return step;
  }

  qocEditMgr mgr;
  qocDrawFontBmp font;
  ReplayHost host;
  qocEditMgr* previousManager = nullptr;
  qocStructureHost* previousHost = nullptr;
};

struct KindCase {
  const char* name;
  std::function<void()> arrange;  // the state before, recording nothing
  std::function<void()> act;      // the recorded change
  Ints kinds;                     // kinds the newest entry must hold
};

TEST_F(UndoExecTest, UndoThenRedoRestoresTheStatesBeforeAndAfterEveryStepKind) {
  auto none = [] {};
  const std::vector<KindCase> cases = {
      {"an edited note", [&] { put(1, 2, "note", 10, 0); },
       [&] {
         qocItem* note = score->findItemAt(1, 2, 10, 0);
         ASSERT_TRUE(score->holdItemCopy(note));
         note->setParam(4, 1);
         note->setParam(8, 12);
         ASSERT_TRUE(score->recordItemChange(1, 2, note));
       },
       {2}},
      {"a changed parameter", [&] { put(1, 2, "note", 10, 0); },
       [&] {
         qocItem* note = score->findItemAt(1, 2, 10, 0);
         int old = note->param(8);
         ASSERT_TRUE(score->undo.recordParamChanged(1, 2, 10, 0, 8, 2, old, 20));
         note->setParam(8, 20);
       },
       {3}},
      {"an added note", none, [&] { place(1, 2, "note", 10, 0, 3); }, {4}},
      {"a note replaced by a rest", [&] { put(1, 2, "note", 10, 2); },
       [&] { place(1, 2, "rest", 10, 2, 2); }, {5, 4}},
      {"a removed note", [&] { put(3, 3, "note", 12, 1); },
       [&] { place(3, 3, "note", 12, 1, 5); }, {5}},
      {"a measure rest over notes", [&] {
         put(1, 2, "note", 10, 0);
         put(1, 2, "note", 20, 1);
       },
       [&] { place(1, 2, "rest.mes", 0, 0, 3); }, {5, 5, 8}},
      {"a cleared measure rest", [&] { put(2, 3, "rest.mes", 0, 0); },
       [&] { place(2, 3, "rest", 0, 0, 6); }, {9}},
      {"a changed measure-rest count", [&] {
         for (int p = 1; p <= 4; ++p) put(p, 2, "rest.mes", 0, 0);
         score->setMeasureRestCount(2, 2);
       },
       [&] {
         ASSERT_TRUE(score->undo.recordMeasureRestCountChanged(2, 2, 5));
         score->setMeasureRestCount(2, 5);
       },
       {24}},
      {"an added slur", none, [&] { place(1, 2, "slur", 10, 0, 3); }, {10}},
      {"a deleted selection", [&] {
         put(1, 2, "note", 10, 0);
         putSlur(1, 2, 20, 3, 5);
         putLyric(1, 2, 10, 0, "か");
       },
       [&] {
         qocSelection& sel = mgr.selection;
         sel.addItemRef(0, 1, 2, 0, 0, score->findItemAt(1, 2, 10, 0));
         qocItem* slur = score->getPart(1)->spanItems.last();
         sel.addItemRef(0, 1, 2, slur->spanUnits, 0, slur);
         sel.addLyricRef(1, 1, 2, score->getPart(1)->bar(2)->lyrics.get(0));
         ASSERT_TRUE(sel.deleteSelected());
       },
       {16, 5, 11}},
      {"a deleted bar under a slur", [&] { putSlur(2, 2, 20, 3, 10); },
       [&] {
         pointAt(1, 2);
         ASSERT_TRUE(commands().deleteBar(2));
       },
       {12, 13, 22}},
      {"a lyric moved to another bar", [&] { putLyric(1, 2, 10, 0, "あ"); },
       [&] {
         ASSERT_TRUE(track(xAt(2, 10), lyricY(1, 0)));
         ASSERT_EQ(mgr.cursor.hoverKind, 3);
         ASSERT_TRUE(mgr.cursor.beginMove(&font));
         ASSERT_TRUE(track(xAt(3, 12), lyricY(1, 0)));
         ASSERT_TRUE(mgr.cursor.endMove());
       },
       {14}},
      {"a lyric moved within its bar", [&] { putLyric(1, 2, 10, 0, "あ"); },
       [&] {
         ASSERT_TRUE(track(xAt(2, 10), lyricY(1, 0)));
         ASSERT_EQ(mgr.cursor.hoverKind, 3);
         ASSERT_TRUE(mgr.cursor.beginMove(&font));
         ASSERT_TRUE(track(xAt(2, 16), lyricY(1, 0)));
         ASSERT_TRUE(mgr.cursor.endMove());
       },
       {14}},
      {"a placed lyric", [&] {
         score->getPart(2)->showLyrics = 1;
         put(2, 2, "note", 10, 0);
       },
       [&] {
         qocScorePosition entry;
         entry.setText("う");
         ASSERT_NE(score->placeLyricWithUndo(2, 2, 10, 1, &entry), nullptr);
       },
       {15}},
      {"a removed lyric", [&] { putLyric(1, 3, 5, 1, "え"); },
       [&] { ASSERT_TRUE(score->removeLyricWithUndo(1, 3, 5, 1)); }, {16}},
      {"a dragged start side", [&] { putLyric(1, 2, 10, 0, "お"); },
       [&] {
         ASSERT_TRUE(track(xAt(2, 30) - 1, lyricY(1, 0)));
         ASSERT_EQ(mgr.cursor.hoverKind, 1);
         ASSERT_TRUE(mgr.cursor.beginDrag(&font));
         ASSERT_TRUE(track(xAt(2, 45), lyricY(1, 0)));
         ASSERT_TRUE(mgr.cursor.endDrag());
       },
       {17}},
      {"a dragged end side", [&] { putLyric(1, 2, 10, 0, "お"); },
       [&] {
         ASSERT_TRUE(track(xAt(2, 40) - 1, lyricY(1, 0)));
         ASSERT_EQ(mgr.cursor.hoverKind, 2);
         ASSERT_TRUE(mgr.cursor.beginDrag(&font));
         ASSERT_TRUE(track(xAt(3, 5), lyricY(1, 0)));
         ASSERT_TRUE(mgr.cursor.endDrag());
       },
       {18}},
      {"a changed bracket", none,
       [&] {
         ASSERT_GE(score->brackets.count(), 1);
         qocBracket* before = score->brackets.at(0)->clone();
         qocBracket* after = before->clone();
         after->kind = 2;
         after->lastPart = 2;
         after->joinBarLines = 0;
         ASSERT_TRUE(score->undo.recordBracketChanged(0, before, after));
         ASSERT_TRUE(score->setBracketValue(0, *after));
         delete before;
         delete after;
       },
       {19}},
      {"a replaced bracket list", none,
       [&] {
         qocBracketList* before = score->brackets.clone();
         qocBracketList after;
         after.add(new qocBracket("中括弧", "", 3, 4, 2, 1));
         after.add(new qocBracket("大括弧", "", 1, 2, 1, 0));
         ASSERT_TRUE(score->undo.recordBracketsChanged(before, &after));
         ASSERT_TRUE(score->setBracketList(after));
         delete before;
       },
       {20}},
      {"inserted bars", none,
       [&] {
         pointAt(1, 2);
         ASSERT_TRUE(commands().insertBars(2, 2, 1));
       },
       {21}},
      {"a pasted bar with its notes and slur", [&] {
         put(1, 2, "note", 10, 0);
         put(4, 2, "note", 30, 3);
         putSlur(1, 2, 5, 2, 40);
         pointAt(1, 2);
         ASSERT_TRUE(commands().copyBar(2));
       },
       [&] {
         pointAt(1, 3);
         ASSERT_TRUE(commands().pasteBar(3, 1));
       },
       {21, 10}},
      {"a widened bar", none,
       [&] {
         pointAt(1, 2);
         ASSERT_TRUE(commands().changeBarLength(2, 8));
       },
       {23}},
      {"a narrowed bar enlarged for its items", [&] { put(2, 3, "note", 47, 0); },
       [&] {
         pointAt(1, 3);
         ASSERT_TRUE(commands().changeBarLength(3, -16));
         ASSERT_EQ(score->getBar(3)->length, 49);
       },
       {23}},
      {"an inserted part with its brackets", [&] { put(1, 2, "note", 10, 0); },
       [&] {
         // As the part commands record it: the part, then the brackets.
         qocBracketList* before = score->brackets.clone();
         bool wasOpen = score->undo.beginGroup();
         ASSERT_NE(score->insertPartObject(2, score->getPart(1)), nullptr);
         score->bracketsOnPartInserted(2, false);
         score->updateAllParts();
         ASSERT_TRUE(score->undo.recordPartInserted(1, 1));
         ASSERT_TRUE(score->undo.recordBracketsChanged(before, &score->brackets));
         score->undo.endGroup(wasOpen);
         delete before;
       },
       {25, 20}},
      {"a deleted part with its brackets", [&] { put(3, 2, "note", 10, 1); },
       [&] {
         qocBracketList* before = score->brackets.clone();
         bool wasOpen = score->undo.beginGroup();
         ASSERT_TRUE(score->undo.recordPartRemoved(3));
         score->bracketsOnPartRemoved(3);
         ASSERT_TRUE(score->undo.recordBracketsChanged(before, &score->brackets));
         score->undo.endGroup(wasOpen);
         ASSERT_TRUE(score->removePart(3));
         score->updateAllParts();
         delete before;
       },
       {26, 20}},
      {"a start line", none,
       [&] {
         pointAt(1, 2);
         ASSERT_TRUE(commands().setBarStartLine(2, 3));
       },
       {27}},
      {"an end line", none,
       [&] {
         pointAt(1, 3);
         ASSERT_TRUE(commands().setBarEndLine(3, 4));
       },
       {28}},
      {"a transposed score", [&] {
         put(1, 2, "note", 10, 0);
         put(3, 3, "note", 20, 2);
       },
       [&] { ASSERT_TRUE(mgr.transposeScore(2, 2)); }, {31, 31}},
      {"the sounding pitch shown", [&] {
         score->getPart(1)->setTransposition(-2);
         put(1, 2, "note", 10, 0);
         put(1, 3, "note", 20, 3);
       },
       // A new score shows written pitch: the switch goes to sounding pitch.
       [&] {
         ASSERT_EQ(score->transposedDisplay, 1);
         ASSERT_TRUE(mgr.setWrittenPitchDisplay(0));
       },
       {31, 32}},
      {"a deleted page", [&] {
         ASSERT_TRUE(score->insertSectionWithClefs(6, 50, 4));
         score->renumberBars();
         put(1, 7, "note", 10, 0);
         put(2, 9, "note", 15, 1);
       },
       [&] {
         pointAt(1, 7);
         ASSERT_TRUE(commands().deletePage(7));
       },
       {22}},
      {"joined pages", [&] {
         ASSERT_TRUE(score->insertSectionWithClefs(6, 50, 4));
         score->renumberBars();
         put(1, 4, "note", 10, 0);
       },
       [&] {
         pointAt(1, 2);
         ASSERT_TRUE(commands().joinPages(2));
       },
       {22}},
  };

  std::set<int> covered;
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(score->newDocument());
    relayout();
    mgr.cursor.reset();
    c.arrange();
    score->undo.clear();
    relayout();
    std::string before = fingerprint();
    c.act();
    std::string after = fingerprint();
    ASSERT_NE(before, after);
    ASSERT_EQ(score->undo.entries.count(), 1);
    Ints kinds = newestKinds();
    for (int k : c.kinds) {
      EXPECT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end()) << "kind " << k;
    }
    covered.insert(kinds.begin(), kinds.end());

    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      EXPECT_TRUE(exec().undo());
      EXPECT_EQ(fingerprint(), before);
      EXPECT_EQ(score->undo.position, -1);
      EXPECT_TRUE(exec().redo());
      EXPECT_EQ(fingerprint(), after);
      EXPECT_EQ(score->undo.position, 0);
      // Replaying recorded nothing: the one entry holds the same steps.
      EXPECT_EQ(score->undo.entries.count(), 1);
      EXPECT_EQ(newestKinds(), kinds);
    }
  }
  for (int kind : {2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                   25, 26, 27, 28, 31, 32}) {
    EXPECT_EQ(covered.count(kind), 1u) << "no case records kind " << kind;
  }
}

}  // namespace
