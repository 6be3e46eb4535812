/*
 * Covers segments, which hold an ordered list of parameters and a second list of output forms, and
 * maps from keys to segment names. Rows of text are turned into single objects first and appended
 * afterwards, so a row that gives null simply adds nothing. Lookups compare names by case and
 * return the first match, which makes the order of appending matter. Assigning replaces both lists
 * with clones, and several tests destroy or change the source before reading the copy to prove
 * that nothing is shared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mdefDef.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegMap.h"
#include "mdefSegment.h"

namespace mdefSegmentTest {

// The string is built from the stored length, not up to a terminator, so comparing it also catches
// a text whose length does not fit its characters.
std::string str(const qoStr& text) {
  return std::string(text.text(), text.length());
}

// Returns a new form that nobody owns yet; the callers hand it straight to a segment's outForms.
mdefOutForm* form(const char* name, int kind) {
  mdefOutForm* f = new mdefOutForm();
  f->name = name;
  f->kind = kind;
  return f;
}

// The order is name, value type, initial value, label and an optional "var". A missing fifth field
// and one with any other word both leave variable at 0, and fields after it are ignored.
TEST(mdefParam, SourceLines) {
  const struct {
    const char* line;
    const char* name;
    const char* valueType;
    const char* initial;
    const char* label;
    int variable;
  } cases[] = {
      {"vol\tn\t100\t音量", "vol", "n", "100", "音量", 0},
      {"vol\tn\t-\t-", "vol", "n", "", "", 0},
      {"tbl\tn*4\th:7F\tTable\tvar", "tbl", "n*4", "h:7F", "Table", 1},
      {"nm\tt*8\tml:41 42\tName\tvar\textra", "nm", "t*8", "ml:41 42", "Name", 1},
      // only the exact word marks a parameter variable
      {"x\tn\t0\tX\tVAR", "x", "n", "0", "X", 0},
      {"x\tn\t0\tX\tvariable", "x", "n", "0", "X", 0},
      {"x\tn\t0\tX\t-", "x", "n", "0", "X", 0},
      {"x\tn\t0\tX", "x", "n", "0", "X", 0},
      // a dash only empties initial and label
      {"-\t-\t-\t-", "-", "-", "", "", 0},
  };
  for (const auto& c : cases) {
    std::unique_ptr<mdefParam> p(mdefParam::fromSourceLine(c.line));
    ASSERT_NE(p, nullptr) << c.line;
    EXPECT_EQ(str(p->name), c.name) << c.line;
    EXPECT_EQ(str(p->valueType), c.valueType) << c.line;
    EXPECT_EQ(str(p->initial), c.initial) << c.line;
    EXPECT_EQ(str(p->label), c.label) << c.line;
    EXPECT_EQ(p->variable, c.variable) << c.line;
  }
  // The casts give the braced list one element type: a bare nullptr has a type of its own, and the
  // loop would not compile beside the const char* entries. A null row is skipped like an empty or
  // comment row.
  for (const char* skipped : {(const char*)"", "// vol\tn\t0\tVol", "//", (const char*)nullptr})
    EXPECT_EQ(mdefParam::fromSourceLine(skipped), nullptr) << (skipped ? skipped : "null");
}

TEST(mdefParam, CloneIsIndependent) {
  std::unique_ptr<mdefParam> p(mdefParam::fromSourceLine("tbl\tn*4\th:7F\tTable\tvar"));
  std::unique_ptr<mdefParam> c(p->clone());
  // Both a text and a number are changed in the source, and the clone has to keep the old values
  // of each.
  p->name = "other";
  p->variable = 0;
  EXPECT_EQ(str(c->name), "tbl");
  EXPECT_EQ(str(c->valueType), "n*4");
  EXPECT_EQ(str(c->initial), "h:7F");
  EXPECT_EQ(str(c->label), "Table");
  EXPECT_EQ(c->variable, 1);
}

// The first word selects the scope: "sys" is 1, "ch" is 2 and "note" is 3. Scope 0 means the row
// is no header and comes with a null segment, so a reader can try the row as something else. A
// null name in the table marks those rows.
TEST(mdefSegment, HeaderLines) {
  const struct {
    const char* line;
    int scope;
    const char* name;
    const char* label;
  } cases[] = {
      {"sys\tfx\tEffect", 1, "fx", "Effect"},
      {"ch\tpart\tパート", 2, "part", "パート"},
      {"note\tdrum\tDrum", 3, "drum", "Drum"},
      {"ch\tpart", 2, "part", ""},
      {"SYS\tfx\tEffect", 0, nullptr, nullptr},
      {"{", 0, nullptr, nullptr},
      {"}", 0, nullptr, nullptr},
      {"vol\tn\t0\tVol", 0, nullptr, nullptr},
      {"", 0, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // Starts at -1, a value no row expects, so a parser that left the scope unset when returning
    // null would be noticed.
    int scope = -1;
    std::unique_ptr<mdefSegment> s(mdefSegment::fromSourceLine(c.line, &scope));
    EXPECT_EQ(scope, c.scope) << c.line;
    if (!c.name) {
      EXPECT_EQ(s, nullptr) << c.line;
      continue;
    }
    ASSERT_NE(s, nullptr) << c.line;
    EXPECT_EQ(str(s->name), c.name);
    EXPECT_EQ(str(s->label), c.label);
    EXPECT_EQ(s->count(), 0);
  }
}

// Walks one segment through its index limits. After the insertion at 0 the order is "pan", first
// "vol", second "vol", so valid indices are 0 to 2.
TEST(mdefSegment, ContainerEdges) {
  mdefSegment s("Label", "seg");
  mdefParam* a = s.append(new mdefParam("vol", "first", "n", ""));
  mdefParam* b = s.append(new mdefParam("vol", "second", "n", ""));
  mdefParam* c = s.insertAt(0, new mdefParam("pan", "", "n", ""));
  ASSERT_EQ(s.count(), 3);
  EXPECT_EQ(s.get(0), c);
  EXPECT_EQ(s.get(1), a);
  EXPECT_EQ(s.get(-1), nullptr);
  EXPECT_EQ(s.get(3), nullptr);
  EXPECT_EQ(s.findParam("vol"), a);  // the first of two
  EXPECT_EQ(s.findParam("first"), nullptr);  // labels are not names
  EXPECT_EQ(s.findParam("Vol"), nullptr);
  // With three entries, index 4 would leave a gap and is refused. The null result is the sign that
  // the parameter was not taken.
  EXPECT_EQ(s.insertAt(4, new mdefParam()), nullptr);
  EXPECT_EQ(s.append(nullptr), nullptr);
  EXPECT_FALSE(s.removeAt(-1));
  EXPECT_FALSE(s.removeAt(3));
  EXPECT_EQ(s.count(), 3);
  mdefParam outside;
  EXPECT_EQ(s.indexOf(&outside), -1);
  EXPECT_EQ(s.indexOf(nullptr), -1);
  // Removing the first "vol" moves the second from index 2 to 1, and name lookups now reach it.
  // Indices kept from before a removal are therefore stale.
  EXPECT_TRUE(s.removeAt(1));
  EXPECT_EQ(s.indexOf(b), 1);
  EXPECT_EQ(s.findParam("vol"), b);
  EXPECT_TRUE(s.deleteAll());
  EXPECT_EQ(s.count(), 0);
}

// The target starts with an entry in both lists, so an assign that appended, or that cleared just
// one list, would fail the counts of 2.
TEST(mdefSegment, AssignGivesIndependentCopiesInOrder) {
  mdefSegment copy("old", "old");
  copy.append(new mdefParam("stale", "", "n", ""));
  copy.outForms.append(form("stale", 5));
  {
    mdefSegment source("Effect", "fx");
    source.append(new mdefParam("time", "Time", "n", "10"));
    // append returns the stored parameter itself, so the flag set here is the one the segment
    // holds and the copy must carry.
    source.append(new mdefParam("level", "", "n*2", "h:7F"))->variable = 1;
    source.outForms.append(form("time", 5));
    source.outForms.append(form("level", 7));
    ASSERT_TRUE(copy.assign(source));
    ASSERT_EQ(copy.count(), 2);
    ASSERT_EQ(copy.outForms.count(), 2);
    // Equal addresses would mean shared entries, which would dangle once the source goes out of
    // scope at the end of this block.
    for (int i = 0; i < 2; ++i) {
      EXPECT_NE(copy.get(i), source.get(i));
      EXPECT_NE(copy.outForms.get(i), source.outForms.get(i));
    }
  }
  // the source and its entries are gone; the copy still reads its own
  EXPECT_EQ(str(copy.label), "Effect");
  EXPECT_EQ(str(copy.name), "fx");
  EXPECT_EQ(copy.findParam("stale"), nullptr);
  EXPECT_EQ(str(copy.get(0)->name), "time");
  EXPECT_EQ(str(copy.get(0)->initial), "10");
  EXPECT_EQ(str(copy.get(1)->name), "level");
  EXPECT_EQ(copy.get(1)->variable, 1);
  EXPECT_EQ(str(copy.outForms.get(0)->name), "time");
  EXPECT_EQ(copy.outForms.get(1)->kind, 7);
  EXPECT_EQ(copy.outForms.findByName("stale"), nullptr);
}

// The search goes by name, not label, and stays inside one list: a channel segment is not visible
// through sysSegments.
TEST(mdefSegment, ListFindsTheFirstOfOneName) {
  mdefDef def;
  mdefSegment* first = def.chSegments.append(new mdefSegment("First", "part"));
  def.chSegments.append(new mdefSegment("Second", "part"));
  EXPECT_EQ(def.chSegments.findByName("part"), first);
  EXPECT_EQ(def.chSegments.findByName("First"), nullptr);
  EXPECT_EQ(def.sysSegments.findByName("part"), nullptr);
}

// The columns are name, label and initial value, in the order the segment must list them.
TEST(mdefSegment, VirtualPart) {
  const char* const expected[][3] = {
      {"pc", "PC", "0"},           {"bank.msb", "MSB", "0"},        {"bank.lsb", "LSB", "0"},
      {"bend", "ﾍﾞﾝﾄﾞ", "8192"},   {"bend.range", "ﾍﾞﾝﾄﾞﾚﾝｼﾞ", "2"}, {"key", "ｷｰ", "64"},
      {"tune", "ﾁｭｰﾆﾝｸﾞ", "8192"}, {"pan", "ﾊﾟﾝﾎﾟｯﾄ", "64"},       {"vol", "音量", "100"},
      {"reb", "ﾘﾊﾞｰﾌﾞ", "64"},     {"cho", "ｺｰﾗｽ", "0"},            {"dly", "ﾃﾞｨﾚｲ", "0"},
      {"var", "ﾊﾞﾘｴｰｼｮﾝ", "0"},    {"hold", "ﾎｰﾙﾄﾞ", "0"},          {"sos", "ｿｽﾃﾇｰﾄ", "0"},
      {"soft", "ｿﾌﾄ", "0"},        {"mod", "ﾓｼﾞｭﾚｰｼｮﾝ", "0"},       {"exp", "ｴｸｽﾌﾟﾚｯｼｮﾝ", "100"},
      {"cutoff", "ｶｯﾄｵﾌ", "64"},   {"reso", "ﾚｿﾞﾅﾝｽ", "64"},         {"vib.rate", "VIB周期", "64"},
      {"vib.depth", "VIB深さ", "64"}, {"vib.delay", "VIB遅延", "64"}, {"attack", "ｱﾀｯｸ", "64"},
      {"decay", "ﾃﾞｨｹｲ", "64"},    {"release", "ﾘﾘｰｽ", "64"},
  };
  std::unique_ptr<mdefSegment> s(mdefSegment::newVirtualPart());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(str(s->name), "v.part");
  EXPECT_EQ(str(s->label), "Virtual Part");
  EXPECT_EQ(s->outForms.count(), 0);
  // The table has 26 rows too, so asserting the count keeps the loop within both the segment and
  // the table.
  ASSERT_EQ(s->count(), 26);
  for (int i = 0; i < 26; ++i) {
    const mdefParam* p = s->get(i);
    EXPECT_EQ(str(p->name), expected[i][0]) << i;
    EXPECT_EQ(str(p->label), expected[i][1]) << i;
    EXPECT_EQ(str(p->valueType), "n") << i;
    EXPECT_EQ(str(p->initial), expected[i][2]) << i;
    EXPECT_EQ(p->variable, 0) << i;
  }
  // each call builds its own segment
  std::unique_ptr<mdefSegment> other(mdefSegment::newVirtualPart());
  // The first segment is still alive here, so different addresses do prove separate parameters; a
  // freed one could have its address used again.
  EXPECT_NE(other->get(0), s->get(0));
}

// The header word must be exactly "seg.map"; a longer word such as "seg.maps" gives null, just
// like a brace or an empty row.
TEST(mdefSegMap, SourceLinesAndLookups) {
  EXPECT_EQ(mdefSegMap::fromSourceLine("seg.maps\tx\ty"), nullptr);
  EXPECT_EQ(mdefSegMap::fromSourceLine("{"), nullptr);
  EXPECT_EQ(mdefSegMap::fromSourceLine(""), nullptr);
  std::unique_ptr<mdefSegMap> map(mdefSegMap::fromSourceLine("seg.map\tfx.map\tEffects"));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(str(map->name), "fx.map");
  EXPECT_EQ(str(map->text), "Effects");
  // Five rows give three pairs, as the comment and the empty row return null. A repeated key is
  // kept, not merged: "EFX" stands at 0 and 2, and findPair gives the earlier "fx1".
  for (const char* line : {"EFX\tfx1", "REV\trev", "EFX\tfx2", "// EFX\tcomment", ""}) {
    mdefSegMapPair* pair = mdefSegMapPair::fromSourceLine(line);
    if (pair) map->append(pair);
  }
  ASSERT_EQ(map->count(), 3);
  EXPECT_EQ(str(map->findPair("EFX")->value), "fx1");
  EXPECT_EQ(str(map->findPair("REV")->value), "rev");
  EXPECT_EQ(map->findPair("rev"), nullptr);  // values are not keys
  EXPECT_EQ(map->findPair("efx"), nullptr);
  EXPECT_EQ(map->get(3), nullptr);
  EXPECT_FALSE(map->removeAt(3));
  // The index comes from the pointer, so it is 2 even though the pair at 0 has the same key.
  EXPECT_EQ(map->indexOf(map->get(2)), 2);

  mdefSegMap copy("old");
  copy.append(new mdefSegMapPair("stale", "x"));
  ASSERT_TRUE(copy.assign(*map));
  // Destroys the source map with its pairs, so the reads below can succeed only if the copy has
  // its own.
  map.reset();
  EXPECT_EQ(str(copy.name), "fx.map");
  EXPECT_EQ(str(copy.text), "Effects");
  ASSERT_EQ(copy.count(), 3);
  EXPECT_EQ(copy.findPair("stale"), nullptr);
  // The repeated "EFX" at index 2 survives the copy, which shows that assigning clones by position
  // and does not go through the key lookup.
  EXPECT_EQ(str(copy.get(2)->key), "EFX");
  EXPECT_EQ(str(copy.get(2)->value), "fx2");
}

}  // namespace mdefSegmentTest
