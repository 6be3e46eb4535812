#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qocBarLayout.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemNote.h"
#include "qocItemPartKey.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutItemSorter.h"
#include "qocLayoutMark.h"
#include "qocLayoutSymbol.h"
#include "qocPart.h"
#include "qocPartLayout.h"

namespace {

// Chord columns built from a sorter filled with items made from their
// texts, and what the part layout links to them.
class qocPartLayoutChordsTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(qocItemFactory::createGlobal()); }
  void TearDown() override {
    owned.clear();
    qocItemFactory::destroyGlobal();
  }
  qocItem* make(const std::string& text) {
    qocItem* item = qocItemFactory::instance()->createFromText(text.c_str());
    EXPECT_NE(item, nullptr);
    if (item) owned.emplace_back(item);
    return item;
  }

  std::vector<std::unique_ptr<qocItem>> owned;
  qocLayoutItemBank bank;
  qocBarLayout bar;
  qocPartLayout part;
  qocLayoutItemSorter sorter;
};

TEST_F(qocPartLayoutChordsTest, AddChordTakesTheSlice) {
  qocItem* up = make("note\tix=64\tiy=2\tlen=4\tdir=u");
  qocItem* down = make("note\tix=64\tiy=-3\tlen=4\tdir=d");
  qocItem* free = make("note\tix=64\tiy=5\tlen=4");
  qocItem* keyOnNote = make("note.key\tix=64\tiy=2");
  qocItem* strayKey = make("note.key\tix=64\tiy=7");
  qocItem* laterKey = make("note.key\tix=128\tiy=2");
  qocItem* clef = make("clef.g");
  qocItem* key = make("part.key\tkey=2");
  qocItem* arp = make("arp");
  qocItem* trem = make("trem");
  ASSERT_TRUE(up && down && free && keyOnNote && strayKey && laterKey && clef && key && arp &&
              trem);
  static_cast<qocItemNote*>(free)->dir = 0;  // no stem chosen: in neither voice
  sorter.currentPosition = 64;
  for (qocItem* note : {up, down, free}) sorter.notes.append(note);
  for (qocItem* k : {keyOnNote, strayKey, laterKey}) sorter.noteKeys.append(k);
  sorter.attacks.append(nullptr);
  sorter.clef = clef;
  sorter.partKey = key;
  sorter.arpeggio = arp;
  sorter.tremolo = trem;

  qocLayoutColumn* column = bar.noteColumn(64);
  EXPECT_EQ(part.addChord(bank, nullptr, bar, sorter, true), nullptr);
  qocLayoutChord* chord = part.addChord(bank, column, bar, sorter, true);
  ASSERT_NE(chord, nullptr);
  EXPECT_EQ(chord->tick, 64);
  EXPECT_EQ(chord->sorterTick, 64);
  EXPECT_EQ(chord->clef, clef);
  EXPECT_EQ(chord->keySignature, key);
  ASSERT_EQ(chord->upNotes.count(), 1);
  EXPECT_EQ(chord->upNotes.get(0), up);
  ASSERT_EQ(chord->downNotes.count(), 1);
  EXPECT_EQ(chord->downNotes.get(0), down);
  EXPECT_EQ(chord->notes.count(), 3);
  ASSERT_NE(chord->arpeggio, nullptr);
  EXPECT_EQ(chord->arpeggio->item, arp);
  EXPECT_EQ(part.marks.count(), 1);
  // The key on a note's row goes first, a stray one third; the later key
  // stays with the sorter for its own slice.
  ASSERT_EQ(chord->symbols1.count(), 1);
  EXPECT_EQ(chord->symbols1.get(0)->item, keyOnNote);
  ASSERT_EQ(chord->symbols3.count(), 1);
  EXPECT_EQ(chord->symbols3.get(0)->item, strayKey);
  ASSERT_EQ(sorter.noteKeys.count(), 1);
  EXPECT_EQ(sorter.noteKeys.get(0), laterKey);
  // A free-list entry without item keeps its empty place.
  ASSERT_EQ(chord->symbols2.count(), 1);
  EXPECT_EQ(chord->symbols2.get(0), nullptr);
  ASSERT_NE(chord->tremolo, nullptr);
  EXPECT_EQ(chord->tremolo->item, trem);
  EXPECT_EQ(part.chordSymbols.count(), 3);

  // Without the split the voices stay empty; the default chord and the
  // rest column take the sorter's clef and key.
  qocLayoutChord* second = part.addChord(bank, bar.noteColumn(128), bar, sorter, false);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->upNotes.count() + second->downNotes.count(), 0);
  EXPECT_EQ(second->previousTick, 64);
  ASSERT_TRUE(part.setDefaultChord(sorter));
  EXPECT_EQ(part.defaultChord.clef, clef);
  qocLayoutChord* rests = part.addSimpleChord(bank, bar.noteColumn(192), bar, sorter);
  ASSERT_NE(rests, nullptr);
  EXPECT_EQ(rests->keySignature, key);
  EXPECT_EQ(rests->previousTick, 128);
}

// The key runs through entries 0 and 1, the changes, then 2 and 3; empty
// entries are skipped.
TEST_F(qocPartLayoutChordsTest, ChainKeys) {
  qocLayoutColumn end, start, change;
  end.kind = 18;
  start.kind = 9;
  auto keySymbol = [&](qocLayoutColumn* column, const char* text) {
    qocLayoutSymbol* symbol = part.addStaffSymbol(bank, bar, column, make(text), 0);
    part.registerKeySymbol(symbol);
    return symbol;
  };
  // Only entry 2: the incoming key goes to it, its key comes out.
  qocLayoutSymbol* atEnd = keySymbol(&end, "part.key\tkey=-3");
  ASSERT_NE(atEnd, nullptr);
  EXPECT_EQ(part.chainKeys(4), -3);
  EXPECT_EQ(static_cast<qocItemPartKey*>(atEnd->item)->prevKey, 4);

  qocLayoutSymbol* atStart = keySymbol(&start, "part.key\tkey=1");
  qocLayoutSymbol* inside = part.addStaffSymbol(bank, bar, &change, make("part.key\tkey=5"), 0);
  part.keyChanges.append(inside);
  part.keyChanges.append(nullptr);
  EXPECT_EQ(part.chainKeys(0), -3);
  EXPECT_EQ(static_cast<qocItemPartKey*>(atStart->item)->prevKey, 0);
  EXPECT_EQ(static_cast<qocItemPartKey*>(inside->item)->prevKey, 1);
  EXPECT_EQ(static_cast<qocItemPartKey*>(atEnd->item)->prevKey, 5);
}

// Attached items reach the chords of their tick and the note marks at
// their position; references are found by item and by lane.
TEST_F(qocPartLayoutChordsTest, AttachedItemsAndReferences) {
  qocLayoutChord* a = part.addSimpleChord(bar.noteColumn(0), bar);
  qocLayoutChord* b = part.addSimpleChord(bar.noteColumn(64), bar);
  ASSERT_TRUE(a && b);
  qocItem* mark = make("stacc\tix=64");
  ASSERT_NE(mark, nullptr);
  qocLayoutSymbol* markSymbol = part.addChordSymbol(bank, bar, b->column, mark);
  ASSERT_NE(markSymbol, nullptr);
  qocItem* first = make("text\tix=64");
  qocItem* second = make("text\tix=96");
  ASSERT_TRUE(first && second);
  part.attachedItems.append(first);
  part.attachedItems.append(second);
  ASSERT_TRUE(part.attachItems());
  EXPECT_EQ(a->attachments.count(), 0);
  ASSERT_EQ(b->attachments.count(), 1);
  EXPECT_EQ(b->attachments.get(0)->placement.item, first);
  EXPECT_EQ(b->attachments.get(0)->placement.chord, b);
  ASSERT_EQ(markSymbol->attachments.count(), mark->isNoteMark() ? 1 : 0);

  qocLayoutItemRef* r1 = part.addItemRef(3, b->column, 7, first);
  qocLayoutItemRef* r2 = part.addItemRef(3, bar.noteColumn(96), 0, second);
  ASSERT_TRUE(r1 && r2);
  EXPECT_EQ(r1->placement.chord, b);
  EXPECT_EQ(r1->value, 7);
  EXPECT_EQ(r2->placement.chord, nullptr);
  EXPECT_EQ(part.itemRefOf(second), r2);
  EXPECT_EQ(part.itemRefOf(mark), nullptr);
  const int lane = first->placementGroup();
  EXPECT_EQ(part.lastItemRefAfter(0, lane), r2);
  EXPECT_EQ(part.lastItemRefAfter(96, lane), nullptr);
  EXPECT_EQ(part.lastItemRefAfter(0, lane + 1), nullptr);
}

// A glissando ending in this bar joins the chord at or after its end.
TEST_F(qocPartLayoutChordsTest, GlissandiEndingInTheBar) {
  qocPart owner;
  bar.barIndex = 4;
  qocLayoutChord* a = part.addSimpleChord(bar.noteColumn(0), bar);
  qocLayoutChord* b = part.addSimpleChord(bar.noteColumn(64), bar);
  ASSERT_TRUE(a && b);
  struct Case {
    int endBar, endPos;
  };
  const Case cases[] = {{4, 32}, {4, 0}, {3, 0}, {4, 200}};
  for (const Case& c : cases) {
    qocItem* glis = new qocItem;
    glis->typeCode = 50;
    glis->endBar = c.endBar;
    glis->endPos = c.endPos;
    owner.spanItems.append(glis);
  }
  qocItem* other = new qocItem;
  other->typeCode = 51;
  other->endBar = 4;
  owner.spanItems.append(other);
  a->glissandi.append(other);  // emptied first
  ASSERT_TRUE(part.collectGlissandi(owner, bar));
  ASSERT_EQ(a->glissandi.count(), 1);
  EXPECT_EQ(a->glissandi.get(0), owner.spanItems.get(1));
  ASSERT_EQ(b->glissandi.count(), 1);
  EXPECT_EQ(b->glissandi.get(0), owner.spanItems.get(0));
}

}  // namespace
