#pragma once
// The program's command line split into words. Only a blank separates words
// (tabs are ordinary bytes); double quotes keep blanks inside a word and are
// not part of it, and a closing quote ends the word even when letters follow
// at once. A Shift-JIS character is taken whole, so a second byte 0x20 or
// 0x22 stays in the word. Words that start with "-" are options, the others
// arguments (files to open), each in command-line order. CR and LF are
// dropped; empty words are not kept.

#include "qoStrList.h"

class qoaCmdLine {
public:
  qoaCmdLine();
  qoaCmdLine(const qoaCmdLine&) = delete;
  qoaCmdLine& operator=(const qoaCmdLine&) = delete;

  virtual ~qoaCmdLine();
  // Empties both lists, then fills them from the NUL-terminated text (null
  // reads as empty). A lead byte as the last byte of the text is dropped.
  // True.
  virtual bool split(const char* text);

  qoStrList arguments;
  qoStrList options;  // hyphen included
};
