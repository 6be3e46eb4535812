// The builder dialog: the syntax every definition text shares and the build
// run over module folders written by the tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mdefTestUtil.h"
#include "mdefWinBuild.h"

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

TEST(mdefWinBuildSyntax, LinesArriveWithoutLineEndsAndLongLinesInPieces) {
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
