#pragma once
// The cell list that shows the properties of one score item as rows of
// property fields and writes the user's changes back into the item and the
// score. The cursor window shows one page headed by a picture of the item
// (page mode 0); the symbol edit window shows one property group per page
// tab (page mode 1). The fields are made by the item
// (qocItem::makePropertyField) and owned here; the column widths below are
// the ones every field lays its rows out with.
//
// Cell ids: 0 the picture cell; 100..199 the fields' cells; 1 the
// "詳細設定" and 3 the "選択" buttons of the time-signature and tempo rows;
// 2 starts chord-name input; 6 has the owner window post its command.
// The dialogs and chord input are the main window's (qocItemParamHost).

#include "qoCellList.h"
#include "qoPtrList.h"
#include "qocItemPictureCell.h"

class qoWinCellList;
class qocItem;
class qocPropField;
class qocScore;

class qocItemParamList : public qoCellList {
public:
  qocItemParamList();
  // Forgets the item and deletes the fields; the item is not the list's.
  ~qocItemParamList() override;

  // The base's rebuild; the picture cell is the list's own and survives
  // it, and the content is at least minContentWidth wide.
  bool rebuild() override;
  // The cells of the current item: the picture cell in page mode 0, the
  // owner's tabs, then the item's fields (see the source). True.
  bool fill() override;
  // A field's cell (100..199) writes into the item and applies the change;
  // the fixed ids as above. Always true.
  bool onCellCommand(int id, int code) override;
  // The time-signature detail dialog on the item; on OK the item copies
  // the edited copy and the change is applied. False without an owner
  // window, an item or the dialog, or when it refuses the item.
  virtual bool editSignatureDetail(qocItem* item);
  // The tempo selection dialog on a tempo mark; on OK the mark takes the
  // chosen entry. False as editSignatureDetail, and for other items.
  virtual bool selectTempoMark(qocItem* item);
  // Reloads the fields, refreshes the part (time signature, clef, part
  // key) or renumbers the rehearsal marks, then the bar, and redraws the
  // score. True.
  virtual bool applyChange(int typeCode);
  // Property group 0..15 to the tab's picture index and back; groups 0 and
  // 1 share tab 0, which shows group 1. Outside the tables: 0.
  virtual int groupTabCode(int group);
  virtual int tabCodeGroup(int code);
  // Forget the previous item, then show this one; neither rebuilds.
  virtual bool setItemAt(qocItem* item, int bar, int part);
  virtual bool setItem(qocItem* item);
  // Item, picture item, bar and part to none / 0; true.
  virtual bool clearItem();
  // Deletes every field and empties the field list; true.
  virtual bool deleteFields();
  // The first field, in list order, that owns the cell id; none when no
  // field does.
  virtual qocPropField* fieldOfCell(int id) const;
  // load of every field in list order, then updateEnabled of every field;
  // true.
  virtual bool loadAll();

  qocItemPictureCell pictureCell;  // in the cells while shown, never deleted by them
  int labelWidth;  // the label column, 94 pixels
  int valueWidth;  // the value column, 120 pixels (150 in the symbol edit window)
  qocItem* item;   // the item shown; not owned
  int pageMode;    // 0 one page with every property, 1 one group per tab
  int partIndex;
  int barIndex;
  qoPtrList<qocPropField*> fields;  // owned
  qoWinCellList* ownerWindow;       // the window that holds the list; not owned
  int minContentWidth;              // the tabs' width in page mode 1

protected:
  // The score a change refreshes: the program's.
  virtual qocScore* targetScore();

private:
  bool detachPictureCell();
};
