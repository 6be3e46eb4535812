#pragma once

#include "qoPoint.h"
#include "qoStr.h"

class qoDraw;
class qoToolData;
class qoToolFrame;

// One item of a tool frame. The frame places it (position is relative to
// the frame) and owns it; registry and frame are not owned.
class qoToolItem {
public:
  qoToolItem();
  qoToolItem(const qoToolItem&) = delete;
  qoToolItem& operator=(const qoToolItem&) = delete;

  virtual ~qoToolItem();
  // Sets the item's size for the frame's layout; the base keeps it.
  virtual bool measure(qoDraw& draw);
  // Draws the item with its box at (x, y); the base draws nothing.
  virtual bool draw(qoDraw& draw, int x, int y);

  int kind;  // 1 icon button, 2 page counter
  int id;
  qoStr text;
  qoPoint position;
  qoSize size;  // 24 x 24 once added to a frame
  qoToolData* registry;
  qoToolFrame* frame;
};

// A 24 x 24 cell of the registry's icon sheet (16 cells a row).
class qoToolIcon : public qoToolItem {
public:
  qoToolIcon();

  ~qoToolIcon() override;
  // Keyed copy of cell (iconIndex % 16, iconIndex / 16), centred in the box.
  // False, drawing nothing, without a registry to take the sheet from.
  bool draw(qoDraw& draw, int x, int y) override;

  int iconIndex;
};

// "page/count" in 12-point "ＭＳ ゴシック"; the width follows the text.
class qoToolPageCounter : public qoToolItem {
public:
  qoToolPageCounter();

  ~qoToolPageCounter() override;
  // Width = text width + 2 * margin (the height stays).
  bool measure(qoDraw& draw) override;
  // The text centred in the box, in the frame's text colour.
  bool draw(qoDraw& draw, int x, int y) override;

  // "%d/%d" of (page + 1, pageCount), "-" when there are no pages.
  virtual qoStr counterText();
  // The setters keep page in 0 .. pageCount - 1 (0 without pages) and
  // answer whether their value changed.
  virtual bool setPageCount(int n);
  virtual bool firstPage();
  virtual bool lastPage();
  virtual bool stepPage(int delta);

  int page;  // zero-based
  int pageCount;
  int margin;
};
