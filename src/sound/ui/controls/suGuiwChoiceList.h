#pragma once

#include <memory>
#include <vector>

#include "qoCtrl.h"
#include "qoRect.h"
#include "qoStr.h"

class qoBitmap;

// One square cell of a choice row.
class suGuiwChoiceItem {
public:
  suGuiwChoiceItem();

  int32_t id;         // -1 until set: posted when the cell is pressed
  qoStr text;         // drawn under the icon when the row shows texts
  int32_t iconIndex;  // 0: position in the strip, row by row
  bool chosen;
  bool greyed;        // ignores presses, icon drawn half blended
  qoRect area;        // window coordinates
};

// A row of square cells, each an icon from an icon strip with an optional
// text under it (kind 15). A press on a cell that is not greyed flips its
// chosen flag, posts (cell id, 10) and answers 10; a disabled row, or a
// press beside every cell, answers 0. Queries by id reach the first cell
// with that id, and so does a press on a later cell sharing it. The cells'
// areas are window coordinates: the row draws at them whatever origin it
// is handed. Interface thread only.
class suGuiwChoiceList : public qoCtrl {
public:
  suGuiwChoiceList();

  // Also takes the owner's icon strip.
  bool setOwner(qoColorSet* owner) override;
  // Icon size, and cells of iconSize + extra each way.
  virtual bool setCellSize(int iconSize, int extra);
  // Icons per row = strip width / icon size: none (no icon drawn) without
  // a strip, for an icon size of 0 or less, or for a strip narrower than
  // one icon.
  virtual bool setStrip(qoBitmap* strip);
  virtual bool setMarginX(int n);
  virtual bool setMarginY(int n);
  virtual bool clear();
  // Appended; the row keeps it.
  virtual suGuiwChoiceItem* add(int id, qoStr text, int iconIndex);
  virtual int indexOf(int id);
  virtual suGuiwChoiceItem* cell(int id);
  virtual bool uncheckAll();
  // False (nothing changed) for an id not in the row.
  virtual bool setChosen(int id, bool on);
  virtual bool isChosen(int id);
  virtual bool setGreyed(int id, bool on);
  virtual bool setAllGreyed(bool on);
  // Width as preferredWidth; height one cell (and the text row when texts
  // are shown) plus the vertical margin above and below.
  virtual bool size(int& width, int& height);
  // The background (when filled), then every cell in its area.
  virtual bool draw(qoDraw* draw);
  virtual bool drawCell(qoDraw* draw, int x, int y, int width, int height,
                        const suGuiwChoiceItem& cell);

  // cells x cell width + 2 x horizontal margin.
  int preferredWidth(qoDraw* draw) override;
  // The cells side by side from x + horizontal margin, a margin after
  // each; the row's area becomes what they take (the requested width and
  // height are not kept).
  bool onLayout() override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;

  std::vector<std::unique_ptr<suGuiwChoiceItem>> cells;
  int32_t iconSize;       // 16
  int32_t cellWidth;      // 20
  int32_t cellHeight;     // 20
  int32_t textRowHeight;  // 18
  int32_t marginX;        // 0
  int32_t marginY;        // 0
  bool showTexts;         // false
  bool fillBackground;    // false
  qoBitmap* strip;        // not owned
  int32_t iconsPerRow;

protected:
  // What a press on a cell with this id does: the first such cell flips.
  virtual bool choosePressed(int id);
  bool flip(int id);
};

// Exactly one chosen cell: a press chooses the pressed cell's id, also
// when it is chosen already (and posts again).
class suGuiwChoiceOne : public suGuiwChoiceList {
public:
  // Unchecks every cell, then chooses the first with the id; false when
  // there is none (every cell stays unchecked).
  virtual bool chooseOnly(int id);
  // The first chosen cell's id; -1 when none is chosen.
  virtual int chosenId();

protected:
  bool choosePressed(int id) override;
};

// Cells chosen independently; starts with a horizontal margin of 2.
class suGuiwChoiceMany : public suGuiwChoiceList {
public:
  suGuiwChoiceMany();

  // False (nothing changed) for an id not in the row.
  virtual bool toggle(int id);
};
