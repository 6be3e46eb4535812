#pragma once

#include <memory>
#include <vector>

#include "qoCtrl.h"
#include "qoRect.h"
#include "qoStr.h"

class qoBitmap;

// One square button of an icon bar.
class suGuiwIconBarItem {
public:
  suGuiwIconBarItem();

  int32_t id;         // -1 until set: the command posted when pressed
  int32_t iconIndex;  // 0: position in the strip, row by row
  qoStr text;         // kept with the button; not drawn
  qoRect area;
  bool checked;       // drawn highlighted
  bool greyed;        // icon drawn as a silhouette
};

// A row of square icon buttons cut from one icon strip (kind 22). A press
// on a button posts its id (lParam 0) unless the id is 0 and answers the
// id; the window keeps the checked and greyed states. Queries by id reach
// the first button with that id. Interface thread only.
class suGuiwIconBar : public qoCtrl {
public:
  suGuiwIconBar();

  // Owner, strip and icon size, then the spacings.
  virtual bool setup(qoColorSet* owner, qoBitmap* strip, int iconWidth, int iconHeight,
                     int iconInset, int gap, int verticalMargin);
  // Icons per row = strip width / icon width: none (nothing drawn) for an
  // icon width of 0 or less or a strip narrower than one icon.
  virtual bool setStrip(qoBitmap* strip, int iconWidth, int iconHeight);
  virtual bool setSpacing(int iconInset, int gap, int verticalMargin);
  virtual bool clear();
  // Appended; the bar keeps it.
  virtual suGuiwIconBarItem* add(int id, int iconIndex, qoStr text);
  virtual int indexOf(int id);
  virtual suGuiwIconBarItem* button(int id);
  // False (nothing changed) for an id not in the bar.
  virtual bool setGreyed(int id, bool on);
  virtual bool setAllGreyed(bool on);
  virtual bool setChecked(int id, bool on);
  virtual bool isChecked(int id);
  virtual bool uncheckAll();
  // The id of the first button under the event's point; 0 for none.
  virtual int buttonAt(qoCtrlEvent* event);

  // (icon width + 2 x inset + gap) x buttons + gap.
  int preferredWidth(qoDraw* draw) override;
  int preferredHeight(qoDraw* draw) override;
  // The buttons side by side from x + gap; the bar's width becomes what
  // they take (the requested width is not kept).
  bool onLayout() override;
  // At the buttons' areas: the window's origin is not applied.
  bool draw(qoDraw* draw, int originX, int originY) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // Also while disabled: the window decides.
  int onMouseDown(qoCtrlEvent* event) override;

  std::vector<std::unique_ptr<suGuiwIconBarItem>> buttons;
  int32_t gap;             // 0: before each button and after the last
  int32_t verticalMargin;  // 0
  int32_t iconInset;       // 2: between a button's border and its icon
  int32_t iconWidth;       // 20
  int32_t iconHeight;      // 20
  qoBitmap* strip;         // not owned
  int32_t iconsPerRow;
};
