#pragma once
// Base of the property fields: one editable property of a score item shown
// as rows of cells in an item parameter list. A field adds its cells when
// it is made, reads the item's values into them (load), writes a changed
// cell back (onCellChanged) and decides which of its cells take input
// (updateEnabled). It reaches the item only through its numbered
// parameters, keeps no item values of its own and owns neither the list
// nor the item; its cells are the list's.
//
// Every field class takes, in this order: the list, the next free cell id
// (read and advanced by one per interactive cell; labels have no id), the
// item, the property number (the check-box groups take one per box
// instead), then its own arguments.

#include "qoStr.h"

class qoCell;
class qoCellButton;
class qoCellCheck;
class qoCellChoice;
class qoCellCurve;
class qoCellLabel;
class qoCellNumber;
class qoCellSlider;
class qoCellTextBox;
class qocItem;
class qocItemParamList;

class qocPropField {
public:
  qocPropField(qocItemParamList* list, qocItem* item);
  qocPropField(const qocPropField&) = delete;
  qocPropField& operator=(const qocPropField&) = delete;

  virtual ~qocPropField();
  // Whether the cell id is one of the field's cells; false here.
  virtual bool ownsCell(int id) const;
  // The cell id changed: write it into the item; nothing here. True.
  virtual bool onCellChanged(int id);
  // The item's values into the cells; nothing here. True.
  virtual bool load();
  // Enables and disables the cells by the item's switches; nothing here.
  // True.
  virtual bool updateEnabled();

  qocItemParamList* list;  // not owned
  qocItem* item;           // not owned

  // The cells a field adds at the list's layout position. Interactive cells
  // take the next free id, which advances even when the cell cannot be
  // made; each answers its cell, none when it could not be made. Labels
  // are right aligned.
  static qoCellLabel* addLabel(qocItemParamList* list, qoStr text, int width);
  static qoCellCheck* addCheck(qocItemParamList* list, int& nextId, qoStr text, int width);
  static qoCellChoice* addChoice(qocItemParamList* list, int& nextId, int width);
  static qoCellTextBox* addTextBox(qocItemParamList* list, int& nextId, int width);
  static qoCellNumber* addNumber(qocItemParamList* list, int& nextId, int width, int minimum, int maximum);
  static qoCellSlider* addSlider(qocItemParamList* list, int& nextId, int width, int minimum, int maximum);
  // The graph's height does not count for its row, so it hangs down beside
  // the rows below.
  static qoCellCurve* addCurve(qocItemParamList* list, int& nextId, int width, int height, int minimum,
                               int maximum, int style);
  // A button with a fixed command id, owned by no field.
  static qoCellButton* addButton(qocItemParamList* list, int id, qoStr text, int width);
  static void enable(qoCell* cell, bool enabled);
};

// A field of several rows whose interactive cells hold the ids first..last.
class qocPropRowGroup : public qocPropField {
public:
  // first is the next free id when the field starts; the field sets last
  // when its cells are made.
  qocPropRowGroup(qocItemParamList* list, qocItem* item, int number, int first);
  ~qocPropRowGroup() override;
  // first <= id <= last.
  bool ownsCell(int id) const override;
  // first = id, last = id - 1: the field owns no cell until it is laid out
  // again. Both answer true.
  virtual bool restartCells(int id);
  virtual bool restartCellsAlt(int id);

  int number;  // the property number
  int firstId;
  int lastId;
};
