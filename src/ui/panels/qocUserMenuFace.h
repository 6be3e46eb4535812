#pragma once
// One cell of a user palette menu group. Kinds: 1 symbol cell, 2 separator
// cell; no cell of the base kind 0 is made. rect is relative to the menu's
// cell area and valid after the group's layoutCells.

#include "qoRect.h"

class qoColorSet;
class qoDraw;
class qocDrawFontBmp;

class qocUserMenuFace {
public:
  enum Kind { kBase = 0, kSymbol = 1, kFramed = 2 };

  explicit qocUserMenuFace(int kind);
  qocUserMenuFace(const qocUserMenuFace&) = delete;
  qocUserMenuFace& operator=(const qocUserMenuFace&) = delete;

  virtual ~qocUserMenuFace();
  // Copies rect; the other cell is of the same class. True.
  virtual bool copyFrom(const qocUserMenuFace* other);
  // A new cell like this one, the caller's; none here.
  virtual qocUserMenuFace* clone() const;
  // Places the cell; the base takes the box as given. True.
  virtual bool setRect(int x, int y, int width, int height, qocDrawFontBmp* font);
  // Draws the cell into the area (ox, oy, aw, ah) of d; the base draws
  // nothing. True when drawn.
  virtual bool draw(qoDraw* d, int ox, int oy, int aw, int ah, qocDrawFontBmp* font,
                    qoColorSet* colours);

  int kind;
  qoRect rect;
};
