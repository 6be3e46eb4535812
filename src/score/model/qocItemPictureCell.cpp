/*
 * Paints a framed white cell with either the centred item picture or a centred hint, and reports
 * clicks through the base's notify.
 */
#include "qocItemPictureCell.h"

#include "imgData.h"
#include "qoDraw.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"

// A plain cell of its own: none of the input kinds.
static const int kPictureCellKind = 0;

qocItemPictureCell::qocItemPictureCell() : qoCell(kPictureCellKind), item(nullptr) {
  id = 0;
  stretch = 1;
}

qocItemPictureCell::~qocItemPictureCell() {}

bool qocItemPictureCell::draw(qoDraw& target, qocDrawFontBmp* font) {
  RECT ground = {x, y, x + width, y + height};
  target.fillRect(ground, RGB(255, 255, 255));
  target.frame3dColours(x, y, width, height, 1, RGB(255, 255, 255), RGB(128, 128, 128));
  int cx = x + width / 2;
  int cy = y + height / 2;
  if (!item) {
    // The font set for the hint is released before returning; the item branch passes the music
    // font on instead.
    target.setFontFace("ＭＳ ゴシック", 9, 0, 0, 1);
    target.textAnchored(cx, cy, "楽譜上の記号を選択してください", RGB(200, 200, 200), 4, 4);
    target.releaseFont();
    return true;
  }
  // The item is drawn into a local picture first, and the picture is then centred as a whole in
  // the cell.
  imgData picture;
  item->drawWithFont(picture, font);
  picture.drawAligned(&target, cx, cy, font, 0, 4, 4);
  return true;
}

bool qocItemPictureCell::click() {
  return notify(kClicked);
}
