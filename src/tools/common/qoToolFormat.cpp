/*
 * Turns durations, dates, note names and bytes into display texts or numbers. packDate puts a date
 * into one decimal number, which dateText, yearText, monthText and dayText split again by division
 * and remainder; a part out of range is stored as 0, and the last three answer a 0 with empty
 * text.
 */
#include "qoToolFormat.h"

#include <cstdio>
#include <string>

#include "qoStr.h"

// Shows at most two neighbouring units and drops the rest: 3725 seconds give 1 hour 2 minutes,
// without the 5 seconds.
qoStr durationText(double seconds) {
  int hours = (int)(seconds / 3600);
  int minutes = (int)(seconds / 60) % 60;
  if (hours != 0) return strFormat("%d 時間 %d 分", hours, minutes);
  int wholeSeconds = (int)seconds % 60;
  if (minutes != 0) return strFormat("%d 分 %d 秒", minutes, wholeSeconds);
  if (wholeSeconds != 0) return strFormat("%d 秒", wholeSeconds);
  return strFormat("%d ﾐﾘ秒", (int)(seconds * 1000) % 1000);
}

int packDate(int year, int month, int day) {
  if (day < 1 || day > 31) day = 0;
  if (year < 0 || year > 9999) year = 0;
  if (month < 1 || month > 12) month = 0;
  return day + year * 10000 + month * 100;
}

qoStr dateText(int packed) {
  return strFormat("%04d-%02d-%02d", packed / 10000, packed / 100 % 100, packed % 100);
}

qoStr yearText(int packed) {
  int year = packed / 10000;
  return year != 0 ? strFormat("%04d", year) : qoStr("");
}

qoStr monthText(int packed) {
  int month = packed / 100 % 100;
  return month != 0 ? strFormat("%02d", month) : qoStr("");
}

qoStr dayText(int packed) {
  int day = packed % 100;
  return day != 0 ? strFormat("%02d", day) : qoStr("");
}

int noteNumber(qoStr name) {
  const char* p = name.text();
  if (*p == '\0') return 69;
  static const int kLetterPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A .. G
  int pitch = (*p >= 'A' && *p <= 'G') ? kLetterPitch[*p - 'A'] : 9;
  ++p;
  if (*p == '#' || *p == '+') {
    ++pitch;
    ++p;
  } else if (*p == 'b' || *p == '-') {
    --pitch;
    ++p;
  }
  // A digit n gives n + 1, so C4 is 5 * 12 + 0 = 60 and A4 is 69. A name that ends here gets 0,
  // and any other character keeps 5. A minus was already taken as a flat, so C-1 is 2 * 12 - 1 =
  // 23.
  int octaveTerm = 5;
  if (*p >= '0' && *p <= '9') {
    octaveTerm = *p - '0' + 1;
  } else if (*p == '\0') {
    octaveTerm = 0;
  }
  int key = octaveTerm * 12 + pitch;
  if (key < 0) return 0;
  return key > 127 ? 127 : key;
}

unsigned long basicColour(int index) {
  static const unsigned long kColours[16] = {
      0x000000, 0x0000FF, 0x00FF00, 0xFF3F00, 0xFF3FFF, 0x00FFFF, 0xFFFF00, 0xFFFFFF,
      0x3F3F3F, 0x7F0000, 0x00007F, 0x007F00, 0x7F007F, 0x7F7F00, 0x007F7F, 0x7F7F7F,
  };
  return index >= 0 && index < 16 ? kColours[index] : 0;
}

qoStr hexTextNarrow(const unsigned char* data, int n) {
  if (!data || n <= 0) return qoStr("");
  std::string text;
  char digits[8];
  for (int i = 0; i < n; ++i) {
    // Bytes below 16 get one digit, without a leading zero: 0, 10, 255 become 0 A FF.
    snprintf(digits, sizeof digits, i == 0 ? "%01X" : " %01X", data[i]);
    text += digits;
  }
  return qoStr(text.c_str());
}
