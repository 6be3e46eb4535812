/*
 * Places drawing calls on another surface: single shapes, pixels and text get the view's origin
 * added and go straight to the target, without being cut to the view's size. Block copies are also
 * trimmed to that size, through one shared span calculation. Compound drawings such as frames,
 * labels, tags and tilings are built from the view's own methods in view coordinates, so the
 * origin is added just once, at the last step. The font stays with the target, so it has to be set
 * there before text is measured or drawn.
 */
#include "qoDrawView.h"

#include <algorithm>

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoZoomDesc.h"

// This size stands until attach, setSize or setArea replaces it; width() and height() report it
// even while no target is set.
qoDrawView::qoDrawView() : target_(nullptr), origin_(0, 0) { size_.set(640, 480); }

qoDrawView::~qoDrawView() {}

bool qoDrawView::attach(qoDraw* target) {
  // Stored before the null test, so passing null really drops the old target; the size then stays
  // as it was.
  target_ = target;
  if (!target) return false;
  // The size is taken once, here. A target that changes size later needs another attach or
  // setSize, or block copies are still clipped to the old limits.
  size_.set(target->width(), target->height());
  return true;
}

bool qoDrawView::setOrigin(int x, int y) { return origin_.set(x, y); }

bool qoDrawView::setSize(int width, int height) { return size_.set(width, height); }

bool qoDrawView::setArea(int x, int y, int width, int height) {
  origin_.set(x, y);
  size_.set(width, height);
  return true;
}

bool qoDrawView::saveFile(qoStr path) {
  // The cast gives null for a null target as well as for one of another type, so one test covers
  // both.
  qoBitmap* bitmap = dynamic_cast<qoBitmap*>(target_);
  return bitmap ? bitmap->saveFile(path) : false;
}

bool qoDrawView::fill(COLORREF colour, int mode) {
  if (!target_) return false;
  // The origin itself is the position here, because the view's top left is (0, 0) in its own
  // coordinates.
  return target_->fillBox(origin_.x, origin_.y, size_.width, size_.height, colour, mode);
}

bool qoDrawView::setPixel(int x, int y, COLORREF colour) {
  if (!target_) return false;
  return target_->setPixel(x + origin_.x, y + origin_.y, colour);
}

COLORREF qoDrawView::getPixel(int x, int y) {
  if (!target_) return CLR_INVALID;
  return target_->getPixel(x + origin_.x, y + origin_.y);
}

bool qoDrawView::line(int x1, int y1, int x2, int y2, COLORREF colour) {
  if (!target_) return false;
  return target_->line(x1 + origin_.x, y1 + origin_.y, x2 + origin_.x, y2 + origin_.y, colour);
}

bool qoDrawView::lineWidth(int x1, int y1, int x2, int y2, COLORREF colour, int penWidth) {
  if (!target_) return false;
  return target_->lineWidth(x1 + origin_.x, y1 + origin_.y, x2 + origin_.x, y2 + origin_.y,
                            colour, penWidth);
}

bool qoDrawView::rectangle(int x, int y, int width, int height, COLORREF colour) {
  if (!target_) return false;
  return target_->rectangle(x + origin_.x, y + origin_.y, width, height, colour);
}

bool qoDrawView::fillBox(int x, int y, int width, int height, COLORREF colour, int mode) {
  if (!target_) return false;
  return target_->fillBox(x + origin_.x, y + origin_.y, width, height, colour, mode);
}

qoSize qoDrawView::textSize(qoStr text) {
  if (!target_) return qoSize();
  return target_->textSize(text);
}

bool qoDrawView::textAnchored(int x, int y, qoStr text, COLORREF colour, int hAnchor) {
  if (!target_) return false;
  // Measured in the font the target has at this moment, so a font change between measuring and
  // drawing would misplace anchored text.
  qoSize extent = target_->textSize(text);
  int left = x + origin_.x;
  if (hAnchor == 2) {
    left -= extent.width;
  } else if (hAnchor == 4) {
    // Integer division: text 41 wide moves 20 left of the anchor.
    left -= extent.width / 2;
  }
  return target_->textOut(left, y + origin_.y, text, colour);
}

bool qoDrawView::textBold(int x, int y, qoStr text, COLORREF colour) {
  if (!target_) return false;
  return target_->textBold(x + origin_.x, y + origin_.y, text, colour);
}

bool qoDrawView::labelBold(int x, int y, qoStr text, char withBackground, COLORREF plain,
                           COLORREF onBackground, COLORREF background) {
  if (!withBackground) return textBold(x, y, text, plain);
  qoSize extent = textSize(text);
  // The box comes before the text, which it would otherwise cover. Both calls take view
  // coordinates and add the origin themselves.
  fillBox(x, y, extent.width, extent.height, background, 0);
  return textBold(x, y, text, onBackground);
}

bool qoDrawView::textShadow(int x, int y, qoStr text, COLORREF colour, COLORREF shadow) {
  if (!target_) return false;
  return target_->textShadow(x + origin_.x, y + origin_.y, text, colour, shadow);
}

bool qoDrawView::textBoldShadow(int x, int y, qoStr text, COLORREF colour, COLORREF shadow) {
  if (!target_) return false;
  return target_->textBoldShadow(x + origin_.x, y + origin_.y, text, colour, shadow);
}

bool qoDrawView::ellipse(int left, int top, int width, int height, COLORREF colour) {
  if (!target_) return false;
  return target_->ellipse(left + origin_.x, top + origin_.y, width, height, colour);
}

bool qoDrawView::fillEllipse(int left, int top, int width, int height, COLORREF colour) {
  if (!target_) return false;
  return target_->fillEllipse(left + origin_.x, top + origin_.y, width, height, colour);
}

bool qoDrawView::circle(int cx, int cy, int radius, COLORREF colour) {
  if (!target_) return false;
  return target_->circle(cx + origin_.x, cy + origin_.y, radius, colour);
}

bool qoDrawView::focusRect(int x, int y, int width, int height) {
  if (!target_) return false;
  return target_->focusRect(x + origin_.x, y + origin_.y, width, height);
}

bool qoDrawView::frame3d(int x, int y, int width, int height, char sunken) {
  if (!target_) return false;
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  // Raised means lit from the top left; sunken swaps the two colours.
  COLORREF topLeft = sunken ? dark : light;
  COLORREF bottomRight = sunken ? light : dark;
  // The last column and row inside the box: x 10 with width 5 gives r 14.
  int r = x + width - 1;
  int b = y + height - 1;
  line(x, y, r, y, topLeft);
  line(x, y, x, b, topLeft);
  // These two start at the corners shared with the top and left edges, so drawing them last
  // decides which colour those corners keep.
  line(r, y, r, b, bottomRight);
  line(x, b, r, b, bottomRight);
  return true;
}

bool qoDrawView::blitAll(int x, int y, qoDraw* src, int mode, int p, int q) {
  // A null source cannot be asked for its size, so zeros go along and blit forwards the call.
  if (!src) return blit(x, y, nullptr, 0, 0, 0, 0, mode, p, q);
  return blit(x, y, src, 0, 0, src->width(), src->height(), mode, p, q);
}

// Clips the source span [start, start + extent) placed at view position pos to
// the view's [0, limit); answers false when nothing is left.
static bool clipSpan(int pos, int extent, int limit, int* start, int* end) {
  *end = pos + extent > limit ? *start + (limit - pos) : *start + extent;
  // Must follow the end calculation, which needs the unshifted start. With pos -3, extent 10,
  // limit 5 and start 0, the end is 0 + (5 + 3) = 8 and the start becomes 3, leaving the 5 pixels
  // that fit.
  if (pos < 0) *start -= pos;
  // A span wholly outside comes out reversed or empty: pos 12, extent 5, limit 10 and start 0 give
  // an end of -2.
  return *start < *end;
}

bool qoDrawView::blit(int x, int y, qoDraw* src, int sx, int sy, int width, int height, int mode,
                      int p, int q) {
  if (!target_) return false;
  // The target reports a missing source itself.
  if (!src) return target_->blit(x + origin_.x, y + origin_.y, nullptr, sx, sy, width, height,
                                 mode, p, q);
  int left = sx, right = 0, top = sy, bottom = 0;
  // Nothing visible counts as success, and the target is not called.
  if (!clipSpan(x, width, size_.width, &left, &right)) return true;
  if (!clipSpan(y, height, size_.height, &top, &bottom)) return true;
  // The position is clamped to match the source start that clipSpan moved: x -3 with sx 0 copies
  // from source column 3 to view column 0.
  return target_->blit(std::max(x, 0) + origin_.x, std::max(y, 0) + origin_.y, src, left, top,
                       right - left, bottom - top, mode, p, q);
}

bool qoDrawView::zoomAll(int x, int y, qoDraw* src, const qoZoomDesc& zoom, int mode,
                         int ignored) {
  if (!target_) return false;
  // Only the position is adjusted; the view's size does not limit this call, unlike zoomBlit.
  return target_->zoomAll(x + origin_.x, y + origin_.y, src, zoom, mode, ignored);
}

bool qoDrawView::zoomBlit(int x, int y, qoDraw* src, int sx, int sy, int width, int height,
                          const qoZoomDesc& zoom, int mode, int ignored) {
  if (!target_) return false;
  if (!src) return target_->zoomBlit(x + origin_.x, y + origin_.y, nullptr, sx, sy, width,
                                     height, zoom, mode, ignored);
  int left = sx, right = 0, top = sy, bottom = 0;
  // With a view 100 wide, x 90 and a source span of 20, 10 source pixels are passed on, whatever
  // the zoom.
  if (!clipSpan(x, width, size_.width, &left, &right)) return true;
  if (!clipSpan(y, height, size_.height, &top, &bottom)) return true;
  return target_->zoomBlit(std::max(x, 0) + origin_.x, std::max(y, 0) + origin_.y, src, left,
                           top, right - left, bottom - top, zoom, mode, ignored);
}

bool qoDrawView::textIgnored(int x, int y, qoStr text, COLORREF colour) {
  if (!target_) return false;
  return target_->textIgnored(x + origin_.x, y + origin_.y, text, colour);
}

qoSize qoDrawView::drawTag(int x, int y, qoStr text, COLORREF base, int align, qoBitmap* icon) {
  qoSize tag;
  if (!target_) return tag;
  qoSize extent = textSize(text);
  // Text 40 wide gives a frame of 46; drawn at x + 3, it leaves 3 pixels on either side.
  int w = extent.width + 6;
  int h = extent.height + 2;
  if (align == 2) {
    x -= w;
  } else if (icon) {
    // Makes room for the icon, so that it starts at the caller's x: x 10 and an icon 16 wide put
    // the frame at 26.
    x += icon->width();
  }
  COLORREF dark = colorAddClamped(base, -90);
  // Two outlines one pixel apart double the right and bottom edges. The fill below is therefore 3
  // smaller than the frame: one pixel at the left and top, two at the right and bottom.
  rectangle(x, y, w - 1, h - 1, dark);
  rectangle(x, y, w, h, dark);
  fillBox(x + 1, y + 1, w - 3, h - 3, colorAddClamped(base, 50), 0);
  // 13 is neither 2 nor 4, so textAnchored treats x as the left edge.
  textAnchored(x + 3, y + 1, text, RGB(0, 0, 0), 13);
  if (icon && icon->bitmapHandle()) {
    // Centred on the frame's height; an icon taller than the frame starts above it, as 16 against
    // 14 gives y - 1.
    blitAll(x - icon->width(), y + (h - icon->height()) / 2, icon, 100, 50, 0);
    // Added after the frame is drawn, so it changes only the answered size.
    w += icon->width();
  }
  tag.set(w, h);
  return tag;
}

bool qoDrawView::setKeyColour(COLORREF colour) {
  qoBitmap* bitmap = dynamic_cast<qoBitmap*>(target_);
  return bitmap ? bitmap->setKeyColour(colour) : false;
}

bool qoDrawView::setFontFace(qoStr face, int points, char bold, char italic, char japanese) {
  if (!target_) return false;
  // The view keeps no font of its own, so other views on the same target are affected too.
  return target_->setFontFace(face, points, bold, italic, japanese);
}

bool qoDrawView::releaseFont() {
  if (!target_) return false;
  return target_->releaseFont();
}

bool qoDrawView::tile(qoDraw* src, int mode, int p) {
  if (!target_) return false;
  if (!src) return blitAll(0, 0, nullptr, mode, p, 0);
  // An empty source would never advance.
  if (src->width() < 1 || src->height() < 1) return true;
  // Whole copies are requested and blit trims the last ones: a view 100 wide and a source of 40
  // give columns 0, 40 and 80, the last cut to 20.
  for (int row = 0; row < size_.height; row += src->height())
    for (int col = 0; col < size_.width; col += src->width()) blitAll(col, row, src, mode, p, 0);
  return true;
}

bool qoDrawView::tileRect(int x, int y, int width, int height, qoDraw* src, int mode, int p) {
  if (!target_) return false;
  if (!src) return blitAll(x, y, nullptr, mode, p, 0);
  if (src->width() < 1 || src->height() < 1) return true;
  for (int row = 0; row < height; row += src->height()) {
    // The cut is made here because blit knows the view's edges but not this box's. Height 50 with
    // a source 20 high gives bands of 20, 20 and 10.
    int band = std::min(src->height(), height - row);
    for (int col = 0; col < width; col += src->width()) {
      int piece = std::min(src->width(), width - col);
      blit(x + col, y + row, src, 0, 0, piece, band, mode, p, 0);
    }
  }
  return true;
}
