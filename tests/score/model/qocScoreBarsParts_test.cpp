#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "../../base/core/qoFailingNew.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemGrip.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScoreEditor.h"
#include "qocScorePosition.h"

namespace {

// An item of any type code whose parameters 1..5 are plain values.
class PlainItem : public qocItem {
public:
  explicit PlainItem(int code, int position = 0) {
    typeCode = code;
    startPos = position;
  }
  qocItem* clone() const override {
    PlainItem* copy = new PlainItem(typeCode, startPos);
    copy->startRow = startRow;
    for (int i = 0; i < 6; ++i) copy->values[i] = values[i];
    return copy;
  }
  bool setParam(int number, int value) override {
    if (number >= 1 && number <= 5) values[number] = value;
    return true;
  }
  int param(int number) const override { return number >= 1 && number <= 5 ? values[number] : 0; }
  int values[6] = {};
};

// A score with three parts (starting clefs: none, treble on row 2, bass on
// row -2), filled as a new document is: one section of four bars.
class ScoreWithParts : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocItemFactory::createGlobal());
    const int clefs[][2] = {{0, 0}, {1, 2}, {2, -2}};
    for (const auto& c : clefs) {
      qocPart* part = new qocPart();
      part->clefCode = c[0];
      part->clefPosition = c[1];
      score.parts.append(part);
    }
    score.insertSectionWithClefs(0, 50, 4);
    score.renumberBars();
  }
  void TearDown() override { qocItemFactory::destroyGlobal(); }

  qocPart* part(int p) { return score.parts.get(p); }

  // Every part holds one bar content per bar record.
  void expectOneContentPerBar() {
    for (int p = 0; p < score.parts.count(); ++p) {
      EXPECT_EQ(score.parts.get(p)->bars.count(), score.bars.count()) << "part " << p;
    }
  }

  qocScore score;
};

TEST_F(ScoreWithParts, NewSectionHasEveryPartsStartingClef) {
  ASSERT_EQ(score.bars.count(), 6);
  expectOneContentPerBar();
  EXPECT_EQ(part(0)->bar(0)->items.count(), 0);
  const int rows[] = {0, 2, -2};
  for (int p = 1; p < 3; ++p) {
    qocPartBar* head = part(p)->bar(0);
    ASSERT_EQ(head->items.count(), 1) << p;
    qocItem* clef = head->items.get(0);
    EXPECT_EQ(clef->typeCode, 57);
    EXPECT_EQ(clef->startPos, 4);
    EXPECT_EQ(clef->startRow, rows[p]);
    for (int b = 1; b < 6; ++b) EXPECT_EQ(part(p)->bar(b)->items.count(), 0) << p << " bar " << b;
  }
}

TEST_F(ScoreWithParts, SectionsOutsideTheListChangeNothing) {
  EXPECT_FALSE(score.insertSectionWithClefs(7, 50, 2));
  EXPECT_FALSE(score.insertSectionCopy(-1, 0, 50, 2));
  EXPECT_FALSE(score.insertSection(-1, 50, 2));
  EXPECT_EQ(score.bars.count(), 6);
  expectOneContentPerBar();
  for (int p = 1; p < 3; ++p) {
    for (int b = 0; b < 6; ++b) EXPECT_EQ(part(p)->bar(b)->items.count(), b == 0 ? 1 : 0) << p << " bar " << b;
  }
}

TEST_F(ScoreWithParts, ClefCodesOutsideTheTableGiveNoClef) {
  for (int code : {-1, 9, 100}) {
    qocScore other;
    qocPart* p = new qocPart();
    p->clefCode = code;
    other.parts.append(p);
    other.insertSectionWithClefs(0, 50, 1);
    EXPECT_EQ(p->bars.count(), 3);
    EXPECT_EQ(p->bar(0)->items.count(), 0) << code;
  }
  // Every code of the table makes a clef.
  for (int code = 1; code <= 8; ++code) {
    qocScore other;
    qocPart* p = new qocPart();
    p->clefCode = code;
    other.parts.append(p);
    other.insertSectionWithClefs(0, 50, 1);
    ASSERT_EQ(p->bar(0)->items.count(), 1) << code;
    EXPECT_EQ(p->bar(0)->items.get(0)->typeCode, 57);
  }
}

TEST_F(ScoreWithParts, InsertingBarsGivesEveryPartEmptyContents) {
  qocPartBar* formerSecond = part(1)->bar(2);
  qocBar* made = score.insertBars(2, 2, 0, 40);
  ASSERT_NE(made, nullptr);
  expectOneContentPerBar();
  EXPECT_EQ(part(1)->bar(4), formerSecond);
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(part(p)->bar(2)->items.count(), 0);
    EXPECT_NE(part(p)->bar(2), part(p)->bar(3));
  }
  score.insertBars(0, 1, 1, 8);
  expectOneContentPerBar();
  // A refused index touches no part.
  EXPECT_EQ(score.insertBars(99, 1, 0, 50), nullptr);
  expectOneContentPerBar();
}

// Whichever record, bar content or list growth cannot be allocated, no bar
// goes in anywhere: the bar list and every part stay as they were.
TEST_F(ScoreWithParts, InsertingBarsIsAllOrNothing) {
  std::vector<qocBar*> records;
  for (int i = 0; i < score.bars.count(); ++i) records.push_back(score.bars.get(i));
  int refusals = 0;
  for (int k = 0;; ++k) {
    ASSERT_LT(k, 1000);
    failNothrowNewAfter(k);
    qocBar* made = score.insertBars(3, 4, 0, 40);
    bool pending = nothrowNewFailurePending();
    failNothrowNewAfter(-1);
    if (made) {
      // Made whole; a failure after that (the parts' re-analysis) is not
      // the insertion's.
      ASSERT_EQ(score.bars.count(), 10) << k;
      EXPECT_EQ(score.getBar(3), made);
      expectOneContentPerBar();
      if (pending) break;
      score.deleteBars(3, 6);
      continue;
    }
    ASSERT_FALSE(pending) << k;
    ++refusals;
    ASSERT_EQ(score.bars.count(), (int)records.size()) << k;
    for (int i = 0; i < score.bars.count(); ++i) ASSERT_EQ(score.bars.get(i), records[i]) << k;
    expectOneContentPerBar();
  }
  EXPECT_EQ(score.bars.count(), 10);
  expectOneContentPerBar();
  // Four records, three contents per record and the list growths.
  EXPECT_GE(refusals, 4 + 3 * 4);
}

// A count the list cannot hold is refused before anything is allocated.
TEST_F(ScoreWithParts, InsertingMoreBarsThanTheListCountsIsRefused) {
  EXPECT_EQ(score.insertBars(2, 2147483647, 0, 50), nullptr);
  EXPECT_EQ(score.insertBars(2, 2147483647 - 5, 0, 50), nullptr);
  EXPECT_EQ(score.insertBars(2, -3, 0, 50), nullptr);
  EXPECT_EQ(score.bars.count(), 6);
  expectOneContentPerBar();
}

TEST_F(ScoreWithParts, DeletingBarsRemovesTheSameContents) {
  qocPartBar* keep = part(2)->bar(4);
  qocPartBar* head = part(2)->bar(0);
  EXPECT_TRUE(score.deleteBars(2, 3));
  expectOneContentPerBar();
  EXPECT_EQ(part(2)->bar(0), head);
  EXPECT_EQ(part(2)->bar(2), keep);

  // first above last deletes nothing.
  EXPECT_TRUE(score.deleteBars(3, 1));
  EXPECT_EQ(score.bars.count(), 4);

  // Clamped to the list.
  EXPECT_TRUE(score.deleteBars(-3, 99));
  EXPECT_EQ(score.bars.count(), 0);
  expectOneContentPerBar();
}

// The editor as the score sees it: the lyric entries it was told to forget.
class ForgettingEditor : public qocScoreEditor {
public:
  bool dropSelection() override { return true; }
  bool cancelMarking() override { return true; }
  bool forgetLyric(const qocScorePositionBase* entry) override {
    forgotten.push_back(entry);
    return true;
  }
  std::vector<const qocScorePositionBase*> forgotten;
};

// Deleted bars and parts take their lyric entries and items with them: the
// editor is told to forget each entry first, and the grip lets go of an
// item among them; an item that stays stays gripped.
TEST_F(ScoreWithParts, DeletedContentsAreForgottenByTheEditorAndLetGoByTheGrip) {
  ForgettingEditor editor;
  qocScoreEditor::install(&editor);
  ASSERT_TRUE(qocItemGrip::createGlobal());
  qocItemGrip* grip = qocItemGrip::instance();
  const struct {
    bool parts;         // removePart(first), else deleteBars(first, last)
    int first, last;
    int gripPart, gripBar;  // the content whose item is gripped
    bool gripGoes;
  } rows[] = {
      {false, 2, 3, 1, 2, true},
      {false, 2, 2, 2, 3, false},
      {true, 2, 2, 2, 2, true},
      {true, 1, 1, 0, 2, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(&row - rows);
    // Two lyric entries and an item in bars 2 and 3 of every part.
    for (int p = 0; p < score.parts.count(); ++p) {
      for (int b = 2; b <= 3 && b < part(p)->bars.count(); ++b) {
        part(p)->bar(b)->addLyric(new qocScorePosition());
        part(p)->bar(b)->addLyric(new qocScorePosition());
        part(p)->bar(b)->addItem(new PlainItem(1, 8));
      }
    }
    qocPartBar* gripped = part(row.gripPart)->bar(row.gripBar);
    ASSERT_NE(gripped, nullptr);
    ASSERT_GT(gripped->items.count(), 0);
    qocItem* item = gripped->items.last();
    grip->setItem(7, item);
    std::vector<const qocScorePositionBase*> going;
    for (int p = 0; p < score.parts.count(); ++p) {
      for (int b = 0; b < part(p)->bars.count(); ++b) {
        const bool goes = row.parts ? p == row.first : b >= row.first && b <= row.last;
        if (!goes) continue;
        for (int i = 0; i < part(p)->bar(b)->lyrics.count(); ++i) going.push_back(part(p)->bar(b)->lyrics.get(i));
      }
    }
    ASSERT_FALSE(going.empty());
    editor.forgotten.clear();
    EXPECT_TRUE(row.parts ? score.removePart(row.first) : score.deleteBars(row.first, row.last));
    std::vector<const qocScorePositionBase*> told = editor.forgotten;
    std::sort(told.begin(), told.end());
    std::sort(going.begin(), going.end());
    EXPECT_EQ(told, going);
    EXPECT_EQ(grip->item, row.gripGoes ? nullptr : item);
    EXPECT_EQ(grip->context, row.gripGoes ? 0 : 7);
  }
  qocItemGrip::destroyGlobal();
  qocScoreEditor::install(nullptr);
}

TEST_F(ScoreWithParts, SectionCopyClonesTheSourceHead) {
  // Mark the first head of part 1 with a second item before the clef.
  part(1)->bar(0)->addItem(new PlainItem(58, 2));
  EXPECT_TRUE(score.insertSectionCopy(6, 0, 30, 2));
  ASSERT_EQ(score.bars.count(), 10);
  expectOneContentPerBar();
  qocPartBar* source = part(1)->bar(0);
  qocPartBar* head = part(1)->bar(6);
  ASSERT_EQ(head->items.count(), 2);
  // Sorted into item order, and copies, not the source's items.
  EXPECT_EQ(head->items.get(0)->typeCode, 58);
  EXPECT_EQ(head->items.get(1)->typeCode, 57);
  EXPECT_NE(head->items.get(1), source->items.get(0));
  EXPECT_EQ(source->items.count(), 2);
  EXPECT_EQ(part(2)->bar(6)->items.count(), 1);
  EXPECT_EQ(part(0)->bar(6)->items.count(), 0);
  score.renumberBars();
  EXPECT_EQ(score.getBar(6)->kind, 1);
  EXPECT_EQ(score.getBar(7)->length, 30);
  EXPECT_EQ(score.getBar(9)->kind, 2);
}

TEST_F(ScoreWithParts, SectionCopyBeforeItsSourceFindsTheMovedHead) {
  // The new head goes in at 0 and pushes the source head to 1.
  EXPECT_TRUE(score.insertSectionCopy(0, 0, 50, 1));
  expectOneContentPerBar();
  ASSERT_EQ(part(2)->bar(0)->items.count(), 1);
  EXPECT_EQ(part(2)->bar(0)->items.get(0)->startRow, -2);
  EXPECT_NE(part(2)->bar(0)->items.get(0), part(2)->bar(3)->items.get(0));
  EXPECT_EQ(part(1)->bar(3)->items.count(), 1);
}

// Snapshot entries as the snapshot container holds them: a record and one
// content per part, lyric bars counted from the range's first bar.
qocBarSnapshot* makeEntry(int length, int parts, int lyricBar) {
  qocBarSnapshot* entry = new qocBarSnapshot();
  entry->bar = new qocBar();
  entry->bar->length = length;
  for (int p = 0; p < parts; ++p) {
    qocPartBar* content = new qocPartBar();
    content->addItem(new PlainItem(67, 10 * p));
    qocScorePosition* lyric = new qocScorePosition();
    lyric->startBar = lyric->endBar = lyric->cursorBar = lyricBar;
    content->addLyric(lyric);
    entry->contents.append(content);
  }
  return entry;
}

TEST_F(ScoreWithParts, SnapshotBarsAreClonedIn) {
  qocListTriple snapshot;
  snapshot.bars.append(makeEntry(33, 3, 0));
  snapshot.bars.append(makeEntry(44, 3, 1));
  EXPECT_TRUE(score.insertBarsFromSnapshot(3, snapshot.bars));
  ASSERT_EQ(score.bars.count(), 8);
  expectOneContentPerBar();
  EXPECT_EQ(score.getBar(3)->length, 33);
  EXPECT_EQ(score.getBar(4)->length, 44);
  EXPECT_NE(score.getBar(3), snapshot.bars.get(0)->bar);
  for (int p = 0; p < 3; ++p) {
    qocPartBar* content = part(p)->bar(4);
    EXPECT_NE(content, snapshot.bars.get(1)->contents.get(p));
    ASSERT_EQ(content->items.count(), 1);
    EXPECT_EQ(content->items.get(0)->startPos, 10 * p);
    ASSERT_EQ(content->lyrics.count(), 1);
    // Shifted by the insertion index.
    EXPECT_EQ(content->lyrics.get(0)->startBar, 4);
  }
  // The snapshot is left as it was.
  EXPECT_EQ(snapshot.bars.get(1)->contents.get(0)->lyrics.get(0)->startBar, 1);
  EXPECT_EQ(snapshot.bars.count(), 2);
}

TEST_F(ScoreWithParts, SnapshotWithoutAContentForEveryPart) {
  qocListTriple snapshot;
  snapshot.bars.append(makeEntry(20, 1, 0));
  EXPECT_TRUE(score.insertBarsFromSnapshot(0, snapshot.bars));
  expectOneContentPerBar();
  EXPECT_EQ(part(0)->bar(0)->items.count(), 1);
  EXPECT_EQ(part(2)->bar(0)->items.count(), 0);
}

TEST_F(ScoreWithParts, SnapshotRecordThatCannotBeClonedStopsTheRestore) {
  char folder[MAX_PATH];
  ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
  std::string logPath = std::string(folder) + "qocScoreBars_test.log";
  ASSERT_TRUE(traceOpen(logPath.c_str()));

  qocListTriple snapshot;
  snapshot.bars.append(makeEntry(33, 3, 0));
  qocBarSnapshot* broken = makeEntry(44, 3, 0);
  delete broken->bar;
  broken->bar = nullptr;
  snapshot.bars.append(broken);
  snapshot.bars.append(makeEntry(55, 3, 0));
  EXPECT_FALSE(score.insertBarsFromSnapshot(2, snapshot.bars));
  // The first bar stays; the rest is not inserted.
  ASSERT_EQ(score.bars.count(), 7);
  EXPECT_EQ(score.getBar(2)->length, 33);
  expectOneContentPerBar();

  std::ifstream in(logPath);
  std::string line;
  std::getline(in, line);
  EXPECT_NE(line.find("\" E:qocScore:1308"), std::string::npos) << line;
  EXPECT_FALSE(std::getline(in, line));
  in.close();
  DeleteFileA(logPath.c_str());

  // An index outside the list is refused before anything changes.
  EXPECT_FALSE(score.insertBarsFromSnapshot(99, snapshot.bars));
  EXPECT_EQ(score.bars.count(), 7);
}

TEST_F(ScoreWithParts, RehearsalMarksAreNumberedIntoTheBarRecords) {
  // Automatic marks (parameter 1 = 2) in bars 2, 4 and 4; the one in bar 4
  // with parameter 3 set counts as a sub-number.
  const int marks[][2] = {{2, 0}, {4, 1}, {4, 0}};
  for (const auto& m : marks) {
    PlainItem* mark = new PlainItem(7);
    mark->setParam(1, 2);
    mark->setParam(3, m[1]);
    part(0)->bar(m[0])->addItem(mark);
  }
  EXPECT_TRUE(score.renumberRehearsalMarks());
  const int flags[] = {0, 0, 1, 0, 1, 0};
  const int letters[] = {0, 0, 1, 1, 1, 1};
  const int subs[] = {0, 0, 0, 0, 1, 1};
  for (int b = 0; b < 6; ++b) {
    EXPECT_EQ(score.getBar(b)->rehearsalFlag, flags[b]) << b;
    EXPECT_EQ(score.getBar(b)->rehearsalLetterCount, letters[b]) << b;
    EXPECT_EQ(score.getBar(b)->rehearsalSubNumber, subs[b]) << b;
  }
  qocScore empty;
  EXPECT_FALSE(empty.renumberRehearsalMarks());
}

}  // namespace
