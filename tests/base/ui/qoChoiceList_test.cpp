/*
 * Checks qoChoiceList, an ordered list of label and value texts, each entry with a selected flag,
 * and its entry type qoChoice. The fixture fills one list that holds duplicates and look-alike
 * numbers; the tests then look entries up by index, label, value or number, change the selection,
 * and copy the list with clone() and assign(). Lookups answer the first match, while the select
 * calls set the flag on each match and clear it elsewhere. Texts are compared through textOf(), so
 * null and empty text count as the same.
 */
#include "qoChoiceList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qoValueText.h"

namespace {

// Building a std::string from a null pointer is undefined, so a null text becomes "" first.
std::string textOf(qoStr s) { return s.text() ? s.text() : ""; }

// Three entries; "b" appears twice as a value and "Two" twice as a label.
class qoChoiceListTest : public ::testing::Test {
protected:
  // add() takes the label before the value. Index 1 is the one entry that starts selected, and "3"
  // and "03" are there to tell text comparison from numeric comparison.
  void SetUp() override {
    list.title = "Scale";
    list.add("One", "a", 0);
    list.add("Two", "b", 1);
    list.add("Two", "b", 0);
    list.add("Four", "3", 0);
    list.add("Five", "03", 0);
  }
  qoChoiceList list;
};

TEST(qoChoice, StartsEmptyAndUnselected) {
  qoChoice c;
  EXPECT_EQ("", textOf(c.value));
  EXPECT_EQ("", textOf(c.label));
  EXPECT_EQ(0, c.selected);
}

TEST(qoChoice, CloneIsAnIndependentCopy) {
  qoChoice c;
  c.value = "7";
  c.label = "Seven";
  c.selected = 1;
  // clone() gives the caller an object of its own to delete; the unique_ptr does that.
  std::unique_ptr<qoChoice> copy(c.clone());
  ASSERT_NE(&c, copy.get());
  EXPECT_EQ("7", textOf(copy->value));
  EXPECT_EQ("Seven", textOf(copy->label));
  EXPECT_EQ(1, copy->selected);
  c.label = "changed";
  EXPECT_EQ("Seven", textOf(copy->label));
}

TEST(qoChoiceList, EmptyListAnswersNothing) {
  qoChoiceList list;
  EXPECT_EQ(0, list.count());
  EXPECT_EQ("", textOf(list.title));
  EXPECT_EQ(-1, list.selectedIndex());
  EXPECT_EQ(-1, list.indexOfValue(0));
  EXPECT_EQ("", textOf(list.valueAt(0)));
  EXPECT_EQ("", textOf(list.labelAt(0)));
  EXPECT_EQ("", textOf(list.valueForLabel("")));
  EXPECT_EQ("", textOf(list.labelForValue(0)));
  // Selecting reports success even when nothing matches, here because there are no entries at all.
  EXPECT_TRUE(list.selectByValue("x"));
  EXPECT_TRUE(list.selectByLabel("x"));
}

TEST_F(qoChoiceListTest, AddTakesLabelThenValueInOrder) {
  ASSERT_EQ(5, list.count());
  qoChoice* added = list.add("Six", "6", 1);
  ASSERT_EQ(6, list.count());
  // add() answers the entry stored in the list, not a copy, so changes through the pointer reach
  // the list.
  EXPECT_EQ(added, list.entries.get(5));
  EXPECT_EQ("Six", textOf(added->label));
  EXPECT_EQ("6", textOf(added->value));
  EXPECT_EQ(1, added->selected);
  EXPECT_EQ("a", textOf(list.valueAt(0)));
  EXPECT_EQ("One", textOf(list.labelAt(0)));
}

TEST_F(qoChoiceListTest, IndexOutsideTheListGivesTheEmptyText) {
  // 5 equals the count and is thus the first index past the end.
  for (int i : {-1, 5, 100}) {
    EXPECT_EQ("", textOf(list.valueAt(i))) << i;
    EXPECT_EQ("", textOf(list.labelAt(i))) << i;
  }
  EXPECT_EQ("03", textOf(list.valueAt(4)));
  EXPECT_EQ("Five", textOf(list.labelAt(4)));
}

TEST_F(qoChoiceListTest, SelectedIndexIsTheFirstSelected) {
  EXPECT_EQ(1, list.selectedIndex());
  // Entry 1 stays selected as well; the search runs from the front, so the lower index now wins.
  list.entries.get(0)->selected = 1;
  EXPECT_EQ(0, list.selectedIndex());
}

TEST_F(qoChoiceListTest, SelectByValueMarksAllMatchesAndClearsTheRest) {
  // Selected beforehand so that the call has a flag to clear, not just flags to set.
  list.entries.get(0)->selected = 1;
  EXPECT_TRUE(list.selectByValue("b"));
  const int expected[] = {0, 1, 1, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], list.entries.get(i)->selected) << i;
  EXPECT_EQ(1, list.selectedIndex());

  // A value that matches nothing still clears the old selection and answers true.
  EXPECT_TRUE(list.selectByValue("none"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(0, list.entries.get(i)->selected) << i;
  EXPECT_EQ(-1, list.selectedIndex());
}

TEST_F(qoChoiceListTest, SelectByLabelMarksAllMatchesAndClearsTheRest) {
  EXPECT_TRUE(list.selectByLabel("Four"));
  const int expected[] = {0, 0, 0, 1, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], list.entries.get(i)->selected) << i;
  // Byte-wise and case-sensitive.
  EXPECT_TRUE(list.selectByLabel("four"));
  EXPECT_EQ(-1, list.selectedIndex());
}

TEST_F(qoChoiceListTest, NumericLookupsCompareTheDecimalText) {
  EXPECT_EQ(3, list.indexOfValue(3));  // "3", not "03"
  EXPECT_EQ("Four", textOf(list.labelForValue(3)));
  // 30 becomes "30" and must equal the whole value text; sharing the "3" is not enough.
  EXPECT_EQ(-1, list.indexOfValue(30));
  EXPECT_EQ("", textOf(list.labelForValue(30)));

  qoChoiceList numbers;
  numbers.add("minus", "-2", 0);
  numbers.add("zero padded", "05", 0);
  numbers.add("five", "5", 0);
  EXPECT_EQ(0, numbers.indexOfValue(-2));
  // 5 becomes "5", so the entry "05" in front of it is passed over and the answer is index 2.
  EXPECT_EQ(2, numbers.indexOfValue(5));
  EXPECT_EQ("five", textOf(numbers.labelForValue(5)));
}

TEST_F(qoChoiceListTest, LookupsAnswerTheFirstMatch) {
  // Both "Two" entries held "b"; giving the second another value makes it visible which of them
  // answered.
  list.entries.get(2)->value = "c";
  EXPECT_EQ("b", textOf(list.valueForLabel("Two")));
  EXPECT_EQ("", textOf(list.valueForLabel("Zero")));
  list.add("Again", "3", 0);
  EXPECT_EQ(3, list.indexOfValue(3));
  EXPECT_EQ("Four", textOf(list.labelForValue(3)));
}

TEST_F(qoChoiceListTest, ShiftJisLabelsCompareByteWise) {
  // The literal has to be compiled as Shift-JIS, where this character is the bytes 0x95 0x5C. The
  // second byte equals a backslash and must be treated as plain data.
  list.add("表", "9", 0);
  EXPECT_EQ("9", textOf(list.valueForLabel("\x95\x5C")));
  EXPECT_EQ("\x95\x5C", textOf(list.labelForValue(9)));
}

TEST_F(qoChoiceListTest, ClearEmptiesEntriesAndTitle) {
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(0, list.count());
  EXPECT_EQ("", textOf(list.title));
  list.add("x", "1", 0);
  EXPECT_EQ(1, list.count());
}

TEST_F(qoChoiceListTest, CloneCopiesEntriesAndTitle) {
  std::unique_ptr<qoChoiceList> copy(list.clone());
  ASSERT_EQ(5, copy->count());
  EXPECT_EQ("Scale", textOf(copy->title));
  for (int i = 0; i < 5; ++i) {
    // The entries must be different objects with equal contents; shared pointers would fail once
    // the source is cleared.
    EXPECT_NE(list.entries.get(i), copy->entries.get(i)) << i;
    EXPECT_EQ(textOf(list.valueAt(i)), textOf(copy->valueAt(i))) << i;
    EXPECT_EQ(textOf(list.labelAt(i)), textOf(copy->labelAt(i))) << i;
    EXPECT_EQ(list.entries.get(i)->selected, copy->entries.get(i)->selected) << i;
  }
  // The copy lives on after its source is emptied.
  list.clear();
  EXPECT_EQ("Four", textOf(copy->labelAt(3)));
}

TEST_F(qoChoiceListTest, AssignReplacesWhatWasThere) {
  qoChoiceList other;
  other.title = "old";
  other.add("gone", "0", 1);
  EXPECT_TRUE(other.assign(list));
  ASSERT_EQ(5, other.count());
  EXPECT_EQ("One", textOf(other.labelAt(0)));
  EXPECT_EQ("Scale", textOf(other.title));
  // The selection comes along with the entries: "gone" was selected at index 0, and now the
  // source's index 1 is.
  EXPECT_EQ(1, other.selectedIndex());
  other.selectByValue("a");
  EXPECT_EQ(1, list.selectedIndex());  // the source is not shared
}

TEST_F(qoChoiceListTest, AssignToItselfKeepsTheEntries) {
  // Assigning empties the target before it holds the new entries, which for the same list would
  // lose the source; the entries must survive.
  EXPECT_TRUE(list.assign(list));
  EXPECT_EQ(5, list.count());
  EXPECT_EQ("Scale", textOf(list.title));
  EXPECT_EQ("Five", textOf(list.labelAt(4)));
}

TEST(qoChoiceList, FillsWithNoteNames) {
  qoChoiceList list;
  EXPECT_TRUE(forEachNoteName(list));
  ASSERT_EQ(128, list.count());
  // The values are the note numbers as decimal text in rising order, so note 60 is found at index
  // 60.
  EXPECT_EQ(60, list.indexOfValue(60));
  EXPECT_EQ(textOf(noteNumberText(60)), textOf(list.labelForValue(60)));
  EXPECT_EQ(-1, list.selectedIndex());
}

}  // namespace
