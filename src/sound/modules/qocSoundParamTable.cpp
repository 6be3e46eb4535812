/*
 * Looks up a sound parameter's name by its 1-based kind in a constant table. The static lookup
 * does the range check and the member form assigns its answer to the caller's text, so both agree
 * on which kinds are known.
 */
#include "qocSoundParamTable.h"

#include "qoStr.h"

namespace {

// Kinds 1..40 in order.
const char* const kSoundKindNames[40] = {
    "ｹﾞｲﾝ",      "ﾘﾊﾞｰﾌﾞ量",  "ｺｰﾗｽ量",    "ﾃﾞｨﾚｲ量",   "ﾊﾞﾘｴｰｼｮﾝ量", "AUX量",     "ﾊﾟﾝﾎﾟｯﾄ",
    "音量",      "ｻﾗｳﾝﾄﾞLR",  "ｻﾗｳﾝﾄﾞBF",  "ｻﾗｳﾝﾄﾞ量",  "ﾍﾞﾝﾄﾞﾚﾝｼﾞ",  "ﾍﾞﾝﾄﾞ",     "ﾓｼﾞｭﾚｰｼｮﾝ",
    "ｴｸｽﾌﾟﾚｯｼｮﾝ", "ｶｯﾄｵﾌ",     "ﾚｿﾞﾅﾝｽ",    "ﾎｰﾙﾄﾞ",     "ｿｽﾃﾇｰﾄ",     "ｿﾌﾄ",       "ﾌﾘｰｽﾞ",
    "ﾚｶﾞｰﾄ",     "ｱｸｾﾝﾄ",     "ﾉｲｽﾞ",      "ﾌﾞﾚｽ",      "ﾌｯﾄ",        "ﾄｰﾝ1",      "ﾄｰﾝ2",
    "ﾄｰﾝ3",      "ﾄｰﾝ4",      "ﾊﾞﾘｴｰｼｮﾝ1", "ﾊﾞﾘｴｰｼｮﾝ2", "ﾊﾞﾘｴｰｼｮﾝ3",  "ﾊﾞﾘｴｰｼｮﾝ4", "ｱﾀｯｸ",
    "ﾃﾞｨｹｲ",     "ﾘﾘｰｽ",      "MOD周期",   "MOD深さ",   "MOD遅延",
};

}  // namespace

qocSoundParamTable::qocSoundParamTable() {}

qocSoundParamTable::~qocSoundParamTable() {}

qoStr& qocSoundParamTable::name(qoStr& out, int kind) const {
  out = kindName(kind);
  return out;
}

// Kind 8 reads element 7, "音量"; 0 and 41 give the empty text rather than null.
const char* qocSoundParamTable::kindName(int kind) {
  return kind >= 1 && kind <= 40 ? kSoundKindNames[kind - 1] : "";
}
