#pragma once
// One text of a title block (the title, "作詞：" and the like) with its own
// font and the space around it. The pixel values are derived for one
// device by the row that holds the text.

#include "qoDecimal.h"
#include "qoFontDesc.h"
#include "qoPoint.h"
#include "qoStr.h"

class qocTitleText {
public:
  // The reset values.
  qocTitleText();
  // No font: the font description's default.
  qocTitleText(qoStr text, const qoFontSpec* font);
  qocTitleText(const qocTitleText&) = delete;
  qocTitleText& operator=(const qocTitleText&) = delete;

  virtual ~qocTitleText();
  // Empty text, the default font, no spacing, size 0 x 0. True.
  virtual bool reset();
  // None when it cannot be allocated (logged).
  virtual qocTitleText* clone() const;
  // Text, font, both spacings with their pixel values, and size. True.
  virtual bool copyFrom(const qocTitleText& other);

  qoStr text;
  qoFontSpec font;
  qoDecimal spaceAbove;  // millimetres
  qoDecimal spaceBelow;  // millimetres
  int spaceAbovePx;      // device pixels, from setResolution of the row
  int spaceBelowPx;
  qoSize size;  // measured in device pixels
};
