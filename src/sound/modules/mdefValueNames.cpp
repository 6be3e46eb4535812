/*
 * Translates small numeric codes into display texts, each method passing its own fixed table to
 * one bounds-checked lookup. One shared object is made by createGlobal and removed by
 * destroyGlobal; names() also works outside that span by falling back on a constant object.
 */
#include "mdefValueNames.h"

#include <new>

#include "qoTrace.h"

// Null until createGlobal succeeds and again after destroyGlobal.
static mdefValueNames* g_valueNames = nullptr;

// The text of code in a table numbered from 1; empty outside it.
template <int N>
static qoStr nameOf(const char* const (&table)[N], int code) {
  // Codes start at 1 and the array at 0: in a table of three, code 3 reads index 2, while 0 and 4
  // give the empty text. N comes from the array itself, so a longer table widens the range.
  return code >= 1 && code <= N ? qoStr(table[code - 1]) : qoStr("");
}

mdefValueNames::mdefValueNames() {}

mdefValueNames::~mdefValueNames() {}

qoStr mdefValueNames::paramKindName(int code) const {
  static const char* const kNames[] = {"固定", "可変(MSB/LSB)", "可変(No)"};
  return nameOf(kNames, code);
}

qoStr mdefValueNames::scopeName(int code) const {
  static const char* const kNames[] = {"ｼｽﾃﾑ", "CH", "ｷｰ"};
  return nameOf(kNames, code);
}

qoStr mdefValueNames::controlTypeName(int code) const {
  static const char* const kNames[] = {"つまみ", "ﾌｪｰﾀﾞ", "ｽｲｯﾁ"};
  return nameOf(kNames, code);
}

qoStr mdefValueNames::bankSelectName(int code) const {
  static const char* const kNames[] = {"MSB,LSB", "MSB"};
  return nameOf(kNames, code);
}

qoStr mdefValueNames::noteOffName(int code) const {
  static const char* const kNames[] = {"80H を使用(推奨)", "90H を使用"};
  return nameOf(kNames, code);
}

qoStr mdefValueNames::commandListName(int code) const {
  static const char* const kNames[] = {"ｼｽﾃﾑﾘｾｯﾄ"};
  return nameOf(kNames, code);
}

qoStr mdefValueNames::paramName(int code) const {
  // Position is the code: "MSB" is 1, "音量" 11 and "音律C" 45. Add new names at the end, since one
  // put in the middle would shift every later code.
  static const char* const kNames[] = {
    "MSB", "LSB", "PG", "ｹﾞｲﾝ",
    "ﾘﾊﾞｰﾌﾞ量", "ｺｰﾗｽ量", "ﾃﾞｨﾚｲ量", "ﾊﾞﾘｴｰｼｮﾝ量",
    "AUX量", "ﾊﾟﾝﾎﾟｯﾄ", "音量", "ｻﾗｳﾝﾄﾞLR",
    "ｻﾗｳﾝﾄﾞBF", "ｻﾗｳﾝﾄﾞ量", "ﾍﾞﾝﾄﾞﾚﾝｼﾞ", "ﾍﾞﾝﾄﾞ",
    "ﾓｼﾞｭﾚｰｼｮﾝ", "ｴｸｽﾌﾟﾚｯｼｮﾝ", "ｶｯﾄｵﾌ", "ﾚｿﾞﾅﾝｽ",
    "ﾎｰﾙﾄﾞ", "ｿｽﾃﾇｰﾄ", "ｿﾌﾄ", "ﾌﾘｰｽﾞ",
    "ﾚｶﾞｰﾄ", "ｱｸｾﾝﾄ", "ﾌﾞﾚｽ", "ﾌｯﾄ",
    "ﾄｰﾝ1", "ﾄｰﾝ2", "ﾄｰﾝ3", "ﾄｰﾝ4",
    "ﾊﾞﾘｴｰｼｮﾝ1", "ﾊﾞﾘｴｰｼｮﾝ2", "ﾊﾞﾘｴｰｼｮﾝ3", "ﾊﾞﾘｴｰｼｮﾝ4",
    "ｱﾀｯｸ", "ﾃﾞｨｹｲ", "ﾘﾘｰｽ", "MOD周期",
    "MOD深さ", "MOD遅延", "ｷｰ", "ﾁｭｰﾆﾝｸﾞ",
    "音律C", "音律C#", "音律D", "音律D#",
    "音律E", "音律F", "音律F#", "音律G",
    "音律G#", "音律A", "音律A#", "音律B",
  };
  return nameOf(kNames, code);
}

bool mdefValueNames::createGlobal() {
  if (g_valueNames) return true;
  g_valueNames = new (std::nothrow) mdefValueNames();
  if (!g_valueNames) {
    traceLog("E:%s:%d\n", "mdefValueNames", 1);
    return false;
  }
  return true;
}

void mdefValueNames::destroyGlobal() {
  delete g_valueNames;
  // Clearing the pointer lets names() fall back to its fixed object and createGlobal make a new
  // one.
  g_valueNames = nullptr;
}

// Can return null, so callers that just need a text are better served by names().
mdefValueNames* mdefValueNames::instance() {
  return g_valueNames;
}

// The fixed object is built on the first call. A reference to the shared object must not be kept
// past destroyGlobal, which deletes it.
const mdefValueNames& mdefValueNames::names() {
  static const mdefValueNames fixed;
  return g_valueNames ? *g_valueNames : fixed;
}
