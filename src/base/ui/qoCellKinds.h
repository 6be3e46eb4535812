#pragma once
// The plain cell kinds of a cell list: label, check box, choice, text box,
// push button, slider and number box. The user's input reaches a cell
// through its input operations (click, pick, enter, pressAt), which a
// disabled cell refuses; each accepted input notifies the owner list. The
// pointer operations of qoCell lead to them: a press toggles a check box,
// drops a choice's entries, opens the edit field over a text box or over a
// number box right of its drag handle; a button clicks when let go over
// it; a slider and a number box's handle follow the held press.

#include "qoCell.h"
#include "qoStrList.h"

// Kind 3: a text, left (1) or right (2) aligned in the cell.
class qoCellLabel : public qoCell {
public:
  qoCellLabel(qoStr text, int align);
  ~qoCellLabel() override;
  bool draw(qoDraw& target, int ox, int oy) override;

  int align;
};

// Kind 4: a check box showing its text. Its value is 1 when checked, else 0.
class qoCellCheck : public qoCell {
public:
  explicit qoCellCheck(qoStr text);
  ~qoCellCheck() override;
  int value() const override;
  // Checked for any nonzero value.
  bool setValue(int value) override;
  // Toggles and notifies a change; false (and unchanged) when disabled.
  virtual bool click();
  // The box at the left, ticked when checked, the text beside it.
  bool draw(qoDraw& target, int ox, int oy) override;
  // click; holds nothing.
  bool mouseDown(int px, int py) override;

  unsigned char checked;
};

// Kind 6: a drop-down choice of entries, each a value text and a display
// text. Its value is the selected entry's value, -1 when none is selected.
class qoCellChoice : public qoCell {
public:
  qoCellChoice();
  ~qoCellChoice() override;
  // The selected entry's display text; empty when none.
  qoStr text() const override;
  int value() const override;
  // Selects the first entry whose value text equals the value written
  // with "%d", else the first entry (none when there are no entries).
  bool setValue(int value) override;
  virtual bool addEntry(qoStr value, qoStr label);
  virtual bool clearEntries();
  virtual int entryCount() const;
  // The user picks entry index: selects it and notifies a change; false
  // when disabled or the index is outside the entries.
  virtual bool pick(int index);
  // The selected entry's text in a field with the drop button at the right.
  bool draw(qoDraw& target, int ox, int oy) override;
  // Asks the host to drop the entries unless disabled or empty; holds
  // nothing.
  bool mouseDown(int px, int py) override;

  qoStrList values;
  qoStrList labels;
  int selected;  // entry index, -1 when none
};

// Kind 7: a one-line text that the user edits in place.
class qoCellTextBox : public qoCell {
public:
  qoCellTextBox();
  ~qoCellTextBox() override;
  // The user's finished edit: sets the text and notifies a change; false
  // when disabled.
  virtual bool enterText(qoStr text);
  bool draw(qoDraw& target, int ox, int oy) override;
  // Asks the host for the edit field over the cell unless disabled.
  bool mouseDown(int px, int py) override;
  // enterText.
  bool commitEdit(qoStr text) override;
};

// Kind 8: a push button that reports a click with its (fixed) identifier.
class qoCellButton : public qoCell {
public:
  qoCellButton(qoStr text, int style);
  ~qoCellButton() override;
  // Notifies a click; false when disabled.
  virtual bool click();
  // A raised face, sunken while held down over it, the text centred.
  bool draw(qoDraw& target, int ox, int oy) override;
  // Held unless disabled; the face goes down.
  bool mouseDown(int px, int py) override;
  // The face is down only while the pointer is over the button.
  bool mouseDrag(int px, int py) override;
  // Let go over the button: click.
  bool mouseUp(int px, int py) override;

  int style;
  unsigned char pressed;  // held down with the pointer over it
};

// Kind 9: a horizontal slider over minimum..maximum; its value is kept
// within the range.
class qoCellSlider : public qoCell {
public:
  qoCellSlider(int minimum, int maximum);
  ~qoCellSlider() override;
  // Clamped to minimum..maximum.
  bool setValue(int value) override;
  // A press at x (from the cell's left edge): x - 4 maps linearly onto the
  // range over the width less 8; notifies a change. False when disabled.
  virtual bool pressAt(int x);
  // The value pressAt gives for x, clamped.
  virtual int valueAt(int x) const;
  // A groove along the middle and the knob at the value.
  bool draw(qoDraw& target, int ox, int oy) override;
  // pressAt, held unless disabled.
  bool mouseDown(int px, int py) override;
  // pressAt when the value changes.
  bool mouseDrag(int px, int py) override;

  int minimum, maximum;
};

// Kind 10: a number box over minimum..maximum; its value is kept within
// the range.
class qoCellNumber : public qoCell {
public:
  qoCellNumber(int minimum, int maximum);
  ~qoCellNumber() override;
  // Clamped to minimum..maximum.
  bool setValue(int value) override;
  // The user's typed or dragged value, clamped; notifies a change. False
  // when disabled.
  virtual bool enterValue(int value);
  // The drag handle in the left handleWidth pixels, the value right of it.
  bool draw(qoDraw& target, int ox, int oy) override;
  // Unless disabled: on the handle the press is held and dragging changes
  // the value by one a pixel, upward more; elsewhere the host's edit field
  // opens over the value.
  bool mouseDown(int px, int py) override;
  // The value at the press plus the upward distance, when it changes.
  bool mouseDrag(int px, int py) override;
  bool mouseUp(int px, int py) override;
  // A typed number is entered; a text that is not a number keeps the value.
  bool commitEdit(qoStr text) override;

  static constexpr int kHandleWidth = 24;
  int minimum, maximum;
  unsigned char dragging;  // a press on the handle is held
  int dragY;               // row of that press
  int dragValue;           // the value at that press
};
