// Whole definition files: every record kind saved, read back and saved
// again; damaged files; failed saves; the factory definitions of the
// install tree.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "mdefFileFormat.h"
#include "mdefFullDef.h"
#include "mdefMidi.h"
#include "mdefMidiEdit.h"
#include "mdefSet.h"
#include "mdefTestUtil.h"
#include "qoByteBuffer.h"

namespace mdefFileTest {

// The names in a folder, "." and ".." left out, sorted.
std::vector<std::string> folderNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

// The position of the first occurrence of a length-prefixed text; the
// length byte's position, or -1.
int findText(const MdefBytes& bytes, const std::string& text) {
  MdefBytes pattern;
  pattern.push_back((unsigned char)text.size());
  pattern.insert(pattern.end(), text.begin(), text.end());
  auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  return it == bytes.end() ? -1 : (int)(it - bytes.begin());
}

void putI32(MdefBytes& bytes, int at, unsigned value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = (unsigned char)(value >> (8 * i));
}

MdefBytes bodyOf(const mdefDef& d, int* result) {
  qoByteBuffer out;
  *result = mdefMidiEdit().writeBody(out, d);
  return MdefBytes(out.data, out.data + out.size);
}

std::string stagedModuleFolder() {
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? std::string(stage) + "\\system\\module" : std::string();
}

}  // namespace mdefFileTest

using namespace mdefFileTest;

// Every record kind: written, read back field for field and reference for
// reference, written again to the same bytes.
TEST(mdefFile, EveryRecordKindSurvivesSaveAndLoad) {
  mdefTestFolder folder;
  mdefDef original;
  mdefFull::fill(original);
  std::string first = folder.file("full.mdef");
  ASSERT_EQ(mdefMidiEdit().save(first.c_str(), original), 0);

  mdefDef read;
  mdefFull::fill(read);  // reading replaces what the definition held
  read.addProgram(1, 5, 0, 0, "left over");
  ASSERT_EQ(mdefMidi().load(first.c_str(), read), 0);
  mdefFull::expectSameDef(original, read);

  // The selector's commands come back as copies that the definition owns,
  // apart from the channel command list.
  EXPECT_EQ(read.chCommands.count(), original.chCommands.count());
  ASSERT_EQ(read.selectorCommands.count(), 2);
  const mdefInstBinding* selector = dynamic_cast<const mdefInstBinding*>(read.chStrip.get(1)->binding);
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->pcCommand, read.selectorCommands.get(0));
  EXPECT_EQ(selector->bankMsbCommand, read.selectorCommands.get(1));
  EXPECT_EQ(read.chCommands.indexOf(selector->pcCommand), -1);

  std::string second = folder.file("again.mdef");
  ASSERT_EQ(mdefMidiEdit().save(second.c_str(), read), 0);
  MdefBytes a = mdefBytesOf(first);
  EXPECT_EQ(a, mdefBytesOf(second));

  // The definition read into stays usable: read again over itself.
  ASSERT_EQ(mdefMidi().load(second.c_str(), read), 0);
  EXPECT_EQ(read.selectorCommands.count(), 2);
  mdefFull::expectSameDef(original, read);

  mdefInfo header;
  ASSERT_EQ(mdefMidi().loadHeader(first.c_str(), header), 0);
  mdefFull::expectSameInfo(original.info, header);
}

// The comparison sees a reference moved to another entry of its list, a
// dependent reference, a copied command's field and a field of a deep
// entry; equal definitions pass it.
TEST(mdefFile, TheComparisonSeesEveryKindOfDifference) {
  mdefDef a;
  mdefDef b;
  const struct {
    const char* name;
    void (*change)(mdefDef& d);
  } cases[] = {
      {"form's channel table", [](mdefDef& d) { d.chSegments.get(0)->outForms.get(9)->channelOffset = d.offsetTables.get(0); }},
      {"command's form", [](mdefDef& d) { d.chCommands.get(0)->outForm = d.chSegments.get(0)->outForms.get(0); }},
      {"selector command", [](mdefDef& d) {
         dynamic_cast<mdefInstBinding*>(d.chStrip.get(1)->binding)->pcCommand = d.chCommands.get(2);
       }},
      {"item control's item", [](mdefDef& d) {
         mdefVarNoType* type = d.programLists.get(0)->get(0);
         dynamic_cast<mdefItemBinding*>(type->layout.get(0)->binding)->item = type->items.get(0);
       }},
      {"page selector block", [](mdefDef& d) {
         dynamic_cast<mdefVarMsbLsbControl*>(d.sysPages.get(1))->selectBlock = d.commandLists.get(0);
       }},
      {"program's category", [](mdefDef& d) { d.programs.get(0)->category = nullptr; }},
      {"key name", [](mdefDef& d) { d.programs.get(1)->keys.get(0)->name = "other"; }},
  };
  mdefFull::fill(a);
  mdefFull::fill(b);
  mdefFull::expectSameDef(a, b);
  for (const auto& c : cases) {
    mdefFull::fill(b);
    c.change(b);
    testing::TestPartResultArray failures;
    {
      testing::ScopedFakeTestPartResultReporter intercept(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      mdefFull::expectSameDef(a, b);
    }
    EXPECT_GT(failures.size(), 0) << c.name;
  }
}

// A file cut anywhere answers a code and never crashes; what was read
// before the cut refers only to entries of the same definition, so the
// definition can be written, reset and filled again.
TEST(mdefFile, ACutFileIsRefusedAndLeavesAUsableDefinition) {
  mdefTestFolder folder;
  mdefDef original;
  mdefFull::fill(original);
  std::string whole = folder.file("whole.mdef");
  ASSERT_EQ(mdefMidiEdit().save(whole.c_str(), original), 0);
  MdefBytes bytes = mdefBytesOf(whole);
  ASSERT_GT(bytes.size(), 1000u);
  std::string cut = folder.file("cut.mdef");
  for (size_t n = 0; n < bytes.size(); ++n) {
    mdefWriteBytes(cut, MdefBytes(bytes.begin(), bytes.begin() + n));
    mdefDef d;
    int result = mdefMidi().load(cut.c_str(), d);
    ASSERT_EQ(result, n < 11 ? 20005 : 20002) << n;
    int written = -1;
    bodyOf(d, &written);
    ASSERT_EQ(written, 0) << n;
    if (n % 97 == 0) {
      ASSERT_EQ(mdefMidi().load(whole.c_str(), d), 0) << n;
      int again = -1;
      MdefBytes body = bodyOf(d, &again);
      ASSERT_EQ(again, 0);
      ASSERT_TRUE(std::equal(body.begin(), body.end(), bytes.begin() + 14)) << n;
    }
    ASSERT_TRUE(d.reset());
  }
}

// A count of 2^31 - 1 is refused at once with 20002: no record is made
// and nothing is allocated for it.
TEST(mdefFile, AHugeCountIsRefusedBeforeAnything) {
  mdefTestFolder folder;
  mdefDef d;
  mdefSegment* segment = d.chSegments.append(new mdefSegment("Seg", "SEGKEY"));
  segment->append(new mdefParam("p", "P", "n", ""));
  d.addProgram(1, 0, 0, 0, "PROGNAME");
  std::string path = folder.file("counts.mdef");
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), d), 0);
  MdefBytes good = mdefBytesOf(path);

  int segmentKey = findText(good, "SEGKEY");
  int programName = findText(good, "PROGNAME");
  ASSERT_GT(segmentKey, 0);
  ASSERT_GT(programName, 0);
  // After the segment's key: the parameter list's version and its count.
  MdefBytes params = good;
  ASSERT_EQ(params[segmentKey + 8], 1);
  putI32(params, segmentKey + 8, 0x7FFFFFFF);
  // Before the program's version, kind, program, MSB and LSB: the count.
  MdefBytes programs = good;
  ASSERT_EQ(programs[programName - 9], 1);
  putI32(programs, programName - 9, 0x7FFFFFFF);

  const struct {
    const char* name;
    MdefBytes* content;
    int segmentsKept;  // the segment section lies before the programs
  } cases[] = {{"parameters", &params, 0}, {"programs", &programs, 1}};
  for (const auto& c : cases) {
    mdefWriteBytes(path, *c.content);
    mdefDef read;
    DWORD start = GetTickCount();
    EXPECT_EQ(mdefMidi().load(path.c_str(), read), 20002) << c.name;
    EXPECT_LT(GetTickCount() - start, 1000u) << c.name;
    EXPECT_EQ(read.chSegments.count(), c.segmentsKept) << c.name;
    EXPECT_EQ(read.programs.count(), 0) << c.name;
  }
}

TEST(mdefFile, HeaderAndPageKindFaultsAnswerTheirCodes) {
  mdefTestFolder folder;
  mdefDef d;
  d.addProgram(1, 0, 0, 0, "kept");
  d.sysPages.append(new mdefFixedControl(1, nullptr, 0, "PAGEKIND"));
  d.sysPages.append(new mdefFixedControl(1, nullptr, 0, "after"));
  std::string path = folder.file("faults.mdef");
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), d), 0);
  MdefBytes good = mdefBytesOf(path);
  int page = findText(good, "PAGEKIND");
  ASSERT_GT(page, 0);
  ASSERT_EQ(good[page - 1], 1);  // the page kind before the label

  MdefBytes magic = good;
  magic[10] = 'E';
  MdefBytes version = good;
  version[12] = 1;
  MdefBytes kind = good;
  kind[page - 1] = 4;
  const struct {
    const char* name;
    MdefBytes* content;
    int code;
  } cases[] = {{"magic", &magic, 20005}, {"version", &version, 20007}, {"page kind", &kind, 20015}};
  for (const auto& c : cases) {
    mdefWriteBytes(path, *c.content);
    mdefDef read;
    read.info.name = "before";
    EXPECT_EQ(mdefMidi().load(path.c_str(), read), c.code) << c.name;
    EXPECT_EQ(read.sysPages.count(), 0) << c.name;
    // The header fails only with the frame.
    mdefInfo header;
    EXPECT_EQ(mdefMidi().loadHeader(path.c_str(), header), c.code == 20015 ? 0 : c.code) << c.name;
    if (c.code == 20015) {
      EXPECT_EQ(read.programs.count(), 1);  // what came before the page stays
      mdefSet set;
      std::unique_ptr<mdefInfo> listed(set.loadInfo(path.c_str()));
      EXPECT_NE(listed, nullptr);
    } else {
      EXPECT_EQ(read.info.name, "before") << c.name;
    }
  }
  mdefDef read;
  EXPECT_EQ(mdefMidi().load((folder.path + "\\missing.mdef").c_str(), read), 20001);
}

// A save that fails leaves the file that was there byte for byte and no
// other file beside it.
TEST(mdefFile, AFailedSaveLeavesTheOldFile) {
  mdefTestFolder folder;
  std::string path = folder.file("good.mdef");
  mdefDef good;
  mdefFull::fill(good);
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), good), 0);
  MdefBytes before = mdefBytesOf(path);

  std::string missing = folder.path + "\\no such folder\\x.mdef";
  EXPECT_EQ(mdefMidiEdit().save(missing.c_str(), good), 20001);
  EXPECT_EQ(GetFileAttributesA(missing.c_str()), INVALID_FILE_ATTRIBUTES);

  enum Fault { kBaseElementInStrip, kKindFiveInPage, kBasePage, kPageKindFour, kKeys65536, kTones65536 };
  const struct {
    const char* name;
    Fault fault;
    int code;
  } cases[] = {
      {"element of kind 0 in the strip", kBaseElementInStrip, 20011},
      {"element of kind 5 on a page", kKindFiveInPage, 20011},
      {"page of class 0", kBasePage, 20012},
      {"page of class 4", kPageKindFour, 20012},
      {"65536 keys", kKeys65536, 20009},
      {"65536 tones", kTones65536, 20009},
  };
  for (const auto& c : cases) {
    mdefDef d;
    mdefFull::fill(d);
    switch (c.fault) {
      case kBaseElementInStrip:
        d.chStrip.appendNew("base", 10, new mdefKind());
        break;
      case kKindFiveInPage: {
        mdefKind* odd = new mdefKind();
        odd->kind = 5;
        mdefFixedControl* page = dynamic_cast<mdefFixedControl*>(d.chPages.get(0));
        ASSERT_NE(page, nullptr);
        mdefFull::addCell(page->layout, "odd", 0, 0, 1, 1, odd);
        break;
      }
      case kBasePage:
        d.sysPages.append(new mdefControlBase());
        break;
      case kPageKindFour:
        d.chPages.append(new mdefControlBase(4));
        break;
      case kKeys65536: {
        mdefProgram* kit = d.programs.get(1);
        for (int i = kit->keys.count(); i < 65536; ++i) kit->keys.append(new mdefKey(i & 0x7F, "", ""));
        break;
      }
      case kTones65536:
        for (int i = d.tones.count(); i < 65536; ++i) d.tones.append(new mdefTone());
        break;
    }
    EXPECT_EQ(mdefMidiEdit().save(path.c_str(), d), c.code) << c.name;
    EXPECT_EQ(mdefBytesOf(path), before) << c.name;
    EXPECT_EQ(folderNames(folder.path), std::vector<std::string>{"good.mdef"}) << c.name;
  }
}

// Fields wider than the file: a long name is cut on a character boundary
// with a warning line; a program or bank of 300 keeps its low byte.
TEST(mdefFile, WideFieldsAreCutToTheFile) {
  mdefTestFolder folder;
  std::string path = folder.file("wide.mdef");
  mdefDef d;
  std::string name = std::string(254, 'x') + "\x82\xA0" + std::string(44, 'y');
  d.info.name = name.c_str();
  d.addProgram(1, 300, 300, 44, "bank 300");
  {
    qoTraceCapture log;
    ASSERT_TRUE(log.opened);
    ASSERT_EQ(mdefMidiEdit().save(path.c_str(), d), 0);
    std::vector<std::string> lines = log.messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "W:mdefMidiEdit:1"), lines.end());
  }
  mdefDef read;
  ASSERT_EQ(mdefMidi().load(path.c_str(), read), 0);
  EXPECT_EQ(std::string(read.info.name.text()), std::string(254, 'x'));
  ASSERT_EQ(read.programs.count(), 1);
  EXPECT_EQ(read.programs.get(0)->program, 44);
  EXPECT_EQ(read.programs.get(0)->bankMsb, 44);
  EXPECT_EQ(read.programs.get(0)->bankLsb, 44);
}

// The program list counts in four bytes: 65536 programs of the fewest
// bytes a program takes (no name, references or keys) are stored and read
// back, the count passing the check against the bytes left.
TEST(mdefFile, SixtyFiveThousandSmallestProgramsReadBack) {
  mdefTestFolder folder;
  std::string path = folder.file("many.mdef");
  mdefDef d;
  for (int i = 0; i < 65536; ++i) d.addProgram(1, i & 0x7F, 0, 0, "");
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), d), 0);
  mdefDef read;
  ASSERT_EQ(mdefMidi().load(path.c_str(), read), 0);
  EXPECT_EQ(read.programs.count(), 65536);
}

// The factory definitions of the install tree read whole, write back to
// their own bytes, and the set over their folder finds them.
TEST(mdefFile, TheStagedDefinitionsReadWholeAndAreListed) {
  std::string modules = stagedModuleFolder();
  if (modules.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  mdefTestFolder folder;
  for (const char* name : {"MS-GS", "GS"}) {
    std::string path = modules + "\\" + name + ".mdef";
    mdefDef d;
    ASSERT_EQ(mdefMidi().load(path.c_str(), d), 0) << name;
    EXPECT_EQ(d.info.name, name);
    EXPECT_EQ(d.programs.count(), 129) << name;
    std::string copy = folder.file(std::string(name) + ".mdef");
    ASSERT_EQ(mdefMidiEdit().save(copy.c_str(), d), 0) << name;
    EXPECT_EQ(mdefBytesOf(copy), mdefBytesOf(path)) << name;
  }
  mdefSet set;
  ASSERT_TRUE(set.loadFolder(modules.c_str()));
  mdefInfo* msgs = set.findByName("MS-GS");
  mdefInfo* gs = set.findByName("GS");
  ASSERT_NE(msgs, nullptr);
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(set.findByLabel("MIDI"), msgs);
  EXPECT_EQ(set.findByLabel("GS"), gs);
  EXPECT_EQ(msgs->fileTitle, "MS-GS");
  EXPECT_EQ(set.paths.get(set.indexOf(msgs)).fileTitle(), "MS-GS");
}
