#pragma once
// Product names and the program's version constants.

#include "qoStr.h"
#include "qocProductTexts.h"

// The version of the program: "9", "77", "230922".
extern const char* const kQoaVersionMajor;
extern const char* const kQoaVersionMinor;
extern const char* const kQoaVersionRelease;

class qoaProductInfo : public qocProductTexts {
public:
  qoaProductInfo();
  qoaProductInfo(const qoaProductInfo&) = delete;
  qoaProductInfo& operator=(const qoaProductInfo&) = delete;

  ~qoaProductInfo() override;
  // The name shown to the user: "Tarnwick Melvora Pro".
  virtual qoStr productName() const;
  // The name used for folders and registry keys: "Tarnwick Melvora".
  virtual qoStr plainProductName() const;
  // The numbered messages of file handling: format 10 (a newer score file,
  // the values read as major and minor), file 6 (a file that cannot be
  // read, with its path), message 8 (not a score file). Other numbers give
  // "エラーが発生しました。エラー番号：%d"; a number with no text of
  // its kind gives the plain message of that number.
  qoStr formatMessage(int number, qoStr first, qoStr second) const override;
  qoStr fileMessage(int number, qoStr text) const override;
  qoStr message(int number) const override;
};
