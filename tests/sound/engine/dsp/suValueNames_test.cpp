/*
 * Pins down the tables that turn integer codes into display names, frequencies and durations,
 * along with the searches that go the other way. Most name tables share one signature, so a single
 * list of cases runs them through a member pointer, while the target table is compared entry by
 * entry. Codes outside a name table answer with an empty text, but the numeric lookups answer with
 * a top value or the caller's fallback instead. The last test fills a choice list and checks that
 * earlier contents are gone.
 */
#include "suValueNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "qoChoiceList.h"

namespace {

// A qoStr may hand out a null pointer, which std::string must not be built from. Null and empty
// text therefore compare as equal in these tests.
std::string text(const qoStr& s) { return s.text() ? s.text() : ""; }

// Matches the naming methods that take one code and return a qoStr, so that one loop can call them
// all through the same type.
typedef qoStr (suValueNames::*NameOp)(int) const;

// One expectation: the method under its printed name and as a pointer, the code passed in, and the
// text that must come back.
struct NameCase {
  const char* op;
  NameOp fn;
  int code;
  const char* name;  // "" for a code outside the table
};

// Expands to two initialisers, the method's name as text and its address. It must stand first in a
// row: {OP(spreadName), 1, ...} fills op and fn, and the 1 lands in code.
#define OP(f) #f, &suValueNames::f

}  // namespace

// Every naming table: its first and last codes, the codes just outside it,
// 0 and the far ends of the int range.
TEST(suValueNames, NamesInsideAndOutsideTheirTables) {
  const suValueNames names;
  const NameCase cases[] = {
      {OP(articulationName), 1, "01"},
      {OP(articulationName), 8, "08"},
      {OP(articulationName), 1000, "normal"},
      {OP(articulationName), 1001, "mute"},
      {OP(articulationName), 1002, "open"},
      {OP(articulationName), 1003, "arco"},
      {OP(articulationName), 1004, "pizz"},
      {OP(articulationName), 1005, "trem"},
      {OP(articulationName), 0, ""},
      {OP(articulationName), 9, ""},
      {OP(articulationName), 999, ""},
      {OP(articulationName), 1006, ""},
      {OP(articulationName), INT_MAX, ""},
      {OP(articulationName), INT_MIN, ""},

      {OP(samplingSpotName), 1, "ｵｰﾙ"},
      {OP(samplingSpotName), 2, "C,E,G,A"},
      {OP(samplingSpotName), 3, "ｽﾎﾟｯﾄ"},
      {OP(samplingSpotName), 0, ""},
      {OP(samplingSpotName), 4, ""},

      {OP(generatorKindName), 1, "ｽﾍﾟｸﾄﾙ"},
      {OP(generatorKindName), 2, "ﾉｲｽﾞ"},
      {OP(generatorKindName), 3, "基本波形"},
      {OP(generatorKindName), 4, "PCM"},
      {OP(generatorKindName), 5, "円板"},
      {OP(generatorKindName), 0, ""},
      {OP(generatorKindName), 6, ""},

      {OP(waveformName), 1, "正弦波"},
      {OP(waveformName), 2, "矩形波"},
      {OP(waveformName), 3, "のこぎり波"},
      {OP(waveformName), 4, "三角波"},
      {OP(waveformName), 5, "ﾊﾟﾙｽ"},
      {OP(waveformName), 6, "ｽﾍﾟｸﾄﾙ"},
      {OP(waveformName), 0, ""},
      {OP(waveformName), 7, ""},

      {OP(scaleKindName), 1, "倍音"},
      {OP(scaleKindName), 2, "ｵｸﾀｰﾌﾞ"},
      {OP(scaleKindName), 3, "指数関数"},
      {OP(scaleKindName), 0, ""},
      {OP(scaleKindName), 4, ""},

      {OP(spreadName), 1, "全体"},
      {OP(spreadName), 2, "分散"},
      {OP(spreadName), 0, ""},
      {OP(spreadName), 3, ""},

      {OP(timeName), 1, "0.05s"},
      {OP(timeName), 4, "0.5s"},
      {OP(timeName), 5, "1s"},
      {OP(timeName), 10, "30s"},
      {OP(timeName), 11, "all"},
      {OP(timeName), 0, ""},
      {OP(timeName), 12, ""},

      {OP(portName), 1, "OUTPUT"},
      {OP(portName), 2, "INPUT"},
      {OP(portName), 0, ""},
      {OP(portName), 3, ""},

      {OP(filterPointName), 1, "100Hz"},
      {OP(filterPointName), 3, "400Hz"},
      {OP(filterPointName), 4, "1kHz"},
      {OP(filterPointName), 7, "10kHz"},
      {OP(filterPointName), 8, "20kHz"},
      {OP(filterPointName), 0, ""},
      {OP(filterPointName), 9, ""},
      {OP(filterPointName), -1, ""},

      // The modulation waves are the basic waveforms plus one.
      {OP(modWaveName), 1, "正弦波"},
      {OP(modWaveName), 6, "ｽﾍﾟｸﾄﾙ"},
      {OP(modWaveName), 7, "ゆらぎ"},
      {OP(modWaveName), 0, ""},
      {OP(modWaveName), 8, ""},

      {OP(lfoShapeName), 1, "正弦波"},
      {OP(lfoShapeName), 2, "ゆらぎ"},
      {OP(lfoShapeName), 0, ""},
      {OP(lfoShapeName), 3, ""},

      {OP(distributionTermName), 1, "楽曲での使用のみ許可(楽器再配布不可)"},
      {OP(distributionTermName), 2, "再配布可(以下の連絡先へ許可が必要)"},
      {OP(distributionTermName), 3, "再配布可(連絡は不要)"},
      {OP(distributionTermName), 4, "再配布可(著作権放棄)"},
      {OP(distributionTermName), 0, ""},
      {OP(distributionTermName), 5, ""},

      {OP(editTermName), 1, "編集不可"},
      {OP(editTermName), 2, "編集可"},
      {OP(editTermName), 3, "二次著作(著作情報はメモへ追記)"},
      {OP(editTermName), 0, ""},
      {OP(editTermName), 4, ""},

      {OP(attackKindName), 1, "ｽﾑｰｽﾞ"},
      {OP(attackKindName), 2, "ｱﾀｯｸ"},
      {OP(attackKindName), 0, ""},
      {OP(attackKindName), 3, ""},

      {OP(moveKindName), 1, "通常"},
      {OP(moveKindName), 2, "移動"},
      {OP(moveKindName), 0, ""},
      {OP(moveKindName), 3, ""},

      {OP(filterKindName), 1, "FL"},
      {OP(filterKindName), 2, "BP"},
      {OP(filterKindName), 3, "HP"},
      {OP(filterKindName), 4, "LP"},
      {OP(filterKindName), 5, "SP1"},
      {OP(filterKindName), 6, "SP2"},
      {OP(filterKindName), 0, ""},
      {OP(filterKindName), 7, ""},

      {OP(sourceKindName), 1, "ｼﾝｾｻｲｻﾞ"},
      {OP(sourceKindName), 2, "PCM"},
      {OP(sourceKindName), 0, ""},
      {OP(sourceKindName), 3, ""},

      {OP(effectKindName), 1, "Chorus"},
      {OP(effectKindName), 2, "Delay"},
      {OP(effectKindName), 3, "Reverb"},
      {OP(effectKindName), 0, ""},
      {OP(effectKindName), 4, ""},
      {OP(effectKindName), INT_MIN, ""},

      {OP(numberOrEmpty), 0, ""},
      {OP(numberOrEmpty), 1, "1"},
      {OP(numberOrEmpty), -3, "-3"},
      {OP(numberOrEmpty), 12345, "12345"},
      {OP(numberOrOff), 0, "OFF"},
      {OP(numberOrOff), 7, "7"},
      {OP(numberOrOff), -3, "-3"},
      {OP(numberOrOff), INT_MIN, "-2147483648"},
  };
  // op and code go into the failure message, since a bare text mismatch would not tell which of
  // the many rows failed.
  for (const NameCase& c : cases)
    EXPECT_EQ(std::string(c.name), text((names.*c.fn)(c.code))) << c.op << "(" << c.code << ")";
}

// The whole target table: a name moved by one place would pass a test of
// its ends alone.
TEST(suValueNames, TargetNamesByCode) {
  const suValueNames names;
  // Ordered by code without gaps. Codes start at 2, so the name for a code sits at index code - 2;
  // inserting a name shifts the codes of those after it.
  const char* const expected[] = {
      "ﾐｭｰﾄ",     "ｿﾛ",       "ｹﾞｲﾝ",      "ﾊﾟﾝﾎﾟｯﾄ",  "音量",       "ﾘﾊﾞｰﾌﾞ",     "ｺｰﾗｽ",
      "ﾃﾞｨﾚｲ",    "AUX",      "ﾍﾞﾝﾄﾞ",     "ﾍﾞﾝﾄﾞﾚﾝｼﾞ", "ﾓｼﾞｭﾚｰｼｮﾝ", "ﾎｰﾙﾄﾞ",     "ｿﾌﾄ",
      "ｿｽﾃﾇｰﾄ",   "ｴｸｽﾌﾟﾚｯｼｮﾝ", "ｱｸｾﾝﾄ",   "ﾉｲｽﾞﾚﾍﾞﾙ", "ﾄｰﾝﾚﾍﾞﾙ",   "ｶｯﾄｵﾌ",     "ﾚｿﾞﾅﾝｽ",
      "割れ防止", "ｱﾝﾋﾞｴﾝﾄ-SW", "M-周期",  "M-深さ",    "M-ﾌｪｰﾄﾞ-I",  "M-遅延",     "M-時間-I",
      "M-ｶｰﾌﾞ-I", "M-ﾌｪｰﾄﾞ-O", "M-ﾎｰﾙﾄﾞ",  "M-時間-O",  "M-ｶｰﾌﾞ-O",   "ﾄﾚﾓﾛ",       "OSC-TRM",
      "ﾋﾞﾌﾞﾗｰﾄ",  "OSC-VIB"};
  // The loop below indexes up to 38 - 2 = 36. Without this stop, a shorter list would be read past
  // its end.
  ASSERT_EQ(37u, sizeof expected / sizeof expected[0]);
  for (int code = 2; code <= 38; ++code)
    EXPECT_EQ(std::string(expected[code - 2]), text(names.targetName(code))) << code;
  // 1 and 39 are the direct neighbours of the table. Code 1 has no name here although most other
  // tables begin at 1.
  for (int code : {1, 0, 39, -1, INT_MAX})
    EXPECT_EQ("", text(names.targetName(code))) << code;
}

// The panels show the names as they come: the bytes must be code page 932,
// whatever the test's own literals are compiled to.
TEST(suValueNames, NamesAreShiftJisBytes) {
  const suValueNames names;
  // The expected texts are spelled as byte escapes, which no source or execution character set can
  // alter. The rows mix half-width names, at one byte a character, with kanji and hiragana names,
  // at two bytes each.
  const struct {
    qoStr name;
    const char* bytes;
  } cases[] = {
      {names.targetName(2), "\xD0\xAD\xB0\xC4"},
      {names.waveformName(1), "\x90\xB3\x8C\xB7\x94\x67"},
      {names.modWaveName(7), "\x82\xE4\x82\xE7\x82\xAC"},
      {names.targetName(27), "\x4D\x2D\xCC\xAA\xB0\xC4\xDE\x2D\x49"},
      {names.distributionTermName(3),
       "\x8D\xC4\x94\x7A\x95\x7A\x89\xC2\x28\x98\x41\x97\x8D\x82\xCD\x95\x73\x97\x76\x29"},
  };
  // Both sides are compared as raw bytes up to the terminating zero, with no conversion in
  // between.
  for (const auto& c : cases) EXPECT_EQ(std::string(c.bytes), text(c.name));
}

TEST(suValueNames, FilterPointHzTreatsEveryOtherCodeAsTheTopPoint) {
  const suValueNames names;
  // Unlike filterPointName, which returns an empty text for 0 or 9, this lookup still gives a
  // frequency: whatever lies outside 1 to 8 counts as 20000 Hz.
  const struct {
    int code;
    int hz;
  } cases[] = {{1, 100},    {2, 200},    {3, 400},     {4, 1000},      {5, 2000},
               {6, 4000},   {7, 10000},  {8, 20000},   {0, 20000},     {9, 20000},
               {-1, 20000}, {INT_MIN, 20000}, {INT_MAX, 20000}};
  for (const auto& c : cases) EXPECT_EQ(c.hz, names.filterPointHz(c.code)) << c.code;
}

TEST(suValueNames, TimeSecondsAnswersTheFallbackOutsideOneToTen) {
  const suValueNames names;
  // Rows inside the table pass -1.0 as the fallback, which is no table value, so a fallback
  // returned by mistake shows up. Rows outside use differing fallbacks to prove that the argument
  // itself comes back: code -4 with 3.25 gives 3.25.
  const struct {
    int code;
    double fallback;
    double seconds;
  } cases[] = {{1, -1.0, 0.05}, {2, -1.0, 0.1}, {3, -1.0, 0.2}, {4, -1.0, 0.5},
               {5, -1.0, 1.0},  {6, -1.0, 2.0}, {7, -1.0, 5.0}, {8, -1.0, 10.0},
               {9, -1.0, 20.0}, {10, -1.0, 30.0},
               // "all" has no length of its own.
               {11, 7.5, 7.5},  {0, 0.0, 0.0},  {-4, 3.25, 3.25}, {INT_MAX, 1.5, 1.5}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(c.seconds, names.timeSeconds(c.code, c.fallback)) << c.code;
}

TEST(suValueNames, TimeCodeForIsTheShortestTimeThatCoversTheDuration) {
  const suValueNames names;
  // The limits are inclusive: 0.1 still fits code 2, while 0.11 needs code 3. Above 30 seconds
  // only code 11, named "all", covers the duration, so 30.001 gives 11. Zero and negative
  // durations are covered by the shortest time, code 1.
  const struct {
    double seconds;
    int code;
  } cases[] = {{0.05, 1}, {0.06, 2},  {0.1, 2},  {0.11, 3}, {1.0, 5}, {1.5, 6},
               {30.0, 10}, {29.99, 10}, {31.0, 11}, {30.001, 11}, {1e9, 11},
               {0.0, 1},   {-2.0, 1},  {-1e9, 1}};
  for (const auto& c : cases) EXPECT_EQ(c.code, names.timeCodeFor(c.seconds)) << c.seconds;
  // Every code answers itself back through its own seconds.
  for (int code = 1; code <= 10; ++code)
    EXPECT_EQ(code, names.timeCodeFor(names.timeSeconds(code, 0.0))) << code;
}

TEST(suValueNames, FillChoices234ReplacesTheListWithTheBandFilterKinds) {
  const suValueNames names;
  qoChoiceList list;
  // The title and two entries are put in first, so that a fill which merely appended or left the
  // title alone would be caught.
  list.title = "old";
  list.add("FL", "1", 1);
  list.add("x", "9", 0);
  ASSERT_TRUE(names.fillChoices234(list));
  ASSERT_EQ(3, list.count());
  // These are codes 2 to 4 of filterKindName, with the code as the value text. FL and the two SP
  // kinds are left out.
  const char* const labels[] = {"BP", "HP", "LP"};
  const char* const values[] = {"2", "3", "4"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::string(labels[i]), text(list.labelAt(i))) << i;
    EXPECT_EQ(std::string(values[i]), text(list.valueAt(i))) << i;
    // No entry comes preselected; choosing the current one is left to the caller.
    EXPECT_EQ(0, list.entries.get(i)->selected) << i;
  }
  // The data of each entry looks its label up by code.
  EXPECT_EQ("HP", text(list.labelForValue(3)));
  // Value 1 belonged to the old FL entry, so not finding it proves that the entry was dropped.
  EXPECT_EQ(-1, list.indexOfValue(1));
  EXPECT_EQ("", text(list.title));

  // A second fill leaves the same three, not six.
  ASSERT_TRUE(names.fillChoices234(list));
  // Filling is repeatable, because the list is emptied each time before the three entries go in.
  EXPECT_EQ(3, list.count());
}
