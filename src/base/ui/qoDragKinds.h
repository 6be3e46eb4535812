#pragma once

#include "qoDragOp.h"

class qoCtrl;
class qoCtrlEvent;

// The library's drag kinds on drawn control elements (qoCtrl). Each one
// captures the mouse through its event record while it runs and releases
// it in end. Below, y0 is the start point's y and y the context's current y.
//
// The integer, floating and click kinds act on the base's target, which
// must be a qoCtrl, and carry an item id that end reports by WM_COMMAND;
// the others keep their element in a field of their own and report nothing.
// A kind started without an element skips every call on it.

// Forwards every move and the release to the element.
class qoDragForward : public qoDragOp {
public:
  qoDragForward();
  ~qoDragForward() override;
  bool move() override;
  bool end() override;
  bool isFor(const void* object) const override;
  // A null element only captures and releases the mouse.
  virtual bool start(qoCtrlEvent* event, qoCtrl* element);

  qoCtrl* element;
};

// Drags an integer of the target: the whole range in 128 pixels of upward
// drag at sensitivity 1.0 (up raises the value).
class qoDragInt : public qoDragOp {
public:
  qoDragInt();
  ~qoDragInt() override;
  bool move() override;
  bool end() override;
  bool isFor(const void* object) const override;
  virtual bool start(qoCtrlEvent* event, qoCtrl* element, int id, int minimum, int maximum,
                     double sensitivity);

  int startValue;
  double step;  // value per pixel
  int minimum;
  int maximum;
};

// Drags a floating value of the target: the whole range per pixel of
// downward drag (down raises the value).
class qoDragDouble : public qoDragOp {
public:
  qoDragDouble();
  ~qoDragDouble() override;
  bool move() override;
  bool end() override;
  bool isFor(const void* object) const override;
  virtual bool start(qoCtrlEvent* event, qoCtrl* element, int id, double minimum,
                     double maximum);

  double startValue;
  double factor;  // value per pixel
  double minimum;
  double maximum;
};

// A click: nothing happens until the release, which hands the drag to the
// target's onNote. begin is its start; the item id is -1 until then.
class qoDragClick : public qoDragOp {
public:
  qoDragClick();
  ~qoDragClick() override;
  // target must be a qoCtrl (or null).
  bool begin(qoCtrlEvent* event, void* target, int id) override;
  bool move() override;
  bool end() override;
  bool isFor(const void* object) const override;
};

// One key held by a pointer on a keyboard-like element: the start captures
// the mouse, a move does nothing, the release hands the record (and with it
// the key) to the element's onNote. Reports nothing by itself.
class qoDragNote : public qoDragOp {
public:
  qoDragNote();
  ~qoDragNote() override;
  bool move() override;
  bool end() override;
  bool isFor(const void* object) const override;
  virtual bool start(qoCtrlEvent* event, qoCtrl* element, int key);

  qoCtrl* element;
  int key;  // kept after the end, for the element to read
};

// Drags the element's own value (up raises it by factor per pixel) and
// applies it on every move.
class qoDragValue : public qoDragOp {
public:
  qoDragValue();
  ~qoDragValue() override;
  bool move() override;
  bool end() override;
  bool isFor(const void* object) const override;
  virtual bool start(qoCtrlEvent* event, qoCtrl* element, double factor);

  qoCtrl* element;
  int startValue;
  double factor;
};

// Forwards every move to the element and applies it; the release applies
// and notifies.
class qoDragApply : public qoDragOp {
public:
  qoDragApply();
  ~qoDragApply() override;
  bool move() override;
  bool end() override;
  bool isFor(const void* object) const override;
  virtual bool start(qoCtrlEvent* event, qoCtrl* element);

  qoCtrl* element;
};

// Gives the element onMouseDown at the start and onMouseUp at the release.
class qoDragPress : public qoDragOp {
public:
  qoDragPress();
  ~qoDragPress() override;
  bool move() override;
  bool end() override;
  bool isFor(const void* object) const override;
  virtual bool start(qoCtrlEvent* event, qoCtrl* element);

  qoCtrl* element;
};

// Steps the element's value once at the press (past the maximum it wraps
// to the minimum); the release is that of qoDragPress.
class qoDragStep : public qoDragOp {
public:
  qoDragStep();
  ~qoDragStep() override;
  bool move() override;
  bool end() override;
  bool isFor(const void* object) const override;
  virtual bool start(qoCtrlEvent* event, qoCtrl* element);

  qoCtrl* element;
};
