#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mdefChCommand.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSysCommand.h"
#include "mdefTestUtil.h"
#include "mdefWinBuild.h"
#include "qoMessageBox.h"

namespace mdefWinBuildCmdTest {

class mdefWinBuildCmd : public ::testing::Test {
protected:

  // seg.txt and out.txt of the fixtures, then cmd.txt; readCmd's answer.
  bool build(mdefTestFolder& folder, const std::string& cmd) {
    mdefWriteText(folder.file("seg.txt"),
              "sys\tsys\n{\n\treset\tn\t0\tGS Reset\n}\n"
              "ch\tpart\n{\n\tlevel\tn\t100\tLevel\n\tpc\tn\t0\tPC\n\tnolabel\tn\t0\t-\n}\n"
              "note\tkey\n{\n\tpitch\tn\t64\tPitch\n}\n");
    mdefWriteText(folder.file("out.txt"),
              "sys\tsys\n{\n\treset\tex\tfmt\t40 00 7F\tn\n}\n"
              "ch\tpart\n{\n\tlevel\tcc\t7\n\tpc\tpc\n}\n");
    mdefWriteText(folder.file("cmd.txt"), cmd);
    b.definition.chSegments.append(mdefSegment::newVirtualPart());
    if (!b.readSeg(folder.path.c_str()) || !b.readOut(folder.path.c_str())) return false;
    return b.readCmd(folder.path.c_str());
  }

  mdefWinBuild b;
  mdefBoxCapture capture;
  std::vector<std::string>& boxes = capture.texts;
};

TEST_F(mdefWinBuildCmd, CommandWordsToCodes) {
  const char* channelWords[] = {
      "bank.msb", "bank.lsb", "pc",        "gain",      "reb",       "cho",       "dly",       "var",
      "aux",      "pan",      "vol",       "ms.lr",     "ms.bf",     "ms.amb",    "bend.range", "bend",
      "mod",      "exp",      "cutoff",    "reso",      "hold",      "sos",       "soft",      "freeze",
      "legato",   "acc",      "breath",    "foot",      "tone1",     "tone2",     "tone3",     "tone4",
      "var1",     "var2",     "var3",      "var4",      "attack",    "decay",     "release",   "vib.rate",
      "vib.depth", "vib.delay", "key",     "tune",      "temper.01", "temper.02", "temper.03", "temper.04",
      "temper.05", "temper.06", "temper.07", "temper.08", "temper.09", "temper.10", "temper.11",
      "temper.12"};
  for (int i = 0; i < 56; ++i) EXPECT_EQ(b.chCmdCode(channelWords[i]), i + 1) << channelWords[i];
  for (const char* other : {"volx", "VOL", "vol ", "", "reset", "temper.13", "temper.1", "bank"})
    EXPECT_EQ(b.chCmdCode(other), 0) << other;
  EXPECT_EQ(b.sysCmdCode("reset"), 1);
  for (const char* other : {"Reset", "reset2", "", "vol"}) EXPECT_EQ(b.sysCmdCode(other), 0) << other;
}

struct Row {
  int code;
  const char* label;
  const char* segment;  // key of the segment referred to
  const char* param;    // key of the parameter found; "" for none
  int kind;             // kind of the message found; 0 for none
  const char* values[4];
  const char* suffix;
};

template <class List>
void expectRows(const List& list, std::initializer_list<Row> rows) {
  ASSERT_EQ(list.count(), (int)rows.size());
  int i = 0;
  for (const Row& r : rows) {
    const auto* c = list.get(i++);
    SCOPED_TRACE(std::to_string(i - 1) + " " + r.label);
    EXPECT_EQ(c->id, r.code);
    EXPECT_EQ(mdefStrOf(c->label), r.label);
    ASSERT_NE(c->segment, nullptr);
    EXPECT_EQ(mdefStrOf(c->segment->name), r.segment);
    EXPECT_EQ(c->param ? mdefStrOf(c->param->name) : std::string(), r.param);
    EXPECT_EQ(c->outForm ? c->outForm->kind : 0, r.kind);
    if (c->param) {
      EXPECT_EQ(c->param, c->segment->findParam(r.param));
    }
    if (c->outForm) {
      EXPECT_EQ(c->outForm, c->segment->outForms.findByName(c->outForm->name));
    }
    EXPECT_EQ(mdefStrOf(c->low), r.values[0]);
    EXPECT_EQ(mdefStrOf(c->high), r.values[1]);
    EXPECT_EQ(mdefStrOf(c->offset1), r.values[2]);
    EXPECT_EQ(mdefStrOf(c->offset2), r.values[3]);
    EXPECT_EQ(mdefStrOf(c->element), r.suffix);
  }
}

// Given segments, messages and the virtual part, every command line binds
// its segment, parameter and message; the display text is the parameter's
// label (else the key) with ":" and a non-empty suffix, an empty parameter
// column looks up the command word, and the value texts stay as written.
TEST_F(mdefWinBuildCmd, CommandLinesBindParametersAndMessages) {
  mdefTestFolder folder;
  ASSERT_TRUE(build(folder,
                    "// commands\n"
                    "sys\n"
                    "{\n"
                    "\treset\tsys\t0\t0\t0\t0\n"
                    "}\n"
                    "note\n"
                    "{\n"
                    "\tvol\tnot.read\t0\t0\t0\t0\n"
                    "}\n"
                    "ch\n"
                    "{\n"
                    "\tvol\tpart\t0\t127\t100\t-\tlevel\n"
                    "\t// pan\tpart\t0\t0\t0\t0\n"
                    "\tpc\tpart\t0\t127\t1\t0\n"
                    "\tvol\t\tpart\t\t0\t127\t0\t0\t\tlevel\t\t2\n"
                    "\texp\tpart\t0\t127\t0\t0\tlevel\t-\n"
                    "\tvolx\tpart\t0\t127\t0\t0\tmissing\tx\n"
                    "\tgain\tpart\t0\t127\t0\t0\tnolabel\t1\n"
                    "\t{\n"
                    "\tvol\tv.part\t0\t127\t0\t0\n"
                    "\tbend\tv.part\t0\t127\t0\t0\tbend.range\n"
                    "\tmod\tpart\n"
                    "}\n"));
  EXPECT_TRUE(boxes.empty());
  expectRows(b.definition.sysCommands, {{1, "GS Reset", "sys", "reset", 8, {"0", "0", "0", "0"}, ""}});
  expectRows(b.definition.chCommands,
             {
                 {11, "Level", "part", "level", 5, {"0", "127", "100", "-"}, ""},
                 // no parameter column: "pc" itself, parameter and message
                 {3, "PC", "part", "pc", 4, {"0", "127", "1", "0"}, ""},
                 {11, "Level:2", "part", "level", 5, {"0", "127", "0", "0"}, "2"},
                 // a dash suffix is not emptied
                 {18, "Level:-", "part", "level", 5, {"0", "127", "0", "0"}, "-"},
                 {0, "missing:x", "part", "", 0, {"0", "127", "0", "0"}, "x"},
                 {4, ":1", "part", "nolabel", 0, {"0", "127", "0", "0"}, "1"},
                 {11, "音量", "v.part", "vol", 0, {"0", "127", "0", "0"}, ""},
                 {16, "ﾍﾞﾝﾄﾞﾚﾝｼﾞ", "v.part", "bend.range", 0, {"0", "127", "0", "0"}, ""},
                 // missing columns read as empty texts; "mod" is no parameter of "part"
                 {17, "mod", "part", "", 0, {"", "", "", ""}, ""},
             });
}

// Given a command naming a segment missing from its scope, the warning names
// the list and the key; the command stays with its code and no segment, and
// nothing after it is read.
TEST_F(mdefWinBuildCmd, MissingSegmentWarnsAndStops) {
  const struct {
    const char* section;
    const char* key;
    const char* list;
  } cases[] = {
      {"ch", "key", "cmd.list.ch"},  // a key segment is no channel segment
      {"ch", "sys", "cmd.list.ch"},
      {"ch", "", "cmd.list.ch"},
      {"sys", "part", "cmd.list.sys"},
      {"sys", "SYS", "cmd.list.sys"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + c.key);
    boxes.clear();
    mdefTestFolder folder;
    b.definition.reset();
    const bool sys = std::string(c.section) == "sys";
    const std::string word = sys ? "reset" : "vol";
    const std::string good = sys ? "sys" : "part";
    EXPECT_FALSE(build(folder, std::string(c.section) + "\n{\n\t" + word + "\t" + good + "\t0\t0\t0\t0\n\t" +
                                   word + "\t" + c.key + "\n\t" + word + "\t" + good +
                                   "\t1\t1\t1\t1\n}\n"
                                   "sys\n{\n\treset\tsys\t0\t0\t0\t0\n}\n"
                                   "ch\n{\n\tpc\tpart\t0\t0\t0\t0\n}\n"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::string(c.list) + " : セグメントブロック「 " + c.key + " 」は見つかりません。");
    // the line of the good segment, then the failing command
    const int goodCount = 1;
    if (sys) {
      ASSERT_EQ(b.definition.sysCommands.count(), goodCount + 1);
      EXPECT_EQ(b.definition.sysCommands.get(goodCount)->id, 1);
      EXPECT_EQ(b.definition.sysCommands.get(goodCount)->segment, nullptr);
      EXPECT_EQ(b.definition.chCommands.count(), 0);
    } else {
      ASSERT_EQ(b.definition.chCommands.count(), goodCount + 1);
      EXPECT_EQ(b.definition.chCommands.get(goodCount)->id, 11);
      EXPECT_EQ(b.definition.chCommands.get(goodCount)->segment, nullptr);
      EXPECT_EQ(b.definition.sysCommands.count(), 0);
    }
  }
}

TEST_F(mdefWinBuildCmd, MissingFileReadsAsNothing) {
  mdefTestFolder folder;
  EXPECT_TRUE(b.readCmd(folder.path.c_str()));
  EXPECT_EQ(b.definition.sysCommands.count() + b.definition.chCommands.count(), 0);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace mdefWinBuildCmdTest

namespace mdefWinBuildCmdTest {

// Through the whole build: a missing segment in "out.txt" or in "cmd.txt"
// shows its warning once, stops the steps after it and leaves the module's
// working file byte for byte; mended, the same folder builds again.
TEST_F(mdefWinBuildCmd, MissingSegmentLeavesTheWorkingFile) {
  const struct {
    const char* file;
    const char* text;
    const char* warning;
  } cases[] = {
      {"out.txt", "ch\tpart\n{\n\tlevel\tcc\t7\n}\nch\tgone\n{\n\tlevel\tcc\t7\n}\n",
       "out.list : セグメントブロック「 gone 」は見つかりません。"},
      {"cmd.txt", "ch\n{\n\tvol\tpart\t0\t127\t100\t0\tlevel\n\tpan\tgone\t0\t127\t64\t0\n}\n",
       "cmd.list.ch : セグメントブロック「 gone 」は見つかりません。"},
      {"cmd.txt", "sys\n{\n\treset\tpart\t0\t0\t0\t0\n}\n",
       "cmd.list.sys : セグメントブロック「 part 」は見つかりません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + std::string(" ") + c.warning);
    mdefTestFolder dir;
    const std::string source = dir.folder("src");
    const std::string output = dir.folder("out");
    const std::string folder = dir.folder("src\\m");
    mdefWriteText(dir.file("src\\m\\info.txt"), "format\t3.00\nname\tWorking\n");
    mdefWriteText(dir.file("src\\m\\seg.txt"), "ch\tpart\n{\n\tlevel\tn\t100\tLevel\n}\n");
    mdefWriteText(dir.file("src\\m\\reset.txt"), "sys.reset\tGM\n{\n}\n");
    const std::string built = dir.file("out\\m.mdef");
    mdefWinBuild build;
    build.setFolders(source.c_str(), output.c_str());
    ASSERT_TRUE(build.buildModule("m"));
    const MdefBytes working = mdefBytesOf(built);
    ASSERT_FALSE(working.empty());

    mdefWriteText(dir.file(std::string("src\\m\\") + c.file), c.text);
    mdefWriteText(dir.file("src\\m\\info.txt"), "format\t3.00\nname\tHalf\n");
    boxes.clear();
    EXPECT_FALSE(build.buildModule("m"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.warning);
    // the reset sections come after the failing step and were not read
    EXPECT_EQ(build.definition.commandLists.count(), 0);
    EXPECT_EQ(mdefBytesOf(built), working);

    DeleteFileA((folder + "\\" + c.file).c_str());
    boxes.clear();
    EXPECT_TRUE(build.buildModule("m"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(mdefBytesOf(built), working);
  }
}

}  // namespace mdefWinBuildCmdTest
