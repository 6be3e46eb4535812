/*
 * Checks a list of variation settings: cloning one entry, pruning blank ones, deep copying and
 * index handling. makeEntry builds entries with new, and the list tests hand them over and read
 * them back through at() without deleting them. The clone in the first test belongs to no list, so
 * that test deletes it itself.
 */
#include <gtest/gtest.h>

#include "qocVariationSettings.h"
#include "qocVariationSettingsList.h"

namespace {

qocVariationSettings* makeEntry(const char* name, int first, int second) {
  qocVariationSettings* entry = new qocVariationSettings();
  entry->name = name;
  entry->firstValue = first;
  entry->secondValue = second;
  return entry;
}

// All five fields are moved off their defaults before cloning, so a field that clone() failed to
// copy would show up as its default value.
TEST(qocVariationSettings, NewEntryDefaultsAndClone) {
  qocVariationSettings entry;
  EXPECT_STREQ("", entry.name.text());
  EXPECT_EQ(2, entry.firstValue);
  EXPECT_EQ(0, entry.secondValue);
  EXPECT_EQ(0, entry.instrumentCode);
  EXPECT_STREQ("", entry.soundVariationName.text());
  entry.name = "mute";
  entry.firstValue = 5;
  entry.secondValue = 2;
  entry.instrumentCode = 60;
  entry.soundVariationName = "soft";
  qocVariationSettings* copy = entry.clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_STREQ("mute", copy->name.text());
  EXPECT_EQ(5, copy->firstValue);
  EXPECT_EQ(2, copy->secondValue);
  EXPECT_EQ(60, copy->instrumentCode);
  EXPECT_STREQ("soft", copy->soundVariationName.text());
  delete copy;
}

TEST(qocVariationSettingsList, RemoveBlankTakesOnlyUnnamedEntriesWithBothValuesZero) {
  qocVariationSettingsList list;
  list.append(makeEntry("", 0, 0));       // blank
  list.append(makeEntry("", 2, 0));       // first value set: kept
  list.append(makeEntry("", 0, 1));       // second value set: kept
  list.append(makeEntry("open", 0, 0));   // named: kept
  list.append(makeEntry("", 0, 0));       // blank
  // Nameless as well, but a first value of 2 is enough to survive the pruning.
  qocVariationSettings* fresh = new qocVariationSettings();  // defaults: first value 2
  list.append(fresh);
  EXPECT_TRUE(list.removeBlank());
  // Six entries go in and those at 0 and 4 come out; the survivors keep their order.
  ASSERT_EQ(4, list.count());
  EXPECT_EQ(2, list.at(0)->firstValue);
  EXPECT_EQ(1, list.at(1)->secondValue);
  EXPECT_STREQ("open", list.at(2)->name.text());
  EXPECT_EQ(fresh, list.at(3));
}

TEST(qocVariationSettingsList, CopyMakesNewEntries) {
  qocVariationSettingsList source;
  source.append(makeEntry("a", 2, 1));
  source.append(makeEntry("b", 3, 2));
  source.append(makeEntry("c", 4, 0));
  qocVariationSettingsList copy;
  // Must be gone afterwards: copyFrom replaces the contents, giving 3 entries and not 4.
  copy.append(makeEntry("old", 5, 5));
  EXPECT_TRUE(copy.copyFrom(source));
  ASSERT_EQ(3, copy.count());
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(source.at(i), copy.at(i));
    EXPECT_STREQ(source.at(i)->name.text(), copy.at(i)->name.text());
    EXPECT_EQ(source.at(i)->firstValue, copy.at(i)->firstValue);
    EXPECT_EQ(source.at(i)->secondValue, copy.at(i)->secondValue);
  }
  // Emptying the source must not reach the entries of the copy.
  source.clear();
  EXPECT_EQ(0, source.count());
  EXPECT_STREQ("b", copy.at(1)->name.text());
}

TEST(qocVariationSettingsList, ListAccessAndRemoval) {
  qocVariationSettingsList list;
  qocVariationSettings* a = makeEntry("a", 2, 0);
  qocVariationSettings* b = makeEntry("b", 2, 0);
  EXPECT_TRUE(list.append(a));
  EXPECT_TRUE(list.insert(0, b));
  EXPECT_EQ(0, list.indexOf(b));
  EXPECT_EQ(1, list.indexOf(a));
  EXPECT_EQ(nullptr, list.at(2));
  EXPECT_EQ(nullptr, list.at(-1));
  qocVariationSettings outside;
  EXPECT_EQ(-1, list.indexOf(&outside));
  // Position 3 lies past the end of a two-entry list. A refused entry stays with the caller, here
  // a stack object that no list may delete.
  EXPECT_FALSE(list.insert(3, &outside));
  EXPECT_FALSE(list.append(nullptr));
  EXPECT_FALSE(list.remove(2));
  EXPECT_TRUE(list.remove(0));
  EXPECT_EQ(0, list.indexOf(a));
  EXPECT_TRUE(list.deleteAll());
  EXPECT_EQ(0, list.count());
}

}  // namespace
