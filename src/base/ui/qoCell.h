#pragma once
// Base of the cells of a cell list (qoCellList): one box of a row, with an
// identifier, a kind code, its place and size in the list and a text. The
// list lays cells out and owns them; a cell reports clicks and changes to
// its list with its identifier and a notification code.
//
// Kind codes: 3 label, 4 check box, 6 choice, 7 text box, 8 push button,
// 9 slider, 10 number box, 12 curve graph.
//
// A cell draws itself into its window's surface at the list's origin and
// takes the pointer in its own coordinates (from its top-left corner): a
// press the cell holds is followed to the release, and the window keeps
// the mouse meanwhile. What needs a window of its own (the edit field, the
// drop list) the cell asks of the list's host.

#include "qoStr.h"

class qoCellHost;
class qoCellList;
class qoDraw;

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

  // Draws the cell at (ox + x, oy + y); the base draws nothing. True.
  virtual bool draw(qoDraw& target, int ox, int oy);
  // A press at (px, py) in the cell; true when the cell holds it and wants
  // the drags and the release. The base takes none.
  virtual bool mouseDown(int px, int py);
  // A held press moved to (px, py), which may lie outside the cell. True
  // when the cell changed (the window redraws).
  virtual bool mouseDrag(int px, int py);
  // A held press let go at (px, py). True when the cell changed.
  virtual bool mouseUp(int px, int py);
  // The user's finished edit from the host's edit field; the base takes
  // none (false).
  virtual bool commitEdit(qoStr text);
  // The owner list's host; none without one.
  qoCellHost* host() const;
  // (px, py) from the cell's top-left corner lies in the cell.
  bool contains(int px, int py) const;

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
