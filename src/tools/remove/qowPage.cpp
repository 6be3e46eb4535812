/*
 * Draws a wizard page on the footer's face and lets Next pass by default.
 */
#include "qowPage.h"

#include "qowFoot.h"

qowPage::qowPage() : job(nullptr) {
  className = "qowPage";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = 0;
}

qowPage::~qowPage() {}

bool qowPage::onDraw(qoDrawView& view) {
  drawEtchedFace(view);
  return true;
}

bool qowPage::leave() { return true; }
