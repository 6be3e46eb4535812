// The MIDI export settings: defaults, the settings file written and read
// back (only the five keys of the dialog are read), and the spacing after
// each kind of setup message.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>
#include <string>

#include "qoStr.h"
#include "qocSmfSetup.h"

namespace smfsetup {

std::string tempFile(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  return std::string(folder) + name;
}

void writeText(const std::string& path, const char* text) {
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs(text, file);
  std::fclose(file);
}

std::string readText(const std::string& path) {
  std::string out;
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, file)) out += buffer;
  std::fclose(file);
  return out;
}

void expectDefaults(const qocSmfSetup& s) {
  EXPECT_EQ(s.useSetup, 1);
  EXPECT_EQ(s.useSetupEx, 1);
  EXPECT_EQ(s.ticksReset, 48);
  EXPECT_EQ(s.ticksLong, 2);
  EXPECT_EQ(s.ticksShort, 1);
  EXPECT_EQ(s.ticksPc, 12);
  EXPECT_EQ(s.syncBody, 1);
  EXPECT_EQ(s.endSec, 4);
  EXPECT_EQ(s.format, 2);
  EXPECT_EQ(s.timeBase, 96);
  EXPECT_EQ(s.spacingTempo, 120.0);
}

TEST(qocSmfSetup, DefaultsWriteAndReadBack) {
  qocSmfSetup s;
  expectDefaults(s);
  const std::string path = tempFile("qocSmfSetup-defaults.txt");
  ASSERT_TRUE(s.write(qoStr(path.c_str())));
  EXPECT_EQ(readText(path),
            "use.setup\t1\nuse.setup.ex\t1\nticks.reset\t48\nticks.long\t2\nticks.short\t1\nticks.pc\t12\n"
            "sync.body\t1\nend.sec\t4\nformat\t2\ntime.base\t96\n");
  // On disk every line ends in CR LF, as in the files of earlier versions.
  FILE* raw = std::fopen(path.c_str(), "rb");
  ASSERT_NE(raw, nullptr);
  std::string bytes;
  for (int c; (c = std::fgetc(raw)) != EOF;) bytes += (char)c;
  std::fclose(raw);
  EXPECT_EQ(bytes.substr(0, 13), "use.setup\t1\r\n");
  EXPECT_EQ(bytes.size(), readText(path).size() + 10);
  qocSmfSetup back;
  back.endSec = 99;
  ASSERT_TRUE(back.read(qoStr(path.c_str())));
  expectDefaults(back);
  std::remove(path.c_str());
}

// Given a file with every key changed, when it is read, then only the five
// dialog keys take their values; the spacings and time base stay default.
TEST(qocSmfSetup, ReadTakesOnlyTheDialogKeys) {
  qocSmfSetup s;
  s.useSetup = 0;
  s.useSetupEx = 0;
  s.syncBody = 0;
  s.endSec = 7;
  s.format = 0;
  s.ticksPc = 30;
  s.timeBase = 480;
  const std::string path = tempFile("qocSmfSetup-all.txt");
  ASSERT_TRUE(s.write(qoStr(path.c_str())));
  qocSmfSetup back;
  ASSERT_TRUE(back.read(qoStr(path.c_str())));
  EXPECT_EQ(back.useSetup, 0);
  EXPECT_EQ(back.useSetupEx, 0);
  EXPECT_EQ(back.syncBody, 0);
  EXPECT_EQ(back.endSec, 7);
  EXPECT_EQ(back.format, 0);
  EXPECT_EQ(back.ticksPc, 12);
  EXPECT_EQ(back.timeBase, 96);
  // copyFrom takes the keyed fields, the spacing tempo stays.
  qocSmfSetup copy;
  copy.spacingTempo = 60.0;
  copy.copyFrom(s);
  EXPECT_EQ(copy.ticksPc, 30);
  EXPECT_EQ(copy.timeBase, 480);
  EXPECT_EQ(copy.spacingTempo, 60.0);
  std::remove(path.c_str());
}

struct LineCase {
  const char* text;
  int format;
  int endSec;
  int useSetup;
};

// Edited files: an empty value is 0, a flag keeps the low byte, unknown
// keys and lines are skipped, and a layout that does not exist is read as
// the default 2 (it would lay out no track at all).
TEST(qocSmfSetup, EditedFiles) {
  const LineCase cases[] = {
      {"format\t\n", 0, 4, 1},
      {"format\t1\nend.sec\t-3\n", 1, -3, 1},
      {"format\t3\n", 2, 4, 1},
      {"format\t-1\n", 2, 4, 1},
      {"use.setup\t256\nnoise\nformat 0\n", 2, 4, 0},
      {"end.sec\t12\r\nuse.setup\t0\r\n", 2, 12, 0},
  };
  const std::string path = tempFile("qocSmfSetup-edited.txt");
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.text);
    writeText(path, c.text);
    qocSmfSetup s;
    ASSERT_TRUE(s.read(qoStr(path.c_str())));
    EXPECT_EQ(s.format, c.format);
    EXPECT_EQ(s.endSec, c.endSec);
    EXPECT_EQ(s.useSetup, c.useSetup);
  }
  std::remove(path.c_str());
}

TEST(qocSmfSetup, MissingFileReadsDefaultsAndUnwritableFileFails) {
  qocSmfSetup s;
  s.format = 0;
  EXPECT_TRUE(s.read(qoStr(tempFile("qocSmfSetup-none\\missing.txt").c_str())));
  expectDefaults(s);
  s.endSec = 9;
  EXPECT_FALSE(s.write(qoStr(tempFile("qocSmfSetup-none\\missing.txt").c_str())));
  EXPECT_EQ(s.endSec, 9);
}

TEST(qocSmfSetup, MessageSpacing) {
  qocSmfSetup s;
  EXPECT_EQ(s.messageSpacing(qoStr("100"), 1), 19);  // 100 ms × 11520 / 60000 = 19.2
  EXPECT_EQ(s.messageSpacing(qoStr("0"), 1), 0);
  EXPECT_EQ(s.messageSpacing(qoStr("-50"), 1), 0);
  const int expected[] = {0, 48, 2, 12, 1, 0};
  for (int kind = 0; kind <= 5; ++kind) EXPECT_EQ(s.messageSpacing(qoStr(""), kind), expected[kind]) << kind;
  s.timeBase = 480;
  EXPECT_EQ(s.messageSpacing(qoStr("100"), 4), 96);
}

// Every field of a settings file, edge values first, then random ones from
// a fixed seed: written, read and written again, the two files are the
// same bytes and every field the file is read for comes back. The spacings
// and the time base are written and never read; they keep
// their defaults here, so that the second file can match the first.
TEST(qocSmfSetup, EveryReadFieldSurvivesAWriteAndReadAndWritesTheSameFile) {
  struct Field {
    const char* name;
    std::vector<int> edges;  // drawn first; then random values in low..high
    int low, high;
    std::function<int&(qocSmfSetup&)> at;
  };
  const std::vector<Field> fields = {
      {"end.sec", {0, INT_MAX, INT_MIN, 256}, INT_MIN, INT_MAX, [](qocSmfSetup& s) -> int& { return s.endSec; }},
      {"format", {0, 2, 1}, 0, 2, [](qocSmfSetup& s) -> int& { return s.format; }},
  };
  const std::vector<std::pair<const char*, unsigned char qocSmfSetup::*>> flags = {
      {"use.setup", &qocSmfSetup::useSetup}, {"use.setup.ex", &qocSmfSetup::useSetupEx}, {"sync.body", &qocSmfSetup::syncBody}};
  const char* notRead[] = {"ticks.reset", "ticks.long", "ticks.short", "ticks.pc", "time.base"};
  std::mt19937 rng(72);
  const std::string first = tempFile("qocSmfSetup-walk1.txt");
  const std::string second = tempFile("qocSmfSetup-walk2.txt");
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    qocSmfSetup out;
    for (const Field& f : fields)
      f.at(out) = round < (int)f.edges.size() ? f.edges[round] : std::uniform_int_distribution<int>(f.low, f.high)(rng);
    for (const auto& flag : flags) out.*flag.second = (unsigned char)((round + rng()) & 1);
    ASSERT_TRUE(out.write(qoStr(first.c_str())));
    qocSmfSetup back;
    ASSERT_TRUE(back.read(qoStr(first.c_str())));
    for (const Field& f : fields) EXPECT_EQ(f.at(back), f.at(out)) << f.name;
    for (const auto& flag : flags) EXPECT_EQ(back.*flag.second, out.*flag.second) << flag.first;
    ASSERT_TRUE(back.write(qoStr(second.c_str())));
    EXPECT_EQ(readText(second), readText(first));
  }
  printf("section SMF settings: %d fields, %d kept out\n", (int)(fields.size() + flags.size()), (int)(sizeof notRead / sizeof *notRead));
  for (const char* name : notRead) printf("    %s: written, not read: keeps its default\n", name);
  std::remove(first.c_str());
  std::remove(second.c_str());
}

}  // namespace smfsetup
