// The short run of every reader (make test) and the driver's own checks:
// a fault, a hang and an over-allocation in a reader are each caught and
// counted, and the process goes on.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "qoFuzzDriver.h"
#include "qoFuzzMutator.h"
#include "qoFuzzRandom.h"
#include "qoFuzzTarget.h"
#include "qoFuzzWrites.h"

namespace fuzzTest {

const unsigned long long kSeed = 20240601ULL;
// make test's smoke run: 150 inputs a reader, every 61st of the long run's
// first 9 150 (truncations and stacked mutations alike), with the drive
// compared once, after the last. The long run (make fuzz) reads them all.
const int kShortRun = 150;
const int kShortRunStep = 61;

std::string replayFolder() {
  char folder[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, folder);
  return folder;
}

class ShortRun : public testing::TestWithParam<int> {};

TEST_P(ShortRun, ReaderSurvivesDamagedFiles) {
  const qoFuzzTarget& t = qoFuzzTargets()[GetParam()];
  qoFuzzDriver driver(kSeed, 5000, replayFolder());
  driver.step = kShortRunStep;
  driver.writesCheckEvery = 0;
  qoFuzzStats s = driver.run(t, 0, kShortRun);
  printf("seed %llu, every %dth input\n", kSeed, kShortRunStep);
  qoFuzzDriver::printHeader();
  qoFuzzDriver::printRow(t.name, s);
  ASSERT_TRUE(s.seeded) << t.name << ": its valid files were not made or not accepted";
  EXPECT_EQ(s.inputs, kShortRun);
  EXPECT_EQ(s.crashes, 0) << t.name;
  EXPECT_EQ(s.hangs, 0) << t.name;
  EXPECT_EQ(s.overAllocations, 0) << t.name;
  EXPECT_EQ(s.broken, 0) << t.name;
  EXPECT_EQ(s.writesOutside, 0) << t.name;
}

INSTANTIATE_TEST_SUITE_P(Readers, ShortRun, testing::Range(0, (int)qoFuzzTargets().size()),
                         [](const testing::TestParamInfo<int>& info) {
                           std::string name = qoFuzzTargets()[info.param].name;
                           for (char& c : name) {
                             if (!isalnum((unsigned char)c)) c = '_';
                           }
                           return name;
                         });

// A file beside the temporary folder: outside every scratch file.
std::string plantedOutside() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + "..\\qoFuzz-planted-" + std::to_string(GetCurrentProcessId()) + ".txt";
}

// Readers with planted faults: the first byte chooses what goes wrong.
bool oneSeed(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{std::string("\x01rest of the file", 17), {}});
  return true;
}

qoFuzzAnswer plantedRead(const std::string&, const std::string& bytes, const std::string&) {
  unsigned char c = bytes.empty() ? 0 : (unsigned char)bytes[0];
  if (c == 1) return qoFuzzAccepted;
  if (c == 2) *(volatile int*)(uintptr_t)16 = 1;  // access violation
  if (c == 3) {
    volatile int zero = 0;
    volatile int x = 7 / zero;  // integer division by zero
    (void)x;
  }
  if (c == 4) {
    for (;;) Sleep(10);  // never answers
  }
  if (c == 5) {
    char* block = new char[8 << 20];  // a trusted length
    block[0] = 1;
    delete[] block;
  }
  if (c == 6) return qoFuzzBroken;
  if (c == 7) qoTestWriteFile(plantedOutside(), "written where no reader may write");
  return qoFuzzRefused;
}

const qoFuzzTarget kPlanted = {"planted", oneSeed, plantedRead, nullptr, 16, 64 << 10};

TEST(qoFuzzDriver, CatchesFaultsHangsOverAllocationAndWritesOutsideAndGoesOn) {
  qoFuzzDriver driver(kSeed, 500, replayFolder());
  struct Case {
    char first;
    int crashes, hangs, over, broken, accepted, outside;
  } cases[] = {
      {1, 0, 0, 0, 0, 1, 0}, {2, 1, 0, 0, 0, 0, 0}, {3, 1, 0, 0, 0, 0, 0}, {4, 0, 1, 0, 0, 0, 0},
      {5, 0, 0, 1, 0, 0, 0}, {6, 0, 0, 0, 1, 0, 0}, {7, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    qoFuzzStats s = driver.readOne(kPlanted, std::string(1, c.first) + "xx");
    DeleteFileA(plantedOutside().c_str());
    EXPECT_EQ(s.writesOutside, c.outside) << (int)c.first;
    EXPECT_EQ(s.crashes, c.crashes) << (int)c.first;
    EXPECT_EQ(s.hangs, c.hangs) << (int)c.first;
    EXPECT_EQ(s.overAllocations, c.over) << (int)c.first;
    EXPECT_EQ(s.broken, c.broken) << (int)c.first;
    EXPECT_EQ(s.accepted, c.accepted) << (int)c.first;
  }
}

// Writes outside on one input only: the truncation of the seed to 9 bytes.
qoFuzzAnswer writesAtNine(const std::string&, const std::string& bytes, const std::string&) {
  if (bytes.size() == 9) qoTestWriteFile(plantedOutside(), bytes);
  return qoFuzzAccepted;
}

TEST(qoFuzzDriver, ARunFindsTheInputThatWroteOutsideInItsStretch) {
  const qoFuzzTarget writer = {"planted writer", oneSeed, writesAtNine, nullptr, 16, 64 << 10};
  // Every input with a compare after ten; every third input (0, 3 .. 15,
  // as the short run steps) with one compare after the last.
  const struct {
    int step, checkEvery, count;
  } cases[] = {{1, 10, 17}, {3, 0, 6}};
  for (const auto& c : cases) {
    qoFuzzDriver driver(kSeed, 5000, replayFolder());
    driver.step = c.step;
    driver.writesCheckEvery = c.checkEvery;
    qoFuzzStats s = driver.run(writer, 0, c.count);
    DeleteFileA(plantedOutside().c_str());
    EXPECT_EQ(s.inputs, c.count) << c.step;
    EXPECT_EQ(s.writesOutside, 1) << c.step;
    char kept[MAX_PATH];
    snprintf(kept, sizeof kept, "%s\\fuzz-planted writer-%llu-9.bin", replayFolder().c_str(), kSeed);
    EXPECT_EQ(qoTestReadFile(kept), std::string("\x01rest of ", 9)) << c.step;
    DeleteFileA(kept);
  }
}

// A 1-bit picture of 1024 x 16 pixels: 2 KiB of rows in the file, 48 KiB
// of pixels in the DIB section the loader makes, which the count must see.
TEST(qoFuzzAlloc, CountsThePictureMemoryOfTheBmpLoader) {
  auto le = [](unsigned v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (char)((v >> (8 * i)) & 0xFF);
    return s;
  };
  int width = 1024, height = 16, rowBytes = width / 8;
  std::string bmp = "BM" + le(62 + rowBytes * height, 4) + le(0, 4) + le(62, 4) + le(40, 4) + le(width, 4) +
                    le(height, 4) + le(1, 2) + le(1, 2) + le(0, 4) + le(rowBytes * height, 4) + le(0, 4) +
                    le(0, 4) + le(0, 4) + le(0, 4) + le(0, 4) + le(0xFFFFFF, 4) +
                    std::string(rowBytes * height, '\x55');
  qoFuzzDriver driver(kSeed, 5000, replayFolder());
  qoFuzzStats s = driver.readOne(*qoFuzzFind("BMP loader"), bmp);
  EXPECT_EQ(s.accepted, 1);
  EXPECT_GE(s.largestPeak, (long long)width * 3 * height);
  EXPECT_EQ(s.overAllocations, 0);
}

// Names added, grown and removed beside the temporary folder are seen; the
// driver's own scratch files are not.
TEST(qoFuzzWrites, SeesFilesAddedChangedAndRemovedButNotTheScratchFiles) {
  std::string a = plantedOutside() + ".a", b = plantedOutside() + ".b";
  qoTestWriteFile(a, "one");
  qoFuzzWrites first, second, third;
  ASSERT_TRUE(first.take());
  qoTestWriteFile(a, "one and more");
  qoTestWriteFile(b, "new");
  qoTestWriteFile(qoFuzzScratch("own scratch file"), "never listed");
  ASSERT_TRUE(second.take());
  DeleteFileA(a.c_str());
  DeleteFileA(b.c_str());
  ASSERT_TRUE(third.take());
  auto named = [](const std::vector<std::string>& changed, const std::string& path) {
    for (const std::string& c : changed) {
      if (_stricmp(c.c_str(), path.c_str()) == 0) return true;
    }
    return false;
  };
  // Paths as listed: the temporary folder's ".." resolved.
  char full[MAX_PATH];
  GetFullPathNameA(a.c_str(), MAX_PATH, full, nullptr);
  std::string fullA = full;
  GetFullPathNameA(b.c_str(), MAX_PATH, full, nullptr);
  std::string fullB = full;
  std::vector<std::string> grown = second.changedSince(first);
  EXPECT_EQ(grown.size(), 2u);
  EXPECT_TRUE(named(grown, fullA));
  EXPECT_TRUE(named(grown, fullB));
  std::vector<std::string> removed = third.changedSince(second);
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_TRUE(named(removed, fullA));
  EXPECT_TRUE(third.changedSince(third).empty());
}

// The score open row's first valid score (our writer's, with its save
// stamp at bytes 28..41), made as the row makes its seeds; empty if not.
static std::string scoreOpenSeed(const qoFuzzTarget& open) {
  std::string bytes;
  if (!qoFuzzDriver::makeInput(open, kSeed, 0, bytes)) return "";
  std::string seed = qoTestReadFile(qoFuzzScratch("seed-open.qom"));
  return seed.size() > 42 ? seed : "";
}

// The score open row reaches the automatic backup: its valid score leaves
// its copy, named by its save stamp, in the row's backup folder, and
// nothing outside.
TEST(qoFuzzScoreOpen, TheValidScoreLeavesItsBackupInTheRowsFolderOnly) {
  const qoFuzzTarget* open = qoFuzzFind("score open");
  ASSERT_NE(open, nullptr);
  std::string seed = scoreOpenSeed(*open);
  ASSERT_FALSE(seed.empty());
  std::string stamp = seed.substr(28, 14);
  std::string input = qoFuzzScratch("input-score open");
  std::string copy = qoFuzzScratch("open") + "\\home\\backup\\" + stamp + "_" +
                     input.substr(input.rfind('\\') + 1) + ".bak";
  DeleteFileA(copy.c_str());
  qoFuzzDriver driver(kSeed, 5000, replayFolder());
  qoFuzzStats s = driver.readOne(*open, seed);
  EXPECT_EQ(s.accepted, 1);
  EXPECT_EQ(s.writesOutside, 0);
  EXPECT_EQ(qoTestReadFile(copy), seed);
}

// A stored save stamp that climbs out of the backup folder names no file
// outside it: the copy takes the time's stamp instead.
TEST(qoFuzzScoreOpen, AHostileSaveStampWritesNothingOutside) {
  const qoFuzzTarget* open = qoFuzzFind("score open");
  ASSERT_NE(open, nullptr);
  std::string seed = scoreOpenSeed(*open);
  ASSERT_FALSE(seed.empty());
  seed.replace(28, 14, "..\\..\\..\\..\\ab");
  qoFuzzFixContainer(seed);
  qoFuzzDriver driver(kSeed, 5000, replayFolder());
  qoFuzzStats s = driver.readOne(*open, seed);
  EXPECT_EQ(s.accepted, 1);
  EXPECT_EQ(s.writesOutside, 0);
}

TEST(qoFuzzDriver, AnInputIsMadeFromSeedReaderAndIndexAlone) {
  const qoFuzzTarget& t = qoFuzzTargets()[0];
  std::string a, b, c;
  ASSERT_TRUE(qoFuzzDriver::makeInput(t, kSeed, 4321, a));
  ASSERT_TRUE(qoFuzzDriver::makeInput(t, kSeed, 9999, c));
  ASSERT_TRUE(qoFuzzDriver::makeInput(t, kSeed, 4321, b));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(qoFuzzMutator, FieldsTakeTheEdgeValues) {
  std::string bytes(12, '\x05');
  qoFuzzField field{2, 4};
  ASSERT_TRUE(qoFuzzMutator::store(bytes, field, -1));
  EXPECT_EQ(bytes.substr(2, 4), std::string(4, '\xFF'));
  EXPECT_FALSE(qoFuzzMutator::store(bytes, qoFuzzField{10, 4}, 0));
  // Every value setField gives is one of the edge values.
  qoFuzzRandom random(1);
  for (int i = 0; i < 50; ++i) {
    std::string b(12, '\x05');
    ASSERT_TRUE(qoFuzzMutator::setField(b, {field}, random));
    unsigned v = (unsigned char)b[2] | ((unsigned char)b[3] << 8) | ((unsigned char)b[4] << 16) |
                 ((unsigned)(unsigned char)b[5] << 24);
    EXPECT_TRUE(v == 0 || v == 0xFFFFFFFFu || v == 0x7FFFFFFFu || v == 7u) << v;
  }
}

}  // namespace fuzzTest
