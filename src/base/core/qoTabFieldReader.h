#pragma once
// Reads tab-separated fields of a Shift-JIS text line one at a time: a field
// ends at a tab or a line end, and a vertical tab (character 11) stands for
// an empty rest of the line. The list-text readers take their fields from
// an fgets line buffer with it; the last field read is kept for the
// conversions.

#include "qoStr.h"

class qoTabFieldReader {
public:
  qoTabFieldReader();
  virtual ~qoTabFieldReader();

  // The last field read; empty before the first read.
  virtual const char* text() const;
  virtual int toInt() const;
  virtual char firstChar() const;
  virtual double toDouble() const;

  // p + 1 when p stands on a vertical tab, else p.
  virtual const char* skipVerticalTab(const char* p);
  // Past every tab at p.
  virtual const char* skipTabs(const char* p);
  // readTabField on the text's bytes: the answer points into *text, so text
  // must outlive its use (null reads as the empty text).
  virtual const char* readFieldOf(const qoStr* text);
  // Reads one field ending at a tab or a line end (both consumed) and
  // answers where to read on. A vertical tab is not consumed: at one the
  // field is empty and p is answered, so callers step over it with
  // skipVerticalTab. At the NUL the NUL is answered.
  virtual const char* readTabField(const char* p);
  // As readTabField, but a tab belongs to the field: only a line end (or a
  // vertical tab, or the NUL) ends it.
  virtual const char* readLineField(const char* p);

private:
  const char* read(const char* p, bool tabEnds);

  qoStr field;
};
