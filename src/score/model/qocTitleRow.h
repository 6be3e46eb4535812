#pragma once
// One of the four areas of a title block: texts stacked top to bottom and
// aligned among themselves. Used in three steps before drawing:
// setResolution, measure, computeHeight.

#include "qoDecimal.h"
#include "qoPtrList.h"
#include "qoStr.h"

class imgData;
class qoDraw;
class qocTitleText;

class qocTitleRow {
public:
  // The reset values.
  qocTitleRow();
  qocTitleRow(const qocTitleRow&) = delete;
  qocTitleRow& operator=(const qocTitleRow&) = delete;

  // Deletes the texts.
  virtual ~qocTitleRow();
  // No texts, placement 2, alignment 1, top margin 0 mm, gap 2 mm, derived
  // values 0. True.
  virtual bool reset();
  // Deletes every text. True.
  virtual bool clearTexts();
  // None when it cannot be allocated (logged).
  virtual qocTitleRow* clone() const;
  // reset, a clone of each of other's texts, then its settings and derived
  // values; false when a text cannot be copied.
  virtual bool copyFrom(const qocTitleRow& other);
  // The row takes the text; refused (false, the caller keeps it) when it is
  // none or the list cannot grow.
  virtual bool append(qocTitleText* text);
  // As append, at 0..count; any other index is refused.
  virtual bool insertAt(int index, qocTitleText* text);
  // None outside the list.
  virtual qocTitleText* textAt(int index) const;
  // Deletes the text there; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent.
  virtual int indexOf(const qocTitleText* text) const;
  // Each text's size in its font scaled by fontScale on the context, and
  // widthPx the widest. The context only measures.
  virtual bool measure(qoDraw* context, double fontScale);
  // The pixel values of the millimetre settings at dotsPerInch.
  virtual bool setResolution(int dotsPerInch);
  // heightPx from the pixel values and the measured sizes; an empty row
  // comes out negative (top margin minus one gap).
  virtual bool computeHeight();
  // Left edge of the text in a row whose left edge is at x.
  virtual int elementX(int x, const qocTitleText* text) const;
  // The texts as font and text items of the drawing, the row's top-left
  // corner at (x, y). The colour is given when the drawing is drawn; the
  // argument is kept for the callers and not recorded.
  virtual bool draw(imgData* drawing, int x, int y, double fontScale, int colour);

  int count() const { return texts.count(); }

  qoPtrList<qocTitleText*> texts;  // owned, top to bottom
  int verticalPlacement;           // 1 top of the block, 2 below the title row
  int alignment;                   // 1 left, 2 right, anything else centred
  qoDecimal topMargin;             // millimetres
  qoDecimal gap;                   // millimetres between texts
  int topMarginPx;
  int gapPx;
  int widthPx;   // the widest text
  int heightPx;  // the whole row
};

// Appends a new text in "ＭＳ Ｐゴシック" (regular, Japanese character set)
// at the point size to the row, as the default and generated title texts
// are made. False, with nothing appended, when the text cannot be made or
// the row refuses it; the caller logs.
bool appendGothicTitleText(qocTitleRow& row, qoStr text, int points);
