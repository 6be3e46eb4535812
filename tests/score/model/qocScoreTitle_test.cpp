/*
 * Drives qocScore::buildTitleBlock with different title modes and texts and compares the rows it
 * fills with the expected texts and point sizes. Each table case sets the text fields of a local
 * score, builds into a local block and passes its rows to expectRow, which also checks the font
 * settings all texts share. A second test builds repeatedly into one block to show that texts are
 * replaced while a row's settings stay. The scores are local objects, so these tests need no
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qocScore.h"
#include "qocTitleBlock.h"
#include "qocTitleText.h"

namespace {

// One text of a row as the test expects it: the text and its point size.
struct TitleTextWant {
  std::string text;
  int points;
};

struct TitleTextsCase {
  const char* name;
  int mode;
  const char* title;
  const char* lyricist;
  const char* composer;
  const char* arranger;
  const char* rights;
  const char* memo;
  std::vector<TitleTextWant> titleRow;
  std::vector<TitleTextWant> leftRow;
  std::vector<TitleTextWant> rightRow;
};

void expectRow(const qocTitleRow& row, const std::vector<TitleTextWant>& want, const char* caseName,
               const char* rowName) {
  // A fatal assertion in a helper returns from the helper only: on a count mismatch the loop below
  // does not read past the end of want, and the caller goes on with its next row.
  ASSERT_EQ(row.count(), (int)want.size()) << caseName << " " << rowName;
  for (int i = 0; i < row.count(); ++i) {
    const qocTitleText* text = row.textAt(i);
    EXPECT_EQ(std::string(text->text.text()), want[i].text) << caseName << " " << rowName << " " << i;
    EXPECT_EQ(text->font.points, want[i].points) << caseName << " " << rowName << " " << i;
    EXPECT_STREQ(text->font.face.text(), "ＭＳ Ｐゴシック") << caseName;
    EXPECT_EQ(text->font.weight, 0) << caseName;
    EXPECT_EQ(text->font.italic, 0) << caseName;
    EXPECT_EQ(text->font.charSet, 128) << caseName;
  }
}

// Each case starts from a block that already holds texts, so the rows are
// seen to be emptied before they are filled.
TEST(qocScoreTitle, BuildTitleBlockFillsTheRowsByTheTitleMode) {
  // In mode 1 the title and the quoted notice share one left-row text of 14 points. In mode 2 the
  // title has its own row at 24 points, and the right row joins the credits with slashes in the
  // order lyricist, composer, arranger, leaving out empty ones; notice and memo follow as texts of
  // their own.
  const TitleTextsCase cases[] = {
      {"mode 1 title and notice", 1, "Song", "L", "C", "A", "(c) Me", "memo",
       {}, {{"Song \"(c) Me\"", 14}}, {}},
      {"mode 1 notice without title", 1, "", "", "", "", "(c) Me", "",
       {}, {{"\"(c) Me\"", 14}}, {}},
      {"mode 1 title alone", 1, "Song", "", "", "", "", "", {}, {{"Song", 14}}, {}},
      {"mode 2 composer alone", 2, "", "", "Bach", "", "", "", {}, {}, {{"作曲：Bach", 14}}},
      {"mode 2 lyricist and arranger", 2, "", "詩人", "", "編者", "", "",
       {}, {}, {{"作詞：詩人/編曲：編者", 14}}},
      {"mode 2 everything", 2, "曲名", "L", "C", "A", "(c) Me", "memo",
       {{"曲名", 24}}, {}, {{"作詞：L/作曲：C/編曲：A", 14}, {"(c) Me", 14}, {"memo", 10}}},
      {"mode 2 title and memo", 2, "Song", "", "", "", "", "note", {{"Song", 24}}, {}, {{"note", 10}}},
      {"mode 0", 0, "Song", "L", "C", "A", "(c) Me", "memo", {}, {}, {}},
      {"unknown mode", 3, "Song", "L", "C", "A", "(c) Me", "memo", {}, {}, {}},
  };
  for (const TitleTextsCase& c : cases) {
    qocScore score;
    score.titleMode = c.mode;
    score.title = c.title;
    score.lyricist = c.lyricist;
    score.composer = c.composer;
    score.arranger = c.arranger;
    score.rightsNotice = c.rights;
    score.memo = c.memo;
    qocTitleBlock block;
    block.setDefaults();
    EXPECT_TRUE(score.buildTitleBlock(block)) << c.name;
    expectRow(block.titleRow, c.titleRow, c.name, "title row");
    expectRow(block.leftRow, c.leftRow, c.name, "left row");
    EXPECT_EQ(block.centreRow.count(), 0) << c.name;
    expectRow(block.rightRow, c.rightRow, c.name, "right row");
  }
}

TEST(qocScoreTitle, BuildingAgainReplacesTheTextsAndKeepsTheRowSettings) {
  qocScore score;
  score.titleMode = 2;
  score.title = "First";
  qocTitleBlock block;
  // Set before the first build, so the check at the end covers a first fill and a refill.
  block.rightRow.alignment = 2;
  ASSERT_TRUE(score.buildTitleBlock(block));
  score.title = "Second";
  score.composer = "C";
  ASSERT_TRUE(score.buildTitleBlock(block));
  expectRow(block.titleRow, {{"Second", 24}}, "again", "title row");
  expectRow(block.rightRow, {{"作曲：C", 14}}, "again", "right row");
  EXPECT_EQ(block.rightRow.alignment, 2);
  // An empty block measures no height: mode 0 leaves nothing to lay out.
  score.titleMode = 0;
  ASSERT_TRUE(score.buildTitleBlock(block));
  block.computeHeights();
  EXPECT_EQ(block.height(), 0);
}

}  // namespace
