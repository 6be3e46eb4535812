/*
 * Paints the header band anew on each draw from title and rightsLine.
 */
#include "qowScreen.h"

#include "qoDrawView.h"

qowScreen::qowScreen() {
  className = "qowScreen";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = 0;
}

qowScreen::~qowScreen() {}

bool qowScreen::onDraw(qoDrawView& view) {
  int w = view.width();
  int h = view.height();
  view.fill(0xFFFFFF, 0);
  view.setFontFace("ＭＳ Ｐゴシック", 20, 0, 0, 1);
  // The shadow goes first, two pixels right and down, so the black title covers it.
  view.textAnchored(12, 12, title, kShadowColour, 0);
  view.textAnchored(10, 10, title, 0x000000, 0);
  view.releaseFont();
  view.setFontFace("MS UI Gothic", 10, 0, 0, 1);
  qoSize size = view.textSize(rightsLine);
  // Measured with the font just set, the line ends 10 pixels from both edges.
  view.textAnchored(w - size.width - 10, h - size.height - 10, rightsLine, 0x000000, 0);
  view.releaseFont();
  return true;
}
