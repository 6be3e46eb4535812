/*
 * Wraps a heap-allocated qoString in a value type and forwards the text work to it. Reads go
 * through get(), which falls back to one shared null text when the value has no qoString; writes
 * go through make(), which tries the allocation again. Operations that answer a new text run their
 * change on a local copy in changedCopy, so the value itself is only read. mbCharAt additionally
 * holds the qoString scratch lock, because its result passes through a text shared by all threads.
 */
#include "qoStr.h"

#include <cstdarg>
#include <cstdio>
#include <new>

#include "qoLock.h"
#include "qoString.h"

// Read in place of a value whose qoString could not be allocated. Never
// destroyed, so values used during static destruction still find it.
static const qoString& nullString() {
  // Built on the first call, so static constructors in other files can already read null values.
  static const qoString* shared = new qoString;
  return *shared;
}

// A failed allocation gives null instead of an exception; the constructors, get() and make() all
// allow for a null impl.
qoString* qoStr::newImpl() { return new (std::nothrow) qoString; }

qoString* qoStr::releaseImpl(qoString* impl) {
  delete impl;
  return nullImpl();
}

qoString* qoStr::nullImpl() { return nullptr; }

// Null only when the allocation fails again, so every writer must test the answer before using
// impl.
qoString* qoStr::make() {
  if (!impl) impl = newImpl();
  return impl;
}

const qoString& qoStr::get() const { return impl ? *impl : nullString(); }

qoStr::qoStr() : impl(newImpl()) {}

qoStr::qoStr(const qoString* other) : impl(newImpl()) {
  if (impl && other) impl->assign(*other);
}

qoStr::qoStr(const qoString& other) : impl(newImpl()) {
  if (impl) impl->assign(other);
}

// Copying a null value gives an empty value that is not null: assign makes a block even for length
// 0.
qoStr::qoStr(const qoStr& other) : impl(newImpl()) {
  if (impl) impl->assign(other.get());
}

qoStr::qoStr(const char* text) : impl(newImpl()) {
  if (impl) impl->assign(text);
}

qoStr::qoStr(int value) : impl(newImpl()) {
  if (impl) impl->assign(value);
}

qoStr::qoStr(char value) : impl(newImpl()) {
  if (impl) impl->assign(value);
}

qoStr::qoStr(double value) : impl(newImpl()) {
  if (impl) impl->assign(value);
}

qoStr::~qoStr() { impl = releaseImpl(impl); }

bool qoStr::isNull() const { return get().isNull(); }

// Frees only the text; the qoString object stays and serves the next assignment.
bool qoStr::clear() { return impl ? impl->clear() : true; }

int qoStr::length() const { return get().length(); }

const char* qoStr::text() const { return get().text(); }
int qoStr::toInt() const { return get().toInt(); }
char qoStr::firstChar() const { return get().firstChar(); }
double qoStr::toDouble() const { return get().toDouble(); }
// The non-const readers answer the same as the const ones and do not create a missing qoString.
const char* qoStr::text() { return get().text(); }
int qoStr::toInt() { return get().toInt(); }
char qoStr::firstChar() { return get().firstChar(); }
double qoStr::toDouble() { return get().toDouble(); }

// The terminator is out of range too: for 'abc', index 3 logs the warning and answers 0.
char qoStr::charAt(int index) const {
  // Only reads: the address is taken for its range check and warning.
  return *const_cast<qoString&>(get()).charPtrAt(index);
}

char* qoStr::charPtrAt(int index) {
  // Without a qoString every index is out of range: the dummy byte.
  return const_cast<qoString&>(impl ? *impl : nullString()).charPtrAt(index);
}

// compare answers -1, 0 or 1 and each operator tests its sign. The number becomes text first, so
// '2.5' == 2.5 is false: it is compared with '2.500000'. A null value equals the empty text.
bool qoStr::operator==(double value) const { return get().compare(value) == 0; }
// A NUL character logs error 268 and is compared as the empty text.
bool qoStr::operator==(char value) const { return get().compare(value) == 0; }
bool qoStr::operator==(int value) const { return get().compare(value) == 0; }
bool qoStr::operator==(const char* text) const { return get().compare(text) == 0; }
bool qoStr::operator==(qoStr other) const { return get().compare(other.get()) == 0; }
bool qoStr::operator!=(double value) const { return get().compare(value) != 0; }
bool qoStr::operator!=(char value) const { return get().compare(value) != 0; }
bool qoStr::operator!=(int value) const { return get().compare(value) != 0; }
bool qoStr::operator!=(const char* text) const { return get().compare(text) != 0; }
bool qoStr::operator!=(qoStr other) const { return get().compare(other.get()) != 0; }
bool qoStr::operator<=(double value) const { return get().compare(value) <= 0; }
bool qoStr::operator<=(char value) const { return get().compare(value) <= 0; }
bool qoStr::operator<=(int value) const { return get().compare(value) <= 0; }
bool qoStr::operator<=(const char* text) const { return get().compare(text) <= 0; }
bool qoStr::operator<=(qoStr other) const { return get().compare(other.get()) <= 0; }
bool qoStr::operator>=(double value) const { return get().compare(value) >= 0; }
bool qoStr::operator>=(char value) const { return get().compare(value) >= 0; }
bool qoStr::operator>=(int value) const { return get().compare(value) >= 0; }
bool qoStr::operator>=(const char* text) const { return get().compare(text) >= 0; }
bool qoStr::operator>=(qoStr other) const { return get().compare(other.get()) >= 0; }
bool qoStr::operator<(double value) const { return get().compare(value) < 0; }
bool qoStr::operator<(char value) const { return get().compare(value) < 0; }
bool qoStr::operator<(int value) const { return get().compare(value) < 0; }
bool qoStr::operator<(const char* text) const { return get().compare(text) < 0; }
bool qoStr::operator<(qoStr other) const { return get().compare(other.get()) < 0; }
bool qoStr::operator>(double value) const { return get().compare(value) > 0; }
bool qoStr::operator>(char value) const { return get().compare(value) > 0; }
bool qoStr::operator>(int value) const { return get().compare(value) > 0; }
bool qoStr::operator>(const char* text) const { return get().compare(text) > 0; }
bool qoStr::operator>(qoStr other) const { return get().compare(other.get()) > 0; }

// The answer is a separate copy, so each assignment duplicates the text once more, and changing
// the answer does not change this value.
qoStr qoStr::operator=(double value) {
  if (make()) impl->assign(value);
  return *this;
}

qoStr qoStr::operator=(char value) {
  if (make()) impl->assign(value);
  return *this;
}

qoStr qoStr::operator=(int value) {
  if (make()) impl->assign(value);
  return *this;
}

// text may point into this value's own block: assign moves the bytes with overlap allowed. A null
// pointer counts as the empty text.
qoStr qoStr::operator=(const char* text) {
  if (make()) impl->assign(text);
  return *this;
}

qoStr qoStr::operator=(qoStr other) {
  if (make()) impl->assign(other.get());
  return *this;
}

// Appending to a null value acts as an assignment, here and in the other overloads.
qoStr qoStr::operator+=(double value) {
  if (make()) impl->append(value);
  return *this;
}

qoStr qoStr::operator+=(char value) {
  if (make()) impl->append(value);
  return *this;
}

qoStr qoStr::operator+=(int value) {
  if (make()) impl->append(value);
  return *this;
}

qoStr qoStr::operator+=(const char* text) {
  if (make()) impl->append(text);
  return *this;
}

// The operand is already a copy, so appending a value to itself doubles the text.
qoStr qoStr::operator+=(qoStr other) {
  if (make()) impl->append(other.get());
  return *this;
}

// The operations answering a new value change a copy of this text and
// answer a value made from it, which is never null.
template <typename Change>
static qoStr changedCopy(const qoString& original, Change change) {
  // The callers' lambdas capture by reference, which holds because change runs before they return.
  // Whether the change succeeded is not passed on.
  qoString copy(original);
  change(copy);
  return qoStr(copy);
}

qoStr qoStr::operator+(double value) const {
  return changedCopy(get(), [&](qoString& s) { s.append(value); });
}
qoStr qoStr::operator+(char value) const {
  return changedCopy(get(), [&](qoString& s) { s.append(value); });
}
qoStr qoStr::operator+(int value) const {
  return changedCopy(get(), [&](qoString& s) { s.append(value); });
}
qoStr qoStr::operator+(const char* text) const {
  return changedCopy(get(), [&](qoString& s) { s.append(text); });
}
qoStr qoStr::operator+(qoStr other) const {
  return changedCopy(get(), [&](qoString& s) { s.append(other.get()); });
}

// pos may equal the length, which appends. An empty text succeeds at any pos, as nothing is
// inserted.
bool qoStr::insert(int pos, qoStr text) { return make() ? impl->insert(pos, text.get()) : false; }

// A range past the end is refused, not shortened: on 'abcd', erase(1, 2) leaves 'ad' and erase(3,
// 2) changes nothing.
bool qoStr::erase(int pos, int n) { return make() ? impl->erase(pos, n) : false; }

bool qoStr::trimRight(char c) { return make() ? impl->trimRight(c) : false; }

bool qoStr::trimLeft(char c) {
  if (make()) impl->trimLeft(c);
  return true;
}

bool qoStr::trim(char c) {
  if (make()) {
    // With 'x', 'xxabx' first becomes 'xxab', then 'ab'.
    impl->trimRight(c);
    impl->trimLeft(c);
  }
  return true;
}

qoStr qoStr::inserted(int pos, qoStr text) const {
  return changedCopy(get(), [&](qoString& s) { s.insert(pos, text.get()); });
}
qoStr qoStr::erased(int pos, int n) const {
  return changedCopy(get(), [&](qoString& s) { s.erase(pos, n); });
}
qoStr qoStr::trimmedRight(char c) const {
  return changedCopy(get(), [&](qoString& s) { s.trimRight(c); });
}
qoStr qoStr::trimmedLeft(char c) const {
  return changedCopy(get(), [&](qoString& s) { s.trimLeft(c); });
}

qoStr qoStr::trimmed(char c) const {
  return changedCopy(get(), [&](qoString& s) {
    s.trimRight(c);
    s.trimLeft(c);
  });
}

qoStr qoStr::left(int n) const {
  return changedCopy(get(), [&](qoString& s) { s.keepLeft(n); });
}
qoStr qoStr::right(int n) const {
  return changedCopy(get(), [&](qoString& s) { s.keepRight(n); });
}
// The range must fit: on 'abcd', mid(1, 2) gives 'bc', but mid(3, 2) is refused and gives the
// whole text.
qoStr qoStr::mid(int pos, int n) const {
  return changedCopy(get(), [&](qoString& s) { s.keepMid(pos, n); });
}
// Turned into a count from the right: on 'abcd', from(1) keeps 3 bytes, 'bcd', and from(4) gives
// the empty text. from(5) asks for -1 bytes and is refused, leaving the whole text.
qoStr qoStr::from(int pos) const {
  return changedCopy(get(), [&](qoString& s) { s.keepRight(length() - pos); });
}
qoStr qoStr::upper() const {
  return changedCopy(get(), [&](qoString& s) { s.toUpper(); });
}
qoStr qoStr::lower() const {
  return changedCopy(get(), [&](qoString& s) { s.toLower(); });
}
// A separator directly after another one is taken as text: field 1 of 'a,,b' is ',b'.
qoStr qoStr::field(int n, char sep) const {
  return changedCopy(get(), [&](qoString& s) { s.keepField(n, sep); });
}

// An empty needle is found at start itself, as long as start is not past the end; a negative start
// gives -1.
int qoStr::find(qoStr needle, int start) const { return get().find(needle.get(), start); }

qoStr qoStr::mbCharAt(int index) const {
  // The character lives in the shared scratch text: copy it out before
  // another thread can take the scratch lock (the lock is recursive).
  qoLock& lock = qoString::scratchLock();
  lock.enter();
  // The inner call takes the same lock and releases it on return; only the outer hold keeps the
  // scratch text unchanged while it is copied.
  qoStr character(get().mbCharAt(index));
  lock.leave();
  return character;
}

int qoStr::mbLength() const { return get().mbLength(); }

bool qoStr::hasDoubleByte() const { return get().hasDoubleByte(); }

// The walk stops at the end, so an index past it gives the empty text, where from() would refuse.
// With 'A', a double-byte character and 'B' (4 bytes), index 2 is byte 3 and leaves 'B'.
qoStr qoStr::mbFrom(int index) const {
  return changedCopy(get(), [&](qoString& s) { s.keepMbFrom(index); });
}
// Both ends stop at the end of the text, so too large an n gives what is left, unlike mid().
qoStr qoStr::mbMid(int index, int n) const {
  return changedCopy(get(), [&](qoString& s) { s.keepMbMid(index, n); });
}
qoStr qoStr::mbLeft(int n) const {
  return changedCopy(get(), [&](qoString& s) { s.keepMbLeft(n); });
}

qoStr qoStr::fileTitle() const {
  return changedCopy(get(), [&](qoString& s) { s.toFileTitle(); });
}
qoStr qoStr::fileName() const {
  return changedCopy(get(), [&](qoString& s) { s.toFileName(); });
}
// Only a dot after the last backslash counts: 'D:\a.b\c' stays unchanged.
qoStr qoStr::withoutExtension() const {
  return changedCopy(get(), [&](qoString& s) { s.removeExtension(); });
}
qoStr qoStr::extension() const {
  return changedCopy(get(), [&](qoString& s) { s.toExtension(); });
}
qoStr qoStr::directory() const {
  return changedCopy(get(), [&](qoString& s) { s.toDirectory(); });
}

qoStr strFormat(const char* format, ...) {
  const int limit = 2048;
  qoString out;
  if (!format || !out.setLength(limit)) return qoStr("");
  // Taken after setLength, which makes the block; before that, index 0 would be out of range and
  // give the dummy byte.
  char* block = out.charPtrAt(0);
  va_list args;
  va_start(args, format);
  // Length-limited: longer output is cut at the block, then refused below.
  int n = vsnprintf(block, (size_t)limit + 1, format, args);
  va_end(args);
  // vsnprintf answers the length the full output would need: 2048 is accepted, 2049 gives the
  // empty text.
  if (n < 0 || n > limit) n = 0;
  // n never exceeds the size already reserved, so the block does not move and the pointer stays
  // valid for the terminator, which also hides cut output when n is 0.
  out.setLength(n);
  block[n] = '\0';
  return qoStr(out);
}
