#pragma once
// Base of the cells of a cell list (qoCellList): one box of a row, with an
// identifier, a kind code, its place and size in the list and a text. The
// list lays cells out and owns them; a cell reports clicks and changes to
// its list with its identifier and a notification code.
//
// Kind codes: 3 label, 4 check box, 6 choice, 7 text box, 8 push button,
// 9 slider, 10 number box, 12 curve graph.

#include "qoStr.h"

class qoCellList;

class qoCell {
public:
  // Notification codes handed to the list with the cell's identifier.
  static constexpr int kClicked = 1;
  static constexpr int kChanged = 2;

  explicit qoCell(int kind);
  qoCell(const qoCell&) = delete;
  qoCell& operator=(const qoCell&) = delete;
  virtual ~qoCell();

  virtual qoStr text() const;
  virtual bool setText(qoStr text);
  // The text's decimal value (0 when it is not a number).
  virtual int value() const;
  // The value written as text.
  virtual bool setValue(int value);
  // Hands (id, code) to the owner list's command operation; false without
  // an owner.
  virtual bool notify(int code);

  int id;                  // -1 when the cell has none
  int kind;
  int x, y;                // in the list, from its top-left corner
  int width, height;
  unsigned char stretch;   // the cell spans the whole row
  unsigned char disabled;  // shown greyed; takes no input
  qoCellList* owner;       // set when the list takes the cell

protected:
  qoStr m_text;
};
