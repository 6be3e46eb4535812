#pragma once
// The product information's numbered messages, which the score file
// service shows when it refuses a file. The application installs its
// product information at start-up; with none installed the service shows
// the bare values instead.

#include "qoInstalled.h"
#include "qoStr.h"

class qocProductTexts : public qoInstalled<qocProductTexts> {
public:
  virtual ~qocProductTexts() = default;
  // The message about a file format, with the two values filled in (10:
  // major and minor of a file too new to read).
  virtual qoStr formatMessage(int number, qoStr first, qoStr second) const = 0;
  // The message about a file, with one text filled in (6: a path).
  virtual qoStr fileMessage(int number, qoStr text) const = 0;
  // The numbered message (8: not a score file).
  virtual qoStr message(int number) const = 0;
};
