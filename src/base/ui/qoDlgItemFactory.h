#pragma once

#include "qoStr.h"

class qoFrameItem;

// Makes the drawn items of control frames and dialogs built in code, all
// set up the same way: the kind's defaults, the caller's text and values,
// and groupOwned set so that the group the item is added to deletes it when
// it is cleared. The caller owns the item until then. Answers null when an
// item cannot be allocated. One program-wide instance, used through its
// virtual operations; interface thread only.
class qoDlgItemFactory {
public:
  qoDlgItemFactory();
  virtual ~qoDlgItemFactory();

  // Label: text, colour a, alignment b (1 left, 2 right).
  virtual qoFrameItem* createKind3Pair(qoStr text, int a, int b);
  // Label: text, alignment b.
  virtual qoFrameItem* createKind3(qoStr text, int b);
  // Push button: text, alignment b (2 against the group's right edge).
  virtual qoFrameItem* createKind8(qoStr text, int b);
  // Check box: text.
  virtual qoFrameItem* createKind4(qoStr text);
  // Radio button of radio group a: text.
  virtual qoFrameItem* createKind5(int a, qoStr text);
  // Choice field.
  virtual qoFrameItem* createKind6();
  // Text field.
  virtual qoFrameItem* createKind7();
  // Number box over minimum .. maximum.
  virtual qoFrameItem* createKind10(int minimum, int maximum);
  // Slider over minimum .. maximum.
  virtual qoFrameItem* createKind9(int minimum, int maximum);
  // Table.
  virtual qoFrameItem* createKind11();
  // Curve graph over minimum .. maximum with its marker at value.
  virtual qoFrameItem* createKind12(int minimum, int maximum, int value);
  // Rise and fall preview.
  virtual qoFrameItem* createKind13();

  // The item of that kind number (3 to 13) with the defaults of its kind,
  // through the operations above; null for any other number.
  qoFrameItem* createByKind(int kind);
};
