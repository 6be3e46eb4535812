#pragma once

#include <cstdint>

#include "qoDragList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qoCtrl;
class qoCtrlEvent;
class qoDragOp;
class qoDraw;

// The drawn control elements of a window or composite element, in drawing
// order (the first is drawn first and lies lowest), and the drags in
// progress on them. The group never deletes an element; it owns its drags.
//
// Keys, commands, wheel steps and edited texts are offered to the elements
// from the first to the last until one takes them. A press goes to the
// elements under the pointer the same way and the one that takes it is
// followed by a forward drag, so that its pointer's release reaches that
// element (through the drag) and no other; a move is offered to the
// elements first, then to the drags. Interface thread only.
class qoCtrlGroup {
public:
  qoCtrlGroup();
  qoCtrlGroup(const qoCtrlGroup&) = delete;
  qoCtrlGroup& operator=(const qoCtrlGroup&) = delete;
  // Empties the list (no element deleted) and deletes the drags.
  virtual ~qoCtrlGroup();

  // Empties the list; no element is deleted.
  virtual bool clear();
  // setId(id), then appended; answers the element.
  virtual qoCtrl* addWithId(qoCtrl* element, int id);
  virtual qoCtrl* add(qoCtrl* element);
  // i limited to 0 .. count; inserted before position i. A null element
  // is not inserted (answers null).
  virtual qoCtrl* insert(int i, qoCtrl* element);
  // The first element of that kind code, or null.
  virtual qoCtrl* findKind(int kind);
  virtual int indexOf(qoCtrl* element);
  // Takes the element out of the list without deleting it; false when
  // there is none at i.
  virtual bool removeAt(int i);
  // Null outside 0 .. count - 1.
  virtual qoCtrl* at(int i);
  virtual qoDragOp* startForward(qoCtrlEvent* event, qoCtrl* element);
  // The topmost element whose hitTest passes, or null.
  virtual qoCtrl* elementAt(int x, int y);
  // Every element at origin (0, 0), first to last.
  virtual bool drawAll(qoDraw* draw);
  virtual bool onCommand(int source, unsigned command, int code);
  // 1 when an element took the text, else 0.
  virtual int onCommandText(int a, int b, qoStr text);
  virtual bool onKeyDown(uint8_t key);
  virtual bool onKeyUp(uint8_t key);
  // The elements under the pointer in list order, each through
  // startForward; 1 at the first that takes the press, else 0.
  virtual int onMouseDown(qoCtrlEvent* event);
  // 1 at the first element that takes the move; else the drag of the
  // event's pointer moves (1), or 0 without one.
  virtual int onMouseMove(qoCtrlEvent* event);
  // The drag of the event's pointer ends (1), or 0 without one.
  virtual int onMouseUp(qoCtrlEvent* event);
  // 1 at the first element that scrolls, else 0.
  virtual int scrollTo(int v);

  int count() const { return elements.count(); }

  qoPtrList<qoCtrl*> elements;  // not owned
  qoDragList drags;
};
