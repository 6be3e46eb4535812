// The builder's readers of "info.txt" and "reset.txt" and its standard
// virtual-part segment, over module folders the tests write in Shift-JIS.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "mdefTestUtil.h"
#include "mdefWinBuild.h"
#include "qoMessageBox.h"

namespace mdefWinBuildInfoTest {

// Copies exactly length() bytes, so a stray zero byte inside a text would show up as a difference,
// and gtest can print both sides of a failed comparison.
std::string str(const qoStr& text) {
  return std::string(text.text(), text.length());
}

// A module source folder with the given texts (bytes as written: the
// literals are Shift-JIS already).
class ModuleFolder {
public:
  // Opened with "wb" so that the C library doesn't turn LF into CR LF: the tests choose their line
  // ends themselves and use both kinds. A failed ASSERT_NE leaves only this method, and the
  // calling test runs on with the failure recorded.
  void write(const std::string& name, const std::string& bytes) {
    FILE* f = fopen(temp.file(name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  qoStr path() const { return qoStr(temp.path.c_str()); }

  // Public because a test also builds the path of a subfolder that does not exist from it.
  mdefTestFolder temp;
};

// What one readInfo call handed back. The numbers start at -1, a value no case expects, so a
// reader that left them unwritten would not pass for one that answered 0.
struct InfoRun {
  bool ok = false;
  int major = -1;
  int minor = -1;
};

// The folder lives only for this call, so the reader has to be done with the file when it returns.
// What was read stays in build.definition, which is why the caller passes the builder in and
// inspects it afterwards.
InfoRun readInfoText(mdefWinBuild& build, const std::string& text) {
  ModuleFolder folder;
  folder.write("info.txt", text);
  InfoRun run;
  run.ok = build.readInfo(folder.path(), &run.major, &run.minor);
  return run;
}

// The format is two whole numbers split at the dot, not a decimal fraction: "3.5" has minor 5 and
// "3.10" has minor 10, so 3.10 is the higher of the two. A missing or unreadable number gives 0
// without making the read fail. When the key is repeated, the last line counts: 2.00 followed by
// 3.01 ends as 3 and 1.
TEST(mdefWinBuildInfo, FormatIsHandedBackAsTwoNumbers) {
  const struct {
    const char* text;
    int major;
    int minor;
  } cases[] = {
      {"format\t3.00\n", 3, 0},
      {"format\t3.5\n", 3, 5},
      {"format\t2.99\n", 2, 99},
      {"format\t3.10\n", 3, 10},
      {"format\t3\n", 3, 0},
      {"format\t\t3.20\tcomment\n", 3, 20},  // a run of TABs, text after the minor
      {"\tformat\t4.1\r\n", 4, 1},             // indented key, CR LF line end
      {"format\n", 0, 0},
      {"format\tx.y\n", 0, 0},
      {"name\tNo format\n", 0, 0},  // no "format" key: both stay 0
      {"Format\t3.00\n", 0, 0},     // keys are case-sensitive
      {"format\t2.00\nformat\t3.01\n", 3, 1},
  };
  // Each case gets its own builder, so no value from the previous text can satisfy the next one.
  for (const auto& c : cases) {
    mdefWinBuild build;
    InfoRun run = readInfoText(build, c.text);
    EXPECT_TRUE(run.ok) << c.text;
    EXPECT_EQ(run.major, c.major) << c.text;
    EXPECT_EQ(run.minor, c.minor) << c.text;
  }
}

TEST(mdefWinBuildInfo, MissingFileAnswersFalseWithZeroFormat) {
  ModuleFolder folder;
  // The folder exists and holds a file, so the failure comes from the absence of "info.txt"
  // itself.
  folder.write("reset.txt", "sys.reset\tR\n");
  mdefWinBuild build;
  // Both start at 7 to show that the reader writes the zeros itself even when it answers false.
  int major = 7;
  int minor = 7;
  EXPECT_FALSE(build.readInfo(folder.path(), &major, &minor));
  EXPECT_EQ(major, 0);
  EXPECT_EQ(minor, 0);
  EXPECT_FALSE(build.readInfo(qoStr((folder.temp.path + "\\absent").c_str()), &major, &minor));
}

// One text with nearly every kind of key, all lines ending in CR LF, so each value also shows that
// no CR is left at its end. The last two lines are unknown keys: "ports.max" must not be taken for
// "ports", which stays 4.
TEST(mdefWinBuildInfo, EveryKeyFillsItsField) {
  mdefWinBuild build;
  InfoRun run = readInfoText(build,
                             "format\t3.00\r\n"
                             "name\tテスト音源 Pro\r\n"
                             "label\t\tTST-1\textra\r\n"
                             "vendor\tカワセミ楽器\r\n"
                             "version\t2.15\r\n"
                             "ports\t4\r\n"
                             "note.off\t90\r\n"
                             "temper.out\tmulti\r\n"
                             "use.tone\r\n"
                             "use.bank\r\n"
                             "memo\r\n{\r\n一行目\r\n\tsecond line\r\n}\r\n"
                             "unknown\tvalue\r\n"
                             "ports.max\t99\r\n");
  ASSERT_TRUE(run.ok);
  const mdefInfo& info = build.definition.info;
  EXPECT_EQ(str(info.name), "テスト音源 Pro");
  EXPECT_EQ(str(info.label), "TST-1");
  EXPECT_EQ(str(info.vendor.texts[0]), "カワセミ楽器");
  // The "vendor" key fills only the first text of the vendor record; the others stay empty.
  for (int i = 1; i < mdefVendorInfo::kTextCount; ++i) EXPECT_EQ(info.vendor.texts[i].length(), 0) << i;
  EXPECT_EQ(info.versionMajor, 2);
  EXPECT_EQ(info.versionMinor, 15);
  EXPECT_EQ(info.ports, 4);
  // The modes are stored as codes, not as the written words: "90" becomes 2 here and "multi"
  // becomes 2 below, while "80" and "single" stand for 1.
  EXPECT_EQ(info.noteOffMode, 2);
  EXPECT_EQ(info.temperOutMode, 2);
  EXPECT_EQ(info.useTone, 1);
  EXPECT_EQ(info.useBank, 1);
  // "use.pg" is the one feature key looked at here that the text leaves out, so its flag must stay
  // 0.
  EXPECT_EQ(info.useProgramPage, 0);
  // Memo lines are joined with LF CR, in that order, whatever line end the file has. The TAB
  // before "second line" is dropped.
  EXPECT_EQ(str(info.memo), "一行目\n\rsecond line\n\r");
}

TEST(mdefWinBuildInfo, FormatOnlyKeepsTheResetRecord) {
  mdefWinBuild build;
  InfoRun run = readInfoText(build, "format\t3.00\n");
  ASSERT_TRUE(run.ok);
  mdefInfo fresh;
  // The expected defaults come from reset() rather than from literals, so a changed default needs
  // no change here. The memo and the first vendor text are the exceptions: they must be empty.
  fresh.reset();
  const mdefInfo& info = build.definition.info;
  EXPECT_EQ(str(info.name), str(fresh.name));
  EXPECT_EQ(str(info.label), str(fresh.label));
  EXPECT_EQ(str(info.memo), "");
  EXPECT_EQ(info.versionMajor, fresh.versionMajor);
  EXPECT_EQ(info.versionMinor, fresh.versionMinor);
  EXPECT_EQ(info.ports, fresh.ports);
  EXPECT_EQ(info.noteOffMode, fresh.noteOffMode);
  EXPECT_EQ(info.temperOutMode, fresh.temperOutMode);
  EXPECT_EQ(info.vendor.flag, fresh.vendor.flag);
  EXPECT_EQ(str(info.vendor.texts[0]), "");
}

// The value is compared as a text, not as a number: "080" and "8" are not "80". The stored code is
// no substitute for the word either, so "temper.out" with "2" changes nothing. Extra TABs before
// the value are skipped as one separator.
TEST(mdefWinBuildInfo, ValueKeysAcceptOnlyTheirWords) {
  // Each text after a first line that moves the mode away from its default
  // of 1; a value that is not one of the two words leaves it.
  const struct {
    const char* text;
    int noteOff;
    int temper;
  } cases[] = {
      {"note.off\t90\n", 2, 1},
      {"note.off\t90\nnote.off\t80\n", 1, 1},
      {"note.off\t90\nnote.off\t91\n", 2, 1},
      {"note.off\t90\nnote.off\t8\n", 2, 1},
      {"note.off\t90\nnote.off\t080\n", 2, 1},
      {"note.off\t90\nnote.off\n", 2, 1},
      {"note.off\t\t\t90\n", 2, 1},
      {"temper.out\tmulti\n", 1, 2},
      {"temper.out\tmulti\ntemper.out\tsingle\n", 1, 1},
      {"temper.out\tmulti\ntemper.out\tSingle\n", 1, 2},
      {"temper.out\tmulti\ntemper.out\t2\n", 1, 2},
  };
  for (const auto& c : cases) {
    mdefWinBuild build;
    ASSERT_TRUE(readInfoText(build, c.text).ok) << c.text;
    EXPECT_EQ(build.definition.info.noteOffMode, c.noteOff) << c.text;
    EXPECT_EQ(build.definition.info.temperOutMode, c.temper) << c.text;
  }
}

// Unlike the word keys, these take whatever number the value begins with: " 16 ports" gives 16. A
// value that starts with a letter, such as "v1" or "x", gives 0, and the read still answers true.
TEST(mdefWinBuildInfo, VersionAndPortsAreLenientNumbers) {
  const struct {
    const char* text;
    int major;
    int minor;
    int ports;
  } cases[] = {
      {"version\t2\nports\t2\n", 2, 0, 2},
      {"version\t1.5\nports\t 16 ports\n", 1, 5, 16},
      {"version\tv1\nports\tx\n", 0, 0, 0},
  };
  for (const auto& c : cases) {
    mdefWinBuild build;
    ASSERT_TRUE(readInfoText(build, c.text).ok) << c.text;
    EXPECT_EQ(build.definition.info.versionMajor, c.major) << c.text;
    EXPECT_EQ(build.definition.info.versionMinor, c.minor) << c.text;
    EXPECT_EQ(build.definition.info.ports, c.ports) << c.text;
  }
}

TEST(mdefWinBuildInfo, EachFeatureKeySetsItsOwnFlag) {
  const char* const keys[] = {"use.drum.ch10", "use.tone",         "use.bank",
                              "use.pg",        "use.gr2",          "use.ch.page",
                              "use.inst.preview", "use.inst.keys", "use.ch.extend.fx"};
  // Whatever follows the key, the flag is set: "0" does not clear it.
  const char* const tails[] = {"", "\t0", "\tno", "\t1"};
  // Nine keys with four tails make 36 builds, each checking all nine flags. That way a key that
  // sets a neighbour's flag as well as its own is caught.
  for (int k = 0; k < 9; ++k) {
    for (const char* tail : tails) {
      mdefWinBuild build;
      ASSERT_TRUE(readInfoText(build, std::string(keys[k]) + tail + "\n").ok);
      const mdefInfo& info = build.definition.info;
      // The order here must match that of keys above, since position k in both stands for the same
      // feature. A new feature key needs an entry in both arrays and a higher count in the loops.
      const unsigned char flags[9] = {info.drumOnEveryPort, info.useTone,        info.useBank,
                                      info.useProgramPage,  info.useGroup2,      info.useChannelPage,
                                      info.useInstPreview,  info.useInstKeys,    info.useChannelExtendFx};
      for (int f = 0; f < 9; ++f) EXPECT_EQ(flags[f], f == k ? 1 : 0) << keys[k] << tail << " flag " << f;
    }
  }
  // Near misses of the keys set nothing.
  for (const char* text : {"use.pg0\n", "Use.pg\n", "use\n", "use.\n", "x\tuse.pg\n"}) {
    // The last of these texts has the right key in its second column: only the first column that
    // holds text is taken as the key.
    mdefWinBuild build;
    ASSERT_TRUE(readInfoText(build, text).ok);
    EXPECT_EQ(build.definition.info.useProgramPage, 0) << text;
  }
}

// The name read after the block shows where the reader thought the memo ended. In the case without
// "{", the line "name", TAB, "X" becomes the memo text "name", cut at its TAB, and the name is "N"
// from the line after "}", not "X".
TEST(mdefWinBuildInfo, MemoBlocks) {
  const struct {
    const char* text;
    const char* memo;
    const char* name;  // after the memo: whether later keys were read
  } cases[] = {
      // The usual block; a TAB ends a memo line's text, an empty line stays.
      {"memo\n{\nfirst\tnot in memo\n\n\t\tindented\n}\nname\tN\n", "first\n\r\n\rindented\n\r", "N"},
      // "{" lines inside the block are skipped; an indented "}" ends it.
      {"memo\n{\na\n{\nb\n\t}\nname\tN\n", "a\n\rb\n\r", "N"},
      // Without "{", the following lines up to "}" are memo text, keys too.
      {"memo\nname\tX\nlabel\tY\n}\nname\tN\n", "name\n\rlabel\n\r", "N"},
      // To the end of the file when no "}" comes.
      {"memo\n{\nlast\n", "last\n\r", nullptr},
      {"memo\n{\n}\n", "", nullptr},
      // A second memo replaces the first.
      {"memo\n{\nold\n}\nmemo\n{\nnew\n}\n", "new\n\r", nullptr},
      // Double-byte text whose trail bytes are backslashes.
      {"memo\n{\nソ表\t予\n}\n", "ソ表\n\r", nullptr},
  };
  for (const auto& c : cases) {
    mdefWinBuild build;
    ASSERT_TRUE(readInfoText(build, c.text).ok) << c.text;
    EXPECT_EQ(str(build.definition.info.memo), c.memo) << c.text;
    // A null name marks the cases with no "name" line after the memo, where there is nothing to
    // check.
    if (c.name) {
      EXPECT_EQ(str(build.definition.info.name), c.name) << c.text;
    }
  }
  // Without a file the memo is empty.
  mdefWinBuild build;
  EXPECT_EQ(str(build.readMemo(nullptr)), "");
}

// "label" and its TAB are 6 bytes, and 1017 letters bring the first piece to exactly 1023. The
// count has to be exact: with one letter fewer the first piece would also take the "n", and the
// rest would begin with "ame", which is no key.
TEST(mdefWinBuildInfo, ALongLineArrivesInPieces) {
  // Longer than 1023 bytes: the second piece begins with "name" and is read
  // as a line of its own.
  std::string text = "label\t" + std::string(1017, 'a') + "name\tPiece\n";
  mdefWinBuild build;
  ASSERT_TRUE(readInfoText(build, text).ok);
  EXPECT_EQ(build.definition.info.label.length(), 1017);
  EXPECT_EQ(str(build.definition.info.name), "Piece");
}

// Segments the reset texts can name, appended as the earlier build steps
// would: the virtual part first, then a system segment with an output form
// under the name of one parameter.
void addSegments(mdefWinBuild& build) {
  // Must come first: the tests fetch the segments by position and expect "v.part" at 0 and "ch.fx"
  // at 1 among the channel segments.
  ASSERT_TRUE(build.addVirtualPart());
  // A segment takes its label first and then the name that commands use, while a parameter takes
  // its name first and then its label. append hands back the stored segment, so it can be filled
  // after it is in the list.
  mdefSegment* sys = build.definition.sysSegments.append(new mdefSegment("System", "sys.main"));
  sys->append(new mdefParam("master", "ﾏｽﾀｰ音量", "n", "127"));
  sys->append(new mdefParam("gs", "GS", "n", "0"));
  mdefOutForm* form = new mdefOutForm();
  // The shared name is the only link between an output form and a parameter. "gs" has no form of
  // its name, so commands for it get none.
  form->name = "master";
  sys->outForms.append(form);
  mdefSegment* fx = build.definition.chSegments.append(new mdefSegment("Effects", "ch.fx"));
  fx->append(new mdefParam("send", "送り", "n", "0"));
}

// As with readInfoText, the folder is gone after the call and the result stays in
// build.definition.commandLists. Segments that the commands should find must be in the builder
// before this call.
bool readResetText(mdefWinBuild& build, const std::string& text) {
  ModuleFolder folder;
  folder.write("reset.txt", text);
  return build.readReset(folder.path());
}

// "info.txt" is present, so the answer depends on "reset.txt" alone, and a failed read adds no
// list.
TEST(mdefWinBuildReset, MissingFileAnswersFalse) {
  ModuleFolder folder;
  folder.write("info.txt", "format\t3.00\n");
  mdefWinBuild build;
  EXPECT_FALSE(build.readReset(folder.path()));
  EXPECT_EQ(build.definition.commandLists.count(), 0);
}

// Each section line opens a list of its own, even when its key repeats: the two "sys.reset"
// sections stay separate with code 1. Keys match whole and case-sensitively, so "Sys.reset" and
// "ch.basic.more" open nothing, and neither does the "//" line at the top.
TEST(mdefWinBuildReset, SectionsInFileOrderWithTheirCodes) {
  mdefWinBuild build;
  ASSERT_TRUE(readResetText(build,
                            "// reset of the test module\n"
                            "sys.reset\tGM Reset\tfirst\n{\nsys.main\tgs\t1\n}\n"
                            "\n"
                            "sys.fx\t\tEffects\n{\n}\n"
                            "sys.reset\tGS Reset\n{\nsys.main\tgs\t2\nsys.main\tmaster\t100\n}\n"
                            "\tch.basic\tBasic\tall channels\n{\nv.part\tvol\t100\n}\n"
                            "ch.extend\n{\n}\n"
                            "ch.fx\tFx\n{\n}\n"
                            "ch.fx.extend\tFx2\n{\n}\n"
                            "Sys.reset\tNot a section\n"
                            "ch.basic.more\tNot a section\n"));
  const struct {
    int code;
    const char* name;
    const char* text;
    int steps;
  } expected[] = {
      {1, "GM Reset", "first", 1}, {2, "Effects", "", 0}, {1, "GS Reset", "", 2}, {3, "Basic", "all channels", 1},
      {4, "", "", 0},              {5, "Fx", "", 0},      {6, "Fx2", "", 0},
  };
  const mdefSetupBlockList& lists = build.definition.commandLists;
  // Stops the test before the loop reads past the end of a shorter list. Seven also proves that
  // the two lines at the end of the text added no section.
  ASSERT_EQ(lists.count(), 7);
  for (int i = 0; i < 7; ++i) {
    const mdefSetupBlock* block = lists.get(i);
    EXPECT_EQ(block->kind, expected[i].code) << i;
    EXPECT_EQ(str(block->name), expected[i].name) << i;
    EXPECT_EQ(str(block->text), expected[i].text) << i;
    EXPECT_EQ(block->count(), expected[i].steps) << i;
  }
  // Lists 0 and 2 share a key, so their values show that the steps went to their own section and
  // kept their written order.
  EXPECT_EQ(str(lists.get(0)->get(0)->value), "1");
  EXPECT_EQ(str(lists.get(2)->get(0)->value), "2");
  EXPECT_EQ(str(lists.get(2)->get(1)->value), "100");
}

// A command line is segment, parameter and value, split by TABs only, which is why the spaces in
// "41 10 00 7F 00" survive. In the line starting with "//", that text is taken as the segment and
// "x" as the parameter, leaving the value empty.
TEST(mdefWinBuildReset, BodyLines) {
  mdefWinBuild build;
  ASSERT_TRUE(readResetText(build,
                            "sys.reset\tR\n"
                            "{\n"
                            "\n"
                            "\t\n"
                            "\tsys.main\t\tgs\t\t41 10 00 7F 00\n"  // indented, runs of TABs
                            "{\n"                                 // skipped inside a body
                            "sys.main\tnone\t5\n"                 // no such parameter
                            "sys.main\n"                          // missing columns read empty
                            "// not a comment inside a body\tx\n"  // a command like any other
                            "\t}\n"                               // an indented "}" ends a body
                            "sys.reset\tAfter\n"
                            "{\n"
                            "sys.main\tgs\t3\n"));                // the end of the file ends it too
  const mdefSetupBlockList& lists = build.definition.commandLists;
  ASSERT_EQ(lists.count(), 2);
  const mdefSetupBlock* r = lists.get(0);
  // The four are "gs", "none", the bare "sys.main" and the "//" line; the blank line, the line of
  // one TAB and the inner "{" make no step.
  ASSERT_EQ(r->count(), 4);
  EXPECT_EQ(str(r->get(0)->value), "41 10 00 7F 00");
  EXPECT_EQ(str(r->get(0)->label), "gs");  // no segments exist: the key as written
  EXPECT_EQ(str(r->get(1)->label), "none");
  EXPECT_EQ(str(r->get(1)->value), "5");
  EXPECT_EQ(str(r->get(2)->label), "");
  EXPECT_EQ(str(r->get(2)->value), "");
  EXPECT_EQ(str(r->get(3)->label), "x");
  EXPECT_EQ(str(r->get(3)->value), "");
  // A command that finds no segment is still kept as a step with its texts, so code that walks the
  // steps must expect null in all three pointers.
  for (int i = 0; i < r->count(); ++i) {
    EXPECT_EQ(r->get(i)->segment, nullptr) << i;
    EXPECT_EQ(r->get(i)->param, nullptr) << i;
    EXPECT_EQ(r->get(i)->outForm, nullptr) << i;
  }
  ASSERT_EQ(lists.get(1)->count(), 1);
  EXPECT_EQ(str(lists.get(1)->get(0)->value), "3");
}

// A "{" that follows no known section starts a skipped block, which ends only at a "}" in the
// first column. This is stricter than inside a section's body, where an indented "}" is enough.
TEST(mdefWinBuildReset, UnknownBlocksAreSkippedWhole) {
  mdefWinBuild build;
  ASSERT_TRUE(readResetText(build,
                            "other.section\tx\n"
                            "{\n"
                            "sys.reset\tHidden\n"
                            "\t}\n"  // indented: does not end the skipped block
                            "ch.basic\tHidden too\n"
                            "}\n"
                            "ch.basic\tSeen\n{\nv.part\tpan\t64\n}\n"
                            "{\n"
                            "sys.fx\tHidden\n"));  // a block open to the end of the file
  const mdefSetupBlockList& lists = build.definition.commandLists;
  // Only "Seen" may appear: both hidden sections of the first block and the "sys.fx" of the
  // unclosed last one must leave no list.
  ASSERT_EQ(lists.count(), 1);
  EXPECT_EQ(str(lists.get(0)->name), "Seen");
  EXPECT_EQ(lists.get(0)->count(), 1);
}

// The section's key chooses where a command looks: "sys." sections among the system segments,
// "ch." sections among the channel segments. The lookup can stop halfway: with a segment but no
// such parameter, as for "Vol", the step keeps the segment and shows the written key as its label.
// With both found, the label is the parameter's own, so "vol" shows as "音量".
TEST(mdefWinBuildReset, CommandsFindSegmentsOfTheSectionsScope) {
  mdefWinBuild build;
  // The segments have to exist before the read, because the steps receive their pointers while the
  // text is being read.
  addSegments(build);
  ASSERT_TRUE(readResetText(build,
                            "sys.reset\tR\n{\n"
                            "sys.main\tmaster\t127\n"  // parameter and output form
                            "sys.main\tgs\t1\n"        // parameter, no output form
                            "v.part\tvol\t100\n"       // a channel segment: not in system scope
                            "}\n"
                            "ch.basic\tB\n{\n"
                            "v.part\tvol\t90\n"
                            "v.part\tVol\t90\n"       // case-sensitive
                            "sys.main\tmaster\t1\n"    // a system segment: not in channel scope
                            "ch.fx\tsend\t40\n"
                            "ch.fx\t-\t0\n"
                            "}\n"));
  const mdefSetupBlockList& lists = build.definition.commandLists;
  ASSERT_EQ(lists.count(), 2);
  // These positions follow from the order in which addSegments appends.
  mdefSegment* sys = build.definition.sysSegments.get(0);
  mdefSegment* part = build.definition.chSegments.get(0);
  mdefSegment* fx = build.definition.chSegments.get(1);
  // One row for each step of the two lists, found by list and step number. The pointers are
  // compared for identity, so a copy of a segment or parameter would fail.
  const struct {
    int list;
    int step;
    mdefSegment* segment;
    mdefParam* param;
    mdefOutForm* outForm;
    const char* label;
    const char* value;
  } cases[] = {
      {0, 0, sys, sys->findParam("master"), sys->outForms.get(0), "ﾏｽﾀｰ音量", "127"},
      {0, 1, sys, sys->findParam("gs"), nullptr, "GS", "1"},
      {0, 2, nullptr, nullptr, nullptr, "vol", "100"},
      {1, 0, part, part->findParam("vol"), nullptr, "音量", "90"},
      {1, 1, part, nullptr, nullptr, "Vol", "90"},
      {1, 2, nullptr, nullptr, nullptr, "master", "1"},
      {1, 3, fx, fx->findParam("send"), nullptr, "送り", "40"},
      {1, 4, fx, nullptr, nullptr, "-", "0"},
  };
  for (const auto& c : cases) {
    ASSERT_LT(c.step, lists.get(c.list)->count());
    const mdefSetupStep* step = lists.get(c.list)->get(c.step);
    EXPECT_EQ(step->segment, c.segment) << c.list << "/" << c.step;
    EXPECT_EQ(step->param, c.param) << c.list << "/" << c.step;
    EXPECT_EQ(step->outForm, c.outForm) << c.list << "/" << c.step;
    EXPECT_EQ(str(step->label), c.label) << c.list << "/" << c.step;
    EXPECT_EQ(str(step->value), c.value) << c.list << "/" << c.step;
  }
  // The rows above compare against what findParam returned. If it had found nothing, null would
  // equal null and the rows would prove nothing, so these two lookups are checked on their own.
  EXPECT_NE(sys->findParam("master"), nullptr);
  EXPECT_NE(part->findParam("vol"), nullptr);
}

// The virtual part is a channel segment, but its name is not "ch.tone", so the command must not
// fall back to it. The step keeps the written key and value instead of being dropped.
TEST(mdefWinBuildReset, ChannelCommandWithoutAnySegment) {
  // Neither the virtual part nor "seg.txt" defines the segment.
  mdefWinBuild build;
  ASSERT_TRUE(build.addVirtualPart());
  ASSERT_TRUE(readResetText(build, "ch.basic\tB\n{\nch.tone\tcutoff\t64\n}\n"));
  const mdefSetupStep* step = build.definition.commandLists.get(0)->get(0);
  EXPECT_EQ(step->segment, nullptr);
  EXPECT_EQ(step->param, nullptr);
  EXPECT_EQ(step->outForm, nullptr);
  EXPECT_EQ(str(step->label), "cutoff");
  EXPECT_EQ(str(step->value), "64");
}

// The columns are name, label and initial value. The order of the rows matters too, since each is
// compared with the parameter at the same position.
TEST(mdefWinBuildVirtualPart, TheStandardChannelParameters) {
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
  mdefWinBuild build;
  ASSERT_TRUE(build.addVirtualPart());
  // Only the channel scope receives the part; the system and note scopes stay empty.
  EXPECT_EQ(build.definition.sysSegments.count(), 0);
  EXPECT_EQ(build.definition.noteSegments.count(), 0);
  ASSERT_EQ(build.definition.chSegments.count(), 1);
  const mdefSegment* part = build.definition.chSegments.get(0);
  EXPECT_EQ(str(part->name), "v.part");
  EXPECT_EQ(str(part->label), "Virtual Part");
  EXPECT_EQ(part->outForms.count(), 0);
  // The count equals the number of rows in the table, so a parameter added to or taken from the
  // part stops the test here, before the loop pairs the wrong rows.
  ASSERT_EQ(part->count(), 26);
  for (int i = 0; i < 26; ++i) {
    const mdefParam* p = part->get(i);
    EXPECT_EQ(str(p->name), expected[i][0]) << i;
    EXPECT_EQ(str(p->label), expected[i][1]) << i;
    EXPECT_EQ(str(p->valueType), "n") << i;
    EXPECT_EQ(str(p->initial), expected[i][2]) << i;
    EXPECT_EQ(p->variable, 0) << i;
  }
  // Found by the lookups the reset and interface texts use.
  EXPECT_EQ(build.findSegment(mdefDef::kScopeCh, "v.part"), part);
  EXPECT_EQ(build.findSegment(mdefDef::kScopeSys, "v.part"), nullptr);
  // "vol" is the ninth row of the table, position 8. The lookup must return the stored parameter
  // itself.
  EXPECT_EQ(build.findSegParam(part, "vol"), part->get(8));
}

// The part goes to the end of the list like any other segment, so it is first only because it is
// added before the others.
TEST(mdefWinBuildVirtualPart, ComesBeforeTheSegmentsOfTheTexts) {
  // Each build adds it to a definition just reset; a segment that a later
  // text appends follows it.
  mdefWinBuild build;
  ASSERT_TRUE(build.addVirtualPart());
  build.definition.chSegments.append(new mdefSegment("Tone", "ch.tone"));
  ASSERT_EQ(build.definition.chSegments.count(), 2);
  EXPECT_EQ(str(build.definition.chSegments.get(0)->name), "v.part");
  EXPECT_EQ(str(build.definition.chSegments.get(1)->name), "ch.tone");
}

// A build over a folder with only the two required texts: the information
// record keeps its defaults apart from the name, the virtual part is there
// with all its parameters and a reset command finds "v.part"/"vol".
int g_boxCount = 0;
// Stands in for the message box: it counts the call and answers at once, so a box raised during
// the build can't hold up the test waiting for a user.
int countBox(HWND__*, const char*, const char*, unsigned) {
  ++g_boxCount;
  return IDOK;
}

TEST(mdefWinBuildVirtualPart, AModuleOfOnlyInformationAndResetBuilds) {
  // The counter outlives a single test run, so it has to be cleared before the build is judged by
  // it.
  g_boxCount = 0;
  // The function in use until now is kept so that the end of the test can put it back.
  qoMessageBoxFn before = qoMessageBoxInstall(countBox);
  // The service is opened here only if nobody has done so yet, and closed at the end under the
  // same condition, so one that was already running is left alone.
  bool ownService = qoMessageBox::instance() == nullptr;
  if (ownService) qoMessageBox::open("qomva");
  {
    // The inner block makes the builder and the folder go away before the message box service is
    // closed.
    mdefTestFolder dir;
    std::string source = dir.folder("src");
    std::string output = dir.folder("out");
    // The module is a subfolder of the source folder. Its name is what buildModule is given, and
    // it also names the output file "mini.mdef".
    dir.folder("src\\mini");
    // Takes names relative to the module folder. The ASSERT_NE inside returns from the lambda
    // only, not from the test.
    auto write = [&](const std::string& name, const std::string& bytes) {
      FILE* f = fopen(dir.file("src\\mini\\" + name).c_str(), "wb");
      ASSERT_NE(f, nullptr);
      fwrite(bytes.data(), 1, bytes.size(), f);
      fclose(f);
    };
    write("info.txt", "format\t3.00\n");
    write("reset.txt", "ch.basic\tBasic\n{\nv.part\tvol\t100\n}\n");
    std::string built = dir.file("out\\mini.mdef");
    mdefWinBuild build;
    build.setFolders(source.c_str(), output.c_str());
    EXPECT_TRUE(build.buildModule("mini"));
    // A build without problems must not show any message.
    EXPECT_EQ(g_boxCount, 0);
    EXPECT_FALSE(mdefBytesOf(built).empty());
    mdefInfo fresh;
    fresh.reset();
    // With no "name" line in "info.txt", the name too stays what reset() gives.
    EXPECT_EQ(str(build.definition.info.name), str(fresh.name));
    EXPECT_EQ(build.definition.info.ports, fresh.ports);
    ASSERT_GE(build.definition.chSegments.count(), 1);
    mdefSegment* part = build.definition.chSegments.get(0);
    EXPECT_EQ(str(part->name), "v.part");
    EXPECT_EQ(part->count(), 26);
    ASSERT_EQ(build.definition.commandLists.count(), 1);
    const mdefSetupStep* step = build.definition.commandLists.get(0)->get(0);
    ASSERT_NE(step, nullptr);
    // The step must point into this builder's own definition, to the very segment and parameter
    // stored there.
    EXPECT_EQ(step->segment, part);
    EXPECT_EQ(step->param, part->findParam("vol"));
    EXPECT_EQ(str(step->label), "音量");
  }
  if (ownService) qoMessageBox::close();
  qoMessageBoxInstall(before);
}

}  // namespace mdefWinBuildInfoTest
