#pragma once
// Walkers over NUL-terminated Shift-JIS texts and a few small numeric helpers.
//
// Every reader fills its out value (always assigned, never null) and answers
// the position to read on from; at the end of the text that is the NUL itself,
// so repeated reads there keep answering it with an empty result. A lead byte
// is copied with its trail byte and never taken for a separator. A line end is
// CR, CR LF or LF. None of these functions logs.

#include <cstdint>

class qoStr;

// A Shift-JIS (code page 932) lead byte: 0x81..0x9F or 0xE0..0xFC.
inline bool isLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
inline bool isLeadByte(char c) {
  return isLeadByte((unsigned char)c);
}

// Up to a tab or a line end (consumed).
const char* readField(const char* pos, qoStr* out);
// As readField, after skipping leading tabs.
const char* readTabField(const char* pos, qoStr* out);
// Up to the separator or a line end (consumed).
const char* readUntilOrEol(const char* pos, char separator, qoStr* out);
// Up to a line end (consumed).
const char* readLine(const char* pos, qoStr* out);
// Up to a blank, a tab or a line end (consumed).
const char* readWord(const char* pos, qoStr* out);
// As readWord, but each quote byte toggles a quoted state and is dropped;
// inside quotes blanks and tabs are copied and only a line end stops.
const char* readQuoted(const char* pos, qoStr* out, char quote);
// Up to the separator only (consumed); line ends are copied.
const char* readUntil(const char* pos, char separator, qoStr* out);
// Up to any byte of separators, which is not consumed: the answer is its position.
const char* readUntilAny(const char* pos, const char* separators, qoStr* out);
// first: the bytes before the separator; rest: everything after it (empty when
// there is none). Answers the position of the end of the text.
const char* readUntilRest(const char* pos, char separator, qoStr* first, qoStr* rest);
// One readField, its text split by readUntilRest; answers readField's position.
const char* readFieldSplit(const char* pos, qoStr* first, qoStr* rest, char separator);

// Past blanks and tabs.
const char* skipBlanks(const char* pos);
// Past blanks only.
const char* skipSpaces(const char* pos);
// Past tabs only.
const char* skipTabs(const char* pos);
// Non-empty words of a text, separated by blanks, tabs and line ends; a
// double-byte character never splits a word.
int wordCount(const char* text);

// key=value at the first '='; without '=' the whole text is the key. True.
bool parseKeyValue(qoStr text, qoStr* key, qoStr* value);
// "major.minor": 8.14 gives 8 and 14, 8 gives 8 and 0. True.
bool parseVersion(int* major, int* minor, qoStr text);
// "Voice12a3": text "Voicea" and number 123. The out text takes every byte
// that is no decimal digit, in order (a double-byte character whole); the
// number is formed by the digits in order, 0 when there are none and held
// at INT_MAX when they would pass it. True.
bool splitTextNumber(qoStr text, qoStr* outText, int* outNumber);
// 0..15 for a hexadecimal digit, 0 for any other byte.
int hexDigitValue(char c);
// Every byte shifts the value by one digit, a non-digit counting as 0.
int parseHex(qoStr text);
// The same over exactly the first n bytes of text (n must not exceed it).
int parseHexN(const char* text, int n);

// The bytes summed unsigned, modulo 65536; 0 for no data or length <= 0.
int byteSum16(const void* data, int length);
// For big-endian fields of file formats.
uint16_t byteSwap16(uint16_t value);
uint32_t byteSwap32(uint32_t value);

// Colours are COLORREF values 0x00BBGGRR; each result has a 0 fourth byte.
// amount added to red, green and blue, each clamped to 0..255.
unsigned long colorAddClamped(unsigned long colour, int amount);
// 255 minus each of red, green and blue.
unsigned long colorInvert(unsigned long colour);
// Red, green and blue added byte by byte, each sum clamped to 255.
unsigned long colorAddColors(unsigned long a, unsigned long b);
// Strictly inside: a point on the circle is outside.
bool pointInCircle(int centreX, int centreY, int radius, int x, int y);
// value within centre +- tolerance: offset = centre - value and true.
bool offsetInRange(int centre, int tolerance, int value, int* offset);

// Takes, translates and dispatches one pending message of the calling
// thread; false when there was none.
bool pumpMessages();
