/*
 * Turns small integer codes into display texts by table lookup, and some of them into frequencies
 * or seconds. The table lookups hand a constant array and the code of its first entry to pick,
 * which checks the range, so a text's position in its array is its code. filterPointHz and
 * timeSeconds check the range themselves and answer a number instead of an empty text; timeCodeFor
 * searches through timeSeconds. Nothing is kept between calls, so they need no order.
 */
#include "suValueNames.h"

#include "qoChoiceList.h"

// The name of code in a table whose first entry is firstCode; the empty
// text outside it.
template <int N>
static qoStr pick(const char* const (&names)[N], int firstCode, int code) {
  // N is deduced from the array, so a text added at the end widens the range by itself. With the
  // eleven time names and firstCode 1, codes 1 to 11 pass, while 0 and 12 give the empty text.
  if (code < firstCode || code > firstCode + N - 1) return qoStr();
  return qoStr(names[code - firstCode]);
}

// A new text belongs at the end, or later codes change their names. modWaveName takes code 7 for
// itself, so a seventh entry here would stay hidden there.
static const char* const waveformNames[] = {"正弦波", "矩形波", "のこぎり波",
                                            "三角波", "ﾊﾟﾙｽ",   "ｽﾍﾟｸﾄﾙ"};

// Seconds of the time codes 1 .. 10.
static const double timeCodeSeconds[] = {0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 30};

qoStr suValueNames::articulationName(int code) const {
  static const char* const numbered[] = {"01", "02", "03", "04", "05", "06", "07", "08"};
  static const char* const named[] = {"normal", "mute", "open", "arco", "pizz", "trem"};
  // Codes from 1000 use named, so 1003 gives index 3, "arco". Lower ones go to numbered, where 9
  // to 999 find nothing and give the empty text.
  if (code >= 1000) return pick(named, 1000, code);
  return pick(numbered, 1, code);
}

qoStr suValueNames::samplingSpotName(int code) const {
  static const char* const names[] = {"ｵｰﾙ", "C,E,G,A", "ｽﾎﾟｯﾄ"};
  return pick(names, 1, code);
}

qoStr suValueNames::generatorKindName(int code) const {
  static const char* const names[] = {"ｽﾍﾟｸﾄﾙ", "ﾉｲｽﾞ", "基本波形", "PCM", "円板"};
  return pick(names, 1, code);
}

qoStr suValueNames::waveformName(int code) const { return pick(waveformNames, 1, code); }

qoStr suValueNames::scaleKindName(int code) const {
  static const char* const names[] = {"倍音", "ｵｸﾀｰﾌﾞ", "指数関数"};
  return pick(names, 1, code);
}

qoStr suValueNames::spreadName(int code) const {
  static const char* const names[] = {"全体", "分散"};
  return pick(names, 1, code);
}

qoStr suValueNames::timeName(int code) const {
  // The first ten entries match timeCodeSeconds position by position, so the two tables must
  // change together.
  static const char* const names[] = {"0.05s", "0.1s", "0.2s", "0.5s", "1s", "2s",
                                      "5s",    "10s",  "20s",  "30s",  "all"};
  return pick(names, 1, code);
}

qoStr suValueNames::portName(int code) const {
  static const char* const names[] = {"OUTPUT", "INPUT"};
  return pick(names, 1, code);
}

qoStr suValueNames::filterPointName(int code) const {
  static const char* const names[] = {"100Hz", "200Hz", "400Hz", "1kHz",
                                      "2kHz",  "4kHz",  "10kHz", "20kHz"};
  return pick(names, 1, code);
}

qoStr suValueNames::modWaveName(int code) const {
  if (code == 7) return qoStr("ゆらぎ");
  return waveformName(code);
}

qoStr suValueNames::lfoShapeName(int code) const {
  static const char* const names[] = {"正弦波", "ゆらぎ"};
  return pick(names, 1, code);
}

qoStr suValueNames::distributionTermName(int code) const {
  static const char* const names[] = {"楽曲での使用のみ許可(楽器再配布不可)",
                                      "再配布可(以下の連絡先へ許可が必要)",
                                      "再配布可(連絡は不要)", "再配布可(著作権放棄)"};
  return pick(names, 1, code);
}

qoStr suValueNames::editTermName(int code) const {
  static const char* const names[] = {"編集不可", "編集可", "二次著作(著作情報はメモへ追記)"};
  return pick(names, 1, code);
}

qoStr suValueNames::attackKindName(int code) const {
  static const char* const names[] = {"ｽﾑｰｽﾞ", "ｱﾀｯｸ"};
  return pick(names, 1, code);
}

qoStr suValueNames::moveKindName(int code) const {
  static const char* const names[] = {"通常", "移動"};
  return pick(names, 1, code);
}

qoStr suValueNames::filterKindName(int code) const {
  static const char* const names[] = {"FL", "BP", "HP", "LP", "SP1", "SP2"};
  return pick(names, 1, code);
}

qoStr suValueNames::sourceKindName(int code) const {
  static const char* const names[] = {"ｼﾝｾｻｲｻﾞ", "PCM"};
  return pick(names, 1, code);
}

qoStr suValueNames::targetName(int code) const {
  static const char* const names[] = {
      "ﾐｭｰﾄ",      "ｿﾛ",       "ｹﾞｲﾝ",     "ﾊﾟﾝﾎﾟｯﾄ",  "音量",       "ﾘﾊﾞｰﾌﾞ",
      "ｺｰﾗｽ",      "ﾃﾞｨﾚｲ",    "AUX",      "ﾍﾞﾝﾄﾞ",    "ﾍﾞﾝﾄﾞﾚﾝｼﾞ", "ﾓｼﾞｭﾚｰｼｮﾝ",
      "ﾎｰﾙﾄﾞ",     "ｿﾌﾄ",      "ｿｽﾃﾇｰﾄ",   "ｴｸｽﾌﾟﾚｯｼｮﾝ", "ｱｸｾﾝﾄ",   "ﾉｲｽﾞﾚﾍﾞﾙ",
      "ﾄｰﾝﾚﾍﾞﾙ",   "ｶｯﾄｵﾌ",    "ﾚｿﾞﾅﾝｽ",   "割れ防止", "ｱﾝﾋﾞｴﾝﾄ-SW", "M-周期",
      "M-深さ",    "M-ﾌｪｰﾄﾞ-I", "M-遅延",   "M-時間-I", "M-ｶｰﾌﾞ-I",   "M-ﾌｪｰﾄﾞ-O",
      "M-ﾎｰﾙﾄﾞ",   "M-時間-O", "M-ｶｰﾌﾞ-O", "ﾄﾚﾓﾛ",     "OSC-TRM",    "ﾋﾞﾌﾞﾗｰﾄ",
      "OSC-VIB"};
  // Code 2 gives index 0 and code 38 index 36, the last of the 37 texts.
  return pick(names, 2, code);
}

qoStr suValueNames::numberOrEmpty(int value) const {
  if (value == 0) return qoStr();
  return qoStr(value);
}

qoStr suValueNames::numberOrOff(int value) const {
  if (value == 0) return qoStr("OFF");
  return qoStr(value);
}

qoStr suValueNames::effectKindName(int code) const {
  static const char* const names[] = {"Chorus", "Delay", "Reverb"};
  return pick(names, 1, code);
}

int suValueNames::filterPointHz(int code) const {
  static const int hz[] = {100, 200, 400, 1000, 2000, 4000, 10000};
  // Code 8 has no entry in hz: it leaves here with the same 20000 as an unknown code.
  if (code < 1 || code > 7) return 20000;
  return hz[code - 1];
}

double suValueNames::timeSeconds(int code, double fallback) const {
  if (code < 1 || code > 10) return fallback;
  return timeCodeSeconds[code - 1];
}

int suValueNames::timeCodeFor(double seconds) const {
  // The times rise with the code, so the first one long enough is the smallest: 0.3 passes over
  // 0.2 and gives code 4, 0.5 s. Zero or a negative time gives code 1.
  for (int code = 1; code <= 10; ++code)
    if (timeSeconds(code, 0.0) >= seconds) return code;
  return 11;
}

bool suValueNames::fillChoices234(qoChoiceList& choices) const {
  choices.clear();
  for (int code = 2; code <= 4; ++code) choices.add(filterKindName(code), qoStr(code), 0);
  return true;
}
