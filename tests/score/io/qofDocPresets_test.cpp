// Print presets, title presets and sound environments as files: written by
// the document writer, read back by the document reader.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "qoByteBuffer.h"
#include "qoTextScan.h"
#include "qocPrintLayout.h"
#include "qocTitleBlock.h"
#include "qocTitleText.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace {

// SetUp makes a new global rack for each test and TearDown destroys it, so a name, volume or
// module set in one test does not reach the next.
class qofDocPresetsTest : public ::testing::Test {
protected:
  void SetUp() override {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // GetTempPathA ends its path with a backslash, so the name is joined on directly; the process
    // id keeps runs at the same time off each other's files.
    base = std::string(folder) + "qofDocPresets_" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(suRack::createGlobal());
  }
  void TearDown() override {
    // A test writes only some of these; deleting a file that is not there just fails, and the
    // result is not looked at.
    for (const char* end : {"_1.prs", "_2.prs", "_1.zkw", "_2.zkw"}) DeleteFileA((base + end).c_str());
    suRack::destroyGlobal();
  }

  // A missing file gives an empty string, so two missing files would compare equal; the tests
  // assert that the write answered 0 before they compare.
  std::string fileBytes(const std::string& path) {
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    // An int keeps the byte 0xFF (255) apart from EOF, so binary content is read to its end.
    int c;
    while ((c = fgetc(f)) != EOF) bytes += (char)c;
    fclose(f);
    return bytes;
  }

  // A container of the magic and version around payload, its checksum
  // right, written by the program's own frame.
  void writeFramed(const std::string& path, const char* magic, int major, int minor,
                   const std::string& payload) {
    // The payload comes in already damaged, so checksum and length are those of the damaged bytes
    // and a refusal comes from reading the section, not from the frame.
    qoByteBuffer buffer;
    buffer.appendBytes(payload.data(), (int)payload.size());
    ASSERT_EQ(qofDocWriter::writeContainer(path.c_str(), magic, false, major, minor, buffer), 0);
  }

  std::string base;
};

TEST_F(qofDocPresetsTest, PrintPresetSavedLoadedAndSavedAgainGivesTheSameFile) {
  qocPrintLayout layout;
  layout.titleMode = 4;
  layout.titleBlock.setDefaults();
  layout.staffHeight = 7.5;
  layout.text1 = "Seite";
  layout.fonts[qocPrintLayout::fontLyrics].points = 11;
  std::string first = base + "_1.prs", second = base + "_2.prs";
  qofDocWriter writer;
  ASSERT_EQ(writer.writePrint(first.c_str(), &layout), 0);
  std::string bytes = fileBytes(first);
  // The magic's 15 characters and a NUL make 16 bytes, then come 2 of version, 4 of checksum and 4
  // of length: the payload starts at 26. The expected string below needs its explicit length 18,
  // as it would otherwise end at the NUL.
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(0, 18), std::string("QOMV-0900-PRINT\0\x09\x0A", 18));
  EXPECT_EQ((unsigned char)bytes[26], 10);  // the section's version opens the payload

  qocPrintLayout loaded;
  qofDocReader reader;
  ASSERT_EQ(reader.readPrint(first.c_str(), &loaded), 0);
  EXPECT_EQ(loaded.staffHeight.toDouble(), 7.5);
  EXPECT_STREQ(loaded.text1.text(), "Seite");
  EXPECT_EQ(loaded.titleBlock.rightRow.count(), 2);
  ASSERT_EQ(qofDocWriter().writePrint(second.c_str(), &loaded), 0);
  // Comparing whole files also covers fields not checked one by one above: a changed value that
  // the reader drops shows up as a difference when it is written again.
  EXPECT_EQ(fileBytes(second), bytes);
}

TEST_F(qofDocPresetsTest, TitlePresetSavedLoadedAndSavedAgainGivesTheSameFile) {
  qocTitleBlock block;
  block.setDefaults();
  block.name = "Lied";
  block.centreRow.append(new qocTitleText("Op. 3", nullptr));
  std::string first = base + "_1.prs", second = base + "_2.prs";
  ASSERT_EQ(qofDocWriter().writeTitle(first.c_str(), &block), 0);
  std::string bytes = fileBytes(first);
  EXPECT_EQ(bytes.substr(0, 18), std::string("QOMV-0900-TITLE\0\x09\x00", 18));

  qocTitleBlock loaded;
  ASSERT_EQ(qofDocReader().readTitle(first.c_str(), &loaded), 0);
  EXPECT_STREQ(loaded.name.text(), "Lied");
  // The one entry is the text appended above, so setDefaults has to leave this row empty.
  ASSERT_EQ(loaded.centreRow.count(), 1);
  EXPECT_STREQ(loaded.centreRow.textAt(0)->text.text(), "Op. 3");
  ASSERT_EQ(qofDocWriter().writeTitle(second.c_str(), &loaded), 0);
  EXPECT_EQ(fileBytes(second), bytes);
}

TEST_F(qofDocPresetsTest, SoundEnvironmentSavedLoadedAndSavedAgainGivesTheSameFile) {
  suRack* rack = suRack::instance();
  rack->name = "Hall";
  rack->workstation.levelFactor = 0.8;
  rack->workstation.setMasterVolume(-0.125);
  std::string first = base + "_1.zkw", second = base + "_2.zkw";
  qofDocWriter writer;
  ASSERT_EQ(writer.prepareWorkstation(&rack->workstation), 0);
  ASSERT_EQ(writer.writeSoundEnv(first.c_str()), 0);
  std::string bytes = fileBytes(first);
  // This magic is two characters shorter than the print one, so the version sits at offsets 14 and
  // 15; 0x23 is minor 35.
  EXPECT_EQ(bytes.substr(0, 16), std::string("QOMV-0900-ZKW\0\x09\x23", 16));

  // The saved values are changed and a module is added that the file does not have, so the checks
  // below pass only if the read replaces the rack's state, modules included.
  rack->name = "";
  rack->workstation.levelFactor = 1.0;
  rack->workstation.setMasterVolume(0.0);
  rack->addModule(new muiSlotMidi(1, "stale"));
  ASSERT_EQ(qofDocReader().readSoundEnv(nullptr, first.c_str()), 0);
  EXPECT_STREQ(rack->name.text(), "Hall");
  EXPECT_EQ(rack->workstation.levelFactor, 0.8);
  EXPECT_EQ(rack->workstation.masterVolume(), -0.125);
  EXPECT_EQ(rack->moduleCount(), 0);
  ASSERT_EQ(qofDocWriter().writeSoundEnv(second.c_str()), 0);
  EXPECT_EQ(fileBytes(second), bytes);
}

TEST_F(qofDocPresetsTest, DamagedPayloadsAreRefusedWithTheirCodes) {
  qocPrintLayout layout;
  layout.titleBlock.setDefaults();
  qoByteBuffer printSection;
  qofDocWriter writer;
  ASSERT_EQ(writer.writePrintLayout(printSection, &layout), 0);
  std::string print((const char*)printSection.data, printSection.size);
  qocTitleBlock block;
  block.setDefaults();
  qoByteBuffer titleSection;
  ASSERT_EQ(writer.writeTitleBlock(titleSection, &block), 0);
  std::string title((const char*)titleSection.data, titleSection.size);
  qoByteBuffer rackSection;
  ASSERT_EQ(writer.writeSoundRack(rackSection, false), 0);
  std::string rack((const char*)rackSection.data, rackSection.size);
  std::string otherKind = title;
  otherKind[otherKind.find("タイトル") - 3] = 2;  // the title row's entry kind
  // The rack section with one module whose definition this rack cannot
  // find: section, block and module section versions, then the list
  // (version, count 1, the record) in place of the empty one.
  ASSERT_EQ(rack.substr(3, 3), std::string(3, '\0'));
  // Ten bytes take the place of three zeros: version 0, the count 1 as 01 00, then the record,
  // where 02 is the length of "GS". The explicit 10 is needed because of the NULs, and the 02
  // escape ends by itself since G is no hex digit.
  std::string withModule = rack.substr(0, 3) + std::string("\x00\x01\x00\x00\x02GS\x00\x00\x00", 10) +
                           rack.substr(6);

  // The three kinds share one .prs path: the reader called and the magic in the file decide, not
  // the extension.
  std::string path = base + "_1.prs";
  // The last case is the counterpart to the refusals: an undamaged section under the older version
  // 8.99 has to read with 0.
  struct Case {
    const char* name;
    const char* magic;
    int major, minor;
    std::string payload;
    int result;
  } cases[] = {
      {"print cut short", "QOMV-0900-PRINT", 9, 10, print.substr(0, print.size() - 1), 11},
      {"print cut in the middle", "QOMV-0900-PRINT", 9, 10, print.substr(0, 300), 11},
      {"title cut short", "QOMV-0900-TITLE", 9, 0, title.substr(0, title.size() - 4), 11},
      {"title entry of kind 2", "QOMV-0900-TITLE", 9, 0, otherKind, 24},
      {"sound environment cut short", "QOMV-0900-ZKW", 9, 35, rack.substr(0, rack.size() - 3), 11},
      {"sound environment with a module", "QOMV-0900-ZKW", 9, 35, withModule, 17},
      {"older print preset", "QOMV-0900-PRINT", 8, 99, print, 0},
  };
  for (const Case& c : cases) {
    writeFramed(path, c.magic, c.major, c.minor, c.payload);
    qofDocReader reader;
    int result = 0;
    // Layout and title targets are made anew in each round, so a half-read one does not carry
    // over; the rack is shared by the sound environment cases.
    if (std::string(c.magic) == "QOMV-0900-PRINT") {
      qocPrintLayout target;
      result = reader.readPrint(path.c_str(), &target);
    } else if (std::string(c.magic) == "QOMV-0900-TITLE") {
      qocTitleBlock target;
      result = reader.readTitle(path.c_str(), &target);
    } else {
      result = reader.readSoundEnv(nullptr, path.c_str());
    }
    EXPECT_EQ(result, c.result) << c.name;
  }
}

TEST_F(qofDocPresetsTest, SoundEnvironmentNeedsTheRackAndAWorkstation) {
  std::string path = base + "_1.zkw";
  qofDocWriter writer;
  // A missing workstation is reported as 28 but does not block the save: the same writer still
  // writes the file below.
  EXPECT_EQ(writer.prepareWorkstation(nullptr), 28);
  ASSERT_EQ(writer.writeSoundEnv(path.c_str()), 0);
  // TearDown calls destroyGlobal again, so it has to put up with a rack already gone.
  suRack::destroyGlobal();
  EXPECT_EQ(qofDocReader().readSoundEnv(nullptr, path.c_str()), 25);
  // Without this delete the last check could not tell a file left by the failed save from the one
  // written above.
  DeleteFileA(path.c_str());
  EXPECT_NE(qofDocWriter().writeSoundEnv(path.c_str()), 0);
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
