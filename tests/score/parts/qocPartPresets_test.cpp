/*
 * Tests how preset files on disk become part records: telling the forms apart by their first
 * bytes, translating an older layout field by field, and loading a folder into a sorted store.
 * Old0805 builds the bytes of an older file, writeBytes puts them on disk, and ScratchFolder holds
 * them until the test ends. Records are then compared by index. The order of calls matters there,
 * because read0805 adds to the store while loadFolder replaces what it held.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qocDrumKit.h"
#include "qocDrumKitEntry.h"
#include "qocPartPresets.h"
#include "qocPartSettings.h"
#include "qocVariationSettings.h"
#include "qofPartDocWriter.h"

namespace partPresetsTest {

// Binary mode keeps the bytes as given, with no line-end translation. An existing file is cut to
// nothing first, so one path can serve several cases in turn.
void writeBytes(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// A folder of its own, removed with what was put in it.
class ScratchFolder {
public:
  // The process id keeps test programs running side by side apart, and the static counter does the
  // same for several folders within one process.
  ScratchFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    path = std::string(temp) + "qocPartPresets_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(path.c_str(), nullptr);
  }
  // The files go first because RemoveDirectoryA refuses a folder that still holds something. Only
  // names handed out by file() are known here, so a test must get its paths there.
  ~ScratchFolder() {
    for (const std::string& f : files) DeleteFileA(f.c_str());
    RemoveDirectoryA(path.c_str());
  }
  // Notes the path for removal but creates nothing, which is how a test gets the name of a missing
  // file.
  std::string file(const std::string& name) {
    files.push_back(path + "\\" + name);
    return files.back();
  }
  std::string path;
  std::vector<std::string> files;
};

// An older "QOMV-PART-0805" file as its format gives it.
struct Old0805 {
  int version = 3;
  std::string name = "Piano";
  std::string shortName = "Pf.";
  int transposition = -3;
  int staffKind = 1;
  int clef = 2;
  int clefPosition = -1;
  int soundKind = 1;
  int instrument = 1;
  // The layout is the magic with its NUL, a version byte, two texts each led by a length byte, and
  // then the numbers. Transposition and instrument take two bytes, low byte first: -3 becomes FD
  // FF and 129 becomes 81 00.
  std::string bytes() const {
    // The length is given because the string would otherwise end before the NUL, which belongs to
    // the magic.
    std::string s("QOMV-PART-0805\0", 15);
    s += (char)version;
    s += (char)name.size() + name;
    s += (char)shortName.size() + shortName;
    s += (char)(transposition & 0xFF);
    s += (char)((transposition >> 8) & 0xFF);
    s += (char)staffKind;
    s += (char)clef;
    s += (char)clefPosition;
    s += (char)soundKind;
    s += (char)(instrument & 0xFF);
    s += (char)((instrument >> 8) & 0xFF);
    return s;
  }
};

TEST(qocPartPresets, ProbeKnowsTheFormsByTheirFirstBytes) {
  ScratchFolder folder;
  // Sixteen more bytes lift even the shortest magic over the minimum size, so that these cases
  // depend on the magic alone.
  std::string pad(16, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    int form;
  } cases[] = {
      {"current", std::string("QOMV-0900-PART\0", 15) + pad, 900},
      {"0805", std::string("QOMV-PART-0805\0", 15) + pad, 805},
      {"plain", std::string("QOMV-PART\0", 10) + pad, 701},
      {"second", std::string("QOMV-PART-2\0", 12) + pad, 702},
      {"oldest", "QOMVA.PART" + pad, 700},
      {"other", "QOMV-PRINT" + pad, 0},
      {"magic without its NUL", "QOMV-PART-0805X" + pad, 0},
      {"shorter than 16 bytes", std::string("QOMV-PART-0805\0", 15), 0},
  };
  std::string path = folder.file("probe.prs");
  qocPartPresets presets;
  for (const Case& c : cases) {
    writeBytes(path, c.bytes);
    EXPECT_EQ(presets.probe(path.c_str()), c.form) << c.name;
  }
  EXPECT_EQ(presets.probe(folder.file("missing.prs").c_str()), 0);
}

TEST(qocPartPresets, OlderFormGivesNormalAndDrumRecords) {
  ScratchFolder folder;
  qocPartPresets presets;

  Old0805 normal;  // sound kind 1, staff byte 1 (five lines), clef 2
  std::string path = folder.file("Piano left.prs");
  writeBytes(path, normal.bytes());
  ASSERT_TRUE(presets.read0805(path.c_str()));
  const qocPartSettings* r = presets.at(0);
  // The preset name is the file's title without folder and extension, while the part's name comes
  // from inside the file.
  EXPECT_STREQ(r->presetName.text(), "Piano left");
  EXPECT_STREQ(r->name.text(), "Piano");
  EXPECT_STREQ(r->shortName.text(), "Pf.");
  EXPECT_EQ(r->kind, 2);
  EXPECT_EQ(r->transposition, -3);
  EXPECT_EQ(r->staffKind, 2);
  EXPECT_EQ(r->clefCode, 2);
  EXPECT_EQ(r->clefPosition, -1);
  EXPECT_EQ(r->instrumentCode, 1);
  EXPECT_EQ(r->variations.count(), 0);
  EXPECT_EQ(r->drumKit.count(), 0);

  // Sound kind 17 gives a drum record with the ten default entries. Kind 18, further down, gives a
  // kit of one entry whose sound code is the file's instrument, 140.
  Old0805 kit;
  kit.soundKind = 17;
  kit.instrument = 129;
  writeBytes(path, kit.bytes());
  ASSERT_TRUE(presets.read0805(path.c_str()));
  EXPECT_EQ(presets.at(1)->kind, 3);
  EXPECT_EQ(presets.at(1)->drumKit.count(), 10);
  EXPECT_EQ(presets.at(1)->instrumentCode, 129);

  Old0805 single;
  single.soundKind = 18;
  single.instrument = 140;
  writeBytes(path, single.bytes());
  ASSERT_TRUE(presets.read0805(path.c_str()));
  EXPECT_EQ(presets.at(2)->kind, 3);
  ASSERT_EQ(presets.at(2)->drumKit.count(), 1);
  EXPECT_EQ(presets.at(2)->drumKit.at(0)->soundCode, 140);
}

TEST(qocPartPresets, OlderFormTranslatesClefsAndStaffKinds) {
  ScratchFolder folder;
  std::string path = folder.file("codes.prs");
  struct Case {
    int staffByte, clefByte, staffKind, clefCode;
  } cases[] = {{4, 6, 1, 1}, {2, 5, 3, 1}, {3, 4, 4, 4}, {9, 0, 0, 0}, {1, 8, 2, 1}};
  for (const Case& c : cases) {
    Old0805 file;
    file.staffKind = c.staffByte;
    file.clef = c.clefByte;
    // Written as 2C 01, so both bytes must be read to see that it is out of range; the low byte
    // alone would be 44, a valid code.
    file.instrument = 300;  // outside 1..192
    writeBytes(path, file.bytes());
    qocPartPresets presets;
    ASSERT_TRUE(presets.read0805(path.c_str()));
    EXPECT_EQ(presets.at(0)->staffKind, c.staffKind) << c.staffByte;
    EXPECT_EQ(presets.at(0)->clefCode, c.clefCode) << c.clefByte;
    EXPECT_EQ(presets.at(0)->instrumentCode, 0);
  }
}

TEST(qocPartPresets, OlderFormRefusesLowVersionsAndKeepsShortFiles) {
  ScratchFolder folder;
  std::string path = folder.file("old.prs");
  qocPartPresets presets;
  Old0805 low;
  low.version = 2;
  writeBytes(path, low.bytes());
  EXPECT_FALSE(presets.read0805(path.c_str()));
  EXPECT_EQ(presets.count(), 0);
  // The eleven new characters replace the first eleven of the old magic, so the bytes after them
  // keep their offsets.
  writeBytes(path, "QOMV-PART-2" + low.bytes().substr(11));
  EXPECT_FALSE(presets.read0805(path.c_str()));
  EXPECT_EQ(presets.count(), 0);

  // Cut after the short name: the rest reads as zeros, never as memory
  // outside the file, and the record is kept.
  Old0805 cut;
  std::string bytes = cut.bytes();
  // Magic 15, version 1, "Piano" with its length 6 and "Pf." with its length 4 make 26 bytes, so
  // the file ends just before the transposition.
  writeBytes(path, bytes.substr(0, 15 + 1 + 6 + 4));
  ASSERT_TRUE(presets.read0805(path.c_str()));
  const qocPartSettings* r = presets.at(0);
  EXPECT_STREQ(r->shortName.text(), "Pf.");
  EXPECT_EQ(r->transposition, 0);
  EXPECT_EQ(r->staffKind, 0);
  EXPECT_EQ(r->clefCode, 0);
  EXPECT_EQ(r->instrumentCode, 0);
  // A sound kind read as zero still makes a normal record.
  EXPECT_EQ(r->kind, 2);
}

TEST(qocPartPresets, AFolderOfThreeFormsGivesTwoRecordsSortedByTitle) {
  ScratchFolder folder;
  qocPartSettings current;
  current.kind = 2;
  current.name = "Violin";
  current.variations.append(new qocVariationSettings());
  qofPartDocWriter writer;
  ASSERT_EQ(writer.writePart(folder.file("b violin.prs").c_str(), current), 0);
  writeBytes(folder.file("a piano.prs"), Old0805().bytes());
  writeBytes(folder.file("0 second.prs"), std::string("QOMV-PART-2\0", 12) + std::string(20, '\x01'));
  // The right magic followed by too little sensible content: the file yields no record, yet
  // loadFolder still answers true and keeps the good ones.
  writeBytes(folder.file("c damaged.prs"), std::string("QOMV-0900-PART\0\x09\x05", 17) + std::string(8, '\0'));
  // The content is a valid preset, so only the extension keeps it out.
  writeBytes(folder.file("Z text.txt"), Old0805().bytes());

  qocPartPresets presets;
  EXPECT_TRUE(presets.loadFolder(folder.path.c_str()));
  ASSERT_EQ(presets.count(), 2);
  EXPECT_STREQ(presets.at(0)->presetName.text(), "a piano");
  EXPECT_STREQ(presets.at(0)->name.text(), "Piano");
  EXPECT_STREQ(presets.at(1)->presetName.text(), "b violin");
  EXPECT_STREQ(presets.at(1)->name.text(), "Violin");
  EXPECT_EQ(presets.at(1)->variations.count(), 1);
  EXPECT_EQ(presets.at(2), nullptr);
  EXPECT_EQ(presets.at(-1), nullptr);
}

// Byte order, no case folding; a text that begins another sorts first.
TEST(qocPartPresets, SortsByteByByte) {
  ScratchFolder folder;
  for (const char* title : {"ab", "a", "B", "\x83\x73"})
    writeBytes(folder.file(std::string(title) + ".prs"), Old0805().bytes());
  qocPartPresets presets;
  presets.loadFolder(folder.path.c_str());
  ASSERT_EQ(presets.count(), 4);
  EXPECT_STREQ(presets.at(0)->presetName.text(), "B");
  EXPECT_STREQ(presets.at(1)->presetName.text(), "a");
  EXPECT_STREQ(presets.at(2)->presetName.text(), "ab");
  // 0x83 must compare as 131, above "a" at 97. As a signed char it would be -125 and come first.
  EXPECT_STREQ(presets.at(3)->presetName.text(), "\x83\x73");
}

TEST(qocPartPresets, AnEmptyFolderEmptiesTheStore) {
  ScratchFolder full;
  writeBytes(full.file("one.prs"), Old0805().bytes());
  qocPartPresets presets;
  presets.loadFolder(full.path.c_str());
  ASSERT_EQ(presets.count(), 1);
  ScratchFolder empty;
  presets.loadFolder(empty.path.c_str());
  EXPECT_EQ(presets.count(), 0);
  // Filled again first, so that the zero below is the work of the missing folder and not left over
  // from the empty one.
  presets.loadFolder(full.path.c_str());
  presets.loadFolder((full.path + "\\no such folder").c_str());
  EXPECT_EQ(presets.count(), 0);
}

}  // namespace partPresetsTest
