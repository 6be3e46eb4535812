/*
 * Fills two lookup tables once, in the constructor, and answers range-checked lookups from them.
 * Both tables are zeroed first, so a kind or code that gets no entry answers 0.
 */
#include "qocSuParamCodeMap.h"

qocSuParamCodeMap::qocSuParamCodeMap() {
  for (int32_t& code : paramCodes) code = 0;
  for (int32_t& code : eventCodes) code = 0;
  static const int32_t params[][2] = {
      {1, 4},   // ｹﾞｲﾝ
      {2, 7},   // ﾘﾊﾞｰﾌﾞ量
      {3, 8},   // ｺｰﾗｽ量
      {4, 9},   // ﾃﾞｨﾚｲ量
      {6, 10},  // AUX量
      {7, 5},   // ﾊﾟﾝﾎﾟｯﾄ
      {8, 6},   // 音量
      {12, 12}, // ﾍﾞﾝﾄﾞﾚﾝｼﾞ
      {13, 11}, // ﾍﾞﾝﾄﾞ
      {14, 13}, // ﾓｼﾞｭﾚｰｼｮﾝ
      {15, 17}, // ｴｸｽﾌﾟﾚｯｼｮﾝ
      {18, 14}, // ﾎｰﾙﾄﾞ
      {23, 18}, // ｱｸｾﾝﾄ
      {24, 19}, // ﾉｲｽﾞ
      {27, 20}, // ﾄｰﾝ1
      {38, 25}, // MOD周期
      {39, 26}, // MOD深さ
      {40, 28}, // MOD遅延
  };
  for (const auto& entry : params) paramCodes[entry[0]] = entry[1];
  // The leading 0 is a filler that lets each code be its own index: code 1 gives 3, code 2 gives
  // 1, code 3 gives 2.
  static const int32_t events[] = {0, 3, 1, 2, 4, 5, 10};
  for (int code = 1; code <= 6; ++code) eventCodes[code] = events[code];
}

qocSuParamCodeMap::~qocSuParamCodeMap() {}

int qocSuParamCodeMap::paramCode(int kind) const {
  if (kind < 1 || kind > kindCount) return 0;
  return paramCodes[kind];
}

int qocSuParamCodeMap::eventCode(int code) const {
  if (code < 1 || code > eventCodeCount) return 0;
  return eventCodes[code];
}
