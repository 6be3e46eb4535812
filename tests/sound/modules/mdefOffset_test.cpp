#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mdefOffset.h"

namespace mdefOffsetTest {

// An item that counts its destructions, to show which copies are alive.
struct CountedItem : mdefOffsetItem {
  CountedItem(int n, const char* d, int* counter) : mdefOffsetItem(n, d), deaths(counter) {}
  ~CountedItem() override { ++*deaths; }
  int* deaths;
};

std::vector<std::string> dataOf(const mdefOffset& series) {
  std::vector<std::string> out;
  for (int i = 0; series.get(i); ++i) out.push_back(series.get(i)->data.text());
  return out;
}

// Given a range, a base and a step, generate answers its code and leaves
// exactly these item texts; every item's number runs from first upward.
TEST(mdefOffset, GenerateFromRangeBaseAndStep) {
  const struct {
    int first, last;
    const char* base;
    const char* step;
    int answer;
    int count;
    // (index, data) pairs checked; index -1 ends the list
    struct { int index; const char* data; } checks[4];
  } cases[] = {
      {0, 15, "40 10 00", "00 01 00", 0, 16, {{0, "40 10 00"}, {1, "40 11 00"}, {15, "40 1F 00"}, {-1, ""}}},
      // one byte written: the carry out of 7F is lost
      {0, 1, "7F", "01", 0, 2, {{0, "7F"}, {1, "00"}, {-1, ""}}},
      {0, 1, "00 7F", "00 01", 0, 2, {{0, "00 7F"}, {1, "01 00"}, {-1, ""}}},
      {0, 1, "40 10 00", "00", 2, 0, {{-1, ""}}},
      {0, 1, "40 10 00", "", 2, 0, {{-1, ""}}},
      {-1, 5, "00", "01", 3, 0, {{-1, ""}}},
      {0, 128, "00", "01", 3, 0, {{-1, ""}}},
      // the range is checked before the step
      {0, 128, "00", "00", 3, 0, {{-1, ""}}},
      {5, 4, "00", "01", 0, 0, {{-1, ""}}},
      {127, 127, "00", "01", 0, 1, {{0, "00"}, {-1, ""}}},
      // a five-word base is written with four bytes, its low 28 bits
      {0, 1, "01 02 03 04 05", "01", 0, 2, {{0, "02 03 04 05"}, {1, "02 03 04 06"}, {-1, ""}}},
      // words of three characters count for the width but add nothing
      {0, 0, "1 23", "01", 0, 1, {{0, "01 23"}, {-1, ""}}},
      {0, 0, "123", "01", 0, 1, {{0, "00"}, {-1, ""}}},
      {3, 4, "0a\t7", "1", 0, 2, {{0, "0A 07"}, {1, "0A 08"}, {-1, ""}}},
      // no base words: empty data texts
      {0, 2, "", "01", 0, 3, {{0, ""}, {2, ""}, {-1, ""}}},
  };
  for (const auto& c : cases) {
    mdefOffset series;
    series.appendNew(99, "7F");  // earlier items never survive
    series.first = c.first;
    series.last = c.last;
    series.base = c.base;
    series.step = c.step;
    SCOPED_TRACE(std::string(c.base) + " / " + c.step + " / " + std::to_string(c.first) + ".." +
                 std::to_string(c.last));
    EXPECT_EQ(series.generate(), c.answer);
    ASSERT_EQ(series.items.count(), c.count);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(series.get(i)->number, c.first + i);
    for (const auto& check : c.checks) {
      if (check.index < 0) break;
      EXPECT_EQ(std::string(series.get(check.index)->data.text()), check.data) << check.index;
    }
  }
}

// Given a four-byte base and steps up to the full 28 bits over 0..127, the
// sum passes 32 bits; each item still holds its low 28 bits.
TEST(mdefOffset, GenerateFourByteBaseOverTheWholeRange) {
  mdefOffset series;
  series.first = 0;
  series.last = 127;
  series.base = "40 00 00 00";
  series.step = "40 00 00 00";
  ASSERT_EQ(series.generate(), 0);
  ASSERT_EQ(series.items.count(), 128);
  // item i holds (i + 1) * 2^27 modulo 2^28
  for (int i = 0; i < 128; ++i)
    EXPECT_EQ(series.get(i)->data, qoStr(i % 2 == 0 ? "40 00 00 00" : "00 00 00 00")) << i;

  series.base = "00 00 00 00";
  series.step = "7F 7F 7F 7F";
  ASSERT_EQ(series.generate(), 0);
  ASSERT_EQ(series.items.count(), 128);
  EXPECT_EQ(series.get(0)->data, qoStr("00 00 00 00"));
  EXPECT_EQ(series.get(1)->data, qoStr("7F 7F 7F 7F"));
  EXPECT_EQ(series.get(2)->data, qoStr("7F 7F 7F 7E"));
  EXPECT_EQ(series.get(127)->data, qoStr("7F 7F 7F 01"));
}

TEST(mdefOffset, PositionsLookupsAndNextNumber) {
  mdefOffset series;
  EXPECT_EQ(series.nextNumber(), 0);
  EXPECT_EQ(series.get(0), nullptr);
  mdefOffsetItem* seven = series.appendNew(7, "07");
  mdefOffsetItem* three = series.insertNew(0, 3, "03");
  ASSERT_NE(seven, nullptr);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(series.nextNumber(), 8);
  EXPECT_EQ(series.get(0), three);
  EXPECT_EQ(series.get(1), seven);
  EXPECT_EQ(series.get(-1), nullptr);
  EXPECT_EQ(series.get(2), nullptr);
  EXPECT_EQ(series.indexOf(seven), 1);
  EXPECT_EQ(series.indexOf(nullptr), -1);
  mdefOffsetItem stranger;
  EXPECT_EQ(series.indexOf(&stranger), -1);
  // An index outside 0..count makes nothing.
  EXPECT_EQ(series.insertNew(3, 1, "01"), nullptr);
  EXPECT_EQ(series.insertNew(-1, 1, "01"), nullptr);
  EXPECT_FALSE(series.removeAt(-1));
  EXPECT_FALSE(series.removeAt(2));
  EXPECT_EQ(dataOf(series), (std::vector<std::string>{"03", "07"}));
  EXPECT_TRUE(series.removeAt(0));
  EXPECT_EQ(dataOf(series), (std::vector<std::string>{"07"}));

  mdefOffset negatives;
  negatives.appendNew(-5, "");
  negatives.appendNew(-9, "");
  EXPECT_EQ(negatives.nextNumber(), -4);
}

// Numbers as signed values, then data bytes unsigned with a prefix first.
TEST(mdefOffset, SortItemsByNumberThenData) {
  mdefOffset series;
  series.appendNew(2, "B");
  series.appendNew(1, "\xE0");
  series.appendNew(1, "41 00");
  series.appendNew(-1, "Z");
  series.appendNew(1, "7F");
  series.appendNew(1, "41");
  EXPECT_TRUE(series.sortItems());
  EXPECT_EQ(dataOf(series), (std::vector<std::string>{"Z", "41", "41 00", "7F", "\xE0", "B"}));
  EXPECT_EQ(series.get(0)->number, -1);
  EXPECT_EQ(series.get(5)->number, 2);
}

// Given a series holding items of its own, assign leaves none of them alive
// and copies every field and item; the copies are the target's own.
TEST(mdefOffset, AssignMakesAnIndependentDeepCopy) {
  int deaths = 0;
  mdefOffset target;
  target.items.insert(0, new CountedItem(1, "01", &deaths));
  target.items.insert(1, new CountedItem(2, "02", &deaths));
  mdefOffset source;
  source.name = "ch";
  source.first = 0;
  source.last = 2;
  source.base = "00 10 00";
  source.step = "00 01 00";
  ASSERT_EQ(source.generate(), 0);

  EXPECT_TRUE(target.assign(source));
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(target.name, qoStr("ch"));
  EXPECT_EQ(target.first, 0);
  EXPECT_EQ(target.last, 2);
  EXPECT_EQ(target.base, qoStr("00 10 00"));
  EXPECT_EQ(target.step, qoStr("00 01 00"));
  ASSERT_EQ(target.items.count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(target.get(i), source.get(i));
    EXPECT_EQ(target.get(i)->number, source.get(i)->number);
    EXPECT_EQ(target.get(i)->data, source.get(i)->data);
  }
  source.get(0)->data = "7F";
  source.name = "other";
  source.deleteAll();
  EXPECT_EQ(target.get(0)->data, qoStr("00 10 00"));
  EXPECT_EQ(target.name, qoStr("ch"));

  mdefOffsetItem* copy = target.get(2)->clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->number, 2);
  EXPECT_EQ(copy->data, qoStr("00 12 00"));
  delete copy;
}

TEST(mdefOffset, ResetAndDestructionDeleteEveryItem) {
  int deaths = 0;
  {
    mdefOffset series;
    series.name = "n";
    series.first = 1;
    series.last = 3;
    series.base = "01";
    series.step = "01";
    series.items.insert(0, new CountedItem(1, "01", &deaths));
    EXPECT_TRUE(series.reset());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(series.items.count(), 0);
    EXPECT_EQ(series.name, qoStr(""));
    EXPECT_EQ(series.first, 0);
    EXPECT_EQ(series.last, 0);
    EXPECT_EQ(series.base, qoStr(""));
    EXPECT_EQ(series.step, qoStr(""));
    series.items.insert(0, new CountedItem(1, "01", &deaths));
    series.items.insert(1, new CountedItem(2, "02", &deaths));
  }
  EXPECT_EQ(deaths, 3);
}

}  // namespace mdefOffsetTest
