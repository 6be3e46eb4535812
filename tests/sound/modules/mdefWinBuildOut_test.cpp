#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mdefExFormat.h"
#include "mdefOffset.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefTestUtil.h"
#include "mdefWinBuild.h"
#include "qoMessageBox.h"

namespace mdefWinBuildOutTest {

// Every box the builder shows is captured instead of shown.
class mdefWinBuildOut : public ::testing::Test {
protected:

  mdefBoxCapture capture;
  std::vector<std::string>& boxes = capture.texts;
};

struct Expected {
  const char* text;  // after the parameter key
  int kind;          // 0: no message
  const char* controller;
  const char* msb;
  const char* lsb;
  int mode;
  const char* format;  // name of the format found; "" for none
  const char* port;    // names of the tables found
  const char* channel;
  const char* note;
  const char* ex1;
  const char* ex2;
  const char* ex3;
  const char* tail;
};

const char* nameOf(const mdefExFormat* f) {
  return f ? f->name.text() : "";
}
const char* nameOf(const mdefOffset* t) {
  return t ? t->name.text() : "";
}

// Given a definition with the formats "fmt" and the tables "port", "ch" and
// "note", each kind word reads its own columns in order; names resolve to
// references, "*" columns turn a lone "-" into the empty text, and a line
// with no kind word makes no message.
TEST_F(mdefWinBuildOut, MessageLinesOfEveryKind) {
  mdefWinBuild b;
  b.definition.exFormats.append(new mdefExFormat())->set("fmt", "F0 41 dev { a data } sum F7");
  for (const char* t : {"port", "ch", "note"}) b.definition.offsetTables.appendNew(t, 0, 0, "", "");

  const Expected cases[] = {
      {"bend", 3, "", "", "", 0, "", "", "", "", "", "", "", ""},
      // no columns, so no tail: the "5" is ignored
      {"pc\t5", 4, "", "", "", 0, "", "", "", "", "", "", "", ""},
      {"cc\t7\t-", 5, "7", "", "", 0, "", "", "", "", "", "", "", ""},
      {"cc\t\t7\t\tm.fade", 5, "7", "", "", 0, "", "", "", "", "", "", "", "m.fade"},
      {"cc", 5, "", "", "", 0, "", "", "", "", "", "", "", ""},
      {"rpn\t0\t0\tmsb.lsb\tm.fade", 6, "", "0", "0", 1, "", "", "", "", "", "", "", "m.fade"},
      {"nrpn\t1\t8\tmsb", 7, "", "1", "8", 2, "", "", "", "", "", "", "", ""},
      {"nrpn\t1\t8\tMSB", 7, "", "1", "8", 0, "", "", "", "", "", "", "", ""},
      {"ex\tfmt\t40 00\tn\t-", 8, "", "", "", 0, "fmt", "", "", "", "40 00", "", "n", ""},
      // the third exclusive text is kept as written, "-" included
      {"ex\tfmt\t-\t-\t-", 8, "", "", "", 0, "fmt", "", "", "", "", "", "-", ""},
      // a format name not defined: the texts stay, the format is none
      {"ex\tnofmt\t40 00\tn", 8, "", "", "", 0, "", "", "", "", "40 00", "", "n", ""},
      {"ex.port.ch\tport\tch\tfmt\t40 1x\tml\tm.fade", 9, "", "", "", 0, "fmt", "port", "ch", "", "40 1x",
       "", "ml", "m.fade"},
      {"ex.ch\tch\tfmt\t40 1x\tn", 10, "", "", "", 0, "fmt", "", "ch", "", "40 1x", "", "n", ""},
      {"ex.note\tch\tnote\tfmt\t41\tn", 11, "", "", "", 0, "fmt", "", "ch", "note", "41", "", "n", ""},
      {"ex2\tfmt\t40\t01\tn\tt", 12, "", "", "", 0, "fmt", "", "", "", "40", "01", "n", "t"},
      {"ex2.port.ch\tport\tch\tfmt\t-\t-\tn*2\t-", 13, "", "", "", 0, "fmt", "port", "ch", "", "", "", "n*2",
       ""},
      {"ex2.ch\tch\tfmt\t40\t02\tn", 14, "", "", "", 0, "fmt", "", "ch", "", "40", "02", "n", ""},
      {"ex2.note\tch\tnote\tfmt\t40\t03\tn\tz", 15, "", "", "", 0, "fmt", "", "ch", "note", "40", "03", "n",
       "z"},
      // table names that resolve to nothing leave no reference
      {"ex.port.ch\tnone\tCH\tfmt", 9, "", "", "", 0, "fmt", "", "", "", "", "", "", ""},
      // no kind word of the thirteen
      {"EX\tfmt\t40\tn", 0, "", "", "", 0, "", "", "", "", "", "", "", ""},
      {"ex.fmt\tx", 0, "", "", "", 0, "", "", "", "", "", "", "", ""},
      {"control\t7", 0, "", "", "", 0, "", "", "", "", "", "", "", ""},
      {"", 0, "", "", "", 0, "", "", "", "", "", "", "", ""},
      {"\t\t", 0, "", "", "", 0, "", "", "", "", "", "", "", ""},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<mdefOutForm> m(b.parseOutMsg(c.text));
    if (c.kind == 0) {
      EXPECT_EQ(m, nullptr);
      continue;
    }
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->kind, c.kind);
    EXPECT_EQ(mdefStrOf(m->name), "");  // the caller sets name and label
    EXPECT_EQ(mdefStrOf(m->label), "");
    EXPECT_EQ(mdefStrOf(m->controller), c.controller);
    EXPECT_EQ(mdefStrOf(m->paramNumber[0]), c.msb);
    EXPECT_EQ(mdefStrOf(m->paramNumber[1]), c.lsb);
    EXPECT_EQ(m->dataForm, c.mode);
    EXPECT_STREQ(nameOf(m->exFormat), c.format);
    EXPECT_STREQ(nameOf(m->portOffset), c.port);
    EXPECT_STREQ(nameOf(m->channelOffset), c.channel);
    EXPECT_STREQ(nameOf(m->noteOffset), c.note);
    EXPECT_EQ(mdefStrOf(m->exParts[0]), c.ex1);
    EXPECT_EQ(mdefStrOf(m->exParts[1]), c.ex2);
    EXPECT_EQ(mdefStrOf(m->exParts[2]), c.ex3);
    EXPECT_EQ(mdefStrOf(m->option), c.tail);
  }
  // the first format of a name is the one referred to
  b.definition.exFormats.append(new mdefExFormat())->set("fmt", "second");
  std::unique_ptr<mdefOutForm> m(b.parseOutMsg("ex\tfmt"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->exFormat, b.definition.exFormats.get(0));
}

TEST_F(mdefWinBuildOut, AddressModeWords) {
  mdefWinBuild b;
  const struct {
    const char* word;
    int code;
  } cases[] = {{"msb.lsb", 1}, {"msb", 2}, {"lsb", 0}, {"MSB", 0}, {"msb.lsb ", 0}, {"", 0}, {"-", 0}};
  for (const auto& c : cases) EXPECT_EQ(b.addressModeCode(c.word), c.code) << c.word;
}

// The segments every "out.txt" fixture below refers to.
const char* kSegments =
    "sys\tsys\n{\n\tmaster\tn\t0\tMaster\n}\n"
    "ch\tpart\tPart\n{\n\tlevel\tn\t100\t音量\n\tnolabel\tn\t0\t-\n}\n"
    "note\tkey\n{\n\tpitch\tn\t64\tPitch\n}\n";

// Given segments of the three scopes, "out.txt" fills each segment's
// messages in file order with the parameter's label (the key when the
// segment lacks it), resolves format names when the line is read, and
// skips comments, unknown words and unknown blocks.
TEST_F(mdefWinBuildOut, OutputBlocksFillTheirSegments) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("seg.txt"), kSegments);
  mdefWriteText(folder.file("out.txt"),
            "// output messages\n"
            "ch\tpart\n"
            "{\n"
            "\tlevel\tcc\t7\t-\n"
            "\tearly\tex\tlate.fmt\t40\tn\n"
            "\t// level\tcc\t11\n"
            "\tnolabel\tnrpn\t1\t8\tmsb\n"
            "\tunknown.key\tbend\n"
            "\tbad\tCC\t7\n"
            "}\n"
            "ex.fmt\n"
            "{\n"
            "\t// a comment\n"
            "\tlate.fmt\tF0 41 { a data } sum F7\tignored\n"
            "\tgs\tF0 41 dev 42 12 { a data } sum F7\n"
            "}\n"
            "unknown\tpart\n"
            "{\n"
            "\tlevel\tcc\t99\n"
            "}\n"
            "sys\tsys\n"
            "{\n"
            "\tmaster\tex\tgs\t40 00 04\tn\n"
            "}\n"
            "note\tkey\n"
            "{\n"
            "\tpitch\tex.note\tnone\tnone\tgs\t41\tn\n"
            "}\n"
            "ch\tpart\n"
            "{\n"
            "\tafter\tex\tlate.fmt\t40\tn\n"
            "}\n");
  mdefWinBuild b;
  ASSERT_TRUE(b.readSeg(folder.path.c_str()));
  ASSERT_TRUE(b.readOut(folder.path.c_str()));
  EXPECT_TRUE(boxes.empty());

  ASSERT_EQ(b.definition.exFormats.count(), 2);
  EXPECT_EQ(mdefStrOf(b.definition.exFormats.get(0)->name), "late.fmt");
  EXPECT_EQ(mdefStrOf(b.definition.exFormats.get(0)->format), "F0 41 { a data } sum F7");
  EXPECT_EQ(mdefStrOf(b.definition.exFormats.get(1)->name), "gs");

  const mdefOutFormList& ch = b.findSegment(2, "part")->outForms;
  const struct {
    const char* name;
    const char* label;
    int kind;
  } chMessages[] = {
      {"level", "音量", 5}, {"early", "early", 8}, {"nolabel", "", 7}, {"unknown.key", "unknown.key", 3},
      {"after", "after", 8},
  };
  ASSERT_EQ(ch.count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(mdefStrOf(ch.get(i)->name), chMessages[i].name);
    EXPECT_EQ(mdefStrOf(ch.get(i)->label), chMessages[i].label) << chMessages[i].name;
    EXPECT_EQ(ch.get(i)->kind, chMessages[i].kind) << chMessages[i].name;
  }
  EXPECT_EQ(mdefStrOf(ch.get(0)->controller), "7");
  EXPECT_EQ(mdefStrOf(ch.get(0)->option), "");
  // read before its format existed: no format; read after: found
  EXPECT_EQ(ch.get(1)->exFormat, nullptr);
  EXPECT_EQ(ch.get(4)->exFormat, b.definition.exFormats.get(0));

  const mdefOutFormList& sys = b.findSegment(1, "sys")->outForms;
  ASSERT_EQ(sys.count(), 1);
  EXPECT_EQ(mdefStrOf(sys.get(0)->label), "Master");
  EXPECT_EQ(sys.get(0)->exFormat, b.definition.exFormats.get(1));
  EXPECT_EQ(mdefStrOf(sys.get(0)->exParts[0]), "40 00 04");

  const mdefOutFormList& note = b.findSegment(3, "key")->outForms;
  ASSERT_EQ(note.count(), 1);
  EXPECT_EQ(note.get(0)->kind, 11);
  EXPECT_EQ(mdefStrOf(note.get(0)->label), "Pitch");
  EXPECT_EQ(note.get(0)->channelOffset, nullptr);
}

// Given a block that names a segment missing from its scope, the warning
// names "out.list" and the key, the block's body and everything after it
// stay unread, and the reader answers false.
TEST_F(mdefWinBuildOut, MissingSegmentWarnsAndStops) {
  const struct {
    const char* section;
    const char* key;
  } cases[] = {
      {"ch", "nothere"},
      {"ch", "key"},   // a key segment is not a channel segment
      {"sys", "part"},
      {"note", "Part"},
      {"ch", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + c.key);
    boxes.clear();
    mdefTestFolder folder;
    mdefWriteText(folder.file("seg.txt"), kSegments);
    mdefWriteText(folder.file("out.txt"), std::string("ch\tpart\n{\n\tlevel\tcc\t7\n}\n") + c.section + "\t" +
                                          c.key + "\n{\n\tlevel\tcc\t10\n}\n"
                                          "ex.fmt\n{\n\tlost\tF0 F7\n}\n"
                                          "ch\tpart\n{\n\tlevel\tcc\t11\n}\n");
    mdefWinBuild b;
    ASSERT_TRUE(b.readSeg(folder.path.c_str()));
    EXPECT_FALSE(b.readOut(folder.path.c_str()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::string("out.list : セグメントブロック「 ") + c.key + " 」は見つかりません。");
    // only the block before the failing one was read
    EXPECT_EQ(b.findSegment(2, "part")->outForms.count(), 1);
    EXPECT_EQ(b.definition.exFormats.count(), 0);
  }
}

TEST_F(mdefWinBuildOut, MissingFileReadsAsNothing) {
  mdefTestFolder folder;
  mdefWinBuild b;
  EXPECT_TRUE(b.readOut(folder.path.c_str()));
  EXPECT_EQ(b.definition.exFormats.count(), 0);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace mdefWinBuildOutTest
