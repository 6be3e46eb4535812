/*
 * Turns short definition texts into numbers and format codes. parseValueText and splitCount cut a
 * text at its first colon or asterisk, and the other functions match whole words exactly, with a
 * default for unknown ones.
 */
#include "midiValueText.h"

#include "qoTextScan.h"
#include "qoValueText.h"

int parseValueText(qoStr text) {
  if (text.length() == 0) return 0;
  qoStr prefix;
  qoStr rest;
  readUntilRest(text.text(), ':', &prefix, &rest);
  // A text without a colon reads as prefix only: decimal below.
  if (rest.length() > 0 || prefix.length() < text.length()) {
    if (prefix == "ml") return parseSevenBitParts(rest);
    if (prefix == "h") return parseHex(rest);
  }
  // Plain numbers arrive here, and so does a text with an unknown prefix, which is passed on
  // whole, colon included.
  return text.toInt();
}

int valueOffsetOf(qoStr text) {
  // Each centre is half the format's range: 128 / 2 for one 7-bit byte, 16384 / 2 for two, 65536 /
  // 2 for four hexadecimal digits.
  if (text == "ofs.n") return 64;
  if (text == "ofs.n2" || text == "ofs.ml") return 8192;
  if (text == "ofs.n4") return 32768;
  return parseValueText(text);
}

int scalingKindOf(qoStr text) {
  return text == "m.fade" ? 1 : 0;
}

// The word before the first "*" and the count text after it (up to a
// further "*"); false when there is no count text.
static bool splitCount(qoStr text, qoStr* word, int* count) {
  qoStr rest;
  readUntilRest(text.text(), '*', word, &rest);
  qoStr countText;
  readUntil(rest.text(), '*', &countText);
  // The word is already stored by now, so "n*" without a count goes on in the caller as a plain
  // "n".
  if (countText.length() == 0) return false;
  *count = countText.toInt();
  return true;
}

int dataFormatOf(qoStr text, int* byteCount) {
  *byteCount = 0;
  qoStr word;
  int count = 0;
  // Only "n" and "t" take a count: "n*4" gives midiDataByteArray with 4, "n4*2" gives midiDataNone
  // with 2.
  if (splitCount(text, &word, &count)) {
    *byteCount = count;
    if (word == "n") return midiDataByteArray;
    if (word == "t") return midiDataText;
    return midiDataNone;
  }
  if (word == "n") {
    *byteCount = 1;
    return midiDataByte;
  }
  if (word == "n4") {
    *byteCount = 4;
    return midiDataNibbles;
  }
  if (word == "ml" || word == "lm") {
    *byteCount = 2;
    return word == "ml" ? midiDataMsbLsb : midiDataLsbMsb;
  }
  return midiDataNone;
}

int textFormatOf(qoStr text, int* count) {
  qoStr word;
  int n = 0;
  if (splitCount(text, &word, &n)) {
    *count = n;
    if (word == "n") return 1;
    if (word == "t") return 2;
    return 0;
  }
  *count = 1;
  // A "t" without a count gives 0, unlike "t*8", which gives 2.
  return word == "n" ? 1 : 0;
}
