#pragma once
// The cell list that shows the properties of one score item as rows of
// property fields and writes the user's changes back into the item. The
// fields are made by the item (qocItem::makePropertyField) and owned here;
// the column widths below are the ones every field lays its rows out with.

#include "qoCellList.h"
#include "qoPtrList.h"

class qocItem;
class qocPropField;

class qocItemParamList : public qoCellList {
public:
  qocItemParamList();
  // Deletes the fields; the item is not the list's.
  ~qocItemParamList() override;

  // Deletes every field and empties the field list; true.
  virtual bool deleteFields();
  // The first field, in list order, that owns the cell id; none when no
  // field does.
  virtual qocPropField* fieldOfCell(int id) const;
  // load of every field in list order, then updateEnabled of every field;
  // true.
  virtual bool loadAll();

  int labelWidth;  // the label column, 94 pixels
  int valueWidth;  // the value column, 120 pixels (150 in the symbol edit window)
  qocItem* item;   // the item shown; not owned
  int pageMode;    // 0 one page with every property, 1 one group per tab
  int partIndex;
  int barIndex;
  qoPtrList<qocPropField*> fields;  // owned
};
