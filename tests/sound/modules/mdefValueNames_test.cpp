/*
 * Checks the texts mdefValueNames gives for numeric codes, and the shared object through which
 * they are reached. A table pairs each naming method with its expected texts, and one loop calls
 * the methods through member pointers, with codes inside and just outside the range. Separate
 * tests fix the Shift-JIS bytes of some texts and take the shared object from creation to
 * destruction, which must leave none behind.
 */
#include "mdefValueNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mdefDef.h"
#include "qoChoiceList.h"

namespace {

typedef qoStr (mdefValueNames::*NameFn)(int) const;

struct Table {
  const char* operation;
  NameFn fn;
  std::vector<const char*> names;  // codes 1, 2, ...
};

// Built once, on first use. The paramName table has to stay last, because the size check further
// down reads it with back().
const std::vector<Table>& tables() {
  static const std::vector<Table> all = {
      {"paramKindName", &mdefValueNames::paramKindName, {"固定", "可変(MSB/LSB)", "可変(No)"}},
      {"scopeName", &mdefValueNames::scopeName, {"ｼｽﾃﾑ", "CH", "ｷｰ"}},
      {"controlTypeName", &mdefValueNames::controlTypeName, {"つまみ", "ﾌｪｰﾀﾞ", "ｽｲｯﾁ"}},
      {"bankSelectName", &mdefValueNames::bankSelectName, {"MSB,LSB", "MSB"}},
      {"noteOffName", &mdefValueNames::noteOffName, {"80H を使用(推奨)", "90H を使用"}},
      {"commandListName", &mdefValueNames::commandListName, {"ｼｽﾃﾑﾘｾｯﾄ"}},
      {"paramName",
       &mdefValueNames::paramName,
       {"MSB",       "LSB",       "PG",        "ｹﾞｲﾝ",       "ﾘﾊﾞｰﾌﾞ量",  "ｺｰﾗｽ量",    "ﾃﾞｨﾚｲ量",
        "ﾊﾞﾘｴｰｼｮﾝ量", "AUX量",     "ﾊﾟﾝﾎﾟｯﾄ",    "音量",       "ｻﾗｳﾝﾄﾞLR",   "ｻﾗｳﾝﾄﾞBF",   "ｻﾗｳﾝﾄﾞ量",
        "ﾍﾞﾝﾄﾞﾚﾝｼﾞ",  "ﾍﾞﾝﾄﾞ",     "ﾓｼﾞｭﾚｰｼｮﾝ",  "ｴｸｽﾌﾟﾚｯｼｮﾝ", "ｶｯﾄｵﾌ",      "ﾚｿﾞﾅﾝｽ",     "ﾎｰﾙﾄﾞ",
        "ｿｽﾃﾇｰﾄ",     "ｿﾌﾄ",       "ﾌﾘｰｽﾞ",      "ﾚｶﾞｰﾄ",      "ｱｸｾﾝﾄ",      "ﾌﾞﾚｽ",       "ﾌｯﾄ",
        "ﾄｰﾝ1",       "ﾄｰﾝ2",      "ﾄｰﾝ3",       "ﾄｰﾝ4",       "ﾊﾞﾘｴｰｼｮﾝ1",  "ﾊﾞﾘｴｰｼｮﾝ2",  "ﾊﾞﾘｴｰｼｮﾝ3",
        "ﾊﾞﾘｴｰｼｮﾝ4",  "ｱﾀｯｸ",      "ﾃﾞｨｹｲ",      "ﾘﾘｰｽ",       "MOD周期",    "MOD深さ",    "MOD遅延",
        "ｷｰ",         "ﾁｭｰﾆﾝｸﾞ",   "音律C",      "音律C#",     "音律D",      "音律D#",     "音律E",
        "音律F",      "音律F#",    "音律G",      "音律G#",     "音律A",      "音律A#",     "音律B"}},
  };
  return all;
}

std::string hexOf(const qoStr& text) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const char* p = text.text(); *p; ++p) {
    unsigned char c = (unsigned char)*p;
    // The unsigned byte keeps both indexes within 0 to 15: 8c gives 8 and 12. Where plain char is
    // signed, shifting it directly would give a negative index.
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace

// Every entry of every table, and the empty text on both sides of it.
TEST(mdefValueNames, EveryCodeNamesItsTextAndOthersNameNothing) {
  mdefValueNames names;
  for (const Table& table : tables()) {
    SCOPED_TRACE(table.operation);
    const int size = (int)table.names.size();
    for (int code = 1; code <= size; ++code)
      EXPECT_STREQ((names.*table.fn)(code).text(), table.names[code - 1]) << code;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int; a plain
    // literal would have a wider type and the braced list would not deduce.
    for (int code : {0, -1, -2147483647 - 1, size + 1, size + 2, 2147483647})
      EXPECT_STREQ((names.*table.fn)(code).text(), "") << code;
  }
  // The loop takes its bounds from the tables themselves, so these literals pin the sizes
  // separately.
  EXPECT_EQ(tables().back().names.size(), 56u);
  EXPECT_STREQ(names.paramKindName(4).text(), "");
  EXPECT_STREQ(names.paramName(57).text(), "");
}

// The texts are Shift-JIS when the program runs: full-width kanji as double
// bytes, half-width katakana as single bytes.
TEST(mdefValueNames, TextsAreShiftJis) {
  mdefValueNames names;
  EXPECT_EQ(hexOf(names.paramKindName(1)), "8cc592e8");
  EXPECT_EQ(hexOf(names.scopeName(1)), "bcbdc3d1");
  // Code 46 mixes widths: two kanji of two bytes each, then C and # as single ASCII bytes 43 and
  // 23.
  EXPECT_EQ(hexOf(names.paramName(46)), "89b997a54323");
  EXPECT_EQ(hexOf(names.noteOffName(1)), "3830482082f08e6797702890848fa729");
}

// One object for the program; a definition names its codes through it, or
// through a fixed one of its own while none is made.
TEST(mdefValueNames, TheProgramWideObject) {
  // Needs a start with no shared object, so a test that makes one has to destroy it again.
  ASSERT_EQ(mdefValueNames::instance(), nullptr);
  const mdefValueNames& fixed = mdefValueNames::names();
  EXPECT_STREQ(fixed.controlTypeName(2).text(), "ﾌｪｰﾀﾞ");

  ASSERT_TRUE(mdefValueNames::createGlobal());
  mdefValueNames* made = mdefValueNames::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(&mdefValueNames::names(), made);
  ASSERT_TRUE(mdefValueNames::createGlobal());  // keeps the first
  EXPECT_EQ(mdefValueNames::instance(), made);

  mdefDef definition;
  qoChoiceList choices;
  ASSERT_TRUE(definition.fillControlTypeChoices(choices));
  // Index 2 holds the text of code 3, as the choices count from 0 and the codes from 1.
  EXPECT_STREQ(choices.labelAt(2).text(), "ｽｲｯﾁ");

  mdefValueNames::destroyGlobal();
  EXPECT_EQ(mdefValueNames::instance(), nullptr);
  EXPECT_EQ(&mdefValueNames::names(), &fixed);
  mdefValueNames::destroyGlobal();  // a second time does nothing
  EXPECT_EQ(mdefValueNames::instance(), nullptr);
}
