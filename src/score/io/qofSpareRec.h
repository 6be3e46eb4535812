#pragma once
// The record kind of the store's lists 2 and 3, which nothing in the
// program fills: it carries only the numbers the store's lookups read (list
// 2 its eighth, list 3 its first). No kind code, no serial form.

#include "qoDataRecord.h"

class qofSpareRec : public qoDataRecord {
public:
  qofSpareRec();
  ~qofSpareRec() override;

  int numbers[8];  // 0
};
