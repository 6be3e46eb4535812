#pragma once
// Numbers, times, bytes and note numbers as the short texts of panels, lists
// and tool-tips; a few of those texts read back; Shift-JIS character classes.
// No state, no log lines.

#include "qoStr.h"

struct tm;
// Reads the local calendar time of now; false when it cannot be read.
typedef bool (*qoLocalTimeFn)(struct tm* out);
// Makes fn the source of local time for the texts and numbers below (null
// restores the system's), so tests can stand in a clock that fails; answers
// the one before.
qoLocalTimeFn qoLocalTimeInstall(qoLocalTimeFn fn);

// Local time as YYYYMMDDhhmmss; "19700101000000" when it cannot be read.
qoStr timestampText();
// date = YYYYMMDD, time = hhmmss of the local time; 19700101, 0 and false
// when it cannot be read.
bool dateTimeNumbers(int* date, int* time);
// -05, +05, +00, -100, +100.
qoStr signedText(int v);
// %02d.
qoStr twoDigitText(int v);
// +03 for v >= 0 on a range that reaches below zero (low < 0), else %03d.
qoStr offsetText(int low, int high, int v);
// The same with +%03d and %04d.
qoStr offsetTextWide(int low, int high, int v);
// 1 h 2 m 5.500 s, 1 m 15.250 s, 2.500 s.
qoStr secondsText(double s);
// 1 h 00 m 00 s 000 ms, 1 m 01 s 005 ms, 1 s 500 ms, 5 ms.
qoStr millisecondsText(int ms);
// 0 a, 25 z, 26 1a, 52 2a.
qoStr columnLetters(int n);
// 060:C4, 061:C4#, 000:C followed by a blank; empty outside 0..127.
qoStr noteNumberText(int n);
// C4#; empty outside 0..127.
qoStr noteNameText(int n);
// (0, 0) gives A 01.
qoStr letterNumberText(int letter, int number);
// The system's message for error code, without its line end; "eno:<code>"
// when the system has no text for it.
qoStr lastErrorText(int code);
// 440.00 Hz, 1.50 K Hz.
qoStr frequencyText(double hz);
// +0.00 dB, -3.50 dB.
qoStr gainText(double db);
// Upper-case hexadecimal digits of n bytes; empty for n <= 0.
qoStr hexText(const unsigned char* p, int n);
// The same with a blank between the bytes.
qoStr hexTextSpaced(const unsigned char* p, int n);
// The data text of v: its n (at most 4) 7-bit groups as spaced upper-case
// hexadecimal, (200, 2) is 01 48; empty for n <= 0.
qoStr numberToDataText(int v, int n);
qoStr textOrDash(qoStr t);
qoStr textOr(qoStr a, qoStr b);
// At most max bytes, never splitting a double-byte character; with ellipsis
// "..." follows a cut text. Empty for max <= 0 (unless t is empty).
qoStr truncateText(qoStr t, int max, bool ellipsis);
qoStr truncatedOrDash(qoStr t, int max, bool ellipsis);
// prefix + sep + t, or t when prefix is empty.
qoStr joinPrefix(qoStr t, qoStr prefix, qoStr sep);
// t + sep + suffix, or t when suffix is empty.
qoStr joinSuffix(qoStr t, qoStr suffix, qoStr sep);

// Fills a choice list with the 128 note numbers: label noteNumberText(n),
// value n in decimal, not selected. The list offers add(label, value, selected).
template <class List>
bool forEachNoteName(List& list) {
  for (int n = 0; n <= 127; ++n) list.add(noteNumberText(n), qoStr(n), 0);
  return true;
}

// Reads a data text: words of one or two hexadecimal digits, each a 7-bit
// group, 01 48 is 200; words of other lengths are skipped and a byte that is
// no digit counts 0.
int dataTextToNumber(qoStr t);
// The name module definitions read their address and value texts by; the
// same reading as dataTextToNumber.
int parseSevenBitParts(qoStr t);
// Two hexadecimal digits per byte into out (halfLength(t) bytes); an odd last
// digit is ignored. True.
bool hexToBytes(unsigned char* out, qoStr t);
// Length / 2, rounded down.
int halfLength(qoStr t);
// The non-digit bytes of t in order, and the number of its digits in order
// (0 when none). True.
bool splitLettersAndNumber(qoStr t, qoStr* letters, int* number);
// The number a user typed into a field: what strtod reads at the text's
// start. False, with *out unchanged, when no number starts there or the
// number is not finite ("nan", "inf", an overflow such as "1e999"): such a
// text must change nothing.
bool typedNumber(qoStr t, double* out);
// t's floating value limited to min..max (fallback when t is empty), times
// scale, truncated toward zero.
int scaledFromText(qoStr t, double scale, double min, double max, double fallback);
// v as n base-128 digits, the last in out[n - 1]. True.
bool sevenBitGroups(unsigned char* out, int v, int n);
// v as n base-16 digits, the last in out[n - 1]. True.
bool nibblesOf(unsigned char* out, int v, int n);

// ASCII tests of the low byte of c.
bool isUpperAscii(int c);
bool isDigitAscii(int c);
bool isAlnumAscii(int c);
// Every byte a decimal digit (true for the empty text).
bool isDigitText(qoStr t);
bool isDigitTextOfLength(qoStr t, int n);
bool exceedsByte(int v);
bool exceedsWord(int v);

// Character classes: 0 other, 1 letter or dash-like sign, 2 kana.
// A single byte: 1 for A-Z and a-z, 2 for half-width katakana (A6-DF).
int charClassSingle(unsigned char c);
// The class of the code lead * 256 + trail (lead 0 for a single byte).
int qoCharClass(unsigned char lead, unsigned char trail);
// The span of letters in t, in characters: first and last letter; answers 2
// when t holds kana, else 1 with first = 0; a text without letters gives
// last = its character count. The empty text answers 0 with first = last = 0.
int letterSpan(int* first, int* last, qoStr t);
// Width of a text in pixels, for letterSpanMeasured.
typedef int (*qoTextWidthFunc)(void* measurer, qoStr text);
// letterSpan that also writes the x offset of every character and the total
// width into offsets (characters + 1 entries, their number in count), each
// character measured alone.
int letterSpanMeasured(int* offsets, int* count, int* first, int* last, qoStr t,
                       qoTextWidthFunc width, void* measurer);
// The same with any measurer object offering int textWidth(qoStr).
template <class Measurer>
int letterSpanOffsets(int* offsets, int* count, int* first, int* last, qoStr t,
                      Measurer& measurer) {
  return letterSpanMeasured(
      offsets, count, first, last, t,
      [](void* m, qoStr text) { return static_cast<Measurer*>(m)->textWidth(text); }, &measurer);
}
// The characters first .. last of letterSpan; empty for the empty text.
qoStr letterSpanText(qoStr t);
// Row of a character in the glyph tables: 1 for single bytes 20-FF, lead - 7F
// (2..8) for leads 81-87 with a code of 40 or more, else 9.
int glyphPageOf(unsigned char lead, unsigned char code);
// The two bytes page + 127 and code.
qoStr glyphPageText(int page, unsigned char code);
