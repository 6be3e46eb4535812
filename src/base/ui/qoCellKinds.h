#pragma once
// The plain cell kinds of a cell list: label, check box, choice, text box,
// push button, slider and number box. The user's input reaches a cell
// through its input operations (click, pick, enter, pressAt), which a
// disabled cell refuses; each accepted input notifies the owner list.

#include "qoCell.h"
#include "qoStrList.h"

// Kind 3: a text, left (1) or right (2) aligned in the cell.
class qoCellLabel : public qoCell {
public:
  qoCellLabel(qoStr text, int align);
  ~qoCellLabel() override;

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
};

// Kind 8: a push button that reports a click with its (fixed) identifier.
class qoCellButton : public qoCell {
public:
  qoCellButton(qoStr text, int style);
  ~qoCellButton() override;
  // Notifies a click; false when disabled.
  virtual bool click();

  int style;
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

  int minimum, maximum;
};
