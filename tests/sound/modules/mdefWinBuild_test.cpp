// The builder dialog: the syntax every definition text shares and the build
// run over module folders written by the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "mdefFullDef.h"
#include "mdefGroup.h"
#include "mdefInfo.h"
#include "mdefMidi.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "mdefSet.h"
#include "mdefTestUtil.h"
#include "mdefWinBuild.h"
#include "qoMessageBox.h"

namespace {

// Opens the protected line reader to the tests.
class BuildProbe : public mdefWinBuild {
public:
  using mdefWinBuild::readLine;
};

void writeText(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

std::vector<std::string> readAllLines(const std::string& path) {
  std::vector<std::string> lines;
  FILE* f = fopen(path.c_str(), "r");
  if (!f) return lines;
  char buf[1024];
  while (BuildProbe::readLine(f, buf)) lines.push_back(buf);
  fclose(f);
  return lines;
}

}  // namespace

TEST(mdefWinBuildSyntax, LinesArriveWithoutLineEndsAndLongLinesInChunks) {
  mdefTestFolder dir;
  std::string path = dir.file("lines.txt");
  std::string longLine(2000, 'x');
  std::string exact(1023, 'y');
  writeText(path, "a\tb\r\n\t\tc\n\n" + longLine + "\n" + exact + "\nlast");
  std::vector<std::string> lines = readAllLines(path);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "a\tb");  // CR LF dropped in text mode
  EXPECT_EQ(lines[1], "\t\tc");  // indentation kept for the field readers
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], std::string(1023, 'x'));  // 2000 bytes: two lines
  EXPECT_EQ(lines[4], std::string(977, 'x'));
  EXPECT_EQ(lines[5], exact);  // 1023 bytes fill the buffer; the line end follows alone
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "last");  // no line end at the end of the file
}

TEST(mdefWinBuildSyntax, ReadLineAtEndAnswersFalseWithEmptyBuffer) {
  mdefTestFolder dir;
  std::string path = dir.file("empty.txt");
  writeText(path, "");
  FILE* f = fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[1024] = "stale";
  EXPECT_FALSE(BuildProbe::readLine(f, buf));
  EXPECT_STREQ(buf, "");
  fclose(f);
  EXPECT_FALSE(BuildProbe::readLine(nullptr, buf));
}

TEST(mdefWinBuildSyntax, DashToEmpty) {
  mdefWinBuild build;
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"-", ""}, {"--", "--"}, {"-1", "-1"}, {"", ""}, {" -", " -"}, {"ー", "ー"}};
  for (const Case& c : cases) {
    qoStr text = c.in;
    EXPECT_TRUE(build.dashToEmpty(text));
    EXPECT_STREQ(text.text(), c.out) << c.in;
  }
}

TEST(mdefWinBuildSyntax, SkipBlockEndsOnlyAtAnUnindentedCloser) {
  mdefWinBuild build;
  mdefTestFolder dir;
  struct Case {
    const char* body;  // the lines after "{"
    const char* next;  // the line read after the skip; "" for the end
  } cases[] = {
      {"a\n}\nafter\n", "after"},
      {"\t}\nstill\n}\nafter\n", "after"},  // an indented "}" belongs to the body
      {"{\nx\n}\nafter\n", "after"},        // blocks do not nest
      {"}\tcomment\nafter\n", "after"},     // first field "}" with more columns
      {"}x\n}\nafter\n", "after"},          // "}x" is no closer
      {"a\nb\n", ""},                       // the end of the file ends it
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = dir.file("skip" + std::to_string(++n) + ".txt");
    writeText(path, c.body);
    FILE* f = fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(build.skipBlock(f));
    char buf[1024];
    bool more = BuildProbe::readLine(f, buf);
    EXPECT_EQ(more, c.next[0] != 0) << c.body;
    EXPECT_STREQ(buf, c.next) << c.body;
    fclose(f);
  }
}

// ---- The build run over module folders ----

namespace {

struct ShownBox {
  std::string text;
  unsigned icon;
};
std::vector<ShownBox> g_boxes;

int recordBox(HWND__*, const char* text, const char*, unsigned style) {
  g_boxes.push_back({text, style & MB_ICONMASK});
  return IDOK;
}

const char* const kDone = "音源定義の作成が完了しました。";

// A source root and an output root, the boxes recorded.
class mdefWinBuildRun : public ::testing::Test {
protected:
  void SetUp() override {
    g_boxes.clear();
    before = qoMessageBoxInstall(recordBox);
    ownService = qoMessageBox::instance() == nullptr;
    if (ownService) qoMessageBox::open("qomva");
    source = dir.folder("src");
    output = dir.folder("out");
    build.setFolders(source.c_str(), output.c_str());
  }
  void TearDown() override {
    if (ownService) qoMessageBox::close();
    qoMessageBoxInstall(before);
  }
  // A module folder with its texts: pairs of file name and content.
  void module(const std::string& name, std::vector<std::pair<std::string, std::string>> texts) {
    dir.folder("src\\" + name);
    for (auto& t : texts) writeText(dir.file("src\\" + name + "\\" + t.first), t.second);
  }
  // The smallest module that builds: its format, a name and a reset section.
  void goodModule(const std::string& name, const std::string& shownName) {
    module(name, {{"info.txt", "format\t3.00\nname\t" + shownName + "\n"},
                  {"reset.txt", "sys.reset\n{\n}\n"}});
  }
  std::string outFile(const std::string& name) { return dir.file("out\\" + name + ".mdef"); }
  bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  qoStr builtName(const std::string& name) {
    mdefSet set;
    mdefInfo* info = set.loadInfo(outFile(name).c_str());
    qoStr shown = info ? info->name : qoStr("<none>");
    delete info;
    return shown;
  }

  mdefTestFolder dir;
  std::string source, output;
  mdefWinBuild build;
  qoMessageBoxFn before = nullptr;
  bool ownService = false;
};

}  // namespace

// The information record comes back from the saved file as it was built;
// the lists' records are the file tests' concern.
TEST_F(mdefWinBuildRun, AModuleBuildsIntoItsFileAndLoadsBack) {
  module("alpha", {{"info.txt", "format\t3.00\nname\tAlpha Synth\nlabel\tALS\nversion\t1.5\nports\t3\n"
                                "note.off\t90\nuse.pg\t0\nmemo\n{\nfirst\n}\n"},
                   {"reset.txt", "sys.reset\n{\n}\n"}});
  EXPECT_TRUE(build.buildModule("alpha"));
  EXPECT_TRUE(g_boxes.empty());
  mdefDef loaded;
  mdefMidi reader;
  ASSERT_EQ(reader.load(outFile("alpha").c_str(), loaded), 0);
  const mdefInfo& built = build.definition.info;
  EXPECT_STREQ(built.name.text(), "Alpha Synth");
  EXPECT_STREQ(loaded.info.name.text(), built.name.text());
  EXPECT_STREQ(loaded.info.label.text(), built.label.text());
  EXPECT_STREQ(loaded.info.memo.text(), built.memo.text());
  EXPECT_EQ(loaded.info.versionMajor, built.versionMajor);
  EXPECT_EQ(loaded.info.versionMinor, built.versionMinor);
  EXPECT_EQ(loaded.info.ports, 3);
  EXPECT_EQ(loaded.info.noteOffMode, 2);
  EXPECT_EQ(loaded.info.useProgramPage, 1);
}

// A module of every text this build reads comes back from its file as the
// definition the build made: offsets, segments of the three scopes with
// their output messages and formats, both command lists and the reset
// sections, every reference at its place.
TEST_F(mdefWinBuildRun, AWholeModuleLoadsBackAsBuilt) {
  module("whole",
         {{"info.txt", "format\t3.00\nname\tWhole\nlabel\tWH\nports\t2\nuse.drum.ch10\n"},
          {"ofs.txt", "ch\n{\n\t1\t00\n\t2\t01\n}\n"},
          {"seg.txt",
           "sys\tsys\n{\n\treset\tn\t0\tGS Reset\n\tmaster\tn\t127\tMaster\n}\n"
           "ch\tpart\n{\n\tlevel\tn\t100\tLevel\n\tpc\tn\t0\tPC\n\tcut\tn\t64\t-\n}\n"
           "note\tkey\n{\n\tpitch\tn\t64\tPitch\n}\n"},
          {"out.txt",
           "ex.fmt\n{\n\tgs\tF0 41 dev 42 12 { a data } sum F7\n}\n"
           "sys\tsys\n{\n\treset\tex\tgs\t40 00 7F\tn\n\tmaster\tex\tgs\t40 00 04\tn\n}\n"
           "ch\tpart\n{\n\tlevel\tcc\t7\n\tpc\tpc\n\tcut\tnrpn\t1\t20\tmsb\n}\n"
           "note\tkey\n{\n\tpitch\tcc\t1\n}\n"},
          {"cmd.txt",
           "sys\n{\n\treset\tsys\treset\n}\n"
           "ch\n{\n\tvol\tpart\tlevel\n\tpc\tpart\tpc\n}\n"},
          {"reset.txt",
           "sys.reset\tGS Reset\n{\n\tsys\treset\t0\n\tsys\tmaster\t100\n}\n"
           "ch.basic\tChannels\n{\n\tpart\tlevel\t100\n}\n"}});
  ASSERT_TRUE(build.buildModule("whole"));
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_GT(build.definition.sysSegments.count(), 0);
  EXPECT_GT(build.definition.chSegments.count(), 1);  // the virtual part first
  EXPECT_GT(build.definition.offsetTables.count(), 0);
  EXPECT_GT(build.definition.commandLists.count(), 1);
  EXPECT_GT(build.definition.chCommands.count(), 0);
  mdefDef loaded;
  ASSERT_EQ(mdefMidi().load(outFile("whole").c_str(), loaded), 0);
  loaded.info.fileTitle = build.definition.info.fileTitle;
  mdefFull::expectSameDef(build.definition, loaded);
}

// The format of the texts: major * 100 + minor, 300 at least.
TEST_F(mdefWinBuildRun, FormatVersionBelowThreeIsRefusedWithItsWarning) {
  struct Case {
    const char* format;  // the "format" line, none when null
    bool built;
  } cases[] = {{"format\t2.99", false}, {"format\t3.00", true}, {"format\t3.5", true},
               {"format\t3", true},     {"format\t2.100", true}, {nullptr, false}};
  int n = 0;
  for (const Case& c : cases) {
    std::string name = "m" + std::to_string(++n);
    module(name, {{"info.txt", std::string(c.format ? c.format : "name\tX") + "\n"},
                  {"reset.txt", ""}});
    g_boxes.clear();
    EXPECT_EQ(build.buildModule(name.c_str()), c.built) << (c.format ? c.format : "none");
    EXPECT_EQ(exists(outFile(name)), c.built) << (c.format ? c.format : "none");
    if (c.built) {
      EXPECT_TRUE(g_boxes.empty());
    } else {
      ASSERT_EQ(g_boxes.size(), 1u);
      EXPECT_EQ(g_boxes[0].text, name + " は音源定義のフォーマットバージョンが古いため読み込めません。");
      EXPECT_EQ(g_boxes[0].icon, (unsigned)MB_ICONWARNING);
    }
  }
}

TEST_F(mdefWinBuildRun, WithoutInformationTheModuleIsSkippedSilently) {
  module("notes", {{"reset.txt", "sys.reset\n{\n}\n"}});
  EXPECT_FALSE(build.buildModule("notes"));
  EXPECT_FALSE(build.buildModule("no-such-folder"));
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_FALSE(exists(outFile("notes")));
  EXPECT_FALSE(exists(outFile("no-such-folder")));
}

// A failed step leaves the module's working file byte for byte.
TEST_F(mdefWinBuildRun, AFailedBuildWritesNothingAndKeepsTheOldFile) {
  goodModule("keep", "Kept");
  ASSERT_TRUE(build.buildModule("keep"));
  MdefBytes working = mdefBytesOf(outFile("keep"));
  ASSERT_FALSE(working.empty());
  DeleteFileA((source + "\\keep\\reset.txt").c_str());
  writeText(source + "\\keep\\info.txt", "format\t3.00\nname\tHalf\n");
  EXPECT_FALSE(build.buildModule("keep"));
  EXPECT_EQ(mdefBytesOf(outFile("keep")), working);
  EXPECT_STREQ(builtName("keep").text(), "Kept");
  // A module that never built leaves no file either.
  module("never", {{"info.txt", "format\t3.00\n"}});
  EXPECT_FALSE(build.buildModule("never"));
  EXPECT_FALSE(exists(outFile("never")));
}

// The folder's whole name: "a.b" is not "a".
TEST_F(mdefWinBuildRun, ADottedFolderBuildsUnderItsWholeName) {
  goodModule("a", "Plain A");
  goodModule("a.b", "Dotted AB");
  ASSERT_TRUE(build.fillModuleList());
  build.buildSelected();
  EXPECT_STREQ(builtName("a.b").text(), "Dotted AB");
  EXPECT_STREQ(builtName("a").text(), "Plain A");
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, kDone);
}

// "全て": every folder in turn, each from a reset definition; a folder
// that is no module is passed over, the completion box follows once.
TEST_F(mdefWinBuildRun, AllBuildsEveryModuleFromAFreshDefinition) {
  goodModule("first", "First");
  module("plain", {{"readme.txt", "not a module\n"}});
  module("second", {{"info.txt", "format\t3.00\n"}, {"reset.txt", ""}});
  ASSERT_TRUE(build.fillModuleList());
  ASSERT_EQ(build.moduleFolders.count(), 3);
  EXPECT_TRUE(build.buildSelected());
  EXPECT_STREQ(builtName("first").text(), "First");
  EXPECT_TRUE(exists(outFile("second")));
  mdefDef fresh;
  EXPECT_STREQ(builtName("second").text(), fresh.info.name.text());
  EXPECT_FALSE(exists(outFile("plain")));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, kDone);
  EXPECT_EQ(g_boxes[0].icon, (unsigned)MB_ICONINFORMATION);
}

TEST_F(mdefWinBuildRun, ASaveThatFailsShowsTheCreationErrorWithCodeAndPath) {
  goodModule("lost", "Lost");
  build.setFolders(source.c_str(), (output + "\\missing").c_str());
  EXPECT_FALSE(build.buildModule("lost"));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text,
            "ファイルの作成に失敗しました。(ERR:20001)\n\n" + output + "\\missing\\lost.mdef");
  EXPECT_EQ(g_boxes[0].icon, (unsigned)MB_ICONERROR);
}

TEST_F(mdefWinBuildRun, AMissingSegmentWarnsWithFileAndBlock) {
  EXPECT_FALSE(build.reportMissingSegment("out.list", "vcf"));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "out.list : セグメントブロック「 vcf 」は見つかりません。");
  EXPECT_EQ(g_boxes[0].icon, (unsigned)MB_ICONWARNING);
}

TEST_F(mdefWinBuildRun, GroupKindFollowsTheTwoLists) {
  mdefGroup inst, drum, other;
  build.instGroups.append(&inst);
  build.drumGroups.append(&drum);
  build.drumGroups.append(&inst);  // the instrument list is asked first
  EXPECT_EQ(build.groupKind(&inst), 1);
  EXPECT_EQ(build.groupKind(&drum), 2);
  EXPECT_EQ(build.groupKind(&other), 0);
  EXPECT_EQ(build.groupKind(nullptr), 0);
  EXPECT_TRUE(build.resetModel());
  EXPECT_EQ(build.groupKind(&inst), 0);
  EXPECT_EQ(build.instGroups.count() + build.drumGroups.count(), 0);
}

// The shared syntax as the readers meet it in one module folder: runs of
// TABs, a 2000-byte line read as two, "-" for an empty column, an unknown
// block skipped up to its unindented "}", the optional texts missing.
TEST_F(mdefWinBuildRun, TheSharedSyntaxHoldsAcrossTheTexts) {
  std::string longLine = std::string(1023, 'x') + "name\tSplit\t";
  longLine += std::string(2000 - longLine.size(), 'y');
  module("syn", {{"info.txt", "format\t3.00\n" + longLine + "\nlabel\t\tTB\n"},
                 {"seg.txt", "sys\t\ta\tMain\n{\n\tpc\t\tn\t-\t-\tvar\n}\n"},
                 {"reset.txt", "odd\n{\nsys.reset\n\t}\nch.basic\n}\nsys.fx\tFX\n{\n}\n"}});
  ASSERT_TRUE(build.buildModule("syn"));
  EXPECT_STREQ(build.definition.info.name.text(), "Split");  // the second chunk is a line
  EXPECT_STREQ(build.definition.info.label.text(), "TB");
  ASSERT_EQ(build.definition.sysSegments.count(), 1);
  mdefSegment* seg = build.definition.sysSegments.get(0);
  EXPECT_STREQ(seg->name.text(), "a");
  EXPECT_STREQ(seg->label.text(), "Main");
  ASSERT_EQ(seg->params.count(), 1);
  mdefParam* pc = seg->params.get(0);
  EXPECT_STREQ(pc->name.text(), "pc");
  EXPECT_STREQ(pc->valueType.text(), "n");
  EXPECT_STREQ(pc->initial.text(), "");
  EXPECT_STREQ(pc->label.text(), "");
  EXPECT_EQ(pc->variable, 1);
  // Only the section after the skipped block: its inner keys and the
  // indented "}" belong to it.
  ASSERT_EQ(build.definition.commandLists.count(), 1);
  EXPECT_EQ(build.definition.commandLists.get(0)->kind, 2);
  EXPECT_TRUE(exists(outFile("syn")));
}

// ---- The dialog as the user meets it ----

namespace {

std::vector<std::string> g_listed;
int g_answer = IDOK;

int answerBuildDialog(qoWinDialog* dialog) {
  g_listed.clear();
  HWND list = GetDlgItem(dialog->hwnd, mdefWinBuild::kModuleListId);
  int count = (int)SendMessageA(list, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    char text[256] = {0};
    SendMessageA(list, CB_GETLBTEXT, i, (LPARAM)text);
    g_listed.push_back(text);
  }
  g_listed.push_back("selected:" + std::to_string((int)SendMessageA(list, CB_GETCURSEL, 0, 0)));
  return g_answer;
}

}  // namespace

TEST_F(mdefWinBuildRun, TheDialogListsAllAndTheFoldersAndBuildsOnCreate) {
  goodModule("x.y", "XY");
  goodModule("zed", "Zed");
  g_answer = IDOK;
  qoWinDialogAnswerFn dialogsBefore = qoWinDialogAnswerInstall(answerBuildDialog);
  EXPECT_TRUE(build.doModal(GetModuleHandleA(nullptr), nullptr));
  qoWinDialogAnswerInstall(dialogsBefore);
  ASSERT_EQ(g_listed.size(), 4u);
  EXPECT_EQ(g_listed[0], "全て");
  std::vector<std::string> names = {g_listed[1], g_listed[2]};
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"x.y", "zed"}));
  EXPECT_EQ(g_listed[3], "selected:0");
  EXPECT_STREQ(builtName("x.y").text(), "XY");
  EXPECT_STREQ(builtName("zed").text(), "Zed");
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, kDone);
}

TEST_F(mdefWinBuildRun, AnEmptySourceRootListsOnlyAllAndCreateWritesNothing) {
  g_answer = IDOK;
  qoWinDialogAnswerFn dialogsBefore = qoWinDialogAnswerInstall(answerBuildDialog);
  EXPECT_TRUE(build.doModal(GetModuleHandleA(nullptr), nullptr));
  qoWinDialogAnswerInstall(dialogsBefore);
  EXPECT_EQ(g_listed, (std::vector<std::string>{"全て", "selected:0"}));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, kDone);
  WIN32_FIND_DATAA entry;
  HANDLE found = FindFirstFileA((output + "\\*.mdef").c_str(), &entry);
  EXPECT_EQ(found, INVALID_HANDLE_VALUE);
  if (found != INVALID_HANDLE_VALUE) FindClose(found);
}

TEST_F(mdefWinBuildRun, CancelBuildsNothing) {
  goodModule("solo", "Solo");
  g_answer = IDCANCEL;
  qoWinDialogAnswerFn dialogsBefore = qoWinDialogAnswerInstall(answerBuildDialog);
  EXPECT_FALSE(build.doModal(GetModuleHandleA(nullptr), nullptr));
  qoWinDialogAnswerInstall(dialogsBefore);
  EXPECT_FALSE(exists(outFile("solo")));
  EXPECT_TRUE(g_boxes.empty());
}
