// Variable parameter sets: the lines of their list and item files, the
// items and cells those make, lookups, numbering, order, copies and the
// display names the controls give them.
#include <gtest/gtest.h>

#include <string>

#include "mdefCell.h"
#include "mdefItemBinding.h"
#include "mdefListItem.h"
#include "mdefTable.h"
#include "mdefTableList.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoParamSet.h"

namespace mdefVarParamSetTest {

struct HexCase {
  const char* line;
  int msb;
  int lsb;
};

TEST(mdefVarListLine, MsbLsbFieldsAreTwoHexDigitsOfEitherCase) {
  // The first digit counts sixteen: 3a is 3*16+10 = 58 and 1B is 16+11 = 27. In 1G the second
  // digit adds nothing, leaving 16; in Z1 the first adds nothing, leaving 1.
  const HexCase cases[] = {
      {"00\t7F\tplate\tPlate", 0, 127}, {"00\t7f\tplate\tPlate", 0, 127}, {"3a\t1B\tx\tX", 58, 27},
      {"1G\tZ1\tx\tX", 16, 1},  // a byte that is no digit counts as 0
  };
  for (const HexCase& c : cases) {
    mdefVarMsbLsbParamSet set("rev");
    qoStr file;
    mdefVarMsbLsbType* type = set.appendListLine(c.line, &file);
    ASSERT_NE(type, nullptr) << c.line;
    EXPECT_EQ(type->msb, c.msb) << c.line;
    EXPECT_EQ(type->lsb, c.lsb) << c.line;
  }
}

TEST(mdefVarListLine, MsbLsbTypesAreNumberedByTheLinesTaken) {
  mdefVarMsbLsbParamSet set("rev");
  qoStr file;
  mdefVarMsbLsbType* hall = set.appendListLine("01\t00\thall\tHall 1", &file);
  ASSERT_NE(hall, nullptr);
  EXPECT_STREQ(file.text(), "hall");
  EXPECT_STREQ(hall->name.text(), "Hall 1");
  // A comment and an empty line take no number and empty the file name.
  EXPECT_EQ(set.appendListLine("/01\t01\tgone\tGone", &file), nullptr);
  // The name still held "hall" from the line before, so an empty text proves that a skipped line
  // clears it and no earlier file is taken for its own.
  EXPECT_STREQ(file.text(), "");
  EXPECT_EQ(set.appendListLine("", &file), nullptr);
  // The fourth line read but the second one taken, hence number 2.
  mdefVarMsbLsbType* room = set.appendListLine("02\t00\troom\tRoom", &file);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(hall->number, 1);
  EXPECT_EQ(room->number, 2);
  EXPECT_EQ(set.count(), 2);
}

TEST(mdefVarListLine, NumberTypesTakeTheNumberWritten) {
  mdefVarNoParamSet set("cho");
  qoStr file;
  // Columns are number, file and name. The type gets 12 although it is the first in the set; here
  // the line decides, not the count.
  mdefVarNoType* type = set.appendListLine("12\tchorus3\tChorus 3", &file);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->number, 12);
  EXPECT_STREQ(type->name.text(), "Chorus 3");
  EXPECT_STREQ(file.text(), "chorus3");
  EXPECT_EQ(set.appendListLine("// header", &file), nullptr);
  EXPECT_EQ(set.appendListLine("", &file), nullptr);
  EXPECT_EQ(set.count(), 1);
}

TEST(mdefListItemFields, NumberTextAndOffsetValues) {
  // An equals sign becomes a dot, and the part before it is padded to two digits: "5=2" gives
  // "05.2" and "0=10" gives "00.10". Longer numbers such as "123" stay as they are.
  const struct {
    const char* field;
    const char* text;
  } numbers[] = {{"5=2", "05.2"}, {"12", "12"}, {"5", "05"}, {"123", "123"}, {"0=10", "00.10"}};
  for (const auto& c : numbers) EXPECT_STREQ(mdefListItem::numberText(c.field).text(), c.text) << c.field;

  // Three words stand for fixed values and other fields are read as signed decimals. An empty
  // field and a lone minus count as 0.
  const struct {
    const char* field;
    int value;
  } offsets[] = {{"ofs.n", 64}, {"ofs.n2", 8192}, {"ofs.n4", 32768}, {"-12", -12}, {"3", 3}, {"", 0}, {"-", 0}};
  for (const auto& c : offsets) EXPECT_EQ(mdefListItem::offsetValue(c.field), c.value) << c.field;
}

// A definition's value tables, one of them named "rate".
struct Tables {
  // The list holds the table and rate only points into it, so the pointer is good for as long as
  // this object lives. A copied Tables would still point into the first one's list.
  Tables() { rate = list.appendNew("rate"); }
  mdefTableList list;
  mdefTable* rate;
};

TEST(mdefVarItemLine, MsbLsbLineMakesItemBindingAndCell) {
  Tables tables;
  mdefVarMsbLsbType type(1, "Hall", 1, 0);
  // number, low, high, base, offset1, ignored, keyword, label, table
  mdefListItem* item = type.appendItemLine("5=2\t0\t127\t10\tofs.n\tx\tfade\tTime\trate", "rev", tables.list);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->setName.text(), "rev");
  EXPECT_STREQ(item->number.text(), "05.2");
  EXPECT_STREQ(item->label.text(), "Time");
  // Base plus offset: 10 + 64 for "ofs.n" = 74. The binding keeps the offset as the word that was
  // written.
  EXPECT_STREQ(item->value.text(), "74");
  ASSERT_EQ(type.items.count(), 1);
  ASSERT_EQ(type.layout.count(), 1);
  mdefCell* cell = type.layout.get(0);
  EXPECT_STREQ(cell->label.text(), "Time");
  EXPECT_EQ(cell->rect.width, 80);
  EXPECT_EQ(cell->rect.height, 40);
  mdefItemBinding* binding = dynamic_cast<mdefItemBinding*>(cell->binding);
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->kind, 4);
  // The binding refers to the very item in type.items, not to a copy of it.
  EXPECT_EQ(binding->item, item);
  EXPECT_EQ(binding->controlType, 2);
  EXPECT_EQ(binding->table, tables.rate);
  EXPECT_STREQ(binding->low.text(), "0");
  EXPECT_STREQ(binding->high.text(), "127");
  EXPECT_STREQ(binding->offset1.text(), "ofs.n");
  // This kind of line has a single offset column, so the second offset stays empty.
  EXPECT_STREQ(binding->offset2.text(), "");
  EXPECT_STREQ(binding->text.text(), "");
  // A taller caption for the table's names.
  int width = 0, height = 0;
  // The rectangle stays 40 high while the extent grows to 76, so code that places cells has to go
  // by the extent.
  cell->extent(width, height);
  EXPECT_EQ(height, 76);
}

TEST(mdefVarItemLine, NumberLineTakesBothOffsetsAndSkipsEmptyFirstField) {
  Tables tables;
  mdefVarNoType type(3, "Chorus");
  // keyword, number, label, table, ignored, low, high, base, offset1, offset2
  mdefListItem* item = type.appendItemLine("sw\t12\tOn\tnone\tx\t0\t1\t1\t3\tofs.n2", "cho", tables.list);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->number.text(), "12");
  // Base and both offsets are added: 1 + 3 + 8192 = 8196.
  EXPECT_STREQ(item->value.text(), "8196");
  mdefItemBinding* binding = dynamic_cast<mdefItemBinding*>(type.layout.get(0)->binding);
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->controlType, 3);
  EXPECT_EQ(binding->table, nullptr);  // no table of that name
  EXPECT_STREQ(binding->offset2.text(), "ofs.n2");
  // An empty line must add neither an item nor a cell; the counts below stay at the 1 from the
  // line before.
  EXPECT_EQ(type.appendItemLine("", "cho", tables.list), nullptr);
  EXPECT_EQ(type.items.count(), 1);
  EXPECT_EQ(type.layout.count(), 1);
}

TEST(mdefVarItemLine, KeywordsGiveControlTypes) {
  Tables tables;
  const struct {
    const char* keyword;
    int type;
  } cases[] = {{"knob", 1}, {"table", 1}, {"dial", 1}, {"fade", 2}, {"sw", 3}};
  for (const auto& c : cases) {
    // A new type for each keyword keeps the cell under test at index 0.
    mdefVarNoType type(1, "T");
    std::string line = std::string(c.keyword) + "\t1\tL\t-\tx\t0\t127\t0\t0\t0";
    ASSERT_NE(type.appendItemLine(line.c_str(), "s", tables.list), nullptr) << c.keyword;
    // The cast is unchecked and relies on appendItemLine making an mdefItemBinding, which the
    // tests above confirm with dynamic_cast.
    EXPECT_EQ(static_cast<mdefItemBinding*>(type.layout.get(0)->binding)->controlType, c.type) << c.keyword;
  }
}

TEST(mdefVarItemLine, CellsFillRowsWithoutOverlap) {
  Tables tables;
  mdefVarMsbLsbType type(1, "Hall", 1, 0);
  for (int i = 0; i < 10; ++i)
    ASSERT_NE(type.appendItemLine("1\t0\t127\t0\t0\tx\tknob\tL\trate", "rev", tables.list), nullptr);
  for (int i = 0; i < type.layout.count(); ++i) {
    const qoRect& a = type.layout.get(i)->rect;
    // Starting at i + 1 compares each pair once, which is 45 pairs for ten cells.
    for (int j = i + 1; j < type.layout.count(); ++j) {
      const qoRect& b = type.layout.get(j)->rect;
      int wa = 0, ha = 0;
      type.layout.get(i)->extent(wa, ha);
      // Two cells are apart if one ends at or before the start of the other, across or down;
      // touching edges are allowed, as with 0 + 80 <= 80. The size of a also serves for b, because
      // all ten cells come from the same line.
      bool apart = a.x + wa <= b.x || b.x + wa <= a.x || a.y + ha <= b.y || b.y + ha <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  EXPECT_EQ(type.layout.get(0)->rect.x, 0);
  EXPECT_EQ(type.layout.get(1)->rect.x, 80);
}

TEST(mdefVarSet, NextNumberIsOneAboveTheHighest) {
  mdefVarNoParamSet numbers("cho");
  // An empty set answers 0, whereas types read from list lines start at 1.
  EXPECT_EQ(numbers.nextNumber(), 0);
  numbers.append(new mdefVarNoType(9, "A"));
  numbers.append(new mdefVarNoType(3, "B"));
  // The highest number counts, not the last one added: 9 then 3 gives 10. The -5 added next
  // changes nothing.
  EXPECT_EQ(numbers.nextNumber(), 10);
  numbers.append(new mdefVarNoType(-5, "C"));
  EXPECT_EQ(numbers.nextNumber(), 10);

  mdefVarMsbLsbParamSet pairs("rev");
  EXPECT_EQ(pairs.nextNumber(), 0);
  pairs.append(new mdefVarMsbLsbType(2, "A", 0, 0));
  pairs.append(new mdefVarMsbLsbType(9, "B", 0, 0));
  EXPECT_EQ(pairs.nextNumber(), 10);
}

TEST(mdefVarSet, LookupsAnswerTheFirstMatch) {
  mdefVarMsbLsbParamSet pairs("rev");
  mdefVarMsbLsbType* first = pairs.append(new mdefVarMsbLsbType(1, "A", 2, 44));
  pairs.append(new mdefVarMsbLsbType(2, "B", 2, 44));
  EXPECT_EQ(pairs.findByMsbLsb(2, 44), first);
  // The pair is ordered: 2 and 44 swapped is a different type.
  EXPECT_EQ(pairs.findByMsbLsb(44, 2), nullptr);

  mdefVarNoParamSet numbers("cho");
  mdefVarNoType* one = numbers.append(new mdefVarNoType(7, "A"));
  numbers.append(new mdefVarNoType(7, "B"));
  EXPECT_EQ(numbers.findByNumber(7), one);
  EXPECT_EQ(numbers.findByNumber(8), nullptr);
}

TEST(mdefVarSet, ContainerOperationsKeepTheirBounds) {
  mdefVarNoParamSet set("cho");
  mdefVarNoType* a = set.append(new mdefVarNoType(1, "A"));
  // Inserting at 0 moves a to index 1, which the check on indexOf relies on.
  mdefVarNoType* b = set.insertAt(0, new mdefVarNoType(2, "B"));
  EXPECT_EQ(set.get(0), b);
  EXPECT_EQ(set.indexOf(a), 1);
  // With two types held, these are the nearest indexes outside the valid 0 and 1.
  for (int index : {-1, 2}) {
    EXPECT_EQ(set.get(index), nullptr);
    EXPECT_FALSE(set.removeAt(index));
  }
  EXPECT_EQ(set.insertAt(3, new mdefVarNoType()), nullptr);
  EXPECT_TRUE(set.removeAt(0));
  EXPECT_EQ(set.get(0), a);
  // After the removal b serves only as an address to search for; it must not be read any more.
  EXPECT_EQ(set.indexOf(b), -1);
  EXPECT_TRUE(set.deleteAll());
  EXPECT_EQ(set.count(), 0);
}

TEST(mdefVarSet, SortOrdersByNumbersThenNameBytes) {
  // Keys apply in the order number, MSB, LSB, name. So -1 puts d first despite its 9 and 9; among
  // the number 1 types, c with LSB 1 precedes b with 5, both precede MSB 1, and there Z precedes
  // the longer Zz.
  mdefVarMsbLsbParamSet pairs("rev");
  pairs.append(new mdefVarMsbLsbType(2, "a", 0, 0));
  pairs.append(new mdefVarMsbLsbType(1, "Zz", 1, 0));
  pairs.append(new mdefVarMsbLsbType(1, "Z", 1, 0));
  pairs.append(new mdefVarMsbLsbType(1, "b", 0, 5));
  pairs.append(new mdefVarMsbLsbType(1, "c", 0, 1));
  pairs.append(new mdefVarMsbLsbType(-1, "d", 9, 9));
  EXPECT_TRUE(pairs.sort());
  const char* order[] = {"d", "c", "b", "Z", "Zz", "a"};
  ASSERT_EQ(pairs.count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(pairs.get(i)->name.text(), order[i]) << i;

  mdefVarNoParamSet numbers("cho");
  numbers.append(new mdefVarNoType(3, "a"));
  numbers.append(new mdefVarNoType(1, "b"));
  numbers.append(new mdefVarNoType(1, "B"));
  // Holds only if name bytes compare as unsigned: 82 is then above the letters, while as a signed
  // char it would be negative and come first. Likewise B (42) sorts before b (62).
  numbers.append(new mdefVarNoType(1, "\x82\xa0"));  // a double-byte name sorts after ASCII
  EXPECT_TRUE(numbers.sort());
  const char* numberOrder[] = {"B", "b", "\x82\xa0", "a"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(numbers.get(i)->name.text(), numberOrder[i]) << i;
}

TEST(mdefVarType, CloneCopiesItemsButNoLayout) {
  Tables tables;
  mdefVarMsbLsbType source(4, "Plate", 1, 16);
  source.appendItemLine("1\t0\t127\t0\t0\tx\tknob\tTime\trate", "rev", tables.list);
  mdefVarMsbLsbType* copy = source.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->number, 4);
  EXPECT_STREQ(copy->name.text(), "Plate");
  EXPECT_EQ(copy->msb, 1);
  EXPECT_EQ(copy->lsb, 16);
  ASSERT_EQ(copy->items.count(), 1);
  EXPECT_NE(copy->items.get(0), source.items.get(0));
  EXPECT_STREQ(copy->items.get(0)->label.text(), "Time");
  // The source's cells are bound to the source's own items, so cells carried over as they are
  // would edit the original instead of the copy.
  EXPECT_EQ(copy->layout.count(), 0);
  // A clone belongs to the caller.
  delete copy;

  // assign leaves the target's own layout as it was.
  mdefVarNoType target(1, "Old");
  target.appendItemLine("knob\t1\tOld\t-\tx\t0\t1\t0\t0\t0", "cho", tables.list);
  mdefVarNoType other(2, "New");
  // Added straight to the items, so other has an item but no cell, and a layout taken over by
  // assign would show up as an empty one.
  other.items.append(new mdefListItem("cho", "02", "New", "5"));
  ASSERT_TRUE(target.assign(other));
  EXPECT_EQ(target.number, 2);
  ASSERT_EQ(target.items.count(), 1);
  EXPECT_STREQ(target.items.get(0)->label.text(), "New");
  ASSERT_EQ(target.layout.count(), 1);
  EXPECT_STREQ(target.layout.get(0)->label.text(), "Old");
}

TEST(mdefVarSet, AssignReplacesTypesWithIndependentCopies) {
  mdefVarNoParamSet source("cho");
  source.addDisplayName("Chorus");
  source.append(new mdefVarNoType(1, "A"));
  mdefVarNoParamSet target("old");
  // Has to be gone after assign, which replaces the types rather than adding to them; the search
  // for 9 below checks this.
  target.append(new mdefVarNoType(9, "Gone"));
  ASSERT_TRUE(target.assign(source));
  EXPECT_STREQ(target.name.text(), "cho");
  EXPECT_STREQ(target.labels.text(), "Chorus");
  ASSERT_EQ(target.count(), 1);
  EXPECT_NE(target.get(0), source.get(0));
  EXPECT_EQ(target.findByNumber(9), nullptr);
  // Changing the source afterwards shows that the target holds its own types, not pointers to the
  // same ones.
  source.get(0)->name = "changed";
  EXPECT_STREQ(target.get(0)->name.text(), "A");
}

TEST(mdefVarSet, DisplayNamesJoinWithSlash) {
  // Traced for A, B, B: the labels become "A", then "A/B"; the second B differs from "A/B" and is
  // added again. A second A right after the first equals the labels and is dropped.
  const struct {
    const char* names[3];
    const char* labels;
  } cases[] = {
      {{"A", nullptr, nullptr}, "A"},
      {{"A", "A", nullptr}, "A"},
      {{"A", "B", nullptr}, "A/B"},
      {{"A", "B", "B"}, "A/B/B"},  // compared with the whole labels text, not each name
  };
  for (const auto& c : cases) {
    mdefVarMsbLsbParamSet pairs("rev");
    mdefVarNoParamSet numbers("cho");
    // Both set classes get the same names, as they must join them alike; a null ends a shorter
    // case.
    for (const char* name : c.names) {
      if (!name) break;
      EXPECT_TRUE(pairs.addDisplayName(name));
      EXPECT_TRUE(numbers.addDisplayName(name));
    }
    EXPECT_STREQ(pairs.labels.text(), c.labels);
    EXPECT_STREQ(numbers.labels.text(), c.labels);
  }
}

}  // namespace mdefVarParamSetTest
