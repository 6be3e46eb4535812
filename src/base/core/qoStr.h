#pragma once
// The string value of the whole system: a Shift-JIS text (code page 932)
// passed and returned by value. Every copy owns its own qoString buffer.
//
// A default-constructed value is null and reads as the empty text; any
// assignment (even of an empty or null value) makes it non-null. Operations
// that answer a qoStr never change the value they are called on; a failing
// step logs (tag "qoString") and leaves the answer as the unchanged text.
// Never keep a pointer into a value's text beyond the statement that got it:
// any assignment or append may move the block.

class qoString;

class qoStr {
public:
  qoStr();
  qoStr(const qoString* other);
  qoStr(const qoString& other);
  qoStr(const qoStr& other);
  qoStr(const char* text);
  qoStr(int value);
  // The NUL character is refused: error 268, the value stays null.
  qoStr(char value);
  // Six decimals: 2.5 becomes '2.500000'.
  qoStr(double value);
  virtual ~qoStr();

  virtual bool isNull() const;
  // Frees the text: the value becomes null.
  virtual bool clear();
  // Bytes, not characters.
  virtual int length() const;
  virtual const char* text() const;
  virtual int toInt() const;
  virtual char firstChar() const;
  virtual double toDouble() const;
  virtual const char* text();
  virtual int toInt();
  virtual char firstChar();
  virtual double toDouble();
  // Out of range: warning 185 and 0.
  virtual char charAt(int index) const;
  // Out of range: warning 185 and a shared dummy byte.
  virtual char* charPtrAt(int index);

  // Comparisons are byte by byte as unsigned bytes; numbers are compared as
  // their texts ('05' != 5, '10' < 9).
  virtual bool operator==(double value) const;
  virtual bool operator==(char value) const;
  virtual bool operator==(int value) const;
  virtual bool operator==(const char* text) const;
  virtual bool operator==(qoStr other) const;
  virtual bool operator!=(double value) const;
  virtual bool operator!=(char value) const;
  virtual bool operator!=(int value) const;
  virtual bool operator!=(const char* text) const;
  virtual bool operator!=(qoStr other) const;
  virtual bool operator<=(double value) const;
  virtual bool operator<=(char value) const;
  virtual bool operator<=(int value) const;
  virtual bool operator<=(const char* text) const;
  virtual bool operator<=(qoStr other) const;
  virtual bool operator>=(double value) const;
  virtual bool operator>=(char value) const;
  virtual bool operator>=(int value) const;
  virtual bool operator>=(const char* text) const;
  virtual bool operator>=(qoStr other) const;
  virtual bool operator<(double value) const;
  virtual bool operator<(char value) const;
  virtual bool operator<(int value) const;
  virtual bool operator<(const char* text) const;
  virtual bool operator<(qoStr other) const;
  virtual bool operator>(double value) const;
  virtual bool operator>(char value) const;
  virtual bool operator>(int value) const;
  virtual bool operator>(const char* text) const;
  virtual bool operator>(qoStr other) const;

  // Assign or append in place; answer a copy of the new value.
  virtual qoStr operator=(double value);
  virtual qoStr operator=(char value);
  virtual qoStr operator=(int value);
  virtual qoStr operator=(const char* text);
  virtual qoStr operator=(qoStr other);
  virtual qoStr operator+=(double value);
  virtual qoStr operator+=(char value);
  virtual qoStr operator+=(int value);
  virtual qoStr operator+=(const char* text);
  virtual qoStr operator+=(qoStr other);
  // A new value: this text followed by the operand's.
  virtual qoStr operator+(double value) const;
  virtual qoStr operator+(char value) const;
  virtual qoStr operator+(int value) const;
  virtual qoStr operator+(const char* text) const;
  virtual qoStr operator+(qoStr other) const;

  // In place; byte positions and counts.
  virtual bool insert(int pos, qoStr text);
  virtual bool erase(int pos, int n);
  virtual bool trimRight(char c);
  virtual bool trimLeft(char c);
  // Trailing, then leading c; a text made only of c stays unchanged.
  virtual bool trim(char c);

  // Copies; byte positions and counts.
  virtual qoStr inserted(int pos, qoStr text) const;
  virtual qoStr erased(int pos, int n) const;
  virtual qoStr trimmedRight(char c) const;
  virtual qoStr trimmedLeft(char c) const;
  virtual qoStr trimmed(char c) const;
  // n beyond the length gives the whole text silently.
  virtual qoStr left(int n) const;
  // n beyond the length gives the whole text with error 592.
  virtual qoStr right(int n) const;
  virtual qoStr mid(int pos, int n) const;
  virtual qoStr from(int pos) const;
  virtual qoStr upper() const;
  virtual qoStr lower() const;
  // Field n (from 0): 'a,b,c' gives 'b' for 1 and 'c' for 2 and beyond.
  virtual qoStr field(int n, char sep) const;
  // First byte position >= start, -1 when none.
  virtual int find(qoStr needle, int start = 0) const;

  // Characters: a double-byte character counts as one.
  // Empty at or past the end (error 454).
  virtual qoStr mbCharAt(int index) const;
  virtual int mbLength() const;
  virtual bool hasDoubleByte() const;
  virtual qoStr mbFrom(int index) const;
  virtual qoStr mbMid(int index, int n) const;
  virtual qoStr mbLeft(int n) const;

  // Paths ('\' separated; a trail byte 0x5C is never a separator).
  // 'D:\a.b\c.d.txt' -> 'c.d'
  virtual qoStr fileTitle() const;
  // 'D:\a.b\c.d.txt' -> 'c.d.txt'
  virtual qoStr fileName() const;
  // 'D:\a.b\c.d.txt' -> 'D:\a.b\c.d'
  virtual qoStr withoutExtension() const;
  // 'Song.TXT' -> 'txt'; empty (null) without an extension.
  virtual qoStr extension() const;
  // 'D:\a.b\c.d.txt' -> 'D:\a.b'; 'D:\' -> 'D:'; empty without a backslash.
  virtual qoStr directory() const;

private:
  static qoString* newImpl();
  static qoString* releaseImpl(qoString* impl);
  static qoString* nullImpl();
  // The owned text, created first when an earlier allocation failed.
  qoString* make();
  // The owned text, or a shared null text to read when there is none.
  const qoString& get() const;

  qoString* impl;
};

// printf-style formatting into a new value. Output of more than 2048 bytes
// (or a formatting failure) gives the empty text.
qoStr strFormat(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
