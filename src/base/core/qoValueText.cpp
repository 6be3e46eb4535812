/*
 * Formats numbers, clock times and bytes as short texts, reads a few of those texts back, and
 * sorts Shift-JIS characters into letter and kana classes. Most functions stand alone and build
 * their result from their arguments. The clock texts differ: they read through one replaceable
 * function pointer, the only variable this code changes between calls. Base-128 and base-16 output
 * shares one digit splitter, hexadecimal output one joiner, and the letter-span functions one scan
 * over the characters.
 */
#include "qoValueText.h"

#include <windows.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "qoTextScan.h"

// Letter and sharp are separate tables because the octave is printed between them: note 61 has 61
// % 12 = 1 and 61 / 12 = 5, which gives "C", "4", "#".
static const char* const kNoteLetter[12] = {"C", "C", "D", "D", "E", "F",
                                            "F", "G", "G", "A", "A", "B"};
static const char* const kNoteSharp[12] = {"", "#", "", "#", "", "", "#", "", "#", "", "#", ""};
static const char* const kNoteOctave[11] = {" ", "0", "1", "2", "3", "4",
                                            "5", "6", "7", "8", "9"};

static bool realLocalNow(struct tm* out) {
  const time_t now = time(nullptr);
  if (now == (time_t)-1) return false;
  const struct tm* t = localtime(&now);
  if (!t) return false;
  *out = *t;
  return true;
}

// Atomic, so a clock installed on one thread is seen whole by another that is reading the time.
static std::atomic<qoLocalTimeFn> localTimeFn{realLocalNow};

static bool localNow(struct tm* out) { return localTimeFn.load()(out); }

// Null is replaced before the exchange, so the pointer stays callable and localNow needs no test.
// Passing the answer back in later restores the earlier clock.
qoLocalTimeFn qoLocalTimeInstall(qoLocalTimeFn fn) {
  return localTimeFn.exchange(fn ? fn : realLocalNow);
}

qoStr timestampText() {
  struct tm t;
  if (!localNow(&t)) return qoStr("19700101000000");
  return strFormat("%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                   t.tm_hour, t.tm_min, t.tm_sec);
}

// Decimal packing keeps the order of times but drops leading zeros: 14:07:09 becomes 140709 and
// 00:05:09 becomes 509.
bool dateTimeNumbers(int* date, int* time) {
  struct tm t;
  if (!localNow(&t)) {
    *date = 19700101;
    *time = 0;
    return false;
  }
  *date = (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
  *time = t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
  return true;
}

// The width in %03d counts the minus sign, so both branches give a sign and at least two digits.
qoStr signedText(int v) {
  return v < 0 ? strFormat("%03d", v) : strFormat("+%02d", v);
}

qoStr twoDigitText(int v) {
  return strFormat("%02d", v);
}

// The sign depends on the range, not on v alone: 3 is "+03" when low is -10 but "003" when low is
// 0. Both forms are three characters wide up to 99.
qoStr offsetText(int low, int high, int v) {
  (void)high;
  return low < 0 && v >= 0 ? strFormat("+%02d", v) : strFormat("%03d", v);
}

qoStr offsetTextWide(int low, int high, int v) {
  (void)high;
  return low < 0 && v >= 0 ? strFormat("+%03d", v) : strFormat("%04d", v);
}

qoStr secondsText(double s) {
  // 64 bits: the milliseconds of a long recording overflow an int.
  const int64_t h = int64_t(s / 3600.0);
  // Whole minutes are counted first and then reduced: 3725.5 s is 62 minutes, less the full hour
  // 2, with 3725 % 60 = 5 seconds and 500 ms left.
  const int64_t m = int64_t(s / 60.0) % 60;
  const int sec = int(int64_t(s) % 60);
  const int ms = int(int64_t(s * 1000.0) % 1000);
  if (h != 0) return strFormat("%d h %d m %d.%03d s", int(h), int(m), sec, ms);
  if (m != 0) return strFormat("%d m %d.%03d s", int(m), sec, ms);
  return strFormat("%d.%03d s", sec, ms);
}

qoStr millisecondsText(int ms) {
  const int h = ms / 3600000;
  const int m = ms / 60000 % 60;
  const int s = ms / 1000 % 60;
  const int r = ms % 1000;
  // The largest unit that is not zero picks the format. Smaller units stay even at zero, padded so
  // that their digits line up.
  if (h != 0) return strFormat("%d h %02d m %02d s %03d ms", h, m, s, r);
  if (m != 0) return strFormat("%d m %02d s %03d ms", m, s, r);
  if (s != 0) return strFormat("%d s %03d ms", s, r);
  return strFormat("%d ms", r);
}

qoStr columnLetters(int n) {
  if (n <= 25) return strFormat("%c", 'a' + n);
  // The number counts full rounds of the alphabet: 29 is 29 / 26 = 1 and 29 % 26 = 3, so "1d".
  // Both branches rely on n not being negative.
  return strFormat("%d%c", n / 26, 'a' + n % 26);
}

qoStr noteNumberText(int n) {
  if (n < 0 || n > 127) return qoStr("");
  return strFormat("%03d:%s%s%s", n, kNoteLetter[n % 12], kNoteOctave[n / 12], kNoteSharp[n % 12]);
}

qoStr noteNameText(int n) {
  // The tables end at 127: other numbers must not read past them.
  if (n < 0 || n > 127) return qoStr("");
  return strFormat("%s%s%s", kNoteLetter[n % 12], kNoteOctave[n / 12], kNoteSharp[n % 12]);
}

qoStr letterNumberText(int letter, int number) {
  return strFormat("%c %02d", 'A' + letter, number + 1);
}

qoStr lastErrorText(int code) {
  char* message = nullptr;
  // With ALLOCATE_BUFFER the system stores the address of its own buffer in message, hence the
  // cast; that buffer must be released with LocalFree. IGNORE_INSERTS leaves placeholders such as
  // %1 in the text, as no arguments are passed for them.
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, DWORD(code), LANG_USER_DEFAULT, reinterpret_cast<char*>(&message), 0, nullptr);
  if (n == 0) {
    if (message) LocalFree(message);
    return strFormat("eno:%d", code);
  }
  if (!message) return qoStr("0");
  qoStr text(message);
  LocalFree(message);
  // System messages end in CR LF, so the line feed has to go first; until then the carriage return
  // is not at the end.
  text.trimRight('\n');
  text.trimRight('\r');
  return text;
}

qoStr frequencyText(double hz) {
  // The unit is chosen before rounding, so 999.999 still prints as "1000.00 Hz".
  if (hz >= 1000.0) return strFormat("%.2f K Hz", hz / 1000.0);
  return strFormat("%.2f Hz", hz);
}

qoStr gainText(double db) {
  // Adding +0.0 turns a negative zero into +0, which would print "+-0.00".
  if (db >= 0.0) return strFormat("+%.2f dB", db + 0.0);
  return strFormat("%.2f dB", db);
}

static qoStr hexJoined(const unsigned char* p, int n, const char* separator) {
  if (n <= 0) return qoStr("");
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (int i = 0; i < n; ++i) {
    // The separator goes before every byte but the first, so none is left at the end.
    if (i > 0) s += separator;
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return qoStr(s.c_str());
}

qoStr hexText(const unsigned char* p, int n) {
  return hexJoined(p, n, "");
}

qoStr hexTextSpaced(const unsigned char* p, int n) {
  return hexJoined(p, n, " ");
}

qoStr numberToDataText(int v, int n) {
  if (n <= 0) return qoStr("");
  // Limits n to the size of groups. Four groups carry 28 bits; higher bits of v are dropped.
  if (n > 4) n = 4;
  unsigned char groups[4];
  sevenBitGroups(groups, v, n);
  return hexTextSpaced(groups, n);
}

qoStr textOrDash(qoStr t) {
  return t.length() == 0 ? qoStr("-") : t;
}

qoStr textOr(qoStr a, qoStr b) {
  return a.length() == 0 ? b : a;
}

// Walks from the start because a byte can be told as lead or trail only by knowing where its
// character begins. The limit covers the kept text alone: "abcdef" cut at 4 with ellipsis gives
// "abcd...", seven bytes.
qoStr truncateText(qoStr t, int max, bool ellipsis) {
  const int length = t.length();
  if (length <= max) return t;
  if (max <= 0) return qoStr("");
  const char* suffix = ellipsis ? "..." : "";
  const char* s = t.text();
  int i = 0;
  while (i < length) {
    const bool lead = isLeadByte((unsigned char)s[i]);
    if (i == max - 1) {
      if (!lead) return t.left(max) + suffix;
      // A double-byte character would end past max: it goes as a whole.
      if (max == 1) return qoStr("");
      return t.left(max - 1) + suffix;
    }
    // A double-byte character that ends exactly at max is kept whole. Without this test the step
    // of 2 would jump over max - 1 and the cut would be missed.
    if (lead && i + 2 == max) return t.left(max) + suffix;
    i += lead ? 2 : 1;
  }
  return t;
}

qoStr truncatedOrDash(qoStr t, int max, bool ellipsis) {
  return textOrDash(truncateText(t, max, ellipsis));
}

qoStr joinPrefix(qoStr t, qoStr prefix, qoStr sep) {
  if (prefix.length() == 0) return t;
  return prefix + sep + t;
}

qoStr joinSuffix(qoStr t, qoStr suffix, qoStr sep) {
  if (suffix.length() == 0) return t;
  return t + sep + suffix;
}

int dataTextToNumber(qoStr t) {
  // Five words or more pass 32 bits: unsigned, so the low bits wrap
  // instead of overflowing.
  unsigned int r = 0;
  // Each word shifts the earlier ones up by 7 bits: "01 48" gives 1, then 1 * 128 + 72 = 200. A
  // word above 7F is not masked and carries into the group before it, so "01 FF" is 128 + 255 =
  // 383.
  qoStr word;
  const char* p = skipBlanks(t.text());
  while (*p) {
    p = readWord(p, &word);
    const char* w = word.text();
    // A word of another length does not shift r either, so "01 123 48" reads the same as "01 48".
    if (word.length() == 1) {
      r = r * 128 + (unsigned int)hexDigitValue(w[0]);
    } else if (word.length() == 2) {
      r = r * 128 + (unsigned int)(16 * hexDigitValue(w[0]) + hexDigitValue(w[1]));
    }
    p = skipBlanks(p);
  }
  return (int)r;
}

int parseSevenBitParts(qoStr t) {
  return dataTextToNumber(t);
}

bool hexToBytes(unsigned char* out, qoStr t) {
  // No size is passed for out, so the caller must provide halfLength(t) bytes.
  const int n = halfLength(t);
  const char* s = t.text();
  for (int i = 0; i < n; ++i)
    out[i] = (unsigned char)(16 * hexDigitValue(s[2 * i]) + hexDigitValue(s[2 * i + 1]));
  return true;
}

int halfLength(qoStr t) {
  return t.length() / 2;
}

bool splitLettersAndNumber(qoStr t, qoStr* letters, int* number) {
  std::string kept;
  // Unsigned so that a long run of digits wraps instead of overflowing.
  unsigned int value = 0;
  const char* s = t.text();
  for (int i = 0; i < t.length(); ++i) {
    // Digits are gathered across the whole text, not per run: "A1B2" gives "AB" and 12. Testing
    // single bytes is enough, since Shift-JIS trail bytes start at 40, above the digits.
    if (s[i] >= '0' && s[i] <= '9')
      value = value * 10u + unsigned(s[i] - '0');
    else
      kept += s[i];
  }
  *letters = kept.c_str();
  *number = int(value);
  return true;
}

bool typedNumber(qoStr t, double* out) {
  const char* begin = t.text();
  if (!begin || !out) return false;
  char* end = nullptr;
  const double read = strtod(begin, &end);
  // end == begin means strtod found no number. Text after a number is accepted, so "12 dB" reads
  // as 12.
  if (end == begin || !std::isfinite(read)) return false;
  *out = read;
  return true;
}

// The limits apply before scaling, so min and max are in the units of the text: "2.5" with limit 2
// and scale 10 gives 20. The fallback is scaled but not limited.
int scaledFromText(qoStr t, double scale, double min, double max, double fallback) {
  if (t.length() == 0) return int(fallback * scale);
  double v = t.toDouble();
  if (v < min) v = min;
  if (v > max) v = max;
  return int(v * scale);
}

// v as n digits of the base, the last in out[n - 1]; C division, so the
// digits of a negative v are negative remainders.
static void digitsOf(unsigned char* out, int v, int n, int base) {
  // Filled from the back, since the remainder yields the lowest digit first: 300 in base 128 with
  // n = 2 puts 44 in out[1] and 2 in out[0]. Digits beyond n are lost; with n = 1 only 44 remains.
  for (int k = n - 1; k >= 0; --k) {
    out[k] = (unsigned char)(v % base);
    v /= base;
  }
}

bool sevenBitGroups(unsigned char* out, int v, int n) {
  digitsOf(out, v, n, 128);
  return true;
}

bool nibblesOf(unsigned char* out, int v, int n) {
  digitsOf(out, v, n, 16);
  return true;
}

bool isUpperAscii(int c) {
  // Bytes from 80 up turn negative and fail the test, whether or not the caller's char was
  // sign-extended.
  const signed char b = (signed char)c;
  return b >= 'A' && b <= 'Z';
}

bool isDigitAscii(int c) {
  const signed char b = (signed char)c;
  return b >= '0' && b <= '9';
}

bool isAlnumAscii(int c) {
  const signed char b = (signed char)c;
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
}

bool isDigitText(qoStr t) {
  const char* s = t.text();
  for (int i = 0; i < t.length(); ++i)
    if (!isDigitAscii(s[i])) return false;
  return true;
}

bool isDigitTextOfLength(qoStr t, int n) {
  return t.length() == n && isDigitText(t);
}

// Tests the upper bound only; a negative v answers false.
bool exceedsByte(int v) {
  return v >= 256;
}

bool exceedsWord(int v) {
  return v > 65535;
}

// Has no dash class, unlike qoCharClass: the byte 2D is 0 here and B0 is 2, while qoCharClass with
// lead 0 answers 1 for both.
int charClassSingle(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return 1;
  if (c >= 0xA6 && c <= 0xDF) return 2;
  return 0;
}

int qoCharClass(unsigned char lead, unsigned char trail) {
  const int c = lead * 256 + trail;
  // The dash-like signs first: the half-width prolonged sound mark (00B0)
  // lies inside the half-width katakana but counts with the dashes.
  switch (c) {
  case 0x002D: case 0x00B0: case 0x815B: case 0x815C:
  case 0x815D: case 0x817C: case 0x849F:
    return 1;
  }
  struct Range {
    int first, last, cls;
  };
  // Both ends are inclusive and the ranges do not overlap, so their order is free. Lead 83 with
  // trail 41 is 8341, which falls in 8340-8396 and gives 2.
  static const Range ranges[] = {
      {0x0041, 0x005A, 1}, {0x0061, 0x007A, 1}, {0x00A6, 0x00DF, 2}, {0x8260, 0x8279, 1},
      {0x8281, 0x829A, 1}, {0x829F, 0x82F1, 2}, {0x8340, 0x8396, 2}, {0x839F, 0x83B6, 1},
      {0x83BF, 0x83D6, 1}, {0x8440, 0x8460, 1}, {0x8470, 0x8491, 1}, {0x8754, 0x875D, 1},
  };
  for (const Range& r : ranges)
    if (c >= r.first && c <= r.last) return r.cls;
  return 0;
}

// Positions count characters, not bytes. With offsets null, count is not touched and may be null
// too; with width null, the offsets written are all 0.
int letterSpanMeasured(int* offsets, int* count, int* first, int* last, qoStr t,
                       qoTextWidthFunc width, void* measurer) {
  const char* s = t.text();
  int index = 0;
  int x = 0;
  int firstLetter = -1;
  int lastLetter = -1;
  bool kana = false;
  for (const char* p = s; *p;) {
    const unsigned char c = (unsigned char)*p;
    // A lone lead byte before the NUL is taken as a single byte.
    const int bytes = isLeadByte(c) && p[1] ? 2 : 1;
    const int cls = bytes == 2 ? qoCharClass(c, (unsigned char)p[1]) : charClassSingle(c);
    if (offsets) {
      offsets[index] = x;
      if (width) x += width(measurer, qoStr(std::string(p, bytes).c_str()));
    }
    if (cls != 0) {
      if (firstLetter < 0) firstLetter = index;
      lastLetter = index;
      if (cls == 2) kana = true;
    }
    p += bytes;
    ++index;
  }
  if (offsets) {
    // The closing entry is the total width: characters 5, 5 and 10 wide give 0, 5, 10, 20 and a
    // count of 4.
    offsets[index] = x;
    *count = index + 1;
  }
  if (index == 0) {
    *first = 0;
    *last = 0;
    return 0;
  }
  if (firstLetter < 0) {
    *first = index;
    *last = index;
  } else {
    *first = firstLetter;
    *last = lastLetter;
  }
  // Kana anywhere keeps the start at the first letter. Otherwise it moves to 0, so "(ab)" gives 0
  // and 2 although its first letter is at 1.
  if (kana) return 2;
  *first = 0;
  return 1;
}

int letterSpan(int* first, int* last, qoStr t) {
  return letterSpanMeasured(nullptr, nullptr, first, last, t, nullptr, nullptr);
}

qoStr letterSpanText(qoStr t) {
  int first = 0;
  int last = 0;
  if (letterSpan(&first, &last, t) == 0) return qoStr("");
  return t.mbMid(first, last - first + 1);
}

int glyphPageOf(unsigned char lead, unsigned char code) {
  if (lead == 0 && code >= 0x20) return 1;
  // Lead 83 gives page 4. The lower bound on code is that of Shift-JIS trail bytes.
  if (lead >= 0x81 && lead <= 0x87 && code >= 0x40) return lead - 0x7F;
  return 9;
}

qoStr glyphPageText(int page, unsigned char code) {
  // Undoes glyphPageOf for pages 2 to 8: page 4 gives 131, the lead 83. The last 0 ends the
  // string.
  const char bytes[3] = {char(page + 127), char(code), 0};
  return qoStr(bytes);
}
