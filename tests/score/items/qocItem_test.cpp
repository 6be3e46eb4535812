/*
 * Exercises the base item directly and through small subclasses that override a few hooks, so that
 * a result can be traced to the base code calling them. Covered are the split of item text into
 * property words, copying, the binary record, durations, panel rows, spans over bars and the cut
 * of a span to one line. The span and line tests read their bars from the global qocScore, which
 * the fixtures create before and destroy after each test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocDrawParams.h"
#include "qocItem.h"
#include "qocItemParamList.h"
#include "qocItemPoint.h"
#include "qocPagePartRef.h"
#include "qocPropCheck.h"
#include "qocScore.h"

namespace {

// Logs every property word it is given, then lets the base apply it.
class WordLog : public qocItem {
public:
  // A word without = arrives with an empty value, so short is logged as short= and an empty field
  // as a lone =.
  bool setProperty(qoStr key, qoStr value) override {
    words.push_back(std::string(key.text()) + "=" + value.text());
    return qocItem::setProperty(key, value);
  }
  std::vector<std::string> words;
};

std::vector<std::string> wordsOf(const char* text) {
  WordLog item;
  EXPECT_TRUE(item.setPropertiesFromText(text));
  return item.words;
}

// A temporary log file, read back line by line.
class TraceFile : public qoTraceCapture {
public:
  std::vector<std::string> lines() const { return traceLinesOf(contents()); }
};

TEST(qocItem, FreshItemIsCentredWithItsOwnSerial) {
  qocItem a;
  qocItem b;
  EXPECT_NE(a.serial, b.serial);
  // Serials are handed out one by one at construction; an item built between a and b would break
  // this step of exactly 1.
  EXPECT_EQ(b.serial, a.serial + 1);
  EXPECT_EQ(a.typeCode, 0);
  EXPECT_EQ(a.align, 4);
  EXPECT_EQ(a.getProperty("align"), "center");
  EXPECT_EQ(a.ownerBar(), nullptr);
  EXPECT_EQ(a.attachedNote, nullptr);
}

TEST(qocItem, AlignReadsBackOnlyKnownValues) {
  const struct {
    const char* value;
    int align;
    const char* back;
  } cases[] = {
      {"left", 1, "left"}, {"right", 2, "right"}, {"center", 4, "center"},
      {"Left", 12, ""},    {"", 12, ""},          {"centre", 12, ""},
  };
  // Matching is case-sensitive. An unknown word is still accepted, but stores 12, which reads back
  // as empty text.
  for (const auto& c : cases) {
    qocItem item;
    EXPECT_TRUE(item.setProperty("align", c.value));
    EXPECT_EQ(item.align, c.align) << c.value;
    EXPECT_EQ(item.getProperty("align"), c.back) << c.value;
  }
}

TEST(qocItem, PositionKeysTakeDecimalValues) {
  const struct {
    const char* text;
    int pos;
    int row;
  } cases[] = {
      {"ix=12\tiy=-3", 12, -3}, {"ix=", 0, 0},          {"ix=abc", 0, 0},
      {"ix=5\tix=9", 9, 0},     {"IX=4\tiy=2", 33, 2},   {"ix=7\tunknown=1", 7, 0},
  };
  // startPos begins at 33 to tell a key that wrote 0 from one that was not matched: ix= and ix=abc
  // give 0, while IX=4 leaves 33. A repeated key keeps its last value, and an unknown one does not
  // fail the text.
  for (const auto& c : cases) {
    qocItem item;
    item.startPos = 33;
    EXPECT_TRUE(item.setPropertiesFromText(c.text));
    EXPECT_EQ(item.startPos, c.pos) << c.text;
    EXPECT_EQ(item.startRow, c.row) << c.text;
  }
  qocItem item;
  EXPECT_EQ(item.getProperty("ix"), "");
  EXPECT_EQ(item.getProperty("iy"), "");
}

TEST(qocItem, ItemTextWordsAreSplitExactly) {
  const struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"a=1\tshort\tb=x=y", {"a=1", "short=", "b=x=y"}},
      {"a=1\t\tb=2\t", {"a=1", "=", "b=2"}},
      // A CR LF pair ends one field; a second one makes an empty field.
      {"a=1\r\nb=2\rc=3\nd=4", {"a=1", "b=2", "c=3", "d=4"}},
      {"a=1\r\n\r\nb=2", {"a=1", "=", "b=2"}},
      // Double-byte characters stay whole: 表 ends in 0x5C.
      {"text=表示\tix=1", {"text=表示", "ix=1"}},
      // A lead byte takes the next byte with it, even a TAB.
      {"text=\x81\tix=5", {"text=\x81\tix=5"}},
  };
  // An empty field in the middle gives a word with empty key and value, but a TAB at the very end
  // adds none.
  for (const auto& c : cases) EXPECT_EQ(wordsOf(c.text), c.words) << c.text;
}

TEST(qocItem, CopyKeepsItsOwnSerialAndLinks) {
  qocItem source;
  source.spareInt1 = 1;
  source.typeCode = 36;
  source.startPos = 2;
  source.startRow = -3;
  source.spareInt2 = 4;
  source.spareInt3 = 5;
  source.spanFlag = 1;
  source.align = 2;
  source.spareFlag = 7;
  source.startBar = 8;
  source.endBar = 9;
  source.endPos = 10;
  source.endRow = 11;
  source.spanUnits = 12;
  source.spanRows = 13;
  source.onset = 14;
  source.lengthNum = 15;
  source.lengthDen = 16;
  qocItem note;
  // The source gets both links so that the nulls checked in the copy show they are not taken over.
  source.attachedNote = &note;
  int marker = 0;  // stands for a bar content; never dereferenced
  source.setOwnerBar(reinterpret_cast<qocPartBar*>(&marker));

  qocItem copy;
  int serial = copy.serial;
  EXPECT_TRUE(copy.copyFrom(source));
  const int got[] = {copy.spareInt1, copy.typeCode,  copy.startPos,  copy.startRow,  copy.spareInt2,
                     copy.spareInt3, copy.spanFlag,  copy.align,     copy.spareFlag, copy.startBar,
                     copy.endBar,    copy.endPos,    copy.endRow,    copy.spanUnits, copy.spanRows,
                     copy.onset,     copy.lengthNum, copy.lengthDen};
  const int want[] = {1, 36, 2, -3, 4, 5, 1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(got[i], want[i]) << i;
  EXPECT_EQ(copy.serial, serial);
  EXPECT_EQ(copy.attachedNote, nullptr);
  EXPECT_EQ(copy.ownerBar(), nullptr);

  qocItem* clone = source.clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone->serial, source.serial);
  EXPECT_EQ(clone->endRow, 11);
  EXPECT_EQ(clone->align, 2);
  delete clone;
}

TEST(qocItem, BaseRecordIsItsVersionByte) {
  qocItem item;
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  EXPECT_EQ(out.size, 1);
  EXPECT_EQ(out.data[0], 0);
  qoMemReader in(out.data, out.size);
  EXPECT_TRUE(item.readBinary(in));
  EXPECT_EQ(in.position, 1);
}

TEST(qocItem, DurationIsAFractionOfAWholeNote) {
  const struct {
    int num, den, q, ticks;
  } cases[] = {{1, 4, 480, 480}, {3, 8, 480, 720}, {1, 1, 96, 384}, {1, 3, 480, 640}, {720, 1920, 480, 720}};
  // The ticks are num * 4 * q / den, with q the ticks of a quarter note: 3/8 at 480 is 3 * 1920 /
  // 8 = 720.
  for (const auto& c : cases) {
    qocItem item;
    item.lengthNum = c.num;
    item.lengthDen = c.den;
    EXPECT_EQ(item.durationTicks(c.q), c.ticks) << c.num << "/" << c.den;
  }
}

// A length that no rhythm layout has reached has no denominator: it is not
// divided by, the item logs its error and has no duration.
TEST(qocItem, ZeroDenominatorIsRefused) {
  TraceFile log;
  qocItem item;
  item.lengthNum = 3;
  EXPECT_EQ(item.durationTicks(480), 0);
  std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\" E:qocItem:1"), std::string::npos) << lines[0];
}

TEST(qocItem, MovesAndEndPoints) {
  qocItem item;
  item.startBar = 1;
  item.startPos = 10;
  item.startRow = 2;
  item.endBar = 1;
  item.endPos = 10;
  item.endRow = 2;
  EXPECT_EQ(item.endPointAt(1, 10, 2), 1);  // both: the start wins
  // The last two arguments choose start and end. Here the end alone moves, from 10, 2 to 15, 1;
  // the next call moves the start alone, to 11, 3, and moveStart then brings it to 0, 0.
  // endPointAt gives 1 for the start, 2 for the end and 0 for neither.
  item.movePoints(5, -1, 0, 1);
  EXPECT_EQ(item.endPointAt(1, 15, 1), 2);
  EXPECT_EQ(item.endPointAt(1, 15, 2), 0);
  item.movePoints(1, 1, 1, 0);
  EXPECT_EQ(item.startPos, 11);
  EXPECT_EQ(item.startRow, 3);
  EXPECT_EQ(item.endPos, 15);
  item.moveStart(-11, -3);
  EXPECT_EQ(item.endPointAt(1, 0, 0), 1);

  qocItemPoint point;
  point.set(7, 8, 9);
  // Selector 3 names neither end: the call succeeds and leaves the point at 7, 8, 9.
  EXPECT_TRUE(item.getEndPoint(point, 3));
  EXPECT_EQ(point.bar, 7);
  EXPECT_EQ(point.position, 8);
  EXPECT_EQ(point.row, 9);
  item.getEndPoint(point, 2);
  EXPECT_EQ(point.position, 15);
  EXPECT_EQ(point.row, 1);
  item.getEndPoint(point, 1);
  EXPECT_EQ(point.position, 0);
  EXPECT_EQ(point.row, 0);
}

TEST(qocItem, SwitchOfAParameterWithoutSwitchReadsOn) {
  class NoSwitch : public qocItem {
  public:
    unsigned char paramSwitchKind(int number) const override { return number == 2 ? 0 : 1; }
  };
  NoSwitch item;
  EXPECT_EQ(item.paramSwitch(1), 0);
  EXPECT_EQ(item.paramSwitch(2), 1);
  EXPECT_EQ(qocItem().paramSwitchKind(5), 1);
}

TEST(qocItem, ItemTextIsWrittenAsItStands) {
  class Texted : public qocItem {
  public:
    bool itemText(qoStr& out) const override {
      // The %d would be taken as a conversion if the text were passed as a format, and the last
      // byte 0x5C is the trail byte of a double-byte character, not an escape. Both have to reach
      // the file unchanged.
      out = "tempo\tname=100%d\ttempo=\x95\x5C";
      return true;
    }
  };
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  std::string path = std::string(folder) + "qocItem_text.txt";
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(Texted().writeItemText(f));
  EXPECT_TRUE(qocItem().writeItemText(f));  // the base writes nothing
  fclose(f);
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Windows does not delete a file that this stream still holds open.
  in.close();
  DeleteFileA(path.c_str());
  EXPECT_EQ(text, "tempo\tname=100%d\ttempo=\x95\x5C");

  qoStr kept = "kept";
  EXPECT_TRUE(qocItem().itemText(kept));
  EXPECT_EQ(kept, "kept");
}

TEST(qocItem, MeasureGivesTheDrawnBox) {
  class Box : public qocItem {
  public:
    bool drawInContext(imgData& drawing, qocPagePartRef&) override {
      drawing.clear();
      // The box runs from -3 to 7 across and from -4 to 2 down, so the size is the plain
      // difference, 10 by 6; the base item measures 0 by 0.
      drawing.extendBox(-3, -4);
      drawing.extendBox(7, 2);
      return true;
    }
  };
  qocPagePartRef context;
  int width = -1, height = -1;
  EXPECT_TRUE(Box().measure(width, height, context));
  EXPECT_EQ(width, 10);
  EXPECT_EQ(height, 6);
  EXPECT_TRUE(qocItem().measure(width, height, context));
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

// Properties 1..4 in groups 3, 1, 3, 7 (listed out of order), shown as
// check boxes; a class with extra properties also counts group 15.
class GroupedItem : public qocItem {
public:
  bool listGroupedProperties(qoPtrList<int>& numbers) const override {
    numbers.clear();
    for (int n : {3, 1, 4, 2}) numbers.append(n);
    return true;
  }
  // Appends without clearing, unlike the two other lists. 9 is a number without a row, and having
  // 4 before 1 shows that rows follow this order.
  bool listProperties(qoPtrList<int>& numbers) const override {
    for (int n : {4, 9, 1}) numbers.append(n);
    return true;
  }
  bool listExtraProperties(qoPtrList<int>& numbers) const override {
    numbers.clear();
    if (extra) numbers.append(5);
    return true;
  }
  int propertyGroup(int number) const override {
    const int groups[] = {0, 3, 1, 3, 7};
    return number >= 1 && number <= 4 ? groups[number] : 0;
  }
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override {
    if (number > 4) return nullptr;  // 9 has no row
    made.push_back(number);
    return new qocPropCheck(&panel, nextId, this, number, "x", false);
  }
  bool extra = false;
  std::vector<int> made;
};

std::vector<int> groupsOf(const qocItem& item) {
  qoPtrList<int> groups;
  // The stale 99 would turn up in the result if listPropertyGroups did not empty the list.
  groups.append(99);
  EXPECT_TRUE(item.listPropertyGroups(groups));
  std::vector<int> result;
  for (int i = 0; i < groups.count(); ++i) result.push_back(groups.get(i));
  return result;
}

TEST(qocItem, PropertyGroupsCountTheirProperties) {
  EXPECT_EQ(groupsOf(qocItem()), std::vector<int>{});
  GroupedItem item;
  // Properties 1 to 4 give groups 3, 1, 3, 7; the result is sorted and names group 3 once.
  EXPECT_EQ(groupsOf(item), (std::vector<int>{1, 3, 7}));
  item.extra = true;
  EXPECT_EQ(groupsOf(item), (std::vector<int>{1, 3, 7, 15}));
}

TEST(qocItem, PropertyRowsAreBuiltInListOrderOrByGroup) {
  GroupedItem item;
  qocItemParamList panel;
  int nextId = 100;
  // 4 and 1 take one id each, 100 and 101, and 9 is skipped without using one, so both nextId and
  // the return value are 102.
  EXPECT_EQ(item.buildPropertyFields(panel, nextId), 102);
  EXPECT_EQ(item.made, (std::vector<int>{4, 1}));
  EXPECT_EQ(panel.fields.count(), 2);
  EXPECT_EQ(nextId, 102);

  item.made.clear();
  // Group 3 holds properties 1 and 3. They are built in rising number although the grouped list
  // has 3 first, and their rows are added to the two already in the panel.
  EXPECT_EQ(item.buildGroupPropertyFields(panel, nextId, 3), 104);
  EXPECT_EQ(item.made, (std::vector<int>{1, 3}));
  EXPECT_EQ(panel.fields.count(), 4);
  item.made.clear();
  EXPECT_EQ(item.buildGroupPropertyFields(panel, nextId, 5), 104);
  EXPECT_TRUE(item.made.empty());
  EXPECT_EQ(item.buildPropertyFieldsAgain(panel, nextId), 106);
}

// A score of bars 0..5: head (8), four counted bars of 50, end (1).
class ScoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    const int kinds[][2] = {{1, 8}, {0, 50}, {0, 50}, {0, 50}, {0, 50}, {2, 1}};
    for (const auto& k : kinds) {
      qocBar* bar = new qocBar();
      bar->kind = k[0];
      bar->length = k[1];
      qocScore::instance()->bars.append(bar);
    }
    qocScore::instance()->renumberBars();
  }
  void TearDown() override { qocScore::destroyGlobal(); }
};

// A span item that keeps at least 10 position units.
class SpanItem : public qocItem {
public:
  bool isSpan() const override { return true; }
  // Ignores the font, which is why the tests may pass null for it.
  int minimumSpan(qocDrawFontBase*) const override { return 10; }
  void place(int bar1, int pos1, int bar2, int pos2) {
    startBar = bar1;
    startPos = pos1;
    endBar = bar2;
    endPos = pos2;
  }
};

TEST_F(ScoreTest, SpanLengthRunsOverTheCountedBars) {
  const struct {
    int bar1, pos1, bar2, pos2, length;
  } cases[] = {
      {1, 10, 1, 30, 20}, {1, 30, 1, 10, 0}, {2, 10, 1, 40, 0},  {1, 40, 2, 10, 20},
      {1, 10, 3, 5, 95},  {0, 4, 1, 5, 1},   {1, 0, 4, 50, 200}, {2, 0, 2, 0, 0},
  };
  // From 1:10 to 3:5 the length is 40 + 50 + 5 = 95. The head bar adds no columns, so 0:4 to 1:5
  // gives 5 - 4 = 1, and an end before its start gives 0, not a negative length.
  for (const auto& c : cases) {
    SpanItem item;
    item.place(c.bar1, c.pos1, c.bar2, c.pos2);
    item.startRow = 2;
    item.endRow = -1;
    EXPECT_EQ(item.spanLength(), c.length) << c.bar1 << ":" << c.pos1 << "-" << c.bar2 << ":" << c.pos2;
    EXPECT_TRUE(item.updateSpanCache());
    EXPECT_EQ(item.spanUnits, c.length);
    EXPECT_EQ(item.spanRows, -3);
    EXPECT_TRUE(item.resetSpanCache());
    EXPECT_EQ(item.spanUnits, 0);
    EXPECT_EQ(item.spanRows, 0);
  }
}

TEST_F(ScoreTest, ShortSpansAreStretchedToTheirMinimum) {
  SpanItem item;
  item.place(2, 45, 2, 48);
  item.startRow = 3;
  item.endRow = 4;
  // The span is 3 units long. Its end goes to 45 + 10 = 55, which is 5 in the next bar of 50.
  EXPECT_TRUE(item.keepMinimumByEnd(nullptr));
  EXPECT_EQ(item.endBar, 3);
  EXPECT_EQ(item.endPos, 5);
  EXPECT_EQ(item.startRow, 3);
  EXPECT_EQ(item.endRow, 4);

  item.place(3, 4, 3, 4);
  // Here the start goes back instead: 4 - 10 = -6, which is 44 in bar 2.
  EXPECT_TRUE(item.keepMinimumByStart(nullptr));
  EXPECT_EQ(item.startBar, 2);
  EXPECT_EQ(item.startPos, 44);

  // Long enough: nothing moves.
  item.place(1, 0, 1, 10);
  item.keepMinimumByStart(nullptr);
  item.keepMinimumByEnd(nullptr);
  EXPECT_EQ(item.startPos, 0);
  EXPECT_EQ(item.endPos, 10);

  // Near the end of the score the end stops at the last counted column.
  item.place(4, 45, 4, 45);
  // 45 + 10 would need a bar after the four counted ones, so the end stays at 49 and the span gets
  // 4 of its 10 units.
  item.keepMinimumByEnd(nullptr);
  EXPECT_EQ(item.endBar, 4);
  EXPECT_EQ(item.endPos, 49);
}

// Five bars of 50 units drawn 4 pixels a unit, side by side from x = 0.
class PlaceInLineTest : public ::testing::Test {
protected:
  // start and end count units, layoutXStart and layoutXEnd pixels with the last one included: bar
  // 1 runs from unit 50 to 100 and covers pixels 200 to 399.
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    for (int i = 0; i < 5; ++i) {
      qocBar* bar = new qocBar();
      bar->start = 50 * i;
      bar->end = 50 * i + 50;
      bar->layoutXStart = 200 * i;
      bar->layoutXEnd = 200 * i + 199;
      qocScore::instance()->bars.append(bar);
    }
  }
  void TearDown() override { qocScore::destroyGlobal(); }
  qocDrawFontBmp font;
};

TEST_F(PlaceInLineTest, SpanInsideTheLine) {
  qocItem item;
  item.startBar = 1;
  item.startPos = 10;
  item.endBar = 2;
  item.endPos = 20;
  item.spanUnits = 60;
  qocDrawParams params;
  // The last two arguments are the first and last bar of the line. The results are the left edge,
  // 200 + 10 * 4 = 240, and the width, 400 + 20 * 4 - 240 = 240.
  params.set(&font, nullptr, 0, 0, 1000, 100, 1, 0, 4);
  EXPECT_TRUE(item.placeInLine(params));
  EXPECT_EQ(params.results[0], 240);  // bar 1 at 200 plus 10 units
  EXPECT_EQ(params.results[1], 240);  // to bar 2 at 400 plus 20 units
  EXPECT_EQ(params.resultFlags[0], 1);  // starts inside
  EXPECT_EQ(params.resultFlags[1], 1);  // ends inside
  EXPECT_DOUBLE_EQ(params.startFraction, 0.0);
  EXPECT_DOUBLE_EQ(params.endFraction, 1.0);
}

TEST_F(PlaceInLineTest, SpanCrossingTheLineIsCutToIt) {
  qocItem item;
  item.startBar = 0;
  item.startPos = 25;
  item.endBar = 4;
  item.endPos = 25;
  item.spanUnits = 200;
  qocDrawParams params;
  // The line holds bars 1 and 2, units 50 to 150. The span starts at unit 25 and is 200 long, so
  // the visible piece runs from (50 - 25) / 200 to (150 - 25) / 200 of it, and from pixel 200 to
  // pixel 599, the last of bar 2.
  params.set(&font, nullptr, 0, 0, 1000, 100, 1, 1, 2);
  EXPECT_TRUE(item.placeInLine(params));
  EXPECT_EQ(params.results[0], 200);
  EXPECT_EQ(params.results[1], 599 - 200);  // to the last bar's last column
  EXPECT_EQ(params.resultFlags[0], 0);  // continues from before the line
  EXPECT_EQ(params.resultFlags[1], 0);  // goes on after it
  EXPECT_DOUBLE_EQ(params.startFraction, 25.0 / 200);
  EXPECT_DOUBLE_EQ(params.endFraction, 125.0 / 200);
}

TEST_F(PlaceInLineTest, NoPieceOutsideTheLineOrOutOfView) {
  qocItem item;
  item.startBar = 3;
  item.endBar = 4;
  item.endPos = 10;
  item.spanUnits = 60;
  qocDrawParams params;
  params.set(&font, nullptr, 0, 0, 1000, 100, 1, 0, 2);
  EXPECT_FALSE(item.placeInLine(params));  // starts after the line
  params.set(&font, nullptr, -2000, 0, 1000, 100, 1, 0, 4);
  EXPECT_FALSE(item.placeInLine(params));  // left of the surface
  params.set(&font, nullptr, 0, 0, 1000, 100, 1, 0, 4);
  // The fractions are shares of spanUnits, so a cached 0 is refused; the cache has to be filled
  // before placing.
  item.spanUnits = 0;
  EXPECT_FALSE(item.placeInLine(params));  // stale span cache
  // Back to 60, so that the refusal below comes from start and end meeting at 3:0.
  item.spanUnits = 60;
  item.endBar = 3;
  item.endPos = 0;
  EXPECT_FALSE(item.placeInLine(params));  // no width
}

}  // namespace
