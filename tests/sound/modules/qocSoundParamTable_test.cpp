#include "qocSoundParamTable.h"

#include <gtest/gtest.h>

#include "qoStr.h"
#include "qocPerfParamTable.h"

namespace {

// Kinds 1..40 as the instrument settings and the keyboard show them.
const char* const kExpectedSoundNames[41] = {
    "",           "ｹﾞｲﾝ",      "ﾘﾊﾞｰﾌﾞ量",  "ｺｰﾗｽ量",    "ﾃﾞｨﾚｲ量",   "ﾊﾞﾘｴｰｼｮﾝ量", "AUX量",
    "ﾊﾟﾝﾎﾟｯﾄ",   "音量",      "ｻﾗｳﾝﾄﾞLR",  "ｻﾗｳﾝﾄﾞBF",  "ｻﾗｳﾝﾄﾞ量",  "ﾍﾞﾝﾄﾞﾚﾝｼﾞ",  "ﾍﾞﾝﾄﾞ",
    "ﾓｼﾞｭﾚｰｼｮﾝ", "ｴｸｽﾌﾟﾚｯｼｮﾝ", "ｶｯﾄｵﾌ",     "ﾚｿﾞﾅﾝｽ",    "ﾎｰﾙﾄﾞ",     "ｿｽﾃﾇｰﾄ",     "ｿﾌﾄ",
    "ﾌﾘｰｽﾞ",     "ﾚｶﾞｰﾄ",     "ｱｸｾﾝﾄ",     "ﾉｲｽﾞ",      "ﾌﾞﾚｽ",      "ﾌｯﾄ",        "ﾄｰﾝ1",
    "ﾄｰﾝ2",      "ﾄｰﾝ3",      "ﾄｰﾝ4",      "ﾊﾞﾘｴｰｼｮﾝ1", "ﾊﾞﾘｴｰｼｮﾝ2", "ﾊﾞﾘｴｰｼｮﾝ3",  "ﾊﾞﾘｴｰｼｮﾝ4",
    "ｱﾀｯｸ",      "ﾃﾞｨｹｲ",     "ﾘﾘｰｽ",      "MOD周期",   "MOD深さ",   "MOD遅延",
};

// Both tables name every kind alike; kinds outside 1..40 have the empty
// name, which also replaces what the out text held.
TEST(qocSoundParamTable, BothTablesNameEveryKind) {
  qocSoundParamTable sounds;
  qocPerfParamTable perf;
  for (int kind = -1; kind <= 42; ++kind) {
    const char* want = kind >= 1 && kind <= 40 ? kExpectedSoundNames[kind] : "";
    qoStr out = "old";
    qoStr& answer = sounds.name(out, kind);
    EXPECT_EQ(&answer, &out) << kind;
    EXPECT_STREQ(out.text(), want) << kind;
    ASSERT_NE(perf.soundParamName(kind), nullptr) << kind;
    EXPECT_STREQ(perf.soundParamName(kind), want) << kind;
  }
  qoStr out;
  EXPECT_STREQ(sounds.name(out, 1).text(), "ｹﾞｲﾝ");
  EXPECT_STREQ(sounds.name(out, 40).text(), "MOD遅延");
  EXPECT_EQ(sounds.name(out, 41).length(), 0);
  EXPECT_STREQ(perf.soundParamName(0), "");
}

// The performance table's names stay its own where the two differ.
TEST(qocSoundParamTable, PerformanceNamesAreNotTheSoundNames) {
  qocPerfParamTable perf;
  EXPECT_STREQ(perf.name(35), "ﾌﾞﾚｽﾀｲﾌﾟ");
  EXPECT_STREQ(perf.soundParamName(25), "ﾌﾞﾚｽ");
  EXPECT_STREQ(perf.name(1), "ALL");
  EXPECT_STREQ(perf.soundParamName(1), "ｹﾞｲﾝ");
}

}  // namespace
