/*
 * Checks the in-memory instrument record: how it resets, how it takes data from another record or
 * from a parsed preset header, and how it answers simple questions about its state and kind. Two
 * helpers carry the field tests: one moves a record off its defaults, the other asserts the
 * defaults. The identifier is checked apart from the other fields, because reset, copyFrom and
 * fromHeader leave it alone and only setId replaces it. The headerFlag field decides whether
 * setPath also derives the name.
 */
#include "suInstInfo.h"

#include <gtest/gtest.h>

#include "suPresetStore.h"
#include "suTestText.h"

namespace {

// Every field away from its reset value, the identifier too.
void instInfoTestFill(suInstInfo& info) {
  info.id.valid = true;
  info.id.date = 20261215;
  info.id.time = 161500;
  info.id.uniqueWords[0] = 0xA1u;
  info.storageArea = 2;
  // Zero is the changed value here, since headerFlag resets to 1.
  info.headerFlag = 0;
  info.name = "Horn";
  info.instKind = 6;
  info.category = 61;
  info.group = 7;
  info.dataState = 4;
  info.distributable = 1;
  info.dataFlag = 1;
  info.space = "Orchestra";
  info.subfolder = "Brass";
  info.path = "D:\\snd\\inst\\System Preset\\Orchestra\\Horn.vqsinst";
}

// Leaves the identifier out on purpose: a new record has a cleared one, while a reset record keeps
// the one it had, so each caller checks that itself.
void instInfoTestExpectReset(const suInstInfo& info) {
  EXPECT_EQ(info.storageArea, 0);
  EXPECT_EQ(info.headerFlag, 1);
  EXPECT_EQ(str(info.name), "");
  EXPECT_EQ(info.instKind, 0);
  EXPECT_EQ(info.category, 0);
  EXPECT_EQ(info.group, 0);
  EXPECT_EQ(info.dataState, 0);
  EXPECT_EQ(info.distributable, 0);
  EXPECT_EQ(info.dataFlag, 0);
  EXPECT_EQ(str(info.space), "");
  EXPECT_EQ(str(info.subfolder), "");
  EXPECT_EQ(str(info.path), "");
}

}  // namespace

TEST(suInstInfo, ANewRecordIsResetWithAClearedIdentifier) {
  suInstInfo info;
  instInfoTestExpectReset(info);
  EXPECT_FALSE(info.id.valid);
  EXPECT_EQ(info.id.date, 0);
}

TEST(suInstInfo, ResetEmptiesEveryFieldButKeepsTheIdentifier) {
  suInstInfo info;
  instInfoTestFill(info);
  EXPECT_TRUE(info.reset());
  instInfoTestExpectReset(info);
  EXPECT_TRUE(info.id.valid);
  EXPECT_EQ(info.id.date, 20261215);
  EXPECT_EQ(info.id.uniqueWords[0], 0xA1u);
}

TEST(suInstInfo, CopyFromTakesEveryFieldButTheIdentifier) {
  suInstInfo from;
  instInfoTestFill(from);
  suInstInfo to;
  // Only the valid flag and date are set. The time and words stay zero, so a 161500 or 0xA1
  // leaking over from the source would show.
  to.id.valid = true;
  to.id.date = 19990101;
  EXPECT_TRUE(to.copyFrom(from));
  EXPECT_EQ(to.storageArea, 2);
  EXPECT_EQ(to.headerFlag, 0);
  EXPECT_EQ(str(to.name), "Horn");
  EXPECT_EQ(to.instKind, 6);
  EXPECT_EQ(to.category, 61);
  EXPECT_EQ(to.group, 7);
  EXPECT_EQ(to.dataState, 4);
  EXPECT_EQ(to.distributable, 1);
  EXPECT_EQ(to.dataFlag, 1);
  EXPECT_EQ(str(to.space), "Orchestra");
  EXPECT_EQ(str(to.subfolder), "Brass");
  EXPECT_EQ(str(to.path), str(from.path));
  EXPECT_EQ(to.id.date, 19990101);
  EXPECT_EQ(to.id.time, 0);
  EXPECT_EQ(to.id.uniqueWords[0], 0u);
}

TEST(suInstInfo, SetIdCopiesFlagsDateTimeAndWords) {
  suInstId id;
  id.fromFile = true;
  id.valid = true;
  id.date = 20260704;
  id.time = 120000;
  // Each word gets its own value, so word 4 must come back as 104; words copied to the wrong place
  // would fail.
  for (int i = 0; i < suInstId::wordCount; ++i) id.uniqueWords[i] = 100u + uint32_t(i);
  suInstInfo info;
  EXPECT_TRUE(info.setId(id));
  EXPECT_TRUE(info.id.fromFile);
  EXPECT_TRUE(info.id.valid);
  EXPECT_TRUE(info.id.equals(id));
  EXPECT_EQ(info.id.uniqueWords[4], 104u);
}

// The header calls the 1-192 code program and the 1-18 code category.
TEST(suInstInfo, FromHeaderMapsTheHeaderFieldsAndLeavesStateAndIdentifier) {
  suPresetStore header;
  // The names differ between the two types: kind goes to storageArea, nameFromFile to headerFlag,
  // instType to instKind, program to category, category to group, extraFlag to distributable and
  // folder to subfolder. Program 61 and category 7 differ so that a swap is caught.
  header.kind = 2;
  header.nameFromFile = false;
  header.name = "Horn";
  header.instType = 5;
  header.program = 61;
  header.category = 7;
  header.extraFlag = true;
  header.space = "Orchestra";
  header.folder = "Brass";
  header.path = "E:\\pkg\\Horn.vqsinst";
  header.memo = "not carried";
  header.instId.valid = true;
  header.instId.date = 20260101;

  suInstInfo info;
  // Set away from the reset value, so the checks after the call would fail if fromHeader reset the
  // whole record first.
  info.dataState = 1;
  info.dataFlag = 1;
  EXPECT_TRUE(info.fromHeader(header));
  EXPECT_EQ(info.storageArea, 2);
  EXPECT_EQ(info.headerFlag, 0);
  EXPECT_EQ(str(info.name), "Horn");
  EXPECT_EQ(info.instKind, 5);
  EXPECT_EQ(info.category, 61);
  EXPECT_EQ(info.group, 7);
  EXPECT_EQ(info.distributable, 1);
  EXPECT_EQ(str(info.space), "Orchestra");
  EXPECT_EQ(str(info.subfolder), "Brass");
  EXPECT_EQ(str(info.path), "E:\\pkg\\Horn.vqsinst");
  EXPECT_EQ(info.dataState, 1);
  EXPECT_EQ(info.dataFlag, 1);
  EXPECT_FALSE(info.id.valid);

  // A cleared header's flag (names follow the path) is 1.
  suPresetStore cleared;
  // The same record is used again, so this call has to overwrite the 0 in headerFlag and the 1 in
  // distributable left by the first header.
  EXPECT_TRUE(info.fromHeader(cleared));
  EXPECT_EQ(info.headerFlag, 1);
  EXPECT_EQ(info.distributable, 0);
}

TEST(suInstInfo, SetPathTakesTheFileTitleOnlyWithTheHeaderFlag) {
  struct row {
    int headerFlag;
    const char* path;
    const char* name;
  };
  // Only the last extension is cut, so c.d.vqsinst gives c.d, and the dot in the folder a.b plays
  // no part. A bare name with neither folder nor extension is taken whole. With flag 0 the path is
  // still stored but the name stays.
  const row rows[] = {
      {1, "D:\\snd\\inst\\Work Preset\\Piano.vqswork", "Piano"},
      {1, "D:\\a.b\\c.d.vqsinst", "c.d"},
      {1, "Piano", "Piano"},
      {0, "D:\\snd\\inst\\Work Preset\\Piano.vqswork", "Kept"},
  };
  for (const row& r : rows) {
    suInstInfo info;
    info.headerFlag = r.headerFlag;
    info.name = "Kept";
    EXPECT_TRUE(info.setPath(r.path));
    EXPECT_EQ(str(info.path), r.path);
    EXPECT_EQ(str(info.name), r.name) << r.path << " flag " << r.headerFlag;
  }
}

TEST(suInstInfo, UsableUnlessTheDataStateIsThreeFourOrFive) {
  // Indexed by dataState. State 6 is usable again, so the rule is a closed range of 3 to 5 and not
  // a simple threshold.
  const bool usable[] = {true, true, true, false, false, false, true};
  for (int state = 0; state < 7; ++state) {
    suInstInfo info;
    info.dataState = state;
    EXPECT_EQ(info.isUsable(), usable[state]) << state;
  }
}

TEST(suInstInfo, OnlyKindOneIsKind1) {
  const int kinds[] = {0, 1, 5, 6};
  for (int kind : kinds) {
    suInstInfo info;
    info.instKind = kind;
    EXPECT_EQ(info.isKind1(), kind == 1) << kind;
  }
}
