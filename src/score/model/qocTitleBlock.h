#pragma once
// The heading of a score above its first system: four rows of texts. The
// title row stands at the top, centred; the left, centre and right rows
// stand below it (vertical placement 2) or beside it (1). Used in the
// order setResolution, measure, computeHeights; then height and draw.

#include "qoStr.h"
#include "qocTitleRow.h"

class imgData;
class qoDraw;

class qocTitleBlock {
public:
  // The reset values.
  qocTitleBlock();
  qocTitleBlock(const qocTitleBlock&) = delete;
  qocTitleBlock& operator=(const qocTitleBlock&) = delete;

  virtual ~qocTitleBlock();
  // clear and no name; the title row centred at the top, the centre row
  // centred, the other three rows below the title row. The left and right
  // rows keep their alignment and every row its margins. True.
  virtual bool reset();
  // Deletes the texts of the four rows. True.
  virtual bool clear();
  // The block "default": "タイトル" 40 pt on the title row, "作詞：" on the
  // left row, "作曲：" and "編曲：" on the right row (20 pt); false when a
  // text cannot be allocated.
  virtual bool setDefaults();
  // None when it cannot be allocated (logged).
  virtual qocTitleBlock* clone() const;
  // reset, then the name and a copy of each row.
  virtual bool copyFrom(const qocTitleBlock& other);
  // The name, or "ﾕｰｻﾞ設定" when it is empty.
  virtual qoStr displayName() const;
  virtual bool measure(qoDraw* context, double fontScale);
  virtual bool setResolution(int dotsPerInch);
  virtual bool computeHeights();
  // In pixels, never negative.
  virtual int height() const;
  // Left edge of content of contentWidth in the span x..x + width: 1 at
  // its left, 2 at its right, anything else centred.
  virtual int alignX(int x, int width, int contentWidth, int alignment) const;
  // The rows as items of the drawing, the block's top-left corner at
  // (x, y). The colour is given when the drawing is drawn; the argument is
  // kept for the callers and not recorded.
  virtual bool draw(imgData* drawing, int x, int y, int width, double fontScale, int colour);

  qoStr name;
  qocTitleRow titleRow;
  qocTitleRow leftRow;
  qocTitleRow centreRow;
  qocTitleRow rightRow;

private:
  // The title row's height as the rows below it see it.
  int titleRowOffset() const;
};
