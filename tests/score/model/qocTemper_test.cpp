/*
 * Checks a temperament: twelve deviations in cents from equal temperament, optional ratios, a
 * reference pitch and a tonic, from which absolute cents and frequencies are derived. Setters such
 * as setCents and setHz renew the derived tables at once, while fields written directly need a
 * recompute. setKey and load move the deviations and ratios round the twelve places so that they
 * follow the tonic. The file tests work in a temporary home folder below the path service, and
 * also cover failing writes and the list of temperament files.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoaPath.h"
#include "qocTemper.h"
#include "qocTemperList.h"

namespace {

// 1200 x log2(3/2): the just fifth in cents.
const double kJustFifth = 701.9550008653874;

TEST(qocTemper, ResetIsEqualTemperamentOnA440) {
  // The fields set here are moved off their defaults first, so that reset has something to undo.
  qocTemper temper;
  temper.hz = 442.0;
  temper.key = 5;
  temper.storedKey = 3;
  temper.cents[0] = 10.0;
  temper.muls[3] = 3;
  temper.divs[3] = 2;
  temper.flag = 1;
  temper.name = "other";
  EXPECT_TRUE(temper.reset());
  EXPECT_TRUE(temper.name == "平均律");
  EXPECT_TRUE(temper.secondName == "平均律");
  EXPECT_DOUBLE_EQ(temper.hz, 440.0);
  EXPECT_EQ(temper.key, 0);
  EXPECT_EQ(temper.storedKey, 0);
  EXPECT_EQ(temper.muls[3], 0);
  EXPECT_EQ(temper.divs[3], 0);
  EXPECT_EQ(temper.flag, 0);
  EXPECT_DOUBLE_EQ(temper.centRange, 100.0);
  EXPECT_DOUBLE_EQ(temper.waveHz, 8.0);
  EXPECT_DOUBLE_EQ(temper.absoluteCents[0], 0.0);
  // Absolute cents are 100 per step plus the deviation, so index 11 without one stands at 1100.
  EXPECT_DOUBLE_EQ(temper.absoluteCents[11], 1100.0);
  EXPECT_NEAR(temper.frequency[9], 440.0, 1e-9);
  // Index 9 is the A that hz tunes; index 0 lies 900 cents below it: 440 x 2^(-900/1200) = 261.63.
  EXPECT_NEAR(temper.frequency[0], 261.6255653, 1e-6);
}

TEST(qocTemper, CopyTakesTheStoredValuesNotTheDerivedTables) {
  qocTemper source;
  source.cents[2] = 25.0;
  source.hz = 415.0;
  source.muls[4] = 5;
  source.divs[4] = 4;
  source.key = 3;
  source.storedKey = 7;
  source.setCentRange(20.0);
  source.setWaveHz(2.0);
  source.setFlag(9);
  source.secondName = "second";
  source.recompute();
  qocTemper copy;
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_DOUBLE_EQ(copy.cents[2], 25.0);
  EXPECT_DOUBLE_EQ(copy.hz, 415.0);
  EXPECT_EQ(copy.muls[4], 5);
  EXPECT_EQ(copy.divs[4], 4);
  EXPECT_EQ(copy.key, 3);
  EXPECT_EQ(copy.storedKey, 7);
  EXPECT_DOUBLE_EQ(copy.centRange, 20.0);
  EXPECT_DOUBLE_EQ(copy.waveHz, 2.0);
  EXPECT_EQ(copy.flag, 9);
  EXPECT_TRUE(copy.secondName == "second");
  // The copy still has the frequencies of its own start at 440, though its hz is 415 already. A
  // caller has to recompute before using them.
  EXPECT_NEAR(copy.frequency[9], 440.0, 1e-9);
  copy.recompute();
  EXPECT_NEAR(copy.frequency[9], 415.0, 1e-9);
  EXPECT_DOUBLE_EQ(copy.absoluteCents[2], 225.0);
}

TEST(qocTemper, SettersRecomputeTheDerivedTables) {
  qocTemper temper;
  EXPECT_TRUE(temper.setCents(9, 12.0));
  EXPECT_DOUBLE_EQ(temper.absoluteCents[9], 912.0);
  // The deviation is added on top of hz: 12 cents on the A make it sound above 440, and hz itself
  // does not change.
  EXPECT_NEAR(temper.frequency[9], 440.0 * std::pow(2.0, 12.0 / 1200.0), 1e-9);
  EXPECT_TRUE(temper.setHz(415.0));
  EXPECT_NEAR(temper.frequency[9], 415.0 * std::pow(2.0, 12.0 / 1200.0), 1e-9);
  // Takes absolute cents and leaves the deviations out: 900 is hz itself, though the A is 12 cents
  // sharp here, and 2100 is the octave above.
  EXPECT_NEAR(temper.frequencyOfCents(900.0), 415.0, 1e-9);
  EXPECT_NEAR(temper.frequencyOfCents(2100.0), 830.0, 1e-9);
  // An index outside the twelve pitch classes changes nothing.
  EXPECT_FALSE(temper.setCents(12, 5.0));
  EXPECT_FALSE(temper.setCents(-1, 5.0));
  EXPECT_FALSE(temper.clearRatio(12));
  EXPECT_FALSE(temper.applyRatio(-1));
  EXPECT_FALSE(temper.hasRatio(12));
  EXPECT_DOUBLE_EQ(temper.ratioDeviation(40), 0.0);
}

// A temperament whose C is 10 cents flat, with a ratio on C and on E.
void flatC(qocTemper& temper) {
  // Only setCents recomputes; the ratios are plain fields and do not enter the frequencies until
  // applyRatio is called.
  temper.setCents(0, -10.0);
  temper.setCents(4, 3.0);
  temper.muls[0] = 1;
  temper.divs[0] = 1;
  temper.muls[4] = 5;
  temper.divs[4] = 4;
}

TEST(qocTemper, SetKeyMovesTheTablesWithTheTonicAndBack) {
  qocTemper temper;
  flatC(temper);
  // Moving the tonic from 0 to 2 shifts each entry up two places: the -10 goes from 0 to 2, the 3
  // and the ratio 5/4 from 4 to 6. Place 2 then stands at 200 - 10 = 190.
  EXPECT_TRUE(temper.setKey(2));
  EXPECT_EQ(temper.key, 2);
  EXPECT_DOUBLE_EQ(temper.cents[2], -10.0);
  EXPECT_DOUBLE_EQ(temper.cents[6], 3.0);
  EXPECT_DOUBLE_EQ(temper.cents[0], 0.0);
  EXPECT_EQ(temper.muls[6], 5);
  EXPECT_EQ(temper.divs[6], 4);
  EXPECT_EQ(temper.divs[4], 0);
  EXPECT_DOUBLE_EQ(temper.absoluteCents[2], 190.0);
  // True while key differs from storedKey, which setKey leaves at 0.
  EXPECT_TRUE(temper.keyChanged());
  // The shift goes by the distance from the current tonic, so going back to 0 restores the first
  // layout exactly.
  EXPECT_TRUE(temper.setKey(0));
  EXPECT_DOUBLE_EQ(temper.cents[0], -10.0);
  EXPECT_DOUBLE_EQ(temper.cents[4], 3.0);
  EXPECT_DOUBLE_EQ(temper.cents[2], 0.0);
  EXPECT_EQ(temper.muls[4], 5);
  EXPECT_DOUBLE_EQ(temper.absoluteCents[0], -10.0);
  EXPECT_FALSE(temper.keyChanged());
}

// A tonic outside 0..11 once indexed the tables below or past their ends;
// it is taken modulo 12.
TEST(qocTemper, SetKeyTakesAnyIntegerModuloTwelve) {
  // The remainder has to come out as 0..11 for negative numbers too: -10 gives 2 and -1 gives 11.
  // The largest int is 12 x 178956970 + 7. The smallest is written as a subtraction because its
  // digits alone do not fit an int.
  const struct {
    int argument;
    int key;
  } cases[] = {{-10, 2}, {14, 2}, {-1, 11}, {-24, 0}, {12, 0}, {2147483647, 7}, {-2147483647 - 1, 4}};
  for (const auto& c : cases) {
    qocTemper temper;
    flatC(temper);
    EXPECT_TRUE(temper.setKey(c.argument)) << c.argument;
    EXPECT_EQ(temper.key, c.key) << c.argument;
    EXPECT_DOUBLE_EQ(temper.cents[c.key], -10.0) << c.argument;
    EXPECT_DOUBLE_EQ(temper.cents[(c.key + 4) % 12], 3.0) << c.argument;
  }
}

TEST(qocTemper, ChartValuesAreClampedToOneHundredthToOneHundred) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    double stored;
  } cases[] = {{0.0, 0.01}, {250.0, 100.0}, {-3.0, 0.01}, {nan, 0.01}, {inf, 100.0},
               {-inf, 0.01}, {0.01, 0.01}, {100.0, 100.0}, {42.5, 42.5}};
  // NaN compares false with both limits and has to end at the lower one, or it would get into the
  // chart's divisions.
  for (const auto& c : cases) {
    qocTemper temper;
    EXPECT_TRUE(temper.setCentRange(c.value));
    EXPECT_TRUE(temper.setWaveHz(c.value));
    EXPECT_DOUBLE_EQ(temper.centRange, c.stored) << c.value;
    EXPECT_DOUBLE_EQ(temper.waveHz, c.stored) << c.value;
  }
}

TEST(qocTemper, RatioDeviationIsMeasuredFromTheTonic) {
  qocTemper temper;
  // 3/2 is 701.955 cents and index 7 lies at 700 from the tonic 0, so the deviation is 1.955.
  temper.muls[7] = 3;
  temper.divs[7] = 2;
  EXPECT_TRUE(temper.hasRatio(7));
  EXPECT_TRUE(temper.anyRatio());
  EXPECT_NEAR(temper.ratioDeviation(7), 1.955, 1e-3);
  EXPECT_NEAR(temper.centsOfRatio(3, 2), kJustFifth, 1e-9);
  EXPECT_TRUE(temper.applyRatio(7));
  EXPECT_NEAR(temper.cents[7], kJustFifth - 700.0, 1e-9);
  EXPECT_NEAR(temper.absoluteCents[7], kJustFifth, 1e-9);
  // Measured from the A at 900: the just fifth lies 900 - 701.955 = 198.045 cents below 440.
  EXPECT_NEAR(temper.frequency[7], 440.0 * std::pow(2.0, (kJustFifth - 900.0) / 1200.0), 1e-9);
  // Against D, G lies 500 cents up: the deviation is past +100 and
  // applyRatio clamps it.
  temper.key = 2;
  // key was written directly, not through setKey, so the ratio stays at index 7. From 2 up to 7 is
  // 500 cents, and 701.955 - 500 is 201.955.
  EXPECT_NEAR(temper.ratioDeviation(7), kJustFifth - 500.0, 1e-9);
  EXPECT_TRUE(temper.applyRatio(7));
  EXPECT_DOUBLE_EQ(temper.cents[7], 100.0);
  // Index 1 against D lies 11 steps up: the unison ratio is far below.
  temper.muls[1] = 1;
  temper.divs[1] = 1;
  // The distance is counted upwards modulo 12: from 2 to 1 is 11 steps, and 0 cents for 1/1 less
  // 1100 gives -1100.
  EXPECT_DOUBLE_EQ(temper.ratioDeviation(1), -1100.0);
  EXPECT_TRUE(temper.applyRatio(1));
  EXPECT_DOUBLE_EQ(temper.cents[1], -100.0);
  // Without a ratio the deviation goes back to 0.
  temper.setCents(5, 30.0);
  EXPECT_TRUE(temper.applyRatio(5));
  EXPECT_DOUBLE_EQ(temper.cents[5], 0.0);
  EXPECT_TRUE(temper.clearRatio(7));
  EXPECT_EQ(temper.muls[7], 0);
  EXPECT_EQ(temper.divs[7], 0);
  EXPECT_FALSE(temper.hasRatio(7));
  EXPECT_TRUE(temper.clearRatio(1));
  // Indexes 7 and 1 held the only ratios, and both are cleared now.
  EXPECT_FALSE(temper.anyRatio());
}

// A ratio that is not positive on both sides has no logarithm: it counts
// as no ratio at all.
TEST(qocTemper, RatioOfZeroOrNegativeTermsIsNoRatio) {
  // -3/-2 is in the list because its quotient is positive: the two terms have to be tested one by
  // one, not their quotient.
  const struct {
    int mul;
    int div;
  } cases[] = {{0, 1}, {3, 0}, {-3, 2}, {3, -2}, {-3, -2}, {0, 0}};
  for (const auto& c : cases) {
    qocTemper temper;
    temper.muls[7] = c.mul;
    temper.divs[7] = c.div;
    // A deviation other than 0, so that applyRatio putting it back to 0 can be seen.
    temper.setCents(7, 20.0);
    EXPECT_FALSE(temper.hasRatio(7)) << c.mul << "/" << c.div;
    EXPECT_FALSE(temper.anyRatio()) << c.mul << "/" << c.div;
    EXPECT_DOUBLE_EQ(temper.ratioDeviation(7), 0.0) << c.mul << "/" << c.div;
    EXPECT_DOUBLE_EQ(temper.centsOfRatio(c.mul, c.div), 0.0) << c.mul << "/" << c.div;
    EXPECT_TRUE(temper.applyRatio(7));
    EXPECT_DOUBLE_EQ(temper.cents[7], 0.0) << c.mul << "/" << c.div;
    EXPECT_TRUE(std::isfinite(temper.frequency[7]));
  }
  qocTemper temper;
  EXPECT_DOUBLE_EQ(temper.centsOfRatio(std::numeric_limits<double>::quiet_NaN(), 2.0), 0.0);
  EXPECT_DOUBLE_EQ(temper.centsOfRatio(2.0, 1.0), 1200.0);
}

// A home folder of its own for the path service, with the temperament
// folder (kind 12) in it. Files written there go with it.
class qocTemperFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    // GetTempPathA ends its answer with a backslash, so the folder name is joined on without one.
    GetTempPathA(MAX_PATH, temp);
    // The counter keeps the folders of one run apart, the process id those of runs at the same
    // time.
    static int serial = 0;
    home = std::string(temp) + "qocTemperTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(home.c_str(), nullptr);
    ASSERT_TRUE(qoaPath::createGlobal());
    // Set before folder() is asked, since the temperament folder is looked up below this home.
    qoaPath::instance()->homeFolder = home.c_str();
    folder = qoaPath::instance()->folder(12, false).text();
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  }
  void TearDown() override {
    // The path service is program-wide, so it is destroyed here and each test starts with a new
    // one.
    qoaPath::destroyGlobal();
    removeTree(home);
  }

  // RemoveDirectoryA takes only an empty folder, so files and subfolders are removed first, depth
  // first.
  static void removeTree(const std::string& path) {
    WIN32_FIND_DATAA entry;
    HANDLE found = FindFirstFileA((path + "\\*").c_str(), &entry);
    if (found != INVALID_HANDLE_VALUE) {
      do {
        std::string name = entry.cFileName;
        // Following these two entries would lead back into the same folder or its parent.
        if (name == "." || name == "..") continue;
        std::string full = path + "\\" + name;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          removeTree(full);
        else
          DeleteFileA(full.c_str());
      } while (FindNextFileA(found, &entry));
      // Closed before the folder is removed, because an open search can keep hold of it.
      FindClose(found);
    }
    RemoveDirectoryA(path.c_str());
  }

  std::string file(const std::string& name) const { return folder + "\\" + name; }

  void writeFile(const std::string& path, const std::string& bytes) {
    // Binary mode, so that "\r\n" and "\n" reach the file just as the test gives them.
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }

  std::string home;
  std::string folder;
};

TEST_F(qocTemperFileTest, SaveWritesTheLinesInTheirOrderAndFormats) {
  qocTemper temper;
  temper.name = "not written";
  temper.setCentRange(25.5);
  temper.setWaveHz(3.126);
  temper.setHz(442.0);
  temper.storedKey = 4;
  temper.setCents(0, -5.8651);
  temper.setCents(11, 12.5);
  temper.muls[7] = 3;
  temper.divs[7] = 2;
  std::string path = file("my temper.txt");
  ASSERT_TRUE(temper.save(path.c_str()));
  // The name line carries the file's name, not the name field, and the key line carries storedKey,
  // which is 4 here while key is 0. Chart values and hz are rounded to two decimals, cents to
  // three: 3.126 becomes 3.13 and -5.8651 becomes -5.865.
  EXPECT_EQ(traceFileText(path),
            "name\tmy temper.txt\n"
            "cent.range\t25.50\n"
            "wave.hz\t3.13\n"
            "hz\t442.00\n"
            "key\t4\n"
            "cents\t-5.865\t0.000\t0.000\t0.000\t0.000\t0.000\t0.000\t0.000\t0.000\t0.000\t0.000\t12.500\n"
            "muls\t0\t0\t0\t0\t0\t0\t0\t3\t0\t0\t0\t0\n"
            "divs\t0\t0\t0\t0\t0\t0\t0\t2\t0\t0\t0\t0\n");
}

TEST_F(qocTemperFileTest, SaveThenLoadRoundTripsTheTablesAndThePitch) {
  qocTemper source;
  for (int i = 0; i < 12; ++i) {
    // These deviations are multiples of 0.125, so the file's three decimals hold them exactly and
    // they can be compared without a tolerance.
    source.setCents(i, -60.125 + 10.5 * i);
    source.muls[i] = 10 + i;
    // The zero divisors at 0, 3, 6 and 9 make no ratio there, yet both terms have to come back as
    // written.
    source.divs[i] = i % 3 == 0 ? 0 : 8;
  }
  source.setHz(415.25);
  source.setCentRange(50.0);
  source.setWaveHz(0.5);
  source.key = 3;
  // save writes storedKey, so the tonic 3 reaches the file only after this call.
  source.markKeyStored();
  std::string path = file("round.txt");
  ASSERT_TRUE(source.save(path.c_str()));

  qocTemper loaded;
  // The same tonic as in the file, so load has nothing to shift and the places can be compared one
  // to one.
  loaded.key = 3;
  loaded.name = "kept";
  ASSERT_TRUE(loaded.load(path.c_str()));
  for (int i = 0; i < 12; ++i) {
    EXPECT_DOUBLE_EQ(loaded.cents[i], source.cents[i]) << i;
    EXPECT_EQ(loaded.muls[i], source.muls[i]) << i;
    EXPECT_EQ(loaded.divs[i], source.divs[i]) << i;
    EXPECT_NEAR(loaded.frequency[i], source.frequency[i], 1e-9) << i;
  }
  EXPECT_DOUBLE_EQ(loaded.hz, 415.25);
  EXPECT_DOUBLE_EQ(loaded.centRange, 50.0);
  EXPECT_DOUBLE_EQ(loaded.waveHz, 0.5);
  EXPECT_EQ(loaded.storedKey, 3);
  EXPECT_FALSE(loaded.keyChanged());
  EXPECT_TRUE(loaded.name == "kept");
}

TEST_F(qocTemperFileTest, FileOfAnotherTonicIsLaidOutAgainstTheCurrentOne) {
  // G is 5 cents flat with the ratio 1/1 against G, A a ratio 9/8.
  std::string path = file("g.txt");
  // The "\r" at the line ends must not spoil the last value of a line.
  writeFile(path,
            "name\tg.txt\r\n"
            "key\t7\r\n"
            "cents\t0\t0\t0\t0\t0\t0\t0\t-5\t4\t0\t0\t0\r\n"
            "muls\t0\t0\t0\t0\t0\t0\t0\t1\t0\t9\t0\t0\r\n"
            "divs\t0\t0\t0\t0\t0\t0\t0\t1\t0\t8\t0\t0\r\n");
  qocTemper temper;
  // The file is laid out for tonic 7 and the temperament stands on 0, so each entry moves down
  // seven places: 7 goes to 0, 8 to 1 and 9 to 2.
  ASSERT_TRUE(temper.load(path.c_str()));
  EXPECT_EQ(temper.key, 0);
  EXPECT_EQ(temper.storedKey, 7);
  EXPECT_DOUBLE_EQ(temper.cents[0], -5.0);
  EXPECT_DOUBLE_EQ(temper.cents[1], 4.0);
  EXPECT_DOUBLE_EQ(temper.cents[7], 0.0);
  EXPECT_EQ(temper.muls[2], 9);
  EXPECT_EQ(temper.divs[2], 8);
  EXPECT_DOUBLE_EQ(temper.absoluteCents[0], -5.0);
  // load leaves key at 0 and takes 7 as storedKey, so the two differ until markKeyStored makes
  // them equal.
  EXPECT_TRUE(temper.keyChanged());
  EXPECT_TRUE(temper.markKeyStored());
  EXPECT_FALSE(temper.keyChanged());
  // The same file into a temperament whose tonic is G keeps the layout.
  qocTemper onG;
  onG.key = 7;
  ASSERT_TRUE(onG.load(path.c_str()));
  EXPECT_DOUBLE_EQ(onG.cents[7], -5.0);
  EXPECT_FALSE(onG.keyChanged());
}

TEST_F(qocTemperFileTest, LinesAreSplitAtBlanksAndTabsAndGarbageReadsAsZero) {
  std::string path = file("loose.txt");
  writeFile(path,
            "name 'a name with blanks' more\n"
            "comment\tanything\t1\t2\n"
            "cents 1.5  2.25\tabc 4\n"
            "muls\t3\n"
            "hz\n"
            "cent.range\n");
  qocTemper temper;
  // The cents line has only four values; this 50 must give way to 0, like the other places the
  // line does not fill.
  temper.setCents(11, 50.0);
  ASSERT_TRUE(temper.load(path.c_str()));
  // Two blanks in a row part the values like one, and abc takes up a place of its own as 0, so the
  // 4 lands at index 3.
  const double cents[12] = {1.5, 2.25, 0.0, 4.0};
  for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(temper.cents[i], cents[i]) << i;
  EXPECT_EQ(temper.muls[0], 3);
  EXPECT_EQ(temper.muls[1], 0);
  // A line without a value reads as 0. For hz that is not a usable pitch and 440 stays; for
  // cent.range it is clamped to 0.01. wave.hz has no line at all and keeps its 8.
  EXPECT_DOUBLE_EQ(temper.hz, 440.0);
  EXPECT_DOUBLE_EQ(temper.centRange, 0.01);
  EXPECT_DOUBLE_EQ(temper.waveHz, 8.0);
  EXPECT_EQ(temper.storedKey, 0);
}

// Values that once reached the tables or the chart's divisions unchecked:
// each file loads, and what it holds is brought into range.
TEST_F(qocTemperFileTest, OutOfRangeValuesInAFileLoadWithoutAFault) {
  // Three rules are at work: a key is taken modulo 12, so -5 and 31 both give 7; chart values are
  // clamped to 0.01..100; an hz that is not positive and finite is ignored.
  const struct {
    const char* name;
    const char* lines;
    int storedKey;
    double centRange;
    double waveHz;
    double hz;
  } cases[] = {
      {"negative key", "key\t-5\n", 7, 100.0, 8.0, 440.0},
      {"large key", "key\t31\n", 7, 100.0, 8.0, 440.0},
      {"zero chart values", "cent.range\t0\nwave.hz\t0\n", 0, 0.01, 0.01, 440.0},
      {"large chart values", "cent.range\t250\nwave.hz\t1e9\n", 0, 100.0, 100.0, 440.0},
      {"nan chart values", "cent.range\tnan\nwave.hz\t-4\n", 0, 0.01, 0.01, 440.0},
      {"zero hz", "hz\t0\n", 0, 100.0, 8.0, 440.0},
      {"negative hz", "hz\t-415\n", 0, 100.0, 8.0, 440.0},
      {"infinite hz", "hz\tinf\n", 0, 100.0, 8.0, 440.0},
      {"positive hz", "hz\t432.5\n", 0, 100.0, 8.0, 432.5},
  };
  for (const auto& c : cases) {
    std::string path = file("case.txt");
    writeFile(path, std::string(c.lines) + "cents\t-3\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
    qocTemper temper;
    ASSERT_TRUE(temper.load(path.c_str())) << c.name;
    EXPECT_EQ(temper.storedKey, c.storedKey) << c.name;
    EXPECT_DOUBLE_EQ(temper.centRange, c.centRange) << c.name;
    EXPECT_DOUBLE_EQ(temper.waveHz, c.waveHz) << c.name;
    EXPECT_DOUBLE_EQ(temper.hz, c.hz) << c.name;
    // The file's tonic entry lands on the current tonic.
    EXPECT_DOUBLE_EQ(temper.cents[0], c.storedKey == 0 ? -3.0 : 0.0) << c.name;
    // Index 0 of the file moves down by the stored key: with 7 it lands at (12 - 7) % 12 = 5, with
    // 0 it stays where it is.
    EXPECT_DOUBLE_EQ(temper.cents[(12 - c.storedKey) % 12], -3.0) << c.name;
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(std::isfinite(temper.frequency[i])) << c.name << " " << i;
  }
}

TEST_F(qocTemperFileTest, RatioOfZeroInAFileIsNoRatio) {
  std::string path = file("zero.txt");
  writeFile(path,
            "muls\t0\t3\t-1\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
            "divs\t1\t0\t2\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
  qocTemper temper;
  ASSERT_TRUE(temper.load(path.c_str()));
  // The terms are kept as the file has them; only reading them as a ratio fails, here for 0/1, 3/0
  // and -1/2.
  EXPECT_EQ(temper.divs[0], 1);
  EXPECT_FALSE(temper.anyRatio());
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(temper.ratioDeviation(i), 0.0) << i;
    EXPECT_TRUE(temper.applyRatio(i));
    EXPECT_DOUBLE_EQ(temper.cents[i], 0.0) << i;
  }
}

TEST_F(qocTemperFileTest, MissingFileIsRefusedAndKeepsTheTables) {
  // Opened before load, so that it catches the message of the refusal.
  qoTraceCapture trace;
  ASSERT_TRUE(trace.opened);
  qocTemper temper;
  temper.setCents(3, 7.0);
  temper.storedKey = 5;
  temper.setCentRange(10.0);
  temper.setWaveHz(2.0);
  // A failed load still puts storedKey, centRange and waveHz back to their defaults; only the
  // tables stay as they were.
  EXPECT_FALSE(temper.load(file("none.txt").c_str()));
  EXPECT_DOUBLE_EQ(temper.cents[3], 7.0);
  EXPECT_EQ(temper.storedKey, 0);
  EXPECT_DOUBLE_EQ(temper.centRange, 100.0);
  EXPECT_DOUBLE_EQ(temper.waveHz, 8.0);
  std::vector<std::string> messages = trace.messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "E:qocTemper:300"), messages.end());
}

// The step of writing the file that fails; None lets every call through.
enum class TemperFailStep { None, Write, Close };
// Kept outside the fakes because they must have the signatures of the system calls, which leave no
// room for a further argument.
TemperFailStep temperFailing = TemperFailStep::None;

BOOL WINAPI temperFakeWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written,
                            LPOVERLAPPED overlapped) {
  if (temperFailing == TemperFailStep::Write) {
    // Half of the data really goes out before the failure, so the file being written is left
    // incomplete.
    WriteFile(file, data, size / 2, written, overlapped);
    return FALSE;
  }
  return WriteFile(file, data, size, written, overlapped);
}

// The handle goes whatever the answer, as with a close that fails to write
// its last buffers.
BOOL WINAPI temperFakeClose(HANDLE file) {
  // The handle is closed even when a failure is reported; otherwise it would stay open for the
  // rest of the run.
  BOOL closed = CloseHandle(file);
  return temperFailing == TemperFailStep::Close ? FALSE : closed;
}

TEST_F(qocTemperFileTest, SaveAnswersFalseWhenAWriteOrTheCloseFails) {
  std::string path = file("kept.txt");
  // The content that has to survive the failing saves.
  writeFile(path, "key\t2\n");
  qocTemper temper;
  // Starts from the system's calls and replaces just two, so the rest of the saving works on real
  // files.
  qoFileSafeWriteApi api = fileSafeWriteSystemApi();
  api.writeFile = temperFakeWrite;
  api.closeHandle = temperFakeClose;
  // The installed table is a local of this test, so the one before must be put back ahead of the
  // return. The checks up to that point are EXPECTs, which do not leave the function early.
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&api);
  for (TemperFailStep step : {TemperFailStep::Write, TemperFailStep::Close}) {
    qoTraceCapture trace;
    temperFailing = step;
    EXPECT_FALSE(temper.save(path.c_str())) << (int)step;
    std::vector<std::string> messages = trace.messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "E:qocTemper:363"), messages.end()) << (int)step;
    // A failed save leaves the old file whole: neither the half written data nor an empty file
    // takes its place.
    EXPECT_EQ(traceFileText(path), "key\t2\n") << (int)step;
  }
  temperFailing = TemperFailStep::None;
  // The fakes are still installed but let each call through, which shows that the failures above
  // came from them alone.
  EXPECT_TRUE(temper.save(path.c_str()));
  fileSafeWriteInstallApi(before);
  EXPECT_EQ(traceFileText(path).substr(0, 14), "name\tkept.txt\n");
  // A folder that does not exist cannot take the file either.
  EXPECT_FALSE(temper.save(file("missing\\x.txt").c_str()));
}

TEST_F(qocTemperFileTest, ListTakesTxtFilesOfAnyCaseOnly) {
  writeFile(file("a.TXT"), "");
  writeFile(file("b.txt"), "");
  writeFile(file("c.prs"), "");
  writeFile(file("d.txt.bak"), "");
  writeFile(file("txt"), "");
  // A folder with a fitting name must not be listed as a file.
  ASSERT_TRUE(CreateDirectoryA(file("e.txt").c_str(), nullptr));
  qocTemperList list;
  // Entries from before the call, which load has to drop from both lists.
  list.names.append("stale");
  list.paths.append("stale");
  ASSERT_TRUE(list.load());
  ASSERT_EQ(list.names.count(), 2);
  ASSERT_EQ(list.paths.count(), 2);
  // names and paths belong together by index, so they are paired before sorting; the order in
  // which a folder is searched is not relied on.
  std::vector<std::pair<std::string, std::string>> found;
  for (int i = 0; i < 2; ++i) found.push_back({list.names.get(i).text(), list.paths.get(i).text()});
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found[0].first, "a");
  EXPECT_EQ(found[0].second, file("a.TXT"));
  EXPECT_EQ(found[1].first, "b");
  EXPECT_EQ(found[1].second, file("b.txt"));
}

TEST_F(qocTemperFileTest, ListOfAMissingFolderIsRefusedAndEmpty) {
  // Works because the folder is still empty at this point.
  RemoveDirectoryA(folder.c_str());
  qoTraceCapture trace;
  qocTemperList list;
  list.names.append("stale");
  list.paths.append("stale");
  // The lists are emptied even though the load is refused, so no entry of an earlier folder is
  // left behind.
  EXPECT_FALSE(list.load());
  EXPECT_EQ(list.names.count(), 0);
  EXPECT_EQ(list.paths.count(), 0);
  std::vector<std::string> messages = trace.messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "E:qocTemperList:32"), messages.end());
}

}  // namespace
