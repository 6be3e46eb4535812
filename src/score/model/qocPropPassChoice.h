#pragma once
// Groups of check boxes, 48 pixels wide, four (or eight) to a row, each
// bound to its own parameter number (value 1 checked, 0 not): the passes 1
// to 4 or 1 to 8 of a jump mark, an ending or a pass mark, and the times 1x
// to 8x. The cells always take input.

#include "qocPropField.h"

// One row: "１番" .. "４番".
class qocPropPassChoice : public qocPropField {
public:
  qocPropPassChoice(qocItemParamList* list, int& nextId, qocItem* item, const int (&numbers)[4]);
  ~qocPropPassChoice() override;
  // firstId <= id <= lastId.
  bool ownsCell(int id) const override;
  // setParam (the box's number, check state).
  bool onCellChanged(int id) override;
  // Each box = param (its number).
  bool load() override;

  int firstId, lastId;
  int cellIds[4];
  int numbers[4];
};

// "１番" .. "８番", perRow to a row: two rows of four (the jump marks and
// endings) or one row of eight (the pass mark).
class qocPropPassChoice8 : public qocPropField {
public:
  qocPropPassChoice8(qocItemParamList* list, int& nextId, qocItem* item, const int (&numbers)[8],
                     int perRow = 4);
  ~qocPropPassChoice8() override;
  bool ownsCell(int id) const override;
  bool onCellChanged(int id) override;
  bool load() override;

  int firstId, lastId;
  int cellIds[8];
  int numbers[8];
};

// Two rows: "1x" .. "4x", then "5x" .. "8x".
class qocPropTimesChoice : public qocPropField {
public:
  qocPropTimesChoice(qocItemParamList* list, int& nextId, qocItem* item, const int (&numbers)[8]);
  ~qocPropTimesChoice() override;
  bool ownsCell(int id) const override;
  bool onCellChanged(int id) override;
  bool load() override;

  int firstId, lastId;
  int cellIds[8];
  int numbers[8];
};
