#include "qoString.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qoLock.h"
#include "qoTextScan.h"
#include "qoTrace.h"

static const char* const logTag = "qoString";

// What a null text reads as; nothing writes it.
static const char emptyText[1] = {0};
// What out-of-range byte addresses point at.
static char dummyByte = 0;

static void logError(int number) { traceLog("E:%s:%d\n", logTag, number); }
static void logWarning(int number) { traceLog("W:%s:%d\n", logTag, number); }

// Bytes of the character at p: 0 at the NUL, 2 for a lead byte and its
// trail byte. A lead byte right before the NUL counts as one byte, so no
// walk ever steps over the NUL.
static int charBytes(const char* p) {
  if (!*p) return 0;
  return (isLeadByte(*p) && p[1]) ? 2 : 1;
}

// The byte position after walking at most n characters from byte position pos.
static int walkChars(const char* text, int pos, int n) {
  for (int i = 0; i < n; ++i) {
    int step = charBytes(text + pos);
    if (!step) break;
    pos += step;
  }
  return pos;
}

// Texts compared as unsigned bytes: -1, 0 or 1.
static int compareTexts(const char* a, const char* b) {
  const unsigned char* x = (const unsigned char*)a;
  const unsigned char* y = (const unsigned char*)b;
  while (*x && *x == *y) {
    ++x;
    ++y;
  }
  if (*x == *y) return 0;
  return *x < *y ? -1 : 1;
}

static void intText(int value, char (&out)[16]) { snprintf(out, sizeof(out), "%d", value); }

// Callers keep magnitudes below 1e55, so the text fits; larger ones are cut.
static void doubleText(double value, char (&out)[64]) { snprintf(out, sizeof(out), "%lf", value); }

// The scratch text and its lock live from first use to the end of the
// process: they are never destroyed, so strings used by other objects'
// static constructors and destructors still find them.
struct Scratch {
  qoLock lock;
  qoString text;
};

static Scratch& scratch() {
  static Scratch* shared = new Scratch;
  return *shared;
}

namespace {
class ScratchHold {
 public:
  ScratchHold() { scratch().lock.enter(); }
  ~ScratchHold() { scratch().lock.leave(); }
  ScratchHold(const ScratchHold&) = delete;
  ScratchHold& operator=(const ScratchHold&) = delete;
};
}  // namespace

qoLock& qoString::scratchLock() { return scratch().lock; }

// A masked copy of a path: only real '.' and '\' survive, every other byte
// (both bytes of a double-byte character included) becomes '-'.
static char* makePathMask(const char* text, int length) {
  char* mask = (char*)malloc((size_t)length + 1);
  if (!mask) return nullptr;
  int i = 0;
  while (i < length) {
    if (isLeadByte(text[i]) && i + 1 < length) {
      mask[i] = mask[i + 1] = '-';
      i += 2;
    } else {
      mask[i] = (text[i] == '.' || text[i] == '\\') ? text[i] : '-';
      ++i;
    }
  }
  mask[length] = '\0';
  return mask;
}

// Scanning the mask from its end: the last backslash, and the last dot after
// it. -1 for none.
static void scanPathMask(const char* mask, int length, int* slash, int* dot) {
  *slash = -1;
  *dot = -1;
  for (int i = length - 1; i >= 0; --i) {
    if (mask[i] == '\\') {
      *slash = i;
      return;
    }
    if (mask[i] == '.' && *dot < 0) *dot = i;
  }
}

// Separator positions of a path, or false (error logged) when the mask
// cannot be made.
static bool pathMarks(const char* text, int length, int error, int* slash, int* dot) {
  char* mask = makePathMask(text, length);
  if (!mask) {
    logError(error);
    return false;
  }
  scanPathMask(mask, length, slash, dot);
  free(mask);
  return true;
}

qoString::qoString() : buf(nullptr), len(0), cap(0) {}

qoString::qoString(const qoString& other) : buf(nullptr), len(0), cap(0) { assign(other); }

qoString::qoString(const char* text) : buf(nullptr), len(0), cap(0) { assign(text); }

qoString::qoString(int value) : buf(nullptr), len(0), cap(0) { assign(value); }

qoString::qoString(char value) : buf(nullptr), len(0), cap(0) { assign(value); }

qoString::qoString(double value) : buf(nullptr), len(0), cap(0) { assign(value); }

qoString::~qoString() { free(buf); }

bool qoString::isNull() const { return buf == nullptr; }

bool qoString::setLength(int n) {
  if (n < 0) return false;
  if ((long long)cap >= (long long)n + 1) {
    len = n;
    return true;
  }
  // Doubling plus the request keeps repeated appends amortised linear.
  long long size = buf ? (long long)n + 2LL * cap + 1 : (long long)n + 1;
  char* block = size <= INT_MAX ? (char*)malloc((size_t)size) : nullptr;
  if (!block) {
    logError(125);
    return false;
  }
  memcpy(block, text(), (size_t)len + 1);
  free(buf);
  buf = block;
  cap = (int)size;
  len = n;
  return true;
}

bool qoString::clear() {
  free(buf);
  buf = nullptr;
  len = 0;
  cap = 0;
  return true;
}

int qoString::length() const { return len; }

char qoString::charAt(int index) const {
  if (index < 0 || index >= len) {
    logWarning(197);
    return 0;
  }
  return buf[index];
}

char* qoString::charPtrAt(int index) {
  if (index < 0 || index >= len) {
    logWarning(185);
    return &dummyByte;
  }
  return buf + index;
}

qoString& qoString::operator=(const qoString& other) {
  assign(other);
  return *this;
}

const char* qoString::text() const { return buf ? buf : emptyText; }

int qoString::toInt() const { return (int)strtol(text(), nullptr, 10); }

char qoString::firstChar() const { return text()[0]; }

double qoString::toDouble() const { return strtod(text(), nullptr); }

bool qoString::assignBytes(const char* src, int n, int error) {
  // A source inside this block is never longer than the block, so it
  // survives setLength; memmove copes with the overlap.
  if (!setLength(n)) {
    logError(error);
    return false;
  }
  memmove(buf, src, (size_t)n);
  buf[n] = '\0';
  return true;
}

bool qoString::appendBytes(const char* src, int n, int error) {
  if ((long long)len + n >= INT_MAX) {  // no int length for the result
    logError(125);
    logError(error);
    return false;
  }
  // Growing frees the block: a source inside it is copied out first.
  char* own = nullptr;
  uintptr_t at = (uintptr_t)src;
  if (buf && at >= (uintptr_t)buf && at < (uintptr_t)buf + (uintptr_t)cap) {
    own = (char*)malloc((size_t)n + 1);
    if (!own) {
      logError(125);
      logError(error);
      return false;
    }
    memcpy(own, src, (size_t)n);
    src = own;
  }
  int old = len;
  bool ok = setLength(old + n);
  if (ok) {
    memcpy(buf + old, src, (size_t)n);
    buf[old + n] = '\0';
  } else {
    logError(error);
  }
  free(own);
  return ok;
}

bool qoString::assign(double value) {
  char t[64];
  doubleText(value, t);
  return assignBytes(t, (int)strlen(t), 298);
}

bool qoString::assign(char value) {
  if (!value) {
    logError(268);
    return false;
  }
  return assignBytes(&value, 1, 276);
}

bool qoString::assign(int value) {
  char t[16];
  intText(value, t);
  return assignBytes(t, (int)strlen(t), 252);
}

bool qoString::assign(const char* text) {
  if (!text) text = emptyText;
  return assignBytes(text, (int)strlen(text), 230);
}

bool qoString::assign(const qoString& other) {
  return assignBytes(other.text(), other.length(), 213);
}

int qoString::compare(double value) const {
  char t[64];
  doubleText(value, t);
  return compareTexts(text(), t);
}

int qoString::compare(char value) const {
  if (!value) logError(268);
  char t[2] = {value, 0};
  return compareTexts(text(), t);
}

int qoString::compare(int value) const {
  char t[16];
  intText(value, t);
  return compareTexts(text(), t);
}

int qoString::compare(const char* text) const {
  return compareTexts(this->text(), text ? text : emptyText);
}

int qoString::compare(const qoString& other) const { return compareTexts(text(), other.text()); }

bool qoString::append(double value) {
  if (!buf) return assign(value);
  char t[64];
  doubleText(value, t);
  return appendBytes(t, (int)strlen(t), 495);
}

bool qoString::append(char value) {
  if (!value) {
    logError(454);
    return false;
  }
  if (!buf) return assign(value);
  return appendBytes(&value, 1, 466);
}

bool qoString::append(int value) {
  if (!buf) return assign(value);
  char t[16];
  intText(value, t);
  return appendBytes(t, (int)strlen(t), 438);
}

bool qoString::append(const char* text) {
  if (!buf) return assign(text);
  if (!text) text = emptyText;
  return appendBytes(text, (int)strlen(text), 409);
}

bool qoString::append(const qoString& other) {
  if (!buf) return assign(other);
  return appendBytes(other.text(), other.length(), 385);
}

bool qoString::insert(int pos, const qoString& text) {
  int n = text.length();
  if (n == 0) return true;
  if (pos < 0 || pos > len) {
    logError(513);
    return false;
  }
  if ((long long)len + n >= INT_MAX) {  // no int length for the result
    logError(125);
    return false;
  }
  ScratchHold hold;
  qoString& tail = scratch().text;
  // The inserted text may be this text (freed by growing) or the scratch
  // text (about to hold the tail): work from a copy then.
  qoString copy;
  const char* src = text.text();
  if (&text == this || &text == &tail) {
    if (!copy.assign(text)) return false;
    src = copy.text();
  }
  if (!tail.assign(this->text() + pos)) return false;
  if (!setLength(len + n)) return false;
  memcpy(buf + pos, src, (size_t)n);
  memcpy(buf + pos + n, tail.text(), (size_t)tail.length() + 1);
  return true;
}

bool qoString::erase(int pos, int n) {
  if (n == 0) return true;
  if (pos < 0 || pos > len) {
    logError(542);
    return false;
  }
  if (n < 0 || (long long)pos + n > len) {
    logError(543);
    return false;
  }
  ScratchHold hold;
  qoString& tail = scratch().text;
  if (!tail.assign(buf + pos + n)) return false;
  setLength(len - n);
  memcpy(buf + pos, tail.text(), (size_t)tail.length() + 1);
  return true;
}

bool qoString::keepLeft(int n) {
  if (n == len) return true;
  if (n < 0) {
    logError(571);
    return false;
  }
  if (n > len) return true;
  len = n;
  buf[n] = '\0';
  return true;
}

bool qoString::keepRight(int n) {
  if (n == len) return true;
  if (n < 0 || n > len) {
    logError(592);
    return false;
  }
  ScratchHold hold;
  qoString& part = scratch().text;
  if (!part.assign(buf + len - n)) return false;
  setLength(n);
  memcpy(buf, part.text(), (size_t)n + 1);
  return true;
}

bool qoString::keepMid(int pos, int n) {
  if (pos < 0 || pos > len) {
    logError(616);
    return false;
  }
  if (n < 0 || (long long)pos + n > len) {
    logError(617);
    return false;
  }
  if (!buf) return true;
  ScratchHold hold;
  qoString& part = scratch().text;
  if (!part.assign(buf + pos)) return false;
  setLength(n);
  memcpy(buf, part.text(), (size_t)n);
  buf[n] = '\0';
  return true;
}

bool qoString::trimRight(char c) {
  int i = len - 1;
  while (i >= 0 && buf[i] == c) --i;
  // A text made only of c (or empty) stays as it is.
  if (i < 0) return true;
  return keepLeft(i + 1);
}

bool qoString::trimLeft(char c) {
  int i = 0;
  while (i < len && buf[i] == c) ++i;
  if (i == len) return true;
  return keepRight(len - i);
}

bool qoString::keepField(int n, char sep) {
  int count = 0;
  int start = 0;
  int i = 0;
  while (i < len) {
    if (buf[i] == sep) {
      if (count == n) break;
      start = i + 1;
      ++count;
      // The byte right after a separator is never itself a separator, so
      // an empty field is not seen. i may pass the end by one here; that
      // stop position makes keepMid refuse and leaves the text whole.
      i += 2;
      continue;
    }
    ++i;
  }
  return keepMid(start, i - start);
}

bool qoString::toUpper() {
  for (int i = 0; i < len; ++i)
    if (buf[i] >= 'a' && buf[i] <= 'z') buf[i] = (char)(buf[i] - 'a' + 'A');
  return true;
}

bool qoString::toLower() {
  for (int i = 0; i < len; ++i)
    if (buf[i] >= 'A' && buf[i] <= 'Z') buf[i] = (char)(buf[i] - 'A' + 'a');
  return true;
}

int qoString::find(const qoString& needle, int start) const {
  int n = needle.length();
  if (start < 0) return -1;
  if (n == 0) return start <= len ? start : -1;
  const char* t = text();
  const char* s = needle.text();
  for (int p = start; p <= len - n; ++p)
    if (memcmp(t + p, s, (size_t)n) == 0) return p;
  return -1;
}

qoString* qoString::mbCharAt(int index) const {
  ScratchHold hold;
  qoString& out = scratch().text;
  // Called on the scratch text itself: read from a copy.
  qoString copy;
  const char* t = text();
  if (this == &out) {
    copy.assign(*this);
    t = copy.text();
  }
  out.assign(emptyText);
  // A negative index has no character, like one past the end.
  int pos = index < 0 ? (int)strlen(t) : walkChars(t, 0, index);
  int n = charBytes(t + pos);
  // At the end this appends the NUL, which append refuses (error 454).
  out.append(t[pos]);
  if (n == 2) out.append(t[pos + 1]);
  return &out;
}

int qoString::mbLength() const {
  const char* t = text();
  int count = 0;
  for (int pos = 0, step; (step = charBytes(t + pos)) != 0; pos += step) ++count;
  return count;
}

bool qoString::hasDoubleByte() const {
  for (const char* p = text(); *p; ++p)
    if (isLeadByte(*p)) return true;
  return false;
}

bool qoString::keepMbFrom(int index) {
  int pos = walkChars(text(), 0, index);
  return keepRight(len - pos);
}

bool qoString::keepMbMid(int index, int n) {
  const char* t = text();
  int pos = walkChars(t, 0, index);
  int end = walkChars(t, pos, n);
  return keepMid(pos, end - pos);
}

bool qoString::keepMbLeft(int n) { return keepLeft(walkChars(text(), 0, n)); }

bool qoString::toFileTitle() {
  int slash, dot;
  if (!pathMarks(text(), len, 924, &slash, &dot)) return false;
  int end = dot >= 0 ? dot : len;
  return keepMid(slash + 1, end - slash - 1);
}

bool qoString::toFileName() {
  int slash, dot;
  if (!pathMarks(text(), len, 969, &slash, &dot)) return false;
  return keepRight(len - slash - 1);
}

bool qoString::removeExtension() {
  int slash, dot;
  if (!pathMarks(text(), len, 1010, &slash, &dot)) return false;
  return dot >= 0 ? keepLeft(dot) : true;
}

bool qoString::toExtension() {
  int slash, dot;
  if (!pathMarks(text(), len, 1051, &slash, &dot)) return false;
  if (dot < 0) return clear();
  if (!keepRight(len - dot - 1)) return false;
  return toLower();
}

bool qoString::toDirectory() {
  int slash, dot;
  if (!pathMarks(text(), len, 1095, &slash, &dot)) return false;
  return keepLeft(slash >= 0 ? slash : 0);
}
