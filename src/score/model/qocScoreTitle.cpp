// The score's title texts turned into the texts of a title block.
#include "qocScore.h"

#include "qoTrace.h"
#include "qocTitleRow.h"

// ours: a title text that cannot be allocated
static const int kScoreTitleAllocFailed = 3106;

static bool appendScoreTitleText(qocTitleRow& row, qoStr text, int points) {
  if (appendGothicTitleText(row, text, points)) return true;
  traceLog("E:%s:%d\n", "qocScore", kScoreTitleAllocFailed);
  return false;
}

// Appends label and value to the credit line, after a "/" when the line
// already holds a credit; nothing for an empty value.
static void appendCredit(qoStr& line, const char* label, qoStr value) {
  if (value.length() == 0) return;
  if (line.length() > 0) line += "/";
  line += label;
  line += value;
}

bool qocScore::buildTitleBlock(qocTitleBlock& block) {
  block.clear();
  if (titleMode == 1) {
    qoStr line = title;
    if (rightsNotice.length() > 0) {
      if (line.length() > 0) line += " ";
      line += "\"";
      line += rightsNotice;
      line += "\"";
    }
    return appendScoreTitleText(block.leftRow, line, 14);
  }
  if (titleMode != 2) return true;
  qoStr credits;
  appendCredit(credits, "作詞：", lyricist);
  appendCredit(credits, "作曲：", composer);
  appendCredit(credits, "編曲：", arranger);
  bool complete = true;
  if (title.length() > 0) complete = appendScoreTitleText(block.titleRow, title, 24) && complete;
  if (credits.length() > 0) complete = appendScoreTitleText(block.rightRow, credits, 14) && complete;
  if (rightsNotice.length() > 0)
    complete = appendScoreTitleText(block.rightRow, rightsNotice, 14) && complete;
  if (memo.length() > 0) complete = appendScoreTitleText(block.rightRow, memo, 10) && complete;
  return complete;
}
