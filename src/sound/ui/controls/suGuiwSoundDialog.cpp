/*
 * Paints a dialog's content in one pass, background first and controls second, because the fill
 * covers the whole content rectangle.
 */
#include "suGuiwSoundDialog.h"

#include "qoColorSet.h"
#include "qoDraw.h"

bool suGuiwSoundDialog::drawContent(qoDraw& draw) {
  const COLORREF back = look ? look->colour(qoColorSet::kSoundBackground) : RGB(40, 40, 40);
  RECT all = {contentRect.x, contentRect.y, contentRect.x + contentRect.width,
              contentRect.y + contentRect.height};
  draw.fillRect(all, back);
  return controls.drawAll(&draw);
}
