// Effect and ambience presets: written whole and replaced safely, read
// whole or not at all.
#include <gtest/gtest.h>

#include <memory>

#include "qoByteBuffer.h"
#include "suAmbWriter.h"
#include "suAmbience.h"
#include "suFileReader.h"
#include "suFileTestUtil.h"
#include "suFileWriter.h"
#include "suFxCodecTestUtil.h"

namespace {

// The magic lengths of the two preset kinds.
const size_t kFxMagic = 11;   // "QOSU-PRS-FX"
const size_t kAmbMagic = 12;  // "QOSU-PRS-AMB"
// Magic, NUL, version, block size and sum: the block's bytes start here.
const size_t kFxBlockStart = kFxMagic + 1 + 2 + 8;

// What a unit holds that a preset carries: its blob and its gain; and its
// name, which a preset never changes.
struct fxState {
  int blob;
  double gain;
  std::string name;
  bool operator==(const fxState& o) const { return blob == o.blob && gain == o.gain && name == o.name; }
};
fxState stateOf(const fxCodecUnit& u) { return {u.blob, u.gain, u.descriptor.name.text()}; }

// An ambience with its levels and room away from the defaults.
void fillAmb(suAmbience& amb, double level) {
  amb.resetToDefault();
  amb.setLevel1(level);
  amb.setLevel2(level / 2);
  amb.room.setRoomRadius(25.0);
  amb.room.setSpeedOfSound(330.0);
}

// The ambience record as the writer writes it: two ambiences are equal
// for a preset when their records are.
FsBytes ambRecord(const suAmbience& amb) {
  suAmbWriter w;
  qoByteBuffer b;
  w.writeAmbience(&b, amb);
  return FsBytes(b.data, b.data + b.size);
}

}  // namespace

TEST(suFilePreset, AnEffectPresetRoundTripsIntoAnotherUnitKeepingItsName) {
  suFileScratch scratch;
  fxCodecServices services;
  std::unique_ptr<fxCodecUnit> from(fxMakeUnit(5, 0.25, "saved"));
  std::unique_ptr<fxCodecUnit> into(fxMakeUnit(9, 0.75, "mine"));
  const std::string path = scratch.file("a.prs");
  suFileWriter writer;
  ASSERT_EQ(writer.writeEffectPreset(path.c_str(), *from), 0);
  FsBytes bytes = suFileBytes(path);
  ASSERT_GT(bytes.size(), kFxBlockStart);
  EXPECT_EQ(std::string((const char*)bytes.data()), "QOSU-PRS-FX");
  EXPECT_EQ(bytes[kFxMagic + 1] | bytes[kFxMagic + 2] << 8, 2);

  suFileReader reader;
  EXPECT_EQ(reader.readEffectPreset(path.c_str(), *into, &services), 0);
  EXPECT_EQ(stateOf(*into), (fxState{5, 0.25, "mine"}));
  suFileExport(path, "Echo.prs", "magic QOSU-PRS-FX\nversion 2\nblocks 1\n");
}

// Every refusal leaves the unit exactly as it was.
TEST(suFilePreset, ADamagedOrForeignEffectPresetLeavesTheUnitUnchanged) {
  struct Case {
    const char* what;
    int expected;
  };
  const Case cases[] = {{"flipped parameter byte", 21}, {"another type", 34},  {"another provider", 33},
                        {"missing file", 5},            {"wrong magic", 9},    {"version 3", 11},
                        {"cut block", 43},              {"unit refuses blob", 39}};
  for (const Case& c : cases) {
    suFileScratch scratch;
    fxCodecServices services;
    std::unique_ptr<fxCodecUnit> from(fxMakeUnit(5, 0.25, "saved"));
    const std::string what = c.what;
    if (what == "another type") from->descriptor.typeCode = 3;
    if (what == "another provider") from->descriptor.source = "elsewhere";
    const std::string path = scratch.file("p.prs");
    suFileWriter writer;
    ASSERT_EQ(writer.writeEffectPreset(path.c_str(), *from), 0) << c.what;
    const size_t size = suFileBytes(path).size();
    if (what == "flipped parameter byte") suFileFlip(path, size - 3);
    if (what == "missing file") DeleteFileA(path.c_str());
    if (what == "wrong magic") suFileFlip(path, 2);
    if (what == "version 3") suFileSetVersion(path, kFxMagic, 3);
    if (what == "cut block") {
      FsBytes b = suFileBytes(path);
      b.resize(size - 4);
      suFilePut(path, b);
    }
    if (what == "unit refuses blob") services.refuseLoad = true;

    std::unique_ptr<fxCodecUnit> into(fxMakeUnit(9, 0.75, "mine"));
    suFileReader reader;
    EXPECT_EQ(reader.readEffectPreset(path.c_str(), *into, &services), c.expected) << c.what;
    EXPECT_EQ(stateOf(*into), (fxState{9, 0.75, "mine"})) << c.what;
  }
}

TEST(suFilePreset, AnEffectThatCannotSaveItsParametersWritesNoFile) {
  suFileScratch scratch;
  std::unique_ptr<fxCodecUnit> unit(fxMakeUnit(5, 0.25, "x"));
  unit->saveFails = true;
  const std::string path = scratch.file("none.prs");
  suFileWriter writer;
  EXPECT_EQ(writer.writeEffectPreset(path.c_str(), *unit), 38);
  EXPECT_FALSE(suFileExists(path));

  // Over an existing preset, the old one stays.
  const FsBytes old{1, 2, 3};
  suFilePut(path, old);
  EXPECT_EQ(writer.writeEffectPreset(path.c_str(), *unit), 38);
  EXPECT_EQ(suFileBytes(path), old);
}

TEST(suFilePreset, AnAmbiencePresetRoundTripsAndRefusesWholeOrNotAtAll) {
  suFileScratch scratch;
  suAmbience saved;
  fillAmb(saved, 0.5);
  const std::string path = scratch.file("a.amb");
  suFileWriter writer;
  ASSERT_EQ(writer.writeAmbiencePreset(path.c_str(), saved), 0);
  EXPECT_EQ(std::string((const char*)suFileBytes(path).data()), "QOSU-PRS-AMB");
  suFileReader reader;
  suAmbience read;
  fillAmb(read, 0.125);
  ASSERT_EQ(reader.readAmbiencePreset(path.c_str(), read), 0);
  EXPECT_EQ(ambRecord(read), ambRecord(saved));
  suFileExport(path, "Room.amb", "magic QOSU-PRS-AMB\nversion 0\nblocks 1\n");

  struct Case {
    const char* what;
    int expected;
  };
  const Case cases[] = {{"version 1", 11}, {"flipped byte", 21}, {"missing", 5}, {"wrong magic", 9}};
  for (const Case& c : cases) {
    ASSERT_EQ(writer.writeAmbiencePreset(path.c_str(), saved), 0);
    const std::string what = c.what;
    if (what == "version 1") suFileSetVersion(path, kAmbMagic, 1);
    if (what == "flipped byte") suFileFlip(path, suFileBytes(path).size() - 9);
    if (what == "missing") DeleteFileA(path.c_str());
    if (what == "wrong magic") suFileFlip(path, 0);
    suAmbience kept;
    fillAmb(kept, 0.125);
    const FsBytes before = ambRecord(kept);
    EXPECT_EQ(reader.readAmbiencePreset(path.c_str(), kept), c.expected) << c.what;
    EXPECT_EQ(ambRecord(kept), before) << c.what;
  }
}

// A write failing at any step of the safe write keeps the old preset byte
// for byte, with no new file left beside it: 5 when the new file cannot be
// made, 44 when writing or replacing fails.
TEST(suFilePreset, AFailedWriteKeepsTheOldPreset) {
  for (int step : {1, 2, 3}) {
    suFileScratch scratch;
    const std::string path = scratch.file("old.prs");
    const FsBytes old{9, 8, 7, 6};
    suFilePut(path, old);
    std::unique_ptr<fxCodecUnit> unit(fxMakeUnit(5, 0.25, "x"));
    suAmbience amb;
    fillAmb(amb, 0.5);
    suFileWriter writer;
    {
      suFileFailingWrite failing(step);
      const int expected = step == 1 ? 5 : 44;
      EXPECT_EQ(writer.writeEffectPreset(path.c_str(), *unit), expected) << step;
      EXPECT_EQ(writer.writeAmbiencePreset(path.c_str(), amb), expected) << step;
    }
    EXPECT_EQ(suFileBytes(path), old) << step;
    EXPECT_EQ(scratch.folder.names(), std::vector<std::string>{"old.prs"}) << step;
  }
}
