#include <gtest/gtest.h>

#include <string>

#include "mdefOffset.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefTestUtil.h"
#include "mdefWinBuild.h"

namespace mdefWinBuildSegTest {

mdefSegment* segmentOf(const char* key, const char* label) {
  return new mdefSegment(label, key);
}

// Given segments in every scope, with a repeated key and the virtual part,
// the lookups find the first match of the right scope only, compare whole
// and case-sensitively, and fall back to the key for a missing label.
TEST(mdefWinBuildSeg, LookupsBySegmentAndParameterKey) {
  mdefWinBuild b;
  mdefSegment* sysA = b.definition.sysSegments.append(segmentOf("a", "Sys A"));
  mdefSegment* sysA2 = b.definition.sysSegments.append(segmentOf("a", "Second A"));
  mdefSegment* chA = b.definition.chSegments.append(segmentOf("a", "Ch A"));
  mdefSegment* part = b.definition.chSegments.append(mdefSegment::newVirtualPart());
  mdefSegment* noteK = b.definition.noteSegments.append(segmentOf("k", "Key"));
  ASSERT_TRUE(sysA && sysA2 && chA && part && noteK);
  sysA->append(new mdefParam("pc", "PC", "n", ""));
  sysA->append(new mdefParam("blank", "", "n", ""));
  sysA->append(new mdefParam("pc", "Second PC", "n", ""));
  sysA2->append(new mdefParam("only2", "Only in second", "n", ""));

  const struct {
    int scope;
    const char* key;
    mdefSegment* expected;
  } segments[] = {
      {1, "a", sysA}, {2, "a", chA},      {3, "k", noteK},   {2, "v.part", part},
      {1, "k", nullptr}, {3, "a", nullptr}, {0, "a", nullptr}, {4, "a", nullptr},
      {-1, "a", nullptr}, {2, "V.PART", nullptr}, {2, "v.par", nullptr}, {1, "", nullptr},
  };
  for (const auto& c : segments)
    EXPECT_EQ(b.findSegment(c.scope, c.key), c.expected) << c.scope << " " << c.key;

  EXPECT_EQ(b.findSegParam(nullptr, "pc"), nullptr);
  EXPECT_EQ(b.findSegParam(sysA, "pc"), sysA->get(0));
  EXPECT_EQ(b.findSegParam(sysA, "PC"), nullptr);
  EXPECT_EQ(b.findSegParam(sysA, "only2"), nullptr);  // the second segment is never looked at

  const struct {
    const mdefSegment* segment;
    const char* key;
    const char* label;
  } labels[] = {
      {sysA, "pc", "PC"},          // the first of two parameters with that key
      {sysA, "blank", ""},         // an empty label stays empty
      {sysA, "missing", "missing"},
      {nullptr, "pc", "pc"},
      {part, "vol", "音量"},
      {part, "pc", "PC"},
      {part, "release", "ﾘﾘｰｽ"},
  };
  for (const auto& c : labels) EXPECT_EQ(mdefStrOf(b.segParamLabel(c.segment, c.key)), c.label) << c.key;
}

std::string itemsOf(const mdefOffset* table) {
  std::string out;
  for (int i = 0; table && i < table->items.count(); ++i)
    out += std::to_string(table->get(i)->number) + "=" + mdefStrOf(table->get(i)->data) + ";";
  return out;
}

// Given an "ofs.txt" with tables written with and without braces, comments,
// indentation and a top-level block, each table holds its items with the
// numbers as written.
TEST(mdefWinBuildSeg, OffsetTables) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("ofs.txt"),
            "/ any line that starts with a slash is a comment\n"
            "ch\textra columns are ignored\n"
            "{\n"
            "\t1\t00\n"
            "\t\t2\t\t01\n"
            "\t/3\tcommented\n"
            "\n"
            "\t{\n"
            "\tx\tnot a number\n"
            "\t-4\t7F 7F\n"
            "}\n"
            "{\n"
            "\tskipped\t10\n"
            "\t}\n"
            "still skipped\t11\n"
            "}\n"
            "port\n"
            "0\t10 00\n"
            "}\n"
            "ch\n"
            "{\n"
            "1\tsecond ch\n"
            "}\n"
            "/ch\n"
            "open\n"
            "5\tfive\n"
            "6\tsix\n");
  mdefWinBuild b;
  ASSERT_TRUE(b.readOfs(folder.path.c_str()));
  const mdefOffsetList& tables = b.definition.offsetTables;
  ASSERT_EQ(tables.count(), 4);
  const char* names[] = {"ch", "port", "ch", "open"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mdefStrOf(tables.get(i)->name), names[i]);
  EXPECT_EQ(itemsOf(tables.get(0)), "1=00;2=01;0=not a number;-4=7F 7F;");
  EXPECT_EQ(itemsOf(tables.get(1)), "0=10 00;");
  EXPECT_EQ(itemsOf(tables.get(2)), "1=second ch;");
  // without a closing "}" the table takes every line to the end
  EXPECT_EQ(itemsOf(tables.get(3)), "5=five;6=six;");
  // the first table of a name is the one found
  EXPECT_EQ(tables.findByName("ch"), tables.get(0));
  // only the name and the items are set
  EXPECT_EQ(tables.get(0)->first, 0);
  EXPECT_EQ(tables.get(0)->last, 0);
  EXPECT_EQ(mdefStrOf(tables.get(0)->base), "");
  EXPECT_EQ(mdefStrOf(tables.get(0)->step), "");
}

struct ParamRow {
  const char* key;
  const char* type;
  const char* initial;
  const char* label;
  int variable;
};

void expectParams(const mdefSegment* segment, std::initializer_list<ParamRow> rows) {
  ASSERT_NE(segment, nullptr);
  ASSERT_EQ(segment->count(), (int)rows.size()) << mdefStrOf(segment->name);
  int i = 0;
  for (const ParamRow& r : rows) {
    const mdefParam* p = segment->get(i++);
    EXPECT_EQ(mdefStrOf(p->name), r.key) << i;
    EXPECT_EQ(mdefStrOf(p->valueType), r.type) << r.key;
    EXPECT_EQ(mdefStrOf(p->initial), r.initial) << r.key;
    EXPECT_EQ(mdefStrOf(p->label), r.label) << r.key;
    EXPECT_EQ(p->variable, r.variable) << r.key;
  }
}

// Given a "seg.txt" with sections of the three scopes, comments, unknown
// words with and without bodies and parameter lines of every length, each
// scope's list holds its segments in file order with their parameters.
TEST(mdefWinBuildSeg, SegmentsOfTheThreeScopes) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("seg.txt"),
            "// comment\n"
            "sys\ta\tMain\n"
            "{\n"
            "\tpc\tn\t-\tPC\tvar\n"
            "\t// vol\tn\t0\tcommented\n"
            "\tonly.key\n"
            "\tlevel\t\tn*2\t\t100\t\t音量\n"
            "\tflag\tn\t0\t-\tVAR\n"
            "\t{\n"
            "\tdash\t-\t-\t-\t-\n"
            "}\n"
            "ch\tpart\n"
            "{\n"
            "\tvol\tn\t100\tVolume\n"
            "}\n"
            "/note\tlooks like a comment but is an unknown word\n"
            "{\n"
            "\tnot.a.param\tn\n"
            "\t}\n"
            "\tstill.skipped\tn\n"
            "}\n"
            "note\tk\tKeys\tmore\n"
            "\tpitch\tn\t64\tPitch\n"
            "}\n"
            "sys\ta\tRepeated\n"
            "{\n"
            "}\n"
            "SYS\tcapital\n"
            "{\n"
            "\tx\tn\n"
            "}\n"
            "ch\ttail\tLast\n"
            "\tend.of.file\tn\n");
  mdefWinBuild b;
  ASSERT_TRUE(b.readSeg(folder.path.c_str()));
  const mdefDef& d = b.definition;
  ASSERT_EQ(d.sysSegments.count(), 2);
  ASSERT_EQ(d.chSegments.count(), 2);
  ASSERT_EQ(d.noteSegments.count(), 1);

  const mdefSegment* a = d.sysSegments.get(0);
  EXPECT_EQ(mdefStrOf(a->name), "a");
  EXPECT_EQ(mdefStrOf(a->label), "Main");
  expectParams(a, {{"pc", "n", "", "PC", 1},
                   {"only.key", "", "", "", 0},
                   {"level", "n*2", "100", "音量", 0},
                   {"flag", "n", "0", "", 0},
                   {"dash", "-", "", "", 0}});
  EXPECT_EQ(mdefStrOf(d.sysSegments.get(1)->label), "Repeated");
  expectParams(d.sysSegments.get(1), {});
  EXPECT_EQ(b.findSegment(1, "a"), a);

  const mdefSegment* part = d.chSegments.get(0);
  EXPECT_EQ(mdefStrOf(part->name), "part");
  EXPECT_EQ(mdefStrOf(part->label), "");  // a missing label is empty
  expectParams(part, {{"vol", "n", "100", "Volume", 0}});
  // a body without its "{" and with no "}" reads to the end of the file
  EXPECT_EQ(mdefStrOf(d.chSegments.get(1)->label), "Last");
  expectParams(d.chSegments.get(1), {{"end.of.file", "n", "", "", 0}});

  const mdefSegment* k = d.noteSegments.get(0);
  EXPECT_EQ(mdefStrOf(k->label), "Keys");
  expectParams(k, {{"pitch", "n", "64", "Pitch", 0}});
  EXPECT_EQ(mdefStrOf(b.segParamLabel(a, "flag")), "");
  EXPECT_EQ(mdefStrOf(b.segParamLabel(a, "nope")), "nope");
}

// A parameter line of 2000 bytes arrives as two lines, so it makes two
// parameters: the first 1023 bytes and the rest.
TEST(mdefWinBuildSeg, LongLineReadsAsTwoParameters) {
  mdefTestFolder folder;
  const std::string longKey(2000, 'p');
  mdefWriteText(folder.file("seg.txt"), "ch\tlong\n{\n" + longKey + "\n}\n");
  mdefWinBuild b;
  ASSERT_TRUE(b.readSeg(folder.path.c_str()));
  const mdefSegment* s = b.findSegment(2, "long");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->count(), 2);
  EXPECT_EQ(s->get(0)->name.length(), 1023);
  EXPECT_EQ(s->get(1)->name.length(), 2000 - 1023);
}

// Both files are optional: a folder without them reads as nothing.
TEST(mdefWinBuildSeg, MissingFilesReadAsNothing) {
  mdefTestFolder folder;
  mdefWinBuild b;
  EXPECT_TRUE(b.readOfs(folder.path.c_str()));
  EXPECT_TRUE(b.readSeg(folder.path.c_str()));
  EXPECT_EQ(b.definition.offsetTables.count(), 0);
  EXPECT_EQ(b.definition.sysSegments.count() + b.definition.chSegments.count() +
                b.definition.noteSegments.count(),
            0);
}

}  // namespace mdefWinBuildSegTest
