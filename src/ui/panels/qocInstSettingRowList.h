#pragma once
// The rows of the instrument-settings list, owned: clearing the list or
// destroying it deletes every row. Interface thread only.

#include "qoPtrList.h"

class qocInstSettingRow;

class qocInstSettingRowList : public qoPtrList<qocInstSettingRow*> {
public:
  qocInstSettingRowList();
  qocInstSettingRowList(const qocInstSettingRowList&) = delete;
  qocInstSettingRowList& operator=(const qocInstSettingRowList&) = delete;

  ~qocInstSettingRowList() override;
  // Deletes every row, then empties the list; true.
  bool clear() override;
};
