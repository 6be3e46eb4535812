#pragma once
// One choice of the seven glyph files the print font is made of, read from a
// "*.qovfont" list: lines of a family key, a tab and a file name in the
// list's folder. Keys: "music", "roman", "roman.i", "sans", "sig", "tempo",
// "draw".

#include "qoStr.h"

class qocNotationFontSet {
 public:
  enum { kFamilyCount = 7 };

  qocNotationFontSet();
  virtual ~qocNotationFontSet();

  // Name "default" and every family at its fixed file name in folder. True.
  virtual bool setDefaults(qoStr folder);
  // The defaults in the list's folder, named after the list's file title,
  // then the list's lines; a value that is no safe file name (qoFileName:
  // empty, a path, a device) leaves its family at the default. False
  // (defaults and name kept) when the file cannot be opened.
  virtual bool load(qoStr path);

  // Family n (0 music ... 6 draw, the key order above); empty outside.
  const qoStr& path(int family) const;
  static const char* familyKey(int family);

  qoStr name;
  qoStr musicPath;
  qoStr romanPath;
  qoStr italicPath;
  qoStr sansPath;
  qoStr sigPath;
  qoStr tempoPath;
  qoStr drawPath;
};
