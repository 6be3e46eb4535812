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
#include "qocItemSlur.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocSpanHolder.h"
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
  // Answers whether a bulk change was already open, and the caller hands that answer back to
  // endBulkChange. Nested begins are counted in begins as well.
  bool beginBulkChange() override {
    ++begins;
    bool was = open;
    open = true;
    return was;
  }
  // Closes the change for the caller whose begin answered false. With begin (false), begin (true),
  // end(true), end(false), the flag drops at the last call, so an inner user can't end an outer
  // change.
  bool endBulkChange(bool wasOpen) override {
    if (!wasOpen) open = false;
    return true;
  }
  // The counters are taken before any work, so they show the state in which the caller asked for
  // the refresh. The parts are updated before the layout, and the cursor is retracked last because
  // it looks the pointer up in the finished layout. Both editor and font have to be set by then.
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

  // Borrowed from the fixture, which sets both pointers before it installs the host.
  qocEditMgr* editor = nullptr;
  qocDrawFontBmp* font = nullptr;
  // A test may also set this directly to stand for a bulk change that someone else has begun.
  bool open = false;
  int begins = 0;
  int refreshes = 0;
  // Refreshes that arrived while the history was recording. A replay has to leave this at 0, or
  // its own changes could become new steps.
  int refreshesRecording = 0;
  int refreshesOutsideBulk = 0;
};

// Turns the item's whole binary record into text, two digits a byte with the high half first, so
// byte 0x2F becomes "2F". Comparing these strings compares whatever the item writes out, without
// naming its fields.
std::string hexOf(const qocItem* item) {
  qoByteBuffer out;
  item->writeBinary(out);
  std::ostringstream text;
  static const char digits[] = "0123456789ABCDEF";
  for (int i = 0; i < out.size; ++i) text << digits[out.data[i] >> 4] << digits[out.data[i] & 15];
  return text.str();
}

// Owns the edit manager, the font and the host, and makes the first and last of them the
// process-wide instances while a test runs. The score comes from the base fixture.
class UndoExecTest : public qocScoreFileTestEnv {
protected:
  void SetUp() override {
    qocScoreFileTestEnv::SetUp();
    // The fonts are read from the directory this environment variable names. Without it the fatal
    // assertion ends the set-up and the test body does not run.
    const char* stage = getenv("QO_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(font.load((std::string(stage) + "\\system\\fonts").c_str()));
    ASSERT_TRUE(score->newDocument());
    // The bar and part numbers written into the tests rest on these counts: bar 6 is the first
    // index a second page can take, and part 5 is one past the last part.
    ASSERT_EQ(score->bars.count(), 6);
    ASSERT_EQ(score->parts.count(), 5);
    // The instance replaced here is kept, so TearDown can put it back before mgr is destroyed.
    previousManager = qocEditMgr::setInstance(&mgr);
    mgr.musicFont = &font;
    host.editor = &mgr;
    host.font = &font;
    previousHost = qocStructureHost::install(&host);
    // The coordinate helpers read positions the layout stores, so one layout has to run before a
    // test points anywhere. Clearing the history afterwards makes every test start with nothing to
    // undo.
    relayout();
    score->undo.clear();
  }
  void TearDown() override {
    // The cursor keeps pointers to parts and bars, so it is emptied before the base fixture takes
    // its turn. The two global instances are then put back while the members they point to still
    // exist.
    mgr.cursor.reset();
    qocStructureHost::install(previousHost);
    qocEditMgr::setInstance(previousManager);
    qocScoreFileTestEnv::TearDown();
  }

  qocUndoExec& exec() { return mgr.undoExec; }
  qocScoreCommands& commands() { return mgr.commands; }

  // Has to run again after a change that moves bars or staves, since xAt, yAt and lyricY read
  // stored positions.
  void relayout() { score->layout(&font); }

  // A position is 4 units wide and the 1 puts the pointer just inside it: position 10 gives
  // layoutXStart + 41. yAt does the same with rows, so row 3 gives staffTopA + 13.
  int xAt(int b, int t) { return score->getBar(b)->layoutXStart + t * 4 + 1; }
  int yAt(int p, int r) { return score->getPart(p)->staffTopA + r * 4 + 1; }
  bool track(int x, int y) { return mgr.cursor.trackPointer(0, 0, 0, 0, x, y, &font, false); }
  // The pointer in the staff of the part's bar, as the bar commands want it.
  void pointAt(int part, int bar) {
    // Laid out first, because the case may have changed the score since the last layout and xAt
    // would then point at the wrong bar.
    relayout();
    ASSERT_TRUE(track(xAt(bar, 10), yAt(part, 0)));
    // Confirms that the pointer landed in the bar meant. A fatal assertion here leaves this helper
    // but not the test that called it.
    ASSERT_EQ(mgr.cursor.barIndex, bar);
  }

  qocItem* make(const char* itemText, int position, int row) {
    // The caller owns the answer. The check is a non-fatal one because a fatal assertion can't be
    // used in a function that returns a value; null is handed on when the text makes no item.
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
    // The made item is deleted right after placing, so the answer is looked up again by its place
    // and belongs to the score.
    score->placeItem(part, bar, item);
    delete item;
    return score->findItemAt(part, bar, position, row);
  }
  // A command's item (the command places a copy).
  void place(int part, int bar, const char* itemText, int position, int row, int mode) {
    qocItem* item = make(itemText, position, row);
    // The mode is passed straight to the command. In the cases below 3 adds, 2 replaces, 5 removes
    // and 6 clears a measure rest; for the last two the item serves to name the place.
    EXPECT_TRUE(commands().placeItem(part, bar, item, mode));
    delete item;
  }
  qocItem* putSlur(int part, int bar, int position, int endBar, int endPosition) {
    qocItem* item = make("slur", 0, 0);
    // This route records a step. A caller that wants the slur as part of its starting state has to
    // clear the history afterwards, while one that wants to undo the placing relies on the step.
    bool placed = score->placeSpanItemWithUndo(part, bar, position, 0, 0, 0, item);
    delete item;
    if (!placed) return nullptr;
    qocItem* slur = score->getPart(part)->spanItems.last();
    // The end is written directly into the placed slur and is not part of the recorded step. The
    // cached span values have to be refreshed after such a write.
    slur->endBar = endBar;
    slur->endPos = endPosition;
    slur->updateSpanCache();
    return slur;
  }
  // The last slur of part 1 with its control point of the side (1 start,
  // 2 end) moved to (x, y) and the moved handle recorded.
  void dragSlurHandle(int side, double x, double y) {
    qocItemSlur* slur = dynamic_cast<qocItemSlur*>(score->getPart(1)->spanItems.last());
    ASSERT_NE(slur, nullptr);
    qocIntQuad start, end;
    // The shape point index is the side plus 2, so the start side reads point 3 and the end side
    // point 4. It is read once before and once after the move, which gives the step both of its
    // positions.
    slur->getShapePoint(start, side + 2);
    slur->setControlPoint(side, x, y);
    slur->getShapePoint(end, side + 2);
    qocItemPoint at;
    at.set(slur->startBar, slur->startPos, slur->startRow);
    // The step names the slur by part and serial. Side 1 is expected to come out as kind 33 and
    // side 2 as kind 34.
    ASSERT_TRUE(score->undo.recordHandleMoved(side, slur->serial, 1, at, start, end));
  }
  // The part shows two lyric lines; the entry is anchored at position,
  // its start side at position + 20 and its end side at position + 30.
  // join 1 makes it an extension-line entry.
  qocScorePositionBase* putLyric(int part, int bar, int position, int line, const char* text,
                                 int join = 0) {
    // Both settings are made before placing, so the layout has two lyric lines to give a height to
    // when lyricY asks for one.
    qocPart* owner = score->getPart(part);
    owner->showLyrics = 1;
    owner->lyricLines = 2;
    qocScorePosition made;
    made.setText(text);
    made.joinKind = join;
    made.startBar = made.endBar = made.cursorBar = bar;
    made.startTick = position;
    made.endTick = position + 20;
    made.cursorTick = position + 30;
    made.row = line;
    qocScorePositionBase* entry = score->placeLyric(part, bar, &made);
    if (!entry) return nullptr;
    // The range is written again on the entry the score holds, because the drag cases grab its
    // sides at exactly these positions. The lists and the layout are rebuilt after it, so that
    // tracking finds the entry there.
    entry->endBar = entry->cursorBar = bar;
    entry->endTick = position + 20;
    entry->cursorTick = position + 30;
    owner->rebuildPositionLists();
    relayout();
    return entry;
  }
  int lyricY(int part, int line) { return score->getPart(part)->lyricTop + line * 27 + 13; }

  // What undo has to restore: the bars, the brackets, the written-pitch
  // flag and, part by part, its settings and shown key, every item (place and record),
  // every lyric entry and every span item with its serial.
  std::string fingerprint() const {
    // Builds one text, so two states compare with == and a failure prints both. No addresses go
    // in, because undo may rebuild objects. A property left out here could be lost by undo without
    // these comparisons noticing, so new score data belongs in this list.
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
      // The part's own bar count is written beside the score's bar list, so a part that ends up
      // with too few or too many bars shows even when those bars are empty.
      out << "\npart " << part->kind << ' ' << part->name.text() << " t" << part->transposition()
          << " bars " << part->barCount();
      if (part->partKey) out << " key " << hexOf(part->partKey);
      for (int b = 0; b < part->barCount(); ++b) {
        qocPartBar* content = part->bar(b);
        // Items are written in list order, so the same items restored in another order count as a
        // difference.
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
        // The serial is compared too, since recorded steps find a span item by it. A slur brought
        // back under a new serial would be out of reach for older steps.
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
    // Steps keep their order and repeats, so two removals and a measure rest could give {5, 5, 8}.
    Ints kinds;
    for (int i = 0; i < group->steps.count(); ++i) kinds.push_back(group->steps.get(i)->kind);
    return kinds;
  }

  // A step of the kind made by hand as the newest history entry.
  qocUndoStep* handStep(int kind) {
    // The step is already in the history when it is handed back. The caller fills in the remaining
    // fields through the pointer.
    qocUndoStep* step = score->undo.newStep();
    EXPECT_NE(step, nullptr);
    if (step) step->kind = kind;
    return step;
  }

  qocEditMgr mgr;
  qocDrawFontBmp font;
  ReplayHost host;
  // The instances found at set-up, to be put back by TearDown.
  qocEditMgr* previousManager = nullptr;
  qocStructureHost* previousHost = nullptr;
};

// One change to be undone and redone. The functions capture the running test by reference and are
// called once each, in the order arrange, act.
struct KindCase {
  const char* name;
  std::function<void()> arrange;  // the state before, recording nothing
  std::function<void()> act;      // the recorded change
  Ints kinds;                     // kinds the newest entry must hold
};

// Runs each case on a new score: arrange, take a fingerprint, act, take another, then go back and
// forth between the two. At the end it checks that the cases together recorded every kind in the
// closing list.
TEST_F(UndoExecTest, UndoThenRedoRestoresTheStatesBeforeAndAfterEveryStepKind) {
  // For cases that need nothing beyond the default score.
  auto none = [] {};
  const std::vector<KindCase> cases = {
      {"an edited note", [&] { put(1, 2, "note", 10, 0); },
       [&] {
         qocItem* note = score->findItemAt(1, 2, 10, 0);
         // The copy has to be held before the parameters change, since it becomes the state undo
         // returns to. recordItemChange then takes the changed note as the state for redo.
         ASSERT_TRUE(score->holdItemCopy(note));
         note->setParam(4, 1);
         note->setParam(8, 12);
         ASSERT_TRUE(score->recordItemChange(1, 2, note));
       },
       {2}},
      {"a changed parameter", [&] { put(1, 2, "note", 10, 0); },
       [&] {
         qocItem* note = score->findItemAt(1, 2, 10, 0);
         // The old value is read before the note changes, because undo will write exactly this
         // number back.
         int old = note->param(8);
         ASSERT_TRUE(score->undo.recordParamChanged(1, 2, 10, 0, 8, 2, old, 20));
         note->setParam(8, 20);
       },
       {3}},
      {"an added note", none, [&] { place(1, 2, "note", 10, 0, 3); }, {4}},
      // Undo takes out the added item only, and redo puts only it back.
      {"a trill added onto a note", [&] { put(1, 2, "note", 10, 0); },
       [&] { place(1, 2, "tr", 10, 0, 3); }, {4}},
      {"a note added onto another note", [&] {
         qocItem* held = put(1, 2, "note", 10, 0);
         ASSERT_NE(held, nullptr);
         // Parameter 8 tells this note from the one added at the same place, so undo taking out
         // the wrong one of the two shows in the fingerprint.
         held->setParam(8, 12);
       },
       [&] { place(1, 2, "note", 10, 0, 3); }, {4}},
      {"a rest added onto a note and a trill", [&] {
         put(2, 3, "note", 20, 1);
         put(2, 3, "tr", 20, 1);
       },
       [&] { place(2, 3, "rest", 20, 1, 3); }, {4}},
      {"a note replaced by a rest", [&] { put(1, 2, "note", 10, 2); },
       [&] { place(1, 2, "rest", 10, 2, 2); }, {5, 4}},
      {"a removed note", [&] { put(3, 3, "note", 12, 1); },
       [&] { place(3, 3, "note", 12, 1, 5); }, {5}},
      {"a measure rest over notes", [&] {
         // Both notes have to give way to the measure rest, so removals (5) are expected in the
         // same entry as the rest's own step (8).
         put(1, 2, "note", 10, 0);
         put(1, 2, "note", 20, 1);
       },
       [&] { place(1, 2, "rest.mes", 0, 0, 3); }, {5, 5, 8}},
      {"a cleared measure rest", [&] { put(2, 3, "rest.mes", 0, 0); },
       [&] { place(2, 3, "rest", 0, 0, 6); }, {9}},
      {"a changed measure-rest count", [&] {
         // The count belongs to the bar and not to one part, so all four parts get a measure rest.
         // It starts at 2, the old value the step below is given.
         for (int p = 1; p <= 4; ++p) put(p, 2, "rest.mes", 0, 0);
         score->setMeasureRestCount(2, 2);
       },
       [&] {
         ASSERT_TRUE(score->undo.recordMeasureRestCountChanged(2, 2, 5));
         score->setMeasureRestCount(2, 5);
       },
       {24}},
      // The count typed into a placed rest's row: the refresh told the rest
      // its bar, so every part's rest there follows in one step.
      {"a measure-rest count typed in", [&] {
         for (int p = 1; p <= 4; ++p) put(p, 3, "rest.mes", 0, 0);
       },
       [&] {
         qocItem* rest = score->findItemAt(2, 3, 0, 0);
         ASSERT_NE(rest, nullptr);
         // There is no record call in this case: setting the text has to record the step by itself
         // and bring the bar's count to 9.
         EXPECT_TRUE(rest->setParamText(1, qoStr("9")));
         EXPECT_EQ(qocItemRestMes::barCount(3), 9);
       },
       {24}},
      {"an added slur", none, [&] { place(1, 2, "slur", 10, 0, 3); }, {10}},
      // A handle of each kind dragged: its control point moved, the step
      // recorded as the score screen records it.
      {"a dragged start-side handle", [&] { putSlur(1, 2, 20, 3, 5); },
       [&] { dragSlurHandle(1, 5.5, -3.25); }, {33}},
      {"a dragged end-side handle", [&] { putSlur(1, 2, 20, 3, 5); },
       [&] { dragSlurHandle(2, -4.0, 1.5); }, {34}},
      {"a deleted selection", [&] {
         // One object of each selectable sort: an item, a span item and a lyric. Their removals
         // are expected as kinds 5, 11 and 16.
         put(1, 2, "note", 10, 0);
         putSlur(1, 2, 20, 3, 5);
         putLyric(1, 2, 10, 0, "か");
       },
       [&] {
         qocSelection& sel = mgr.selection;
         sel.addItemRef(0, 1, 2, 0, 0, score->findItemAt(1, 2, 10, 0));
         // The slur is looked up again here, after arranging is done. Its reference differs from
         // the note's in passing spanUnits where the note passes 0.
         qocItem* slur = score->getPart(1)->spanItems.last();
         sel.addItemRef(0, 1, 2, slur->spanUnits, 0, slur);
         sel.addLyricRef(1, 1, 2, score->getPart(1)->bar(2)->lyrics.get(0));
         // Three removals have to form one history entry, as the loop below allows a single entry
         // for each case.
         ASSERT_TRUE(sel.deleteSelected());
       },
       {16, 5, 11}},
      {"a deleted bar under a slur", [&] { putSlur(2, 2, 20, 3, 10); },
       [&] {
         // The slur in part 2 starts in bar 2 and ends in bar 3, so deleting bar 2 touches it
         // without covering it. That is expected as kinds 12 and 13 beside the bar removal, kind
         // 22.
         pointAt(1, 2);
         ASSERT_TRUE(commands().deleteBar(2));
       },
       {12, 13, 22}},
      {"a lyric moved to another bar", [&] { putLyric(1, 2, 10, 0, "あ"); },
       [&] {
         ASSERT_TRUE(track(xAt(2, 10), lyricY(1, 0)));
         // Pointing at the anchor, position 10, has to give hover kind 3 before a move can begin.
         // The two sides of the range give kinds 1 and 2 in the drag cases.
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
         // The anchor goes from position 10 to 16 in the same bar. This uses the same step kind as
         // a move to another bar.
         ASSERT_TRUE(track(xAt(2, 16), lyricY(1, 0)));
         ASSERT_TRUE(mgr.cursor.endMove());
       },
       {14}},
      {"a placed lyric", [&] {
         // Set while arranging, so the placed lyric is the one change between the two
         // fingerprints. putLyric would not do here, because it places without recording.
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
         // The start side stands at 10 + 20 = 30. Taking 1 off cancels the 1 in xAt and puts the
         // pointer exactly on the edge.
         ASSERT_TRUE(track(xAt(2, 30) - 1, lyricY(1, 0)));
         ASSERT_EQ(mgr.cursor.hoverKind, 1);
         ASSERT_TRUE(mgr.cursor.beginDrag(&font));
         // Position 45 lies past the end side at 40, so the drag tries to carry the start beyond
         // the end. Undo has to give back the first range whatever comes of it.
         ASSERT_TRUE(track(xAt(2, 45), lyricY(1, 0)));
         ASSERT_TRUE(mgr.cursor.endDrag());
       },
       {17}},
      {"a dragged end side", [&] { putLyric(1, 2, 10, 0, "お"); },
       [&] {
         ASSERT_TRUE(track(xAt(2, 40) - 1, lyricY(1, 0)));
         ASSERT_EQ(mgr.cursor.hoverKind, 2);
         ASSERT_TRUE(mgr.cursor.beginDrag(&font));
         // The end side goes from position 40 of bar 2 into bar 3, so the step has to keep the bar
         // as well as the position.
         ASSERT_TRUE(track(xAt(3, 5), lyricY(1, 0)));
         ASSERT_TRUE(mgr.cursor.endDrag());
       },
       {18}},
      {"a changed bracket", none,
       [&] {
         ASSERT_GE(score->brackets.count(), 1);
         // Both copies are deleted at the end of the case, while the replay comes later. The step
         // therefore can't lean on these two objects and needs copies of its own.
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
         // As with the single bracket, neither list outlives the case: one is deleted and the
         // other is a local. The step has to keep its own.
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
         // The slur starts and ends in bar 2, so it goes along with the copied bar. Pasting then
         // gives a step for the bar (21) and one for the slur (10).
         putSlur(1, 2, 5, 2, 40);
         pointAt(1, 2);
         // Copying changes nothing in the score, so it is part of the arranging and the paste
         // alone is the recorded change.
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
         // The second argument is a difference, so this takes the bar from 50 to 58.
         ASSERT_TRUE(commands().changeBarLength(2, 8));
       },
       {23}},
      {"a narrowed bar enlarged for its items", [&] { put(2, 3, "note", 47, 0); },
       [&] {
         pointAt(1, 3);
         ASSERT_TRUE(commands().changeBarLength(3, -16));
         // The request would give 50 - 16 = 34, but the note at 47 holds the bar at 49. The step
         // has to keep the change really made, -1: undoing by the requested -16 would end at 65.
         ASSERT_EQ(score->getBar(3)->length, 49);
       },
       {23}},
      {"an inserted part with its brackets", [&] { put(1, 2, "note", 10, 0); },
       [&] {
         // As the part commands record it: the part, then the brackets.
         qocBracketList* before = score->brackets.clone();
         // The group makes one history entry of the part and the brackets, so a single undo takes
         // back both.
         bool wasOpen = score->undo.beginGroup();
         ASSERT_NE(score->insertPartObject(2, score->getPart(1)), nullptr);
         // The brackets are adjusted before they are recorded, because the live list is handed
         // over as the state after.
         score->bracketsOnPartInserted(2, false);
         score->updateAllParts();
         // The new part went in at index 2, and the step names it as the place behind part 1.
         // insertPartRaw uses the same pair: neighbour 4 with 1 gives part 5.
         ASSERT_TRUE(score->undo.recordPartInserted(1, 1));
         ASSERT_TRUE(score->undo.recordBracketsChanged(before, &score->brackets));
         score->undo.endGroup(wasOpen);
         delete before;
       },
       {25, 20}},
      {"a deleted part with its brackets and lyrics", [&] {
         put(3, 2, "note", 10, 1);
         // One lyric with a range and one extension-line entry. A part's clone does not carry
         // these, so the step has to bring them back by other means.
         putLyric(3, 2, 10, 0, "き");
         putLyric(3, 3, 5, 1, "く", 1);
       },
       [&] {
         qocBracketList* before = score->brackets.clone();
         bool wasOpen = score->undo.beginGroup();
         // Recorded while the part is still in the score, since the step needs its contents for
         // undo. The removal itself follows after the group is closed and records nothing.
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
      // Ranges and extension lines are what a part's clone leaves out.
      {"a transposed score with lyrics", [&] {
         put(1, 2, "note", 10, 0);
         put(2, 2, "note", 10, 1);
         putLyric(1, 2, 10, 0, "さ");
         putLyric(1, 3, 5, 1, "し", 1);
         putLyric(2, 2, 10, 1, "す");
       },
       [&] { ASSERT_TRUE(mgr.transposeScore(2, 2)); }, {31, 31}},
      {"a transposed part with lyrics", [&] {
         put(1, 2, "note", 10, 0);
         putLyric(1, 2, 10, 0, "せ");
         putLyric(1, 3, 5, 0, "そ", 1);
       },
       [&] { ASSERT_TRUE(commands().transposePart(1, 2, 2)); }, {31}},
      // Six sharps need a wider key column than bar 1's notes leave: bar 1
      // grows and every part's bar-1 items move right.
      {"a key change over notes at bar 1's start", [&] {
         // Parts 2 and 4 are not transposed, yet their items shift when bar 1 grows. Undoing the
         // part step (31) alone would leave them displaced; the length step (23) has to move them
         // back.
         put(1, 1, "note", 2, 0);
         put(2, 1, "note", 3, 1);
         put(4, 1, "rest", 2, 2);
       },
       [&] { ASSERT_TRUE(commands().transposePart(1, 6, 6)); }, {31, 23}},
      {"a key change of the score over notes at bar 1's start", [&] {
         put(1, 1, "note", 2, 0);
         put(3, 1, "note", 4, 1);
         putLyric(3, 1, 4, 0, "た");
       },
       [&] { ASSERT_TRUE(mgr.transposeScore(6, 6)); }, {31, 23}},
      {"a changed transposing interval over notes at bar 1's start", [&] {
         put(1, 1, "note", 2, 0);
         put(2, 1, "note", 2, 3);
       },
       [&] { ASSERT_TRUE(commands().changePartTransposition(1, 0, -3, 1)); }, {31}},
      {"the sounding pitch shown", [&] {
         // With an interval of 0, written and sounding pitch would be the same and switching the
         // display would leave the part as it was.
         score->getPart(1)->setTransposition(-2);
         score->pushTransposedDisplay();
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
         // The default score has six bars, so the new page starts at bar 6. Bars 7 and 9 both lie
         // in it, and deleting the page by bar 7 has to take both notes along.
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
         // Bar 4 is the last ordinary bar before the page break, so this note stands next to the
         // bars that joining takes out (kind 22).
         put(1, 4, "note", 10, 0);
       },
       [&] {
         pointAt(1, 2);
         ASSERT_TRUE(commands().joinPages(2));
       },
       {22}},
  };

  // Filled with the kinds really recorded and not with those a case lists, so the check after the
  // loop rests on what happened.
  std::set<int> covered;
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(score->newDocument());
    relayout();
    // The cursor may still name bars of the score just replaced.
    mgr.cursor.reset();
    c.arrange();
    // Helpers such as putSlur record while arranging. Those steps are dropped, so the entry made
    // by act is the only one left.
    score->undo.clear();
    // Laid out before the fingerprint is taken, so anything the layout settles counts as part of
    // the state before, and the positions used by act are current.
    relayout();
    std::string before = fingerprint();
    c.act();
    std::string after = fingerprint();
    // A case that changes nothing would pass undo and redo without testing them.
    ASSERT_NE(before, after);
    // One call of undo has to lead all the way back, so a change of several steps must come as one
    // entry.
    ASSERT_EQ(score->undo.entries.count(), 1);
    Ints kinds = newestKinds();
    // Each kind is looked for from the start of the list, so the entry may hold more kinds, in
    // another order. A kind listed twice asks no more than one listed once.
    for (int k : c.kinds) {
      EXPECT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end()) << "kind " << k;
    }
    covered.insert(kinds.begin(), kinds.end());

    // The second round works on objects the first one put back. A step that gave its copy away, or
    // that relies on the original objects, can pass the first round and fail here.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      EXPECT_TRUE(exec().undo());
      EXPECT_EQ(fingerprint(), before);
      // The position is the index of the newest entry still applied: 0 while the single entry
      // stands, -1 once it is undone.
      EXPECT_EQ(score->undo.position, -1);
      EXPECT_TRUE(exec().redo());
      EXPECT_EQ(fingerprint(), after);
      EXPECT_EQ(score->undo.position, 0);
      // Replaying recorded nothing: the one entry holds the same steps.
      EXPECT_EQ(score->undo.entries.count(), 1);
      EXPECT_EQ(newestKinds(), kinds);
    }
  }
  // Kinds 6, 7, 29 and 30 are left out of the list; the test of skipped steps below runs them as
  // kinds that have no replay.
  for (int kind : {2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                   25, 26, 27, 28, 31, 32, 33, 34}) {
    EXPECT_EQ(covered.count(kind), 1u) << "no case records kind " << kind;
  }
}

// ---- the current span item

// The span holder names the span item last placed, which the screen marks
// and drags: whatever path deletes that item, the holder lets go of it. A
// span only cut by a deleted bar stays, and stays held.
TEST_F(UndoExecTest, TheSpanHolderLetsGoOfASpanDeletedByAnyPath) {
  // The holder is shared by the whole process, so the test empties it again at its end.
  qocSpanHolder* holder = qocSpanHolder::instance();
  struct Case {
    const char* name;
    std::function<qocItem*()> arrange;  // answers the span held
    std::function<void()> act;
    // Tells whether the span should be gone after act, or still be in the score and held.
    bool deleted;
  };
  const std::vector<Case> cases = {
      {"its bar deleted", [&] { return putSlur(2, 3, 5, 3, 30); },
       [&] {
         // The slur lies wholly in bar 3 and goes with it. The pointer is in part 1 while the slur
         // is in part 2, as deleting a bar affects all parts.
         pointAt(1, 3);
         ASSERT_TRUE(commands().deleteBar(3));
       },
       true},
      {"its page deleted",
       [&] {
         EXPECT_TRUE(score->insertSectionWithClefs(6, 50, 4));
         score->renumberBars();
         // Both ends lie in the second page, which starts at bar 6, so deleting the page leaves
         // nothing of the slur.
         return putSlur(1, 8, 5, 9, 10);
       },
       [&] {
         pointAt(1, 8);
         ASSERT_TRUE(commands().deletePage(8));
       },
       true},
      {"its placing undone", [&] { return putSlur(1, 2, 5, 3, 10); },
       [&] { ASSERT_TRUE(exec().undo()); }, true},
      {"a pasted copy undone",
       [&] {
         putSlur(1, 2, 5, 2, 40);
         pointAt(1, 2);
         EXPECT_TRUE(commands().copyBar(2));
         pointAt(1, 3);
         EXPECT_TRUE(commands().pasteBar(3, 1));
         // Pasting makes the copy in the new bar the last span placed. The case is about that
         // copy; the original slur in bar 2 is not the one held.
         return holder->item;
       },
       [&] { ASSERT_TRUE(exec().undo()); }, true},
      {"its part deleted", [&] { return putSlur(3, 2, 5, 3, 10); },
       [&] { ASSERT_TRUE(commands().deletePart(3)); }, true},
      {"a new score", [&] { return putSlur(1, 2, 5, 3, 10); },
       [&] { ASSERT_TRUE(score->newDocument()); }, true},
      {"a bar it reaches into deleted", [&] { return putSlur(2, 2, 5, 3, 30); },
       [&] {
         pointAt(1, 3);
         // The slur starts in bar 2 and only its end lies in bar 3, so it loses its end and has to
         // survive.
         ASSERT_TRUE(commands().deleteBar(3));
       },
       false},
  };
  // Compares addresses and never looks into the span, because the pointer passed in may belong to
  // an object already deleted.
  auto holds = [&](const qocItem* span) {
    for (int p = 0; p < score->parts.count(); ++p) {
      qocPart* part = score->parts.get(p);
      for (int i = 0; i < part->spanItems.count(); ++i)
        if (part->spanItems.get(i) == span) return true;
    }
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(score->newDocument());
    mgr.cursor.reset();
    relayout();
    // Cleared before arranging, unlike in the test above: the cases that undo a placing or a paste
    // need the step recorded while arranging.
    score->undo.clear();
    qocItem* held = c.arrange();
    ASSERT_NE(held, nullptr);
    // The case is worth nothing unless the holder really names this span, and its part, before act
    // runs.
    ASSERT_EQ(holder->item, held);
    ASSERT_NE(holder->part, nullptr);
    c.act();
    if (c.deleted) {
      EXPECT_FALSE(holds(held));
      EXPECT_EQ(holder->item, nullptr);
      EXPECT_EQ(holder->part, nullptr);
    } else {
      EXPECT_TRUE(holds(held));
      // The same object has to stay, not a replacement with the same contents, since the holder
      // keeps a pointer to it.
      EXPECT_EQ(holder->item, held);
    }
  }
  holder->clear();
}

// ---- steps whose objects are gone

// A hand-made step naming what the score does not hold (or holding no
// copy) is skipped in the directions listed: the score stays as it is and
// the executor still answers true.
struct MissingCase {
  const char* name;
  int kind;
  // Called after the score is arranged and the step has its kind, so it may read both.
  std::function<void(qocUndoStep*)> fill;
  const char* directions;  // "u" undo, "r" redo, "ur" both
};

TEST_F(UndoExecTest, AStepWhoseObjectIsMissingIsSkipped) {
  // Each case starts from the same score: a note at (part 1, bar 2, 10, 0),
  // a slur from bar 2 to bar 3 and a lyric entry at bar 2, position 10.
  qocItem* slur = nullptr;
  // Captured by reference in the functions below. These are built once, but each case arranges new
  // objects, and the step has to be filled from the current ones.
  qocScorePositionBase* lyric = nullptr;
  auto arrange = [&] {
    ASSERT_TRUE(score->newDocument());
    mgr.cursor.reset();
    relayout();
    put(1, 2, "note", 10, 0);
    slur = putSlur(1, 2, 20, 3, 5);
    ASSERT_NE(slur, nullptr);
    lyric = putLyric(1, 2, 10, 0, "か");
    ASSERT_NE(lyric, nullptr);
    // Placing the slur recorded a step. It is dropped so that the step made by hand is the one
    // entry in the history.
    score->undo.clear();
  };
  // Well beyond the score's five parts and six bars.
  const int noPart = 99, noBar = 99, noSerial = 4242;

  auto partCopy = [&] {
    qocListTriple* copy = new qocListTriple();
    copy->partCopy = score->getPart(1)->clone();
    return copy;
  };
  // A copy of bar 2 alone, as the first and last bar are the same.
  auto barCopy = [&] {
    qocListTriple* copy = new qocListTriple();
    score->snapshotBarRange(*copy, 2, 2);
    return copy;
  };
  // The fields every kind of a place reads, at (part, bar, 10, 0); part 1
  // has no span item noSerial.
  auto at = [&](int part, int bar) {
    // part and bar are taken by value, since they are parameters of a function that has returned
    // by the time the step is filled. slur is read by reference for the current case.
    return [&, part, bar](qocUndoStep* s) {
      s->part = part;
      s->bar = s->lastBar = bar;
      s->point = qoPoint(10, 0);
      s->paramNumber = 8;
      s->paramKind = 2;
      s->newValue = 30;
      // With a part that does not exist the serial is a real one, so the part is what can't be
      // found. In part 1 the serial is the thing that can't be found.
      s->spanSerial = part == 1 ? noSerial : slur->serial;
      // The copy has to be of a sort that suits the kind: a measure rest for 8 and 9, a slur for
      // 10 and 11, a note for the others. This needs the kind to be set beforehand, as handStep
      // does.
      s->itemBefore = s->kind == 8 || s->kind == 9    ? make("rest.mes", 0, 0)
                      : s->kind == 10 || s->kind == 11 ? slur->clone()
                                                       : make("note", 10, 0);
      s->itemAfter = make("note", 10, 0);
      // The values before and after differ here and in the ranges below, so a replay that wrongly
      // found something to change would show in the fingerprint.
      s->pointBefore.set(2, 20, 0);
      s->pointAfter.set(2, 30, 0);
      s->lyricPosBefore = s->lyricPosAfter = 10;
      s->lyricBefore = lyric->clone();
      s->lyricAfter = lyric->clone();
      // The clones come from the entry in bar 2, so their bar is set to the one the step names.
      s->lyricBefore->startBar = s->lyricAfter->startBar = bar;
      s->rangeBBefore.set(bar, 40, 0, nullptr);
      s->rangeBAfter.set(bar, 45, 0, nullptr);
    };
  };
  // Names a place that does hold a note but leaves every copy unset, so the absent copy is the
  // reason for skipping.
  auto noCopies = [&](int part, int bar) {
    return [=](qocUndoStep* s) {
      s->part = part;
      s->bar = s->lastBar = bar;
      s->point = qoPoint(10, 0);
      s->spanSerial = noSerial;
    };
  };

  std::vector<MissingCase> cases;
  for (int kind : {2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 33, 34}) {
    cases.push_back({"no part", kind, at(noPart, 2), "ur"});
  }
  for (int kind : {2, 3, 4, 5, 8, 9, 14, 15, 16, 17, 18}) {
    cases.push_back({"no bar", kind, at(1, noBar), "ur"});
  }
  // Bar 3 of part 1 is empty; part 1 has no span item noSerial.
  for (int kind : {2, 3, 12, 13, 14, 17, 18, 33, 34}) {
    cases.push_back({"nothing there", kind, at(1, 3), "ur"});
  }
  // Undoing an addition removes the item, and bar 3 has none to remove. Redo is left out because
  // it would really add the note. Removal, kind 5, is the mirror case.
  cases.push_back({"nothing to remove", 4, at(1, 3), "u"});
  cases.push_back({"nothing to remove again", 5, at(1, 3), "r"});
  cases.push_back({"no measure rest to clear", 8, at(1, 3), "u"});
  cases.push_back({"no measure rest to clear again", 9, at(1, 3), "r"});
  // Part 1 gets the unknown serial, so there is no span to take out. The opposite direction would
  // place the slur from its copy and change the score.
  cases.push_back({"no span item to remove", 10, at(1, 2), "u"});
  cases.push_back({"no span item to remove again", 11, at(1, 2), "r"});
  cases.push_back({"no lyric to remove", 15, at(1, 3), "u"});
  cases.push_back({"no lyric to remove again", 16, at(1, 3), "r"});
  // A note does stand at the place named, yet undoing kind 4 or redoing kind 5 has to leave it
  // alone: without a copy the step can't say which item it meant.
  for (int kind : {2, 4, 5, 8, 9, 10, 11, 14, 15, 16}) {
    cases.push_back({"no copy", kind, noCopies(1, 2), "ur"});
  }
  cases.push_back({"no bars", 21, [&](qocUndoStep* s) {
                     s->bar = noBar;
                     s->lastBar = noBar + 1;
                     s->snapshotBefore = barCopy();
                   }, "ur"});
  cases.push_back({"no bars to put back", 22, [&](qocUndoStep* s) {
                     s->bar = noBar;
                     s->lastBar = noBar;
                     s->snapshotBefore = barCopy();
                   }, "ur"});
  // Just undo, since redoing the removal needs no copy and would really take bar 2 out. The same
  // holds the other way round for kind 21.
  cases.push_back({"no bar copies", 22, [&](qocUndoStep* s) {
                     s->bar = 2;
                     s->lastBar = 2;
                   }, "u"});
  cases.push_back({"no bar copies again", 21, [&](qocUndoStep* s) {
                     s->bar = 2;
                     s->lastBar = 2;
                   }, "r"});
  // One filling serves four kinds: the length change, 23, works with delta, the others with the
  // old and new values.
  for (int kind : {23, 24, 27, 28}) {
    cases.push_back({"no bar", kind, [=](qocUndoStep* s) {
                       s->bar = s->lastBar = noBar;
                       s->delta = 8;
                       s->oldValue = 1;
                       s->newValue = 3;
                     }, "ur"});
  }
  cases.push_back({"no bracket", 19, [&](qocUndoStep* s) {
                     s->bracketIndex = 99;
                     s->bracketBefore = score->brackets.at(0)->clone();
                     s->bracketAfter = score->brackets.at(0)->clone();
                     s->bracketAfter->lastPart = 2;
                   }, "ur"});
  cases.push_back({"no bracket copies", 19, [](qocUndoStep* s) { s->bracketIndex = 0; }, "ur"});
  cases.push_back({"no bracket lists", 20, [](qocUndoStep*) {}, "ur"});
  for (int kind : {25, 26}) {
    cases.push_back({"no part", kind, [&](qocUndoStep* s) {
                       s->part = noPart;
                       s->snapshotBefore = partCopy();
                     }, "ur"});
    cases.push_back({"no part copy", kind, [&](qocUndoStep* s) { s->part = noPart; }, "ur"});
  }
  // Undoing an insertion and redoing a removal both take a part out, and part 0 has to stay where
  // it is.
  cases.push_back({"the conductor part", 25, [&](qocUndoStep* s) { s->part = 0; }, "u"});
  cases.push_back({"the conductor part again", 26, [&](qocUndoStep* s) { s->part = 0; }, "r"});
  cases.push_back({"no part", 31, [&](qocUndoStep* s) {
                     s->part = noPart;
                     s->snapshotBefore = partCopy();
                     s->snapshotAfter = partCopy();
                   }, "ur"});
  cases.push_back({"no part copies", 31, [&](qocUndoStep* s) {
                     s->part = 1;
                     s->oldValue = s->newValue = 5;
                   }, "ur"});
  // Here the copies exist but hold no part, which is a different check from having no copies.
  cases.push_back({"empty part copies", 31, [&](qocUndoStep* s) {
                     s->part = 1;
                     s->oldValue = s->newValue = 5;
                     s->snapshotBefore = new qocListTriple();
                     s->snapshotAfter = new qocListTriple();
                   }, "ur"});
  cases.push_back({"a parameter kind without a setter", 3, [&](qocUndoStep* s) {
                     // Filled with a note that exists, so the parameter kind is the one thing that
                     // doesn't fit.
                     at(1, 2)(s);
                     s->paramKind = 7;
                   }, "ur"});
  for (int kind : {0, 6, 7, 29, 30, 35}) {
    cases.push_back({"a kind without replay", kind, at(1, 2), "ur"});
  }

  for (const MissingCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", kind " + std::to_string(c.kind) + ", " + c.directions);
    arrange();
    // Taken for each case, after arranging, as the score is built anew each time.
    const std::string state = fingerprint();
    qocUndoStep* step = handStep(c.kind);
    ASSERT_NE(step, nullptr);
    c.fill(step);
    std::string directions = c.directions;
    if (directions.find('u') != std::string::npos) {
      EXPECT_TRUE(exec().undo());
      EXPECT_EQ(score->undo.position, -1);
      EXPECT_EQ(fingerprint(), state);
    } else {
      // For a step tested in redo alone, the history is moved back one entry without replaying it,
      // so that redo finds the step waiting.
      ASSERT_EQ(score->undo.takeUndo(), step);
    }
    if (directions.find('r') != std::string::npos) {
      EXPECT_TRUE(exec().redo());
      EXPECT_EQ(score->undo.position, 0);
      EXPECT_EQ(fingerprint(), state);
    }
    EXPECT_EQ(score->undo.entries.count(), 1);
    // Recording is switched off during a replay and has to be on again even when the step was
    // skipped.
    EXPECT_EQ(score->undo.enabled, 1);
  }
}

// ---- the history around the replay

TEST_F(UndoExecTest, AnEmptyHistoryAnswersTrueAndChangesNothing) {
  qocItem* note = put(1, 2, "note", 10, 0);
  mgr.selection.addItemRef(0, 1, 2, 0, 0, note);
  ASSERT_TRUE(mgr.selection.hasSelection());
  score->undo.clear();
  std::string state = fingerprint();
  EXPECT_TRUE(exec().undo());
  // The selection gesture ends first, also with nothing to undo.
  EXPECT_FALSE(mgr.selection.hasSelection());
  EXPECT_TRUE(exec().redo());
  EXPECT_EQ(fingerprint(), state);
  EXPECT_EQ(score->undo.position, -1);
  // Without an entry to replay, the executor has to return before it opens a bulk change or asks
  // for a refresh.
  EXPECT_EQ(host.begins, 0);
  EXPECT_EQ(host.refreshes, 0);

  // At the newest entry redo has nothing to do either.
  pointAt(1, 2);
  ASSERT_TRUE(commands().insertBars(1, 2, 0));
  state = fingerprint();
  // The command used the host as well, so the counts are taken after it and compared with
  // themselves.
  int begins = host.begins;
  int refreshes = host.refreshes;
  EXPECT_TRUE(exec().redo());
  EXPECT_EQ(fingerprint(), state);
  EXPECT_EQ(score->undo.position, 0);
  EXPECT_EQ(host.begins, begins);
  EXPECT_EQ(host.refreshes, refreshes);
  EXPECT_EQ(score->undo.enabled, 1);
}

TEST_F(UndoExecTest, UndoAndRedoAreRefusedDuringABulkChange) {
  pointAt(1, 2);
  ASSERT_TRUE(commands().changeBarLength(2, 8));
  pointAt(1, 3);
  ASSERT_TRUE(commands().changeBarLength(3, 16));
  // Leaves one entry to undo and one to redo, so a refusal below can't come from an empty history.
  ASSERT_TRUE(exec().undo());
  ASSERT_EQ(score->undo.position, 0);
  std::string state = fingerprint();
  int refreshes = host.refreshes;

  // Set by hand, as if another operation had begun a bulk change and not yet ended it.
  host.open = true;
  EXPECT_FALSE(exec().undo());
  EXPECT_FALSE(exec().redo());
  EXPECT_EQ(score->undo.position, 0);
  EXPECT_EQ(fingerprint(), state);
  EXPECT_EQ(host.refreshes, refreshes);
  EXPECT_TRUE(host.open);  // the change that is open stays open

  host.open = false;
  EXPECT_TRUE(exec().undo());
  // The first command had made it 50 + 8 = 58, so the undo refused before now works.
  EXPECT_EQ(score->getBar(2)->length, 50);
  EXPECT_EQ(score->undo.position, -1);
}

// A page deletion is one group: undone in one go inside one bulk change
// with recording off, it brings back the same bars in the same order, and
// the history keeps exactly what it held.
TEST_F(UndoExecTest, ReplayingAGroupRecordsNothingAndRunsInsideOneBulkChange) {
  ASSERT_TRUE(score->insertSectionWithClefs(6, 50, 4));
  score->renumberBars();
  put(1, 7, "note", 10, 0);
  put(2, 8, "rest", 20, 0);
  pointAt(1, 8);
  // Gives the history an earlier entry, taking bar 8 from 50 to 66. The deleted page has to come
  // back with this length.
  ASSERT_TRUE(commands().changeBarLength(8, 16));
  std::string before = fingerprint();
  pointAt(1, 8);
  ASSERT_TRUE(commands().deletePage(8));
  ASSERT_EQ(score->bars.count(), 6);
  std::string after = fingerprint();
  ASSERT_EQ(score->undo.entries.count(), 2);
  qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(score->undo.entries.last());
  ASSERT_NE(group, nullptr);
  int steps = group->steps.count();

  // The commands above used the host too. Starting from 0 makes the counts belong to the undo
  // alone.
  host.begins = host.refreshes = host.refreshesRecording = host.refreshesOutsideBulk = 0;
  EXPECT_TRUE(exec().undo());
  EXPECT_EQ(fingerprint(), before);
  // The bars' own replay refreshes too; the last refresh is the executor's.
  EXPECT_GE(host.refreshes, 1);
  // Neither a recording refresh nor one outside the bulk change is allowed, including those made
  // by single steps of the group.
  EXPECT_EQ(host.refreshesRecording, 0);
  EXPECT_EQ(host.refreshesOutsideBulk, 0);
  EXPECT_GE(host.begins, 1);
  EXPECT_FALSE(host.open);
  EXPECT_EQ(score->undo.enabled, 1);
  EXPECT_EQ(score->undo.grouping, 0);
  EXPECT_EQ(score->undo.entries.count(), 2);
  // The same object is expected, so the entry was replayed in place and not recorded again.
  EXPECT_EQ(score->undo.entries.last(), group);
  EXPECT_EQ(group->steps.count(), steps);
  // The page deletion is undone, but the length change before it still stands as entry 0.
  EXPECT_EQ(score->undo.position, 0);

  EXPECT_TRUE(exec().redo());
  EXPECT_EQ(fingerprint(), after);
  // The first undo brings the page back, the second takes bar 8 from 66 to 50.
  EXPECT_TRUE(exec().undo());
  EXPECT_TRUE(exec().undo());
  EXPECT_EQ(score->getBar(8)->length, 50);
  EXPECT_EQ(score->undo.entries.count(), 2);

  // A new command after the undos drops what could have been redone.
  pointAt(1, 2);
  ASSERT_TRUE(commands().setBarEndLine(2, 1));
  // Both entries had been undone, so the new command drops both and the count goes from 2 to 1.
  // Redo then finds nothing after it and the new end line stays.
  EXPECT_EQ(score->undo.entries.count(), 1);
  EXPECT_TRUE(exec().redo());
  EXPECT_EQ(score->getBar(2)->rightBarLine, 1);
}

// Start-line codes 0 -> 1 -> 3 -> 0 in one group: only the right order
// ends at 0 both ways.
TEST_F(UndoExecTest, AGroupIsRevertedLastStepFirstAndReappliedInOrder) {
  bool wasOpen = score->undo.beginGroup();
  // Makes three steps, 0 to 1, 1 to 3 and 3 to 0. Undone last first, the bar gets 3, 1, 0; undone
  // in order it would get 0, 1, 3 and end at 3. Redone in order it gets 1, 3, 0; redone backwards
  // it would end at 1.
  int codes[] = {0, 1, 3, 0};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(score->undo.recordLeftBarLineChanged(2, codes[i], codes[i + 1]));
  }
  score->undo.endGroup(wasOpen);
  ASSERT_EQ(score->undo.entries.count(), 1);
  score->getBar(2)->leftBarLine = 0;

  EXPECT_TRUE(exec().undo());
  EXPECT_EQ(score->getBar(2)->leftBarLine, 0);
  // Moved off 0 by hand, so the 0 after redo has to come from the replay and is not left over.
  score->getBar(2)->leftBarLine = 3;
  EXPECT_TRUE(exec().redo());
  EXPECT_EQ(score->getBar(2)->leftBarLine, 0);
  EXPECT_EQ(score->undo.entries.count(), 1);
}

// Without the application object the executor lays the score out itself.
TEST_F(UndoExecTest, WithoutAnApplicationObjectTheScoreIsStillRestored) {
  qocStructureHost::install(previousHost);
  // The case holds only when no other host was installed before the fixture's own.
  ASSERT_EQ(qocStructureHost::instance(), nullptr);
  pointAt(1, 2);
  std::string before = fingerprint();
  ASSERT_TRUE(commands().insertBars(3, 2, 0));
  std::string after = fingerprint();
  EXPECT_TRUE(exec().undo());
  EXPECT_EQ(fingerprint(), before);
  // The fingerprint doesn't include the pages, so their count is checked separately.
  EXPECT_EQ(score->pages.count(), 1);
  EXPECT_TRUE(exec().redo());
  EXPECT_EQ(fingerprint(), after);
  EXPECT_EQ(score->undo.enabled, 1);
  // The host was not installed, so neither the command nor the replay may have reached it.
  EXPECT_EQ(host.refreshes, 0);
  qocStructureHost::install(&host);
}

// The unrecorded part operations keep the conductor part first and the
// part list whole; they record nothing.
TEST_F(UndoExecTest, TheRawPartOperationsRefuseTheConductorPartAndMissingParts) {
  qocPart* copy = score->getPart(2)->clone();
  ASSERT_NE(copy, nullptr);
  std::string state = fingerprint();
  // The three refusals differ: a place before the conductor part, a neighbour that does not exist,
  // and no part to insert.
  EXPECT_FALSE(commands().insertPartRaw(0, 0, copy));
  EXPECT_FALSE(commands().insertPartRaw(5, 1, copy));
  EXPECT_FALSE(commands().insertPartRaw(2, 0, nullptr));
  EXPECT_FALSE(commands().deletePartRaw(0));
  EXPECT_FALSE(commands().deletePartRaw(5));
  EXPECT_FALSE(commands().deletePartRaw(-1));
  EXPECT_EQ(fingerprint(), state);

  // Neighbour 4 with 1 means behind part 4, so the new part gets index 5.
  EXPECT_TRUE(commands().insertPartRaw(4, 1, copy));
  ASSERT_EQ(score->parts.count(), 6);
  // The inserted part has to have a bar for each bar of the score.
  EXPECT_EQ(score->getPart(5)->barCount(), score->bars.count());
  int begins = host.begins;
  EXPECT_TRUE(commands().deletePartRaw(5));
  // The deletion opens one bulk change of its own and closes it again.
  EXPECT_EQ(host.begins, begins + 1);
  EXPECT_FALSE(host.open);
  EXPECT_EQ(fingerprint(), state);
  EXPECT_EQ(score->undo.entries.count(), 0);
  // The inserted part has been deleted by now, yet this copy is still the test's to free, so the
  // score must have put in a copy of its own.
  delete copy;
}

}  // namespace
