// The play order: multi-bar rests and counted sections written out,
// repeats with their endings walked, D.C., D.S., To Coda and Fine taken,
// every bar with the pass on which it is played, and the two repeat
// faults reported with their bar numbers. The tables give the marks bar
// by bar as the interpretation leaves them in the bar records; the last
// tests read them from a score's bar lines and items.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "qocBar.h"
#include "qocItemFactory.h"
#include "qocItemRestMes.h"
#include "qocJumpResolver.h"
#include "qocMultiRestExpander.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartConductor.h"
#include "qocPartNormal.h"
#include "qocPerfBarRecord.h"
#include "qocPerfBuilder.h"
#include "qocRepeatCountExpander.h"
#include "qocRepeatGroup.h"
#include "qocRepeatNode.h"
#include "qocRepeatResolver.h"
#include "qocScore.h"

namespace playorder {

// A score of the conductor part and one normal part over bars 0..lastBar
// (bar 0 the header bar with display number 0, bar k display number k).
struct BarScore {
  explicit BarScore(int lastBar) {
    conductor = new qocPartConductor();
    normal = new qocPartNormal();
    score.parts.append(conductor);
    score.parts.append(normal);
    for (int i = 0; i < score.parts.count(); ++i) score.parts.get(i)->partIndex = i;
    for (int j = 0; j <= lastBar; ++j) {
      qocBar* bar = new qocBar();
      bar->displayNumber = j;
      score.bars.append(bar);
      for (int i = 0; i < score.parts.count(); ++i) score.parts.get(i)->appendBar();
    }
  }
  qocScore score;
  qocPartConductor* conductor;
  qocPartNormal* normal;
};

struct Outcome {
  std::string order;   // bar indices as played
  std::string passes;  // the pass of each
  std::string error;   // the builder's error text
};

std::string joined(const qoPtrList<qocPerfBarRecord*>& list, bool passes) {
  std::ostringstream out;
  for (int i = 0; i < list.count(); ++i) {
    if (i > 0) out << ' ';
    out << (passes ? list.get(i)->passNumber : list.get(i)->barIndex);
  }
  return out.str();
}

// Writes one mark "bar:kind[=value]" into the records (or the score, for a
// multi-bar rest). Kinds: start, end, volta, rep, dc, ds, segno, to, coda,
// fine, rest; the value is the word's raw value (default 1).
void applyMark(const std::string& mark, qoPtrList<qocPerfBarRecord*>& records, BarScore& s) {
  int bar = std::atoi(mark.c_str());
  std::string kind = mark.substr(mark.find(':') + 1);
  int value = 1;
  size_t eq = kind.find('=');
  if (eq != std::string::npos) {
    value = (int)std::strtol(kind.c_str() + eq + 1, nullptr, 0);
    kind = kind.substr(0, eq);
  }
  qocPerfBarRecord* r = records.get(bar);
  if (kind == "start") r->barlineWord |= 0x100;
  else if (kind == "end") r->barlineWord |= 0x200;
  else if (kind == "volta") r->voltaWord = value;
  else if (kind == "rep") r->repeatWord |= value;
  else if (kind == "dc") r->dcWord = value;
  else if (kind == "ds") r->dsWord = value;
  else if (kind == "segno") r->segnoWord = value;
  else if (kind == "to") r->toWord = value;
  else if (kind == "coda") r->codaWord = value;
  else if (kind == "fine") r->fine = 1;
  else if (kind == "rest") {
    qocItemRestMes* rest = new qocItemRestMes();
    rest->count = value;
    s.normal->bar(bar)->addItem(rest);
  } else ADD_FAILURE() << "unknown mark " << mark;
}

// The four stages over bars 0..lastBar with the marks (space separated);
// bar 1 opens a repeat as every first counted bar does.
Outcome playOrderOf(int lastBar, const char* marks, int repeatMethod = 0, int jumpSelector = 0) {
  BarScore s(lastBar);
  s.score.repeatMethod = repeatMethod;
  qocPerfBuilder builder;
  builder.score = &s.score;
  builder.jumpSelector = (signed char)jumpSelector;
  for (int j = 0; j <= lastBar; ++j) {
    qocPerfBarRecord* r = new qocPerfBarRecord();
    r->barIndex = j;
    r->displayNumber = j;
    if (j == 1) r->barlineWord = 0x100;
    builder.barRecords.append(r);
  }
  std::istringstream words(marks);
  std::string mark;
  while (words >> mark) applyMark(mark, builder.barRecords, s);
  builder.resolvePlayOrder();
  Outcome out{joined(builder.playOrder, false), joined(builder.playOrder, true), builder.errorText.text()};
  builder.score = nullptr;
  return out;
}

struct OrderCase {
  const char* what;
  int lastBar;
  const char* marks;
  int repeatMethod;
  int jumpSelector;
  const char* order;
  const char* passes;
  const char* error;
};

// Each row: given the marks, the bars are played in this order, each copy
// on this pass, and the build ends with this error text.
const OrderCase kOrderCases[] = {
    {"no marks", 5, "", 0, 0, "0 1 2 3 4 5", "1 1 1 1 1 1", ""},
    {"plain repeat 2..3", 5, "2:start 3:end", 0, 0, "0 1 2 3 2 3 4 5", "1 1 1 1 2 2 1 1", ""},
    {"end-repeat without start returns to bar 1", 4, "3:end", 0, 0, "0 1 2 3 1 2 3 4", "1 1 1 1 2 2 2 1", ""},
    {"endings 1 and 2", 5, "1:start 3:volta=2 3:end 4:volta=4", 0, 0, "0 1 2 3 1 2 4 5", "1 1 1 1 2 2 1 1",
     ""},
    {"ending 2 missing", 5, "3:volta=2 3:end", 0, 0, "0 1 2 3 1 2", "1 1 1 1 2 2",
     "2 番括弧が見つかりません。(3 小節目)"},
    {"second ending before any end-repeat", 5, "3:volta=2 4:volta=4", 0, 0, "0 1 2 3", "1 1 1 1",
     "反復の戻り記号が見つかりません。(4 小節目)"},
    {"one bar holding endings 1 and 2, ending 3 after it", 5, "3:volta=6 3:end 4:volta=8", 0, 0,
     "0 1 2 3 1 2 3 1 2 4 5", "1 1 1 1 2 2 2 3 3 1 1", ""},
    {"end-repeat closing two repeats returns to the inner start", 6, "3:start 4:end 5:end", 0, 0,
     "0 1 2 3 4 3 4 5 3 4 5 6", "1 1 1 1 1 2 2 1 3 3 2 1", ""},
    {"a start-repeat in the end-repeat bar repeats that bar", 4, "2:start 2:end", 0, 0, "0 1 2 2 3 4",
     "1 1 1 2 1 1", ""},
    {"section played 3 times", 4, "2:rep=2 3:rep=0x20", 0, 0, "0 1 2 3 2 3 2 3 4", "1 1 1 1 1 1 1 1 1", ""},
    {"section played 2 times without its closing mark", 4, "2:rep=1", 0, 0, "0 1 2 3 4 2 3 4",
     "1 1 1 1 1 1 1 1", ""},
    {"section played 4 times in one bar", 3, "2:rep=4 2:rep=0x40", 0, 0, "0 1 2 2 2 2 3", "1 1 1 1 1 1 1", ""},
    {"a bar opening two sections expands the first", 4, "2:rep=3 3:rep=0x30", 0, 0, "0 1 2 3 2 3 4",
     "1 1 1 1 1 1 1", ""},
    {"multi-bar rest of 4", 3, "2:rest=4", 0, 0, "0 1 2 2 2 2 3", "1 1 1 1 1 1 1", ""},
    {"multi-bar rest of 1", 3, "2:rest=1", 0, 0, "0 1 2 3", "1 1 1 1", ""},
    {"Fine after D.C.", 5, "2:fine 4:dc", 0, 0, "0 1 2 3 4 1 2", "1 1 1 1 1 2 2", ""},
    {"Fine without a jump is played through", 4, "2:fine", 0, 0, "0 1 2 3 4", "1 1 1 1 1", ""},
    {"D.C. con replica by the score's method", 4, "2:end 3:fine 4:dc", 0, 0, "0 1 2 1 2 3 4 1 2 1 2 3",
     "1 1 1 2 2 1 1 3 3 4 4 2", ""},
    {"D.C. forced senza", 4, "2:end 3:fine 4:dc=0x20000001", 0, 0, "0 1 2 1 2 3 4 1 2 3",
     "1 1 1 2 2 1 1 3 3 2", ""},
    {"D.C. senza replica by the score's method", 4, "2:end 3:fine 4:dc", 1, 0, "0 1 2 1 2 3 4 1 2 3",
     "1 1 1 2 2 1 1 3 3 2", ""},
    {"D.C. forced con over the score's senza", 4, "2:end 3:fine 4:dc=0x10000001", 1, 0,
     "0 1 2 1 2 3 4 1 2 1 2 3", "1 1 1 2 2 1 1 3 3 4 4 2", ""},
    {"both forcing bits: senza wins", 4, "2:end 3:fine 4:dc=0x30000001", 0, 0, "0 1 2 1 2 3 4 1 2 3",
     "1 1 1 2 2 1 1 3 3 2", ""},
    {"D.S. al Coda", 7, "2:segno 3:to 4:ds 6:coda", 0, 0, "0 1 2 3 4 2 3 6 7", "1 1 1 1 1 2 2 1 1", ""},
    {"D.C. in the end-repeat bar", 4, "3:end 3:dc", 0, 0, "0 1 2 3 1 2 3 1 2 3 1 2 3 4",
     "1 1 1 1 2 2 2 3 3 3 4 4 4 1", ""},
    {"D.C. inside a repeat acts on the last pass only", 4, "2:dc 3:end", 0, 0, "0 1 2 3 1 2 1 2 3 1 2 3 4",
     "1 1 1 1 2 2 3 3 2 4 4 3 1", ""},
    {"D.S. without a segno acts as D.C.", 4, "3:ds", 0, 0, "0 1 2 3 1 2 3 4", "1 1 1 1 2 2 2 1", ""},
    {"taken To Coda without a coda ends after it", 5, "2:segno 3:to 4:ds", 0, 0, "0 1 2 3 4 2 3",
     "1 1 1 1 1 2 2", ""},
    {"segno in a repeated section, con: back on the first pass", 5, "2:segno 3:end 4:ds", 0, 0,
     "0 1 2 3 1 2 3 4 2 3 1 2 3 4 5", "1 1 1 1 2 2 2 1 3 3 3 4 4 2 1", ""},
    {"segno in a repeated section, senza: on the last pass", 5, "2:segno 3:end 4:ds=0x20000001", 0, 0,
     "0 1 2 3 1 2 3 4 2 3 4 5", "1 1 1 1 2 2 2 1 3 3 2 1", ""},
    {"numbered D.S. and To Coda in sequence", 9,
     "2:segno=2 3:to=2 4:ds=2 5:coda=2 5:segno=4 6:to=4 7:ds=4 8:coda=4", 0, 2,
     "0 1 2 3 4 2 3 5 6 7 5 6 8 9", "1 1 1 1 1 2 2 1 1 1 2 2 1 1", ""},
    {"a To Coda of another number is played through", 6, "2:segno=2 3:to=4 4:ds=2 5:coda=4", 0, 1,
     "0 1 2 3 4 2 3 4 5 6", "1 1 1 1 1 2 2 2 1 1", ""},
    {"Fine once one numbered D.S. is taken (selector 1)", 7, "2:segno=2 3:fine 4:ds=2 5:segno=4 6:ds=4", 0,
     1, "0 1 2 3 4 2 3", "1 1 1 1 1 2 2", ""},
    {"Fine only after two numbered D.S. (selector 2)", 7, "2:segno=2 4:ds=2 5:segno=4 6:ds=4 7:fine", 0, 2,
     "0 1 2 3 4 2 3 4 5 6 5 6 7", "1 1 1 1 1 2 2 2 1 1 2 2 1", ""},
    {"Fine not honoured while the selector is not reached", 7, "2:segno=2 3:fine 4:ds=2", 0, 2,
     "0 1 2 3 4 2 3 4 5 6 7", "1 1 1 1 1 2 2 2 1 1 1", ""},
    {"a D.C. reached again clears the jump: a Fine after it plays through", 5, "3:dc 4:fine", 0, 0,
     "0 1 2 3 1 2 3 4 5", "1 1 1 1 2 2 2 1 1", ""},
    {"multi-bar rest inside a repeat", 4, "2:rest=3 3:end", 0, 0, "0 1 2 2 2 3 1 2 2 2 3 4",
     "1 1 1 1 1 1 2 2 2 2 2 1", ""},
    {"ending missing in the header bar: nothing to play", 3, "0:volta=4", 0, 0, "", "",
     "1 番括弧が見つかりません。"},
};

TEST(qocPlayOrder, EveryCaseOfTheTable) {
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.what);
    Outcome out = playOrderOf(c.lastBar, c.marks, c.repeatMethod, c.jumpSelector);
    EXPECT_EQ(out.order, c.order);
    EXPECT_EQ(out.passes, c.passes);
    EXPECT_EQ(out.error, c.error);
  }
}

// The groups of a resolved list, walked by the cursor in both modes and
// backward; a senza walk hears a repeated section once, with its last
// ending.
struct GroupCase {
  const char* what;
  int lastBar;
  const char* marks;
  const char* forward;
  const char* backward;
  const char* commonLasts;
};

const GroupCase kGroupCases[] = {
    {"plain repeat", 5, "2:start 3:end", "Con { 0 1 2 3 2 3 4 5 } Senza { 0 1 2 3 4 5 }",
     "Back { 5 4 3 2 3 2 1 0 }", "1 1"},
    {"endings", 5, "1:start 3:volta=2 3:end 4:volta=4", "Con { 0 1 2 3 1 2 4 5 } Senza { 0 1 2 4 5 }",
     "Back { 5 4 2 1 3 2 1 0 }", "0 1"},
    {"no marks", 3, "", "Con { 0 1 2 3 } Senza { 0 1 2 3 }", "Back { 3 2 1 0 }", "3"},
};

TEST(qocPlayOrder, GroupsAndTheCursorWalk) {
  for (const GroupCase& c : kGroupCases) {
    SCOPED_TRACE(c.what);
    BarScore s(c.lastBar);
    qocPerfBuilder builder;
    builder.score = &s.score;
    for (int j = 0; j <= c.lastBar; ++j) {
      qocPerfBarRecord* r = new qocPerfBarRecord();
      r->barIndex = j;
      r->displayNumber = j;
      if (j == 1) r->barlineWord = 0x100;
      builder.barRecords.append(r);
    }
    std::istringstream words(c.marks);
    std::string mark;
    while (words >> mark) applyMark(mark, builder.barRecords, s);
    builder.resolvePlayOrder();
    std::string commons;
    for (int g = 0; g < builder.stageList3.count(); ++g)
      commons += (g ? " " : "") + std::to_string(builder.stageList3.get(g)->commonLast);
    EXPECT_EQ(commons, c.commonLasts);
    qocRepeatNode cursor;
    cursor.assign(builder.stageList3);
    EXPECT_EQ(std::string(cursor.describeForward().text()), c.forward);
    EXPECT_EQ(std::string(cursor.describeBackward().text()), c.backward);
    builder.score = nullptr;
  }
}

// A revisit that does not begin at the pass's first bar splits the pass:
// the bars before it stay, the revisited ones move into a new group.
TEST(qocPlayOrder, ARevisitSplitsThePass) {
  qocPerfBarRecord bars[4];
  for (int j = 0; j < 4; ++j) bars[j].barIndex = j;
  qoPtrList<qocRepeatGroup*> groups;
  qocRepeatResolver resolver;
  for (int j : {0, 1, 2, 3, 2, 3}) resolver.appendToGroups(&groups, &bars[j]);
  ASSERT_EQ(groups.count(), 2);
  ASSERT_EQ(groups.get(0)->passes.count(), 1);
  EXPECT_EQ(groups.get(0)->passes.get(0)->bars.count(), 2);
  ASSERT_EQ(groups.get(1)->passes.count(), 2);
  EXPECT_EQ(groups.get(1)->passes.get(0)->bars.get(0), &bars[2]);
  EXPECT_EQ(groups.get(1)->passes.get(0)->bars.count(), 2);
  EXPECT_EQ(groups.get(1)->passes.get(1)->bars.count(), 2);
  // The pass records are the very records given, not copies.
  EXPECT_EQ(groups.get(1)->passes.get(1)->bars.get(1), &bars[3]);
  ::deleteOwnedItems(groups);
}

// Passes of different lengths share their bars up to the shorter one's
// end; a group without passes has no common part.
TEST(qocPlayOrder, CommonPrefixOfThePasses) {
  qocPerfBarRecord bars[5];
  for (int j = 0; j < 5; ++j) bars[j].barIndex = j;
  qocRepeatGroup group;
  group.computeCommonPrefix();
  EXPECT_EQ(group.commonLast, -1);
  const int passes[3][4] = {{1, 2, 3, -1}, {1, 2, 3, 4}, {1, 2, 4, -1}};
  for (const auto& p : passes) {
    qocListHolder* pass = new qocListHolder();
    for (int b : p)
      if (b >= 0) pass->bars.append(&bars[b]);
    group.passes.append(pass);
  }
  group.computeCommonPrefix();
  EXPECT_EQ(group.commonLast, 1);
}

// Mended: when the repeat resolution stopped at the very first bar there
// is no group to walk, and the play order stays empty (the cursor never
// reads a missing group, pass or record).
TEST(qocPlayOrder, NoGroupsGiveAnEmptyPlayOrder) {
  qocJumpResolver resolver;
  qoPtrList<qocPerfBarRecord*> out;
  qoPtrList<qocRepeatGroup*> groups;
  EXPECT_TRUE(resolver.resolve(&out, groups));
  EXPECT_EQ(out.count(), 0);

  // Empty groups and passes are stepped over, also at the start.
  qocRepeatGroup* empty = new qocRepeatGroup();
  qocRepeatGroup* emptyPass = new qocRepeatGroup();
  emptyPass->passes.append(new qocListHolder());
  groups.append(empty);
  groups.append(emptyPass);
  EXPECT_TRUE(resolver.resolve(&out, groups));
  EXPECT_EQ(out.count(), 0);
  qocPerfBarRecord bar;
  bar.displayNumber = 1;
  qocRepeatGroup* real = new qocRepeatGroup();
  real->passes.append(new qocListHolder());
  real->passes.get(0)->bars.append(&bar);
  groups.append(real);
  groups.append(new qocRepeatGroup());
  EXPECT_TRUE(resolver.resolve(&out, groups));
  ASSERT_EQ(out.count(), 1);
  EXPECT_EQ(out.get(0)->passNumber, 1);
  qocRepeatNode cursor;
  cursor.assign(groups);
  EXPECT_EQ(cursor.bar, &bar);
  EXPECT_EQ(cursor.next(qocRepeatNode::modeCon), nullptr);
  EXPECT_EQ(cursor.next(qocRepeatNode::modeCon), nullptr);
  EXPECT_EQ(std::string(cursor.describeBackward().text()), "Back { 1 }");
  ::deleteOwnedItems(out);
  ::deleteOwnedItems(groups);
}

// Multi-bar rest copies: the marks that open something stay on the first
// copy, those that close or leave something on the last.
TEST(qocPlayOrder, MultiBarRestCopiesKeepTheirMarks) {
  BarScore s(2);
  qocItemRestMes* rest = new qocItemRestMes();
  rest->count = 3;
  s.normal->bar(1)->addItem(rest);
  qocPerfBuilder builder;
  builder.score = &s.score;
  qocPerfBarRecord* r = new qocPerfBarRecord();
  r->barIndex = 1;
  r->displayNumber = 1;
  r->anchor = 1;
  r->repeatWord = 0x11;
  r->barlineWord = 0x300;
  r->voltaWord = 2;
  r->dcWord = 1;
  r->dsWord = 1;
  r->toWord = 1;
  r->codaWord = 1;
  r->segnoWord = 1;
  r->fine = 1;
  builder.barRecords.append(r);
  builder.firstStage->expand(&builder.stageList1, builder.barRecords);
  ASSERT_EQ(builder.stageList1.count(), 3);
  struct Expect {
    int repeatWord, barlineWord, voltaWord, dsWord, toWord, codaWord, segnoWord, fine;
  };
  const Expect expected[3] = {{0x01, 0x100, 2, 0, 0, 1, 1, 0},
                              {0, 0, 0, 0, 0, 0, 0, 0},
                              {0x10, 0x200, 0, 1, 1, 0, 0, 1}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const qocPerfBarRecord* c = builder.stageList1.get(k);
    EXPECT_NE(c, r);
    EXPECT_EQ(c->barIndex, 1);
    EXPECT_EQ(c->displayNumber, 1);
    EXPECT_EQ(c->repeatWord, expected[k].repeatWord);
    EXPECT_EQ(c->barlineWord, expected[k].barlineWord);
    EXPECT_EQ(c->voltaWord, expected[k].voltaWord);
    EXPECT_EQ(c->dsWord, expected[k].dsWord);
    EXPECT_EQ(c->toWord, expected[k].toWord);
    EXPECT_EQ(c->codaWord, expected[k].codaWord);
    EXPECT_EQ(c->segnoWord, expected[k].segnoWord);
    EXPECT_EQ(c->fine, expected[k].fine);
    EXPECT_EQ(c->dcWord, 1);
    EXPECT_EQ(c->anchor, 1);
  }
  // A damaged count from a file makes no more bars than a rest can count.
  rest->count = 2000000000;
  ::deleteOwnedItems(builder.stageList1);
  builder.firstStage->expand(&builder.stageList1, builder.barRecords);
  EXPECT_EQ(builder.stageList1.count(), 999);
  builder.score = nullptr;
}

// Written-out section copies: the first run keeps segno, coda and ending,
// the last keeps Fine, D.S. and To Coda; the bar lines stay on every copy.
TEST(qocPlayOrder, CountedSectionCopiesKeepTheirMarks) {
  qocPerfBuilder builder;
  for (int j = 0; j < 2; ++j) {
    qocPerfBarRecord* r = new qocPerfBarRecord();
    r->barIndex = j;
    r->repeatWord = j == 0 ? 2 : 0x20;
    r->barlineWord = 0x200;
    r->voltaWord = 2;
    r->dsWord = 1;
    r->toWord = 1;
    r->codaWord = 1;
    r->segnoWord = 1;
    r->fine = 1;
    builder.barRecords.append(r);
  }
  builder.secondStage->expand(&builder.stageList2, builder.barRecords);
  ASSERT_EQ(builder.stageList2.count(), 6);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const qocPerfBarRecord* c = builder.stageList2.get(k);
    bool first = k < 2, last = k >= 4;
    EXPECT_EQ(c->barIndex, k % 2);
    EXPECT_EQ(c->repeatWord, 0);
    EXPECT_EQ(c->barlineWord, 0x200);
    EXPECT_EQ(c->voltaWord, first ? 2 : 0);
    EXPECT_EQ(c->segnoWord, first ? 1 : 0);
    EXPECT_EQ(c->codaWord, first ? 1 : 0);
    EXPECT_EQ(c->dsWord, last ? 1 : 0);
    EXPECT_EQ(c->toWord, last ? 1 : 0);
    EXPECT_EQ(c->fine, last ? 1 : 0);
  }
}

// ---- Through the score: bar lines and item texts read by a full build.

struct BuildCase {
  const char* what;
  int lastBar;
  // "bar:text" items of the conductor part (text with TABs as "|"),
  // "bar:<" a start-repeat bar line, "bar:>" an end-repeat one, and
  // "bar:rest=n" a multi-bar rest item in the part.
  std::vector<std::string> marks;
  const char* order;
  const char* error;
};

const BuildCase kBuildCases[] = {
    {"repeat bar lines and a multi-bar rest", 5, {"2:<", "3:>", "4:rest=2"}, "0 1 2 3 2 3 4 4 5", ""},
    {"closing bar line kind 6 and opening kind 5", 4, {"2:<5", "3:>6"}, "0 1 2 3 2 3 4", ""},
    {"endings 1 and 2", 5, {"3:volta|1", "3:>", "4:volta|2"}, "0 1 2 3 1 2 4 5", ""},
    {"one bracket for endings 1 and 2", 5, {"3:volta|1|2", "3:>", "4:volta|3"}, "0 1 2 3 1 2 3 1 2 4 5",
     ""},
    {"ending 2 missing", 5, {"3:volta|1", "3:>"}, "0 1 2 3 1 2", "2 番括弧が見つかりません。(3 小節目)"},
    {"second ending before any end-repeat", 5, {"3:volta|1", "4:volta|2"}, "0 1 2 3",
     "反復の戻り記号が見つかりません。(4 小節目)"},
    {"D.S. al Coda", 7, {"2:segno", "3:to", "4:ds", "6:coda"}, "0 1 2 3 4 2 3 6 7", ""},
    {"D.C. senza replica al Fine", 4, {"2:>", "3:fine", "4:dc.senzarep"}, "0 1 2 1 2 3 4 1 2 3", ""},
    {"D.C. con replica al Fine", 4, {"2:>", "3:fine", "4:dc"}, "0 1 2 1 2 3 4 1 2 1 2 3", ""},
    {"section played 3 times", 4, {"2:rep|cnt=3", "3:rep|cnt=3|end"}, "0 1 2 3 2 3 2 3 4", ""},
    {"a count of 5 marks no section", 4, {"2:rep|cnt=5", "3:rep|cnt=5|end"}, "0 1 2 3 4", ""},
    {"numbered D.S. and To Coda, Fine after the second D.S.", 9,
     {"2:segno|1", "3:to|1", "4:ds|1", "5:coda|1", "5:segno|2", "6:to|2", "6:fine", "7:ds|2", "8:coda|2"},
     "0 1 2 3 4 2 3 5 6 7 5 6", ""},
};

class qocPlayOrderBuild : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocItemFactory::createGlobal());
    before = qocPerfBuilder::setInstance(&builder);
  }
  void TearDown() override {
    qocPerfBuilder::setInstance(before);
    qocItemFactory::destroyGlobal();
  }
  qocPerfBuilder builder;
  qocPerfBuilder* before = nullptr;
};

// Given the score, a full build plays the bars in this order and ends with
// this error text.
TEST_F(qocPlayOrderBuild, ScoresWithRepeatsAndJumps) {
  for (const BuildCase& c : kBuildCases) {
    SCOPED_TRACE(c.what);
    BarScore s(c.lastBar);
    for (const std::string& mark : c.marks) {
      int bar = std::atoi(mark.c_str());
      std::string text = mark.substr(mark.find(':') + 1);
      if (text[0] == '<') {
        s.score.bars.get(bar)->leftBarLine = text.size() > 1 ? text[1] - '0' : 3;
      } else if (text[0] == '>') {
        s.score.bars.get(bar)->rightBarLine = text.size() > 1 ? text[1] - '0' : 4;
      } else {
        bool inPart = text.compare(0, 5, "rest=") == 0;
        if (inPart) text = "rest.mes|cnt=" + text.substr(5);
        for (char& ch : text)
          if (ch == '|') ch = '\t';
        qocItem* item = qocItemFactory::instance()->createFromText(text.c_str());
        ASSERT_NE(item, nullptr) << text;
        (inPart ? (qocPart*)s.normal : (qocPart*)s.conductor)->bar(bar)->addItem(item);
      }
    }
    ASSERT_TRUE(builder.build(&s.score, false));
    EXPECT_EQ(joined(builder.playOrder, false), c.order);
    EXPECT_EQ(std::string(builder.errorText.text()), c.error);
    builder.resetAll();
  }
}


}  // namespace playorder
