// The item copies of the layout item sorters: every one belongs to the
// print service's store, so laying the same score out twice leaves as many
// live allocations after the second layout as after the first, and the
// service's end frees them all. Counts every allocation of this test
// executable, so it replaces the global operators new and delete here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "../score/model/qocScoreTestEnv.h"
#include "qocBarLayout.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemSorter.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartLayout.h"
#include "qocPrintMain.h"
#include "qocRhythmTools.h"

namespace {

long long& liveAllocations() {
  static long long live = 0;
  return live;
}

void* countedAllocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (p) ++liveAllocations();
  return p;
}

void countedFree(void* p) {
  if (p) --liveAllocations();
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
  void* p = countedAllocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t size) {
  void* p = countedAllocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return countedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return countedAllocate(size);
}
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }

namespace {

class qocPrintItemCopiesTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    ASSERT_TRUE(qocRhythmTools::createGlobal());
  }
  void TearDown() override {
    qocRhythmTools::destroyGlobal();
    qocScoreTestEnv::TearDown();
  }

  bool add(int partIndex, int bar, const char* itemText, int position, int row = 0) {
    qocItem* item = qocItemFactory::instance()->createFromText(qoStr(itemText));
    if (!item) return false;
    item->startPos = position;
    item->startRow = row;
    return score->parts.get(partIndex)->bar(bar)->addItem(item);
  }

  // The sorters' part of one layout pass, in the print service's order.
  void layOut(qocPrintMain& service, int bars) {
    ASSERT_TRUE(service.collectParts());
    ASSERT_TRUE(service.makeSorters());
    ASSERT_TRUE(service.makePartStaves());
    const int parts = service.parts.count();
    qoPtrList<qocLayoutItemSorter*> all(service.sorters);
    for (int b = 0; b < bars; ++b) {
      qocBarLayout* bar = new qocBarLayout;
      bar->layoutIndex = b;
      bar->barIndex = b;
      service.barLayouts.append(bar);
      for (int i = 0; i < parts; ++i) bar->appendPartLayout();
      qocBarLayout* previous = service.previousBarLayout(b);
      for (int i = 1; i < parts; ++i) {
        qocLayoutItemSorter* s = service.sorterAt(i);
        if (previous) s->flushBreaths(*service.partStaffAt(i), previous, i);
        s->beginBar();
        s->addBar(service.partAt(i), b);
      }
      qocLayoutItemSorter* conductor = service.sorterAt(0);
      conductor->beginBar();
      conductor->addBar(service.partAt(0), b);
      int end = 0;
      for (int i = 1; i < parts; ++i) {
        qocLayoutItemSorter* s = service.sorterAt(i);
        s->addWholeRestIfEmpty();
        qocPartBar* content = service.partAt(i)->bar(b);
        const int column = s->spaceEntries(content->grouping, qoPtrList<qocItem*>(), 0, false);
        if (column > end) end = column;
      }
      conductor->alignToNextNote(all, end);
      for (int i = 1; i < parts; ++i)
        service.sorterAt(i)->placeBar(*service.partStaffAt(i), previous, *bar, i,
                                      service.partAt(i), service.layout);
      conductor->placeConductorMarks(*service.partStaffAt(0), *bar, service.partAt(0),
                                     service.layout);
    }
    for (int i = 1; i < parts; ++i) service.sorterAt(i)->closeLines();
  }
};

TEST_F(qocPrintItemCopiesTest, AllocationsBalanceAcrossTwoLayoutsOfTheSameScore) {
  ASSERT_TRUE(score->newDocument());
  ASSERT_GE(score->parts.count(), 2);
  // Notes tied over the bar line, a chord, a clef change, a dynamic that
  // waits for a note, slurs of single slots, an octave line that stays
  // open, breaths left over, an empty bar and conductor marks.
  ASSERT_TRUE(add(1, 0, "note", 0, 0));
  ASSERT_TRUE(add(1, 0, "note", 128, -2));
  ASSERT_TRUE(add(1, 0, "note", 128, 2));
  ASSERT_TRUE(add(1, 0, "tai", 128, 2));
  ASSERT_TRUE(add(1, 0, "dynamic", 64));
  ASSERT_TRUE(add(1, 0, "breath", 200, -4));
  ASSERT_TRUE(add(1, 0, "oct\trange=s", 0, -9));
  ASSERT_TRUE(add(1, 1, "note", 0, 2));
  ASSERT_TRUE(add(1, 1, "clef.f", 64));
  ASSERT_TRUE(add(1, 1, "ped", 64));
  ASSERT_TRUE(add(1, 1, "ped", 96));
  ASSERT_TRUE(add(1, 1, "stacc", 0, -2));
  ASSERT_TRUE(add(0, 0, "tempo", 0));
  ASSERT_TRUE(add(0, 0, "reh\tdisp=fig", 0));
  ASSERT_TRUE(add(0, 1, "long.tempo", 0));
  ASSERT_TRUE(add(0, 1, "fine", 32));
  const int bars = 3;
  ASSERT_GE(score->parts.get(1)->barCount(), bars);

  const long long before = liveAllocations();
  {
    qocPrintMain service;
    layOut(service, bars);
    EXPECT_GT(service.itemCopies.count(), 0);
    const long long afterFirst = liveAllocations();
    layOut(service, bars);
    const long long afterSecond = liveAllocations();
    EXPECT_EQ(afterSecond, afterFirst);
    // A part layout still points to the copies of its notes: they live.
    qocPartLayout* first = service.barLayoutAt(0)->partLayout(1);
    ASSERT_TRUE(first && first->chords.count() > 0);
    qocItem* note = first->chords.get(0)->notes.get(0);
    EXPECT_TRUE(service.itemCopies.holds(note));
  }
  EXPECT_EQ(liveAllocations(), before);
}

}  // namespace
