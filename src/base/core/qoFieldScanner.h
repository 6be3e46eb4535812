#pragma once
// Splits Shift-JIS text lines into fields parted by blanks or tabs, where a
// field may be enclosed in apostrophes; and turns a value back into one field.

#include "qoStr.h"

class qoFieldScanner {
public:
  qoFieldScanner();
  virtual ~qoFieldScanner();

  // The last field read; empty before the first read.
  virtual const char* text() const;
  virtual int toInt() const;
  virtual char firstChar() const;
  virtual double toDouble() const;

  // Past separators and tabs; a line end is consumed and stops the skip, so
  // the next read starts on the next line.
  virtual const char* skipSeparators(const char* p);
  virtual const char* readFieldOf(const qoStr* text);
  // Reads one field; answers where to read on (a separator after the field
  // is left for the next read, a line end is consumed, the NUL is answered).
  virtual const char* readField(const char* p);
  // The rest of the line as it stands (separators and quotes kept).
  virtual const char* readRestOfLine(const char* p);
  // 'a b' for a text holding a blank or tab, '' for the empty text, else the
  // text unchanged. Quotes inside are not escaped.
  virtual qoStr quoted(qoStr text);

private:
  qoStr field;
  char separator;
  char quote;
};
