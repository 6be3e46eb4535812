#pragma once

#include "qoBitmap.h"
#include "qoCtrl.h"
#include "qoDragList.h"
#include "qoLock.h"
#include "qoPtrList.h"

// One slot of the element bar: an element (or, without one, empty room)
// placed from the left or the right edge.
class qoCtrlBarItem {
public:
  static constexpr int kLeft = 1;
  static constexpr int kRight = 2;

  // Takes ownership of element (null for a spacer).
  qoCtrlBarItem(int id = -1, int fixedWidth = 0, qoCtrl* element = nullptr, int side = kLeft);
  qoCtrlBarItem(const qoCtrlBarItem&) = delete;
  qoCtrlBarItem& operator=(const qoCtrlBarItem&) = delete;

  // Deletes the element.
  virtual ~qoCtrlBarItem();
  // The element's rect, set directly: the element is not laid out again.
  virtual bool setRect(int x, int y, int w, int h);
  // The element's rect width; 0 without an element.
  virtual int width();

  int32_t id;          // 0 for spacers and separators
  int32_t fixedWidth;  // pixels; 0 or less: the element's preferred width
  qoCtrl* element;     // owned; null for a spacer
  int32_t side;        // kLeft, kRight; any other value: not placed
  bool visible;        // invisible items are not laid out, drawn or hit
  bool selected;       // drawn with the selection frame
};

// Element bar (kind 16): a row of elements, like a tool bar inside a panel,
// placed from the left or the right edge at their own or their preferred
// width; one may be marked selected with a rounded frame. The bar owns its
// items, measures them with its own font, and lets the element under a
// press follow the pointer until the release.
//
// Threads: every operation that reads or changes the items (adding,
// clearing, the by-identifier ones, layout, drawing and the mouse) holds the
// bar's lock, so the bar may be filled or cleared from another thread while
// the interface thread draws and uses it. A pointer answered by the bar
// (item or element) stays valid only until the next clear.
class qoCtrlType16 : public qoCtrl {
public:
  qoCtrlType16();
  // clear, then the members.
  ~qoCtrlType16() override;

  // pressAt.
  int onMouseDown(qoCtrlEvent* event) override;
  // 1 when the event's pointer has a press drag, else 0.
  int onMouseMove(qoCtrlEvent* event) override;
  // 1 when the event's pointer had a press drag, which ends; else 0.
  int onMouseUp(qoCtrlEvent* event) override;
  // Lays the visible items with an element out in the box (see the source),
  // then the bar's rect.
  bool setBounds(int x, int y, int w, int h) override;
  // The panel background when opaque, then the visible elements, the
  // selected ones framed.
  bool draw(qoDraw* draw, int originX, int originY) override;
  // Every press drag ends, releasing its element and the mouse.
  bool releasePresses() override;

  // Measuring font for preferred widths.
  virtual bool setFont(qoStr face, int points);
  // 2 x marginX + the sum of (item width + gap) over every item - gap.
  virtual int preferredBarWidth();
  // The owner for the bar and every element, then setFont.
  virtual bool attachWithFont(qoColorSet* owner, qoStr face, int points);
  virtual bool setMetrics(int marginX, int marginY, int gap);
  // Kept; the bar does not read it.
  virtual bool setBarHeight(int height);
  virtual qoCtrl* elementById(int id);
  // False when no item with the id has an element; else the element's answer.
  virtual bool setElementText(int id, qoStr text);
  virtual bool setElementState(int id, bool on);
  // Deletes every item and its element; true.
  virtual bool clear();
  // Both take ownership of element, also when they answer null (no memory).
  virtual qoCtrlBarItem* addItem(int id, qoCtrl* element);
  virtual qoCtrlBarItem* addItemEx(int id, int width, qoCtrl* element, int side);
  // A left-aligned label, item id 0, on the left at its preferred width.
  virtual qoCtrlBarItem* addLabel(qoStr text);
  // A label aligned by the side code (1 left, 2 right).
  virtual qoCtrlBarItem* addLabelEx(int id, qoStr text, int width, int side);
  virtual qoCtrlBarItem* addButton(int id, qoStr text, int width, int side);
  // A colour holder 4 pixels wide, item id 0.
  virtual qoCtrlBarItem* addSeparator(int side);
  // Empty room, item id 0.
  virtual qoCtrlBarItem* addSpace(int width, int side);
  // The first item with the id; -1 when none.
  virtual int indexOf(int id);
  virtual qoCtrlBarItem* itemById(int id);
  // setElementDisabled with each item's id, in order; true.
  virtual bool setAllDisabled(bool on);
  // False when no item with the id has an element.
  virtual bool setElementDisabled(int id, bool on);
  virtual bool setItemVisible(int id, bool on);
  // False when the bar is empty; else select with the first item's id.
  virtual bool selectFirst();
  // Every item with the id is selected, every other one not; true.
  virtual bool select(int id);
  // The first visible selected item's id; 0 when none.
  virtual int selectedId();
  // The first visible item hit: with an id other than 0 its element takes
  // the press (and the release, the mouse captured meanwhile). Answers that
  // id; 0 when nothing was taken.
  virtual int pressAt(qoCtrlEvent* event);
  // The element (item) of the first visible item whose element is hit.
  virtual qoCtrl* elementAt(int x, int y);
  virtual qoCtrlBarItem* itemAt(int x, int y);

  qoPtrList<qoCtrlBarItem*> items;  // in insertion order; owned
  int32_t gap;                      // pixels between neighbours
  int32_t marginX;                  // left margin of the left items
  int32_t marginY;                  // top and bottom margin
  int32_t barHeight;
  qoLock lock;
  qoBitmap measure;  // 8 x 8, carries the bar's font
  qoDragList drags;  // press drags of pressed elements
};
