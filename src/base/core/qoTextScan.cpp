/*
 * Splits NUL-terminated Shift-JIS text into pieces, one per call, beside small helpers for
 * numbers, colours, geometry and window messages. Most readers share the loop in readTo and supply
 * only the test for a stop; readQuoted and readUntilAny have their own loops, as one drops bytes
 * and the other leaves the stop unread. Callers chain reads by passing each answered position to
 * the next call. Those positions point into the caller's text, so it must stay alive and unchanged
 * meanwhile, and an out value must not own it.
 */
#include "qoTextScan.h"

#include <climits>
#include <cstring>
#include <string>
#include <windows.h>

#include "qoStr.h"

// Bytes of the character at p. A lead byte right before the NUL (a cut
// double-byte character) counts alone, so no walk ever steps past the end.
static int charLength(const char* p) {
  return isLeadByte(*p) && p[1] != '\0' ? 2 : 1;
}

// Bytes of the line end at p (CR LF, CR or LF), 0 when there is none.
static int lineEndLength(const char* p) {
  // Looking at p[1] is within the text even for a final CR, since the NUL follows it.
  if (*p == '\r') return p[1] == '\n' ? 2 : 1;
  return *p == '\n' ? 1 : 0;
}

static void assignSpan(qoStr* out, const char* begin, const char* end) {
  *out = std::string(begin, end).c_str();
}

// Copies characters from pos into out until stopLength answers a stop of
// one or more bytes at a single-byte character; the stop is consumed. At the
// NUL the answer is the NUL's position.
template <class StopLength>
static const char* readTo(const char* pos, qoStr* out, StopLength stopLength) {
  const char* p = pos;
  int stop = 0;
  while (*p != '\0') {
    if (isLeadByte(*p)) {
      p += charLength(p);
      continue;
    }
    // The stop test sees single-byte characters only, so a trail byte equal to a separator, such
    // as 0x5C for a backslash, cannot match.
    stop = stopLength(p);
    if (stop > 0) break;
    ++p;
  }
  // The span leaves out the stop, while the answer skips it. If the loop ran into the NUL, stop is
  // still 0 and the answer stays on the NUL.
  assignSpan(out, pos, p);
  return p + stop;
}

static int fieldStop(const char* p) {
  return *p == '\t' ? 1 : lineEndLength(p);
}

const char* readField(const char* pos, qoStr* out) {
  return readTo(pos, out, fieldStop);
}

// Leading tabs are skipped as a run, so unlike readField this cannot report an empty field that
// lies before a later one on the same line.
const char* readTabField(const char* pos, qoStr* out) {
  return readField(skipTabs(pos), out);
}

const char* readUntilOrEol(const char* pos, char separator, qoStr* out) {
  return readTo(pos, out, [separator](const char* p) {
    return *p == separator ? 1 : lineEndLength(p);
  });
}

const char* readLine(const char* pos, qoStr* out) {
  return readTo(pos, out, lineEndLength);
}

const char* readWord(const char* pos, qoStr* out) {
  return readTo(pos, out, [](const char* p) {
    return *p == ' ' || *p == '\t' ? 1 : lineEndLength(p);
  });
}

// The kept bytes need not be contiguous in the source, so they are gathered in word instead of
// being taken as a span. With '"' as quote, the text "a b" c gives 'a b' and answers the position
// of c. Quotes may also open in mid-word: x"y z" gives 'xy z'.
const char* readQuoted(const char* pos, qoStr* out, char quote) {
  std::string word;
  bool quoted = false;
  const char* p = pos;
  while (*p != '\0') {
    if (isLeadByte(*p)) {
      int n = charLength(p);
      word.append(p, n);
      p += n;
      continue;
    }
    if (*p == quote) {
      quoted = !quoted;
      ++p;
      continue;
    }
    // Line ends are tested before the quoted state, so an unclosed quote cannot run on into the
    // next line.
    int stop = lineEndLength(p);
    if (stop == 0 && !quoted && (*p == ' ' || *p == '\t')) stop = 1;
    if (stop > 0) {
      p += stop;
      break;
    }
    word += *p++;
  }
  *out = word.c_str();
  return p;
}

const char* readUntil(const char* pos, char separator, qoStr* out) {
  return readTo(pos, out, [separator](const char* p) { return *p == separator ? 1 : 0; });
}

const char* readUntilAny(const char* pos, const char* separators, qoStr* out) {
  const char* p = pos;
  while (*p != '\0') {
    if (isLeadByte(*p)) {
      p += charLength(p);
      continue;
    }
    // strchr also finds the NUL that ends separators, but the loop condition has already kept a
    // NUL in *p from getting here.
    if (std::strchr(separators, *p) != nullptr) break;
    ++p;
  }
  assignSpan(out, pos, p);
  return p;
}

// Only the first separator splits: 'a=b=c' at '=' gives 'a' and 'b=c'. Both out values are written
// before rest is copied from p, so neither may own the text at pos.
const char* readUntilRest(const char* pos, char separator, qoStr* first, qoStr* rest) {
  *rest = "";
  const char* p = readUntil(pos, separator, first);
  if (*p == '\0') return p;  // also when the separator was the last byte
  *rest = p;
  return p + std::strlen(p);
}

// Split in two steps so that a separator beyond the tab or line end is not seen. The local field
// holds the bytes while readUntilRest walks them, and next still refers to the caller's text.
const char* readFieldSplit(const char* pos, qoStr* first, qoStr* rest, char separator) {
  qoStr field;
  const char* next = readField(pos, &field);
  readUntilRest(field.text(), separator, first, rest);
  return next;
}

const char* skipBlanks(const char* pos) {
  while (*pos == ' ' || *pos == '\t') ++pos;
  return pos;
}

const char* skipSpaces(const char* pos) {
  while (*pos == ' ') ++pos;
  return pos;
}

const char* skipTabs(const char* pos) {
  while (*pos == '\t') ++pos;
  return pos;
}

int wordCount(const char* text) {
  int count = 0;
  qoStr word;
  const char* p = text;
  while (*p != '\0') {
    // Only blanks are skipped here; a tab or line end in front makes readWord answer an empty
    // word, consuming that one stop. The length test below keeps such words out of the count, and
    // each round still advances.
    p = readWord(skipSpaces(p), &word);
    if (word.length() > 0) ++count;
  }
  return count;
}

bool parseKeyValue(qoStr text, qoStr* key, qoStr* value) {
  readUntilRest(text.text(), '=', key, value);
  return true;
}

// A third part is cut off by the second '.' and ignored: '8.14.2' gives 8 and 14. Without a '.',
// the second read starts at the NUL and minorText is empty, which toInt reads as 0.
bool parseVersion(int* major, int* minor, qoStr text) {
  qoStr majorText;
  qoStr minorText;
  const char* p = readUntil(text.text(), '.', &majorText);
  readUntil(p, '.', &minorText);
  *major = majorText.toInt();
  *minor = minorText.toInt();
  return true;
}

bool splitTextNumber(qoStr text, qoStr* outText, int* outNumber) {
  std::string rest;
  long long number = 0;
  for (const char* p = text.text(); *p != '\0';) {
    const int n = charLength(p);
    if (n == 1 && *p >= '0' && *p <= '9') {
      number = number * 10 + (*p - '0');
      // Holding the value at every digit, not once at the end, bounds the next step to INT_MAX *
      // 10 + 9, which fits in long long however many digits follow.
      if (number > INT_MAX) number = INT_MAX;
    } else {
      rest.append(p, n);
    }
    p += n;
  }
  *outText = rest.c_str();
  *outNumber = int(number);
  return true;
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// Unsigned so that a long text wraps instead of overflowing.
static int hexValue(const char* text, const char* end) {
  // '1F' gives 1 * 16 + 15 = 31. Beyond eight digits the leading ones are shifted out, so the last
  // eight decide the result.
  uint32_t value = 0;
  for (const char* p = text; p < end; ++p) value = value * 16 + (uint32_t)hexDigitValue(*p);
  return (int)value;
}

int parseHex(qoStr text) {
  const char* p = text.text();
  return hexValue(p, p + std::strlen(p));
}

// A NUL does not stop this walk, so n bytes must be readable; it suits fixed-width digits inside a
// longer text.
int parseHexN(const char* text, int n) {
  if (n <= 0) return 0;
  return hexValue(text, text + n);
}

int byteSum16(const void* data, int length) {
  if (data == nullptr || length <= 0) return 0;
  const unsigned char* bytes = (const unsigned char*)data;
  uint32_t sum = 0;
  // Reducing at each step gives the same result as reducing once at the end, and keeps the sum
  // small for any length: 0xFFFF plus 2 becomes 1.
  for (int i = 0; i < length; ++i) sum = (sum + bytes[i]) & 0xFFFF;
  return (int)sum;
}

uint16_t byteSwap16(uint16_t value) {
  // The shift is done in int, so the cast is what drops the bits above 16: 0x1234 gives 0x3412.
  return (uint16_t)((value >> 8) | (value << 8));
}

uint32_t byteSwap32(uint32_t value) {
  // The masks keep only the middle byte each shift is meant to place: 0x11223344 gives 0x44332211.
  return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

static int clampByte(int v) {
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Clamping before the shifts matters: a red of 300 would otherwise carry into green, and a
// negative value would set bits in the other colours.
static unsigned long makeColour(int red, int green, int blue) {
  return (unsigned long)clampByte(red) | ((unsigned long)clampByte(green) << 8) |
         ((unsigned long)clampByte(blue) << 16);
}

static int red(unsigned long c) { return (int)(c & 0xFF); }
static int green(unsigned long c) { return (int)((c >> 8) & 0xFF); }
static int blue(unsigned long c) { return (int)((c >> 16) & 0xFF); }

unsigned long colorAddClamped(unsigned long colour, int amount) {
  // In 64 bits so that an extreme amount cannot overflow before the clamp.
  auto add = [amount](int v) {
    long long sum = (long long)v + amount;
    return sum < 0 ? 0 : (sum > 255 ? 255 : (int)sum);
  };
  return makeColour(add(red(colour)), add(green(colour)), add(blue(colour)));
}

unsigned long colorInvert(unsigned long colour) {
  return makeColour(255 - red(colour), 255 - green(colour), 255 - blue(colour));
}

// The sums reach at most 510 and makeColour does the clamping: reds of 200 and 100 give 255.
unsigned long colorAddColors(unsigned long a, unsigned long b) {
  return makeColour(red(a) + red(b), green(a) + green(b), blue(a) + blue(b));
}

bool pointInCircle(int centreX, int centreY, int radius, int x, int y) {
  long long dx = (long long)x - centreX;
  long long dy = (long long)y - centreY;
  // Comparing squares avoids a root: with radius 5, an offset of (3, 4) gives 25 < 25 and is
  // outside.
  return dx * dx + dy * dy < (long long)radius * radius;
}

// The bounds are formed in 64 bits so that a centre near the int limits does not overflow. Centre
// 10, tolerance 3 and value 12 give offset -2; on false *offset is left as it was.
bool offsetInRange(int centre, int tolerance, int value, int* offset) {
  long long low = (long long)centre - tolerance;
  long long high = (long long)centre + tolerance;
  if (value < low || value > high) return false;
  *offset = centre - value;
  return true;
}

bool pumpMessages() {
  MSG msg;
  // PeekMessageA returns at once when the queue is empty, so a caller can loop until false to
  // drain it. Window procedures run inside the dispatch below, before this function returns.
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  return true;
}
