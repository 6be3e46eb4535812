#pragma once
// The text buffer behind qoStr: a NUL-terminated Shift-JIS byte text in a
// heap block that grows on demand.
//
// A qoString without a block is null and reads as the empty text. Every
// assignment leaves a block, so an assigned empty text is empty but not null.
// Byte operations may split a double-byte character; the mb operations and
// the path operations step over the second byte of a double-byte character
// (a lead byte is 0x81-0x9F or 0xE0-0xFC). Failures log a line with the tag
// "qoString" and answer false (or -1), leaving the text usable.

class qoLock;

class qoString {
public:
  qoString();
  qoString(const qoString& other);
  explicit qoString(const char* text);
  explicit qoString(int value);
  explicit qoString(char value);
  explicit qoString(double value);
  virtual ~qoString();

  virtual bool isNull() const;
  // Sets the length to n (>= 0), growing the block when needed, but writes
  // no NUL: the caller writes the text and its NUL right after.
  virtual bool setLength(int n);
  // Frees the block: the text becomes null.
  virtual bool clear();
  virtual int length() const;
  // The byte at 0 <= index < length, else warning 197 and 0.
  virtual char charAt(int index) const;
  // The address of that byte, else warning 185 and a shared dummy byte.
  virtual char* charPtrAt(int index);
  virtual qoString& operator=(const qoString& other);
  // Valid until the next change of this text.
  virtual const char* text() const;
  // Leading decimal number, 0 when there is none or the text is null.
  virtual int toInt() const;
  virtual char firstChar() const;
  virtual double toDouble() const;

  // Numbers become text: int "%d", char "%c" (NUL refused), double "%lf".
  virtual bool assign(double value);
  virtual bool assign(char value);
  virtual bool assign(int value);
  virtual bool assign(const char* text);
  virtual bool assign(const qoString& other);

  // -1, 0 or 1, comparing the texts as unsigned bytes; numbers are compared
  // as their texts ('10' < 9).
  virtual int compare(double value) const;
  virtual int compare(char value) const;
  virtual int compare(int value) const;
  virtual int compare(const char* text) const;
  virtual int compare(const qoString& other) const;

  // Appends; on a null text it assigns.
  virtual bool append(double value);
  virtual bool append(char value);
  virtual bool append(int value);
  virtual bool append(const char* text);
  virtual bool append(const qoString& other);

  // Byte positions and counts.
  virtual bool insert(int pos, const qoString& text);
  virtual bool erase(int pos, int n);
  // n beyond the length keeps everything silently; negative n is an error.
  virtual bool keepLeft(int n);
  // 0 <= n <= length, else error 592.
  virtual bool keepRight(int n);
  virtual bool keepMid(int pos, int n);
  virtual bool trimRight(char c);
  virtual bool trimLeft(char c);
  // Field n (from 0) between separators; beyond the last field, the last one.
  virtual bool keepField(int n, char sep);
  // ASCII letters only, byte by byte.
  virtual bool toUpper();
  virtual bool toLower();
  // First byte position >= start of needle, -1 when none.
  virtual int find(const qoString& needle, int start) const;

  // Character (not byte) positions and counts.
  // The character at index (empty at or past the end) in the shared scratch
  // text. Hold scratchLock() around the call and the copy of the result when
  // other threads may use strings.
  virtual qoString* mbCharAt(int index) const;
  virtual int mbLength() const;
  virtual bool hasDoubleByte() const;
  virtual bool keepMbFrom(int index);
  virtual bool keepMbMid(int index, int n);
  virtual bool keepMbLeft(int n);

  // Path operations on '\'-separated paths.
  // 'D:\a.b\c.d.txt' -> 'c.d'
  virtual bool toFileTitle();
  // 'D:\a.b\c.d.txt' -> 'c.d.txt'
  virtual bool toFileName();
  // 'D:\a.b\c.d.txt' -> 'D:\a.b\c.d'; unchanged without an extension.
  virtual bool removeExtension();
  // 'Song.TXT' -> 'txt'; without an extension the text becomes null.
  virtual bool toExtension();
  // 'D:\a.b\c.d.txt' -> 'D:\a.b'; empty without a backslash.
  virtual bool toDirectory();

  // Bytes of the block, 0 when null.
  int capacity() const { return cap; }

  // Guards the program-wide scratch text that insert, erase, keepRight,
  // keepMid and mbCharAt use; any thread may take it.
  static qoLock& scratchLock();

private:
  bool assignBytes(const char* src, int n, int error);
  bool appendBytes(const char* src, int n, int error);

  char* buf;
  int len;
  int cap;
};
