/*
 * Draws lines, shapes, text, frames and image copies with GDI on a borrowed device context, which
 * attach sets together with the surface size. Most drawing comes down to a few primitives such as
 * line, rectangle and textOut, which select their pen, brush or font for one call and put the old
 * one back. fillBox and blit cut their area to the surface first and then choose a pixel routine
 * by mode number; apart from the plain fill and the plain copy, those routines answer true here
 * without drawing. The font is owned, the device context is not.
 */
#include "qoDraw.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "qoFontDesc.h"
#include "qoGdiCount.h"
#include "qoGeometry.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoZoomDesc.h"

static const char* const kTag = "qoDraw";

// Always answers false, so an error path can log its number and return in one statement.
static bool fail(int number) {
  traceLog("E:%s:%d\n", kTag, number);
  return false;
}

// For methods that answer a colour or a size and so cannot report a failed lock in their result.
static void warn(int number) { traceLog("W:%s:%d\n", kTag, number); }

namespace {

// Keeps a GDI object selected for the length of one drawing call, then
// selects the previous object back and deletes the object when it owns it.
class Selected {
public:
  Selected(HDC dc, HGDIOBJ object, bool owned) : dc_(dc), object_(object), owned_(owned) {
    // A null object selects nothing, so with no font set the text calls use the font already in
    // the device context.
    if (object_) previous_ = SelectObject(dc_, object_);
  }
  // The order matters: GDI does not properly delete a pen, brush or font that is still selected,
  // so the previous object goes back first.
  ~Selected() {
    if (object_ && previous_) SelectObject(dc_, previous_);
    if (object_ && owned_) qoGdiCount::deleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  bool ok() const { return object_ != nullptr; }

private:
  HDC dc_;
  HGDIOBJ object_;
  bool owned_;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace

static HPEN solidPen(int width, COLORREF colour) {
  return qoGdiCount::made(CreatePen(PS_SOLID, width, colour));
}

static qoSize makeSize(int width, int height) {
  qoSize s;
  s.set(width, height);
  return s;
}

qoDraw::qoDraw() : dc_(nullptr), font_(nullptr) {}

qoDraw::~qoDraw() { qoDraw::detach(); }

// ---- pixel modes of rectangles ----

bool qoDraw::fillRect(const RECT& rect, COLORREF colour) {
  if (!lock()) return fail(1158);
  HBRUSH brush = qoGdiCount::made(CreateSolidBrush(colour));
  if (brush) {
    FillRect(dc_, &rect, brush);
    qoGdiCount::deleteObject(brush);
  }
  return unlock() ? true : fail(1166);
}

bool qoDraw::blendRectHalf(const RECT&, COLORREF) { return true; }
bool qoDraw::addRect(const RECT&, COLORREF) { return true; }
bool qoDraw::multiplyRect(const RECT&, COLORREF) { return true; }
bool qoDraw::subtractRect(const RECT&, COLORREF) { return true; }
bool qoDraw::greyRect(const RECT&, COLORREF) { return true; }

// ---- blit modes ----

bool qoDraw::blitCopy(int x, int y, qoDraw* src, const RECT& srcRect) {
  if (!src) return false;
  // Both surfaces stay locked during the copy and are unlocked in the reverse order.
  src->lock();
  lock();
  BitBlt(dc_, x, y, srcRect.right - srcRect.left, srcRect.bottom - srcRect.top, src->dc_,
         srcRect.left, srcRect.top, SRCCOPY);
  unlock();
  src->unlock();
  return true;
}

bool qoDraw::blitKeyed(int, int, qoDraw*, const RECT&) { return true; }
bool qoDraw::blitHalf(int, int, qoDraw*, const RECT&) { return true; }
bool qoDraw::blitHalfKeyed(int, int, qoDraw*, const RECT&) { return true; }
bool qoDraw::blitAlpha(int, int, qoDraw*, const RECT&, int) { return true; }
bool qoDraw::blitAlphaKeyed(int, int, qoDraw*, const RECT&, int) { return true; }
bool qoDraw::blitAdd(int, int, qoDraw*, const RECT&, int) { return true; }
bool qoDraw::blitBurn(int, int, qoDraw*, const RECT&, int) { return true; }
bool qoDraw::blitMultiply(int, int, qoDraw*, const RECT&, int) { return true; }
bool qoDraw::blitSilhouette(int, int, qoDraw*, const RECT&, COLORREF) { return true; }
bool qoDraw::blitModulate(int, int, qoDraw*, const RECT&, COLORREF) { return true; }
bool qoDraw::blitZoom(int, int, qoDraw*, const RECT&, const qoZoomDesc&) { return true; }

// ---- device and margins ----

bool qoDraw::attach(HDC dc, int width, int height) {
  dc_ = dc;
  size_.set(width, height);
  // Has to come after the new size, from which setMargins works out the inner size.
  setMargins(0, 0, 0, 0);
  return true;
}

bool qoDraw::detach() {
  // Only the font is deleted; the device context is just forgotten and stays with whoever passed
  // it to attach.
  if (font_) releaseFont();
  dc_ = nullptr;
  return true;
}

bool qoDraw::setMargins(int left, int right, int top, int bottom) {
  // The arguments run left, right, top, bottom. On a 100 by 80 surface, margins of 5, 10, 2 and 3
  // give the origin (5, 2) and an inner size of 85 by 75. Nothing is limited, so margins larger
  // than the surface give a negative size.
  marginOrigin_.set(left, top);
  innerSize_.set(size_.width - left - right, size_.height - top - bottom);
  return true;
}

bool qoDraw::lock() { return true; }
bool qoDraw::unlock() { return true; }

// ---- fonts ----

bool qoDraw::setFontHandle(HFONT font) {
  // Takes over ownership of the new handle. It must not be the one already held, because that one
  // is deleted here first.
  releaseFont();
  font_ = font;
  return true;
}

bool qoDraw::setFont(const qoFontSpec* spec) {
  // createFont hands back the font it replaced, which is now ours to delete. Null means that there
  // was none or that creation failed; either way nothing is left to delete.
  HFONT previous = createFont(spec);
  if (previous) deleteFontHandle(previous);
  return true;
}

bool qoDraw::setFontFace(qoStr face, int points, char bold, char italic, char japanese) {
  qoFontSpec spec(face, points, bold, italic, japanese);
  return setFont(&spec);
}

bool qoDraw::setFontScaled(const qoFontSpec& spec, double scale) {
  qoFontSpec scaled(spec, scale);
  return setFont(&scaled);
}

bool qoDraw::setFontFaceScaled(double scale, qoStr face, int points, char bold, char italic,
                               char japanese) {
  // The scaled size is cut to whole points: 9 points at 1.25 give 11.25 and so 11.
  return setFontFace(face, static_cast<int>(points * scale), bold, italic, japanese);
}

bool qoDraw::releaseFont() {
  if (font_) qoGdiCount::deleteObject(font_);
  font_ = nullptr;
  return true;
}

// Installs the new font and answers the one it replaced, which then belongs to the caller; giving
// it to setFontHandle later puts it back and deletes the newer font. A null answer alone does not
// tell a failure from a first font.
HFONT qoDraw::createFont(const qoFontSpec* spec) {
  assert(spec);
  HFONT previous = font_;
  font_ = qoGdiCount::made(CreateFontA(pointsToHeight(spec->points), 0, 0, 0, spec->weight,
                      spec->italic == 1 ? 1 : 0, spec->underline == 1 ? 1 : 0,
                      spec->strikeOut == 1 ? 1 : 0, static_cast<DWORD>(spec->charSet), 0, 0, 0, 0,
                      spec->face.text()));
  if (!font_) {
    // Nobody would own the previous font once null is answered.
    if (previous) qoGdiCount::deleteObject(previous);
    fail(1473);
    return nullptr;
  }
  return previous;
}

HFONT qoDraw::createFontFace(qoStr face, int points, char bold, char italic, char japanese) {
  qoFontSpec spec(face, points, bold, italic, japanese);
  return createFont(&spec);
}

bool qoDraw::deleteFontHandle(HFONT font) {
  if (font) qoGdiCount::deleteObject(font);
  return true;
}

bool qoDraw::toLogFont(LOGFONTA* out, const qoFontSpec* spec) {
  assert(out && spec);
  std::memset(out, 0, sizeof(*out));
  // Bounded: a longer face name would overrun the fixed field.
  lstrcpynA(out->lfFaceName, spec->face.text(), LF_FACESIZE);
  out->lfHeight = pointsToHeight(spec->points);
  out->lfCharSet = static_cast<BYTE>(spec->charSet);
  out->lfWeight = spec->weight;
  // A style counts as on only when its flag is exactly 1; createFont reads the flags in the same
  // way.
  out->lfItalic = spec->italic == 1 ? 1 : 0;
  out->lfUnderline = spec->underline == 1 ? 1 : 0;
  out->lfStrikeOut = spec->strikeOut == 1 ? 1 : 0;
  return true;
}

bool qoDraw::fromLogFont(qoFontSpec* out, const LOGFONTA* in) {
  assert(out && in);
  out->reset();
  char face[LF_FACESIZE + 1];
  // Copies at most LF_FACESIZE - 1 bytes and then adds the closing zero, so the face name is
  // terminated even when the source field is full.
  lstrcpynA(face, in->lfFaceName, LF_FACESIZE);
  out->face = face;
  out->points = heightToPoints(in->lfHeight);
  out->charSet = in->lfCharSet;
  out->weight = in->lfWeight;
  out->italic = in->lfItalic == 1 ? 1 : 0;
  out->underline = in->lfUnderline == 1 ? 1 : 0;
  out->strikeOut = in->lfStrikeOut == 1 ? 1 : 0;
  return true;
}

bool qoDraw::getTextMetrics(TEXTMETRICA* out) {
  if (!lock()) return fail(102);
  {
    // The inner block makes sure that the old font is selected back before unlock. textSize and
    // textOut use the same pattern.
    Selected font(dc_, font_, false);
    GetTextMetricsA(dc_, out);
  }
  return unlock() ? true : fail(118);
}

int qoDraw::pixelsPerInch() { return GetDeviceCaps(dc_, LOGPIXELSY); }

// A negative height asks GDI for the character height, without the internal leading. At 96 pixels
// per inch, 12 points give -16.
int qoDraw::pointsToHeight(int points) { return -MulDiv(points, pixelsPerInch(), 72); }

int qoDraw::heightToPoints(int height) {
  int ppi = pixelsPerInch();
  // Without a device the resolution reads 0: no division by it.
  if (ppi <= 0) return 0;
  // Whole-number division, so a round trip can lose a point: at 96 pixels per inch, 10 points
  // become a height of -13, and 13 * 72 / 96 gives 9. A positive height gives a negative result.
  return (-height * 72) / ppi;
}

// ---- pixels and lines ----

bool qoDraw::setPixel(int x, int y, COLORREF colour) {
  if (!lock()) return fail(623);
  SetPixel(dc_, x, y, colour);
  return unlock() ? true : fail(629);
}

COLORREF qoDraw::getPixel(int x, int y) {
  if (!lock()) warn(645);
  // GDI answers CLR_INVALID for a point outside the clipping region, and that value is passed on
  // as it is.
  COLORREF colour = GetPixel(dc_, x, y);
  if (!unlock()) warn(651);
  return colour;
}

// The shared body of line and lineWidth: the extra step to x2 + 1 draws the
// end point, which LineTo leaves out.
static bool strokeLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width) {
  Selected pen(dc, solidPen(width, colour), true);
  if (!pen.ok()) return false;
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  // This step also makes a line of length zero visible: from (3, 5) to (3, 5) the first LineTo
  // draws nothing and this one draws the single pixel. The tips of the filled arrow heads rely on
  // it.
  LineTo(dc, x2 + 1, y2);
  return true;
}

bool qoDraw::line(int x1, int y1, int x2, int y2, COLORREF colour) {
  if (!lock()) return fail(715);
  if (!strokeLine(dc_, x1, y1, x2, y2, colour, 1)) {
    unlock();
    return fail(719);
  }
  return unlock() ? true : fail(739);
}

bool qoDraw::lineWidth(int x1, int y1, int x2, int y2, COLORREF colour, int penWidth) {
  if (!lock()) return fail(759);
  if (!strokeLine(dc_, x1, y1, x2, y2, colour, penWidth)) {
    unlock();
    return fail(763);
  }
  return unlock() ? true : fail(783);
}

bool qoDraw::dashedLine(int x1, int y1, int x2, int y2, COLORREF colour, int dash, int gap) {
  // Needed as a case of its own: the counter below spends at least one pixel in each state, so a
  // gap of 0 would still leave out one pixel after every dash.
  if (gap == 0) return line(x1, y1, x2, y2, colour);
  if (!lock()) return fail(805);
  int dx = std::abs(x2 - x1);
  int dy = std::abs(y2 - y1);
  bool alongX = dx >= dy;
  // Walk from the end with the smaller coordinate on the longer axis.
  if (alongX ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  int major = alongX ? dx : dy;
  int minor = alongX ? dy : dx;
  int step = alongX ? (y2 >= y1 ? 1 : -1) : (x2 >= x1 ? 1 : -1);
  // Starts at half the longer side, so that the sideways steps are spread evenly. From (0, 0) to
  // (4, 2), major is 4, minor 2 and error 2, and the pixels are (0, 0), (1, 0), (2, 1), (3, 1) and
  // (4, 2).
  int error = major / 2;
  int x = x1;
  int y = y1;
  bool on = true;
  int count = dash;
  for (int i = 0; i <= major; ++i) {
    // Pixels off the surface are skipped but still counted, so the dash pattern does not shift
    // when part of the line lies outside.
    if (on && x >= 0 && x < size_.width && y >= 0 && y < size_.height) SetPixel(dc_, x, y, colour);
    // The pixel just handled is counted here, so the state flips when one is left. A dash of 3 and
    // a gap of 2 give three pixels drawn and two left out.
    if (count >= 2) {
      --count;
    } else {
      on = !on;
      count = on ? dash : gap;
    }
    error -= minor;
    if (error < 0) {
      error += major;
      if (alongX) y += step; else x += step;
    }
    if (alongX) ++x; else ++y;
  }
  return unlock() ? true : fail(890);
}

bool qoDraw::arrowLine(int x1, int y1, int x2, int y2, int headWidth, int headHeight,
                       COLORREF colour) {
  int hw = headWidth / 2;
  int hh = headHeight / 2;
  line(x1, y1, x2, y2, colour);
  // Only vertical and horizontal lines get the box at the start and the two strokes at the tip; a
  // slanted one stays a plain line. A head of 8 by 12 is halved to 4 and 6, so on a line going
  // down the strokes run from the tip to 4 pixels left and right of it, 6 pixels higher.
  if (x1 == x2) {
    rectangle(x1 - hw / 2, y1 - hh / 2, hw, hh, colour);
    int ty = y1 < y2 ? y2 - hh : y2 + hh;
    line(x2, y2, x2 - hw, ty, colour);
    line(x2, y2, x2 + hw, ty, colour);
  } else if (y1 == y2) {
    rectangle(x1 - hw / 2, y1 - hh / 2, hw, hh, colour);
    int tx = x1 < x2 ? x2 - hw : x2 + hw;
    line(x2, y2, tx, y2 - hh, colour);
    line(x2, y2, tx, y2 + hh, colour);
  }
  return true;
}

bool qoDraw::bandLine(int x1, int y1, int x2, int y2, COLORREF colour, int halfWidth) {
  double dx = x2 - x1;
  double dy = y2 - y1;
  double length = std::sqrt(dx * dx + dy * dy);
  // Two equal points have no direction, and the division below would be by zero.
  if (length == 0) return true;
  double k = halfWidth / length;
  double nx = dx * k;
  double ny = dy * k;
  // The offset (ny, -nx) stands at right angles to the line. From (0, 0) to (10, 0) with a half
  // width of 2, k is 0.2, nx 2 and ny 0, which gives the corners (0, -2), (10, -2), (10, 2) and
  // (0, 2).
  int points[8] = {
      static_cast<int>(x1 + ny), static_cast<int>(y1 - nx),
      static_cast<int>(x2 + ny), static_cast<int>(y2 - nx),
      static_cast<int>(x2 - ny), static_cast<int>(y2 + nx),
      static_cast<int>(x1 - ny), static_cast<int>(y1 + nx),
  };
  return fillPolygon(0, 0, points, 4, colour);
}

bool qoDraw::dashedBandLine(int x1, int y1, int x2, int y2, COLORREF colour, int halfWidth,
                            int dash, int gap) {
  if (dash < 1) return false;
  int period = dash + gap;
  // A gap that eats the dash would divide by zero or walk backwards.
  if (period < 1) return false;
  int length = static_cast<int>(distance2d(x1, y1, x2, y2));
  // Counts whole periods only; a line shorter than one draws nothing.
  int n = length / period;
  if (n <= 0) return true;
  double angle = angleDegrees(x1, y1, x2, y2);
  // The point p pixels from (x1, y1) toward (x2, y2).
  auto at = [&](int p, int* px, int* py) {
    double rx, ry;
    // Takes the point p pixels straight below the start and turns it about the start, so the angle
    // has to be counted from straight down.
    rotateAround(&rx, &ry, x1, y1, x1, y1 + p, angle);
    *px = static_cast<int>(rx);
    *py = static_cast<int>(ry);
  };
  int p = 0;
  int ax, ay, bx, by;
  for (int i = 0; i < n; ++i) {
    at(p, &ax, &ay);
    at(p + dash, &bx, &by);
    bandLine(ax, ay, bx, by, colour, halfWidth);
    p += period;
  }
  // The rest after the last whole period gets a dash only if a full one fits. With a dash of 6 and
  // a gap of 4, a length of 25 leaves 5 and adds none, while 27 leaves 7 and adds one from 20 to
  // 26.
  if (length % period >= dash) {
    at(p, &ax, &ay);
    at(p + dash, &bx, &by);
    bandLine(ax, ay, bx, by, colour, halfWidth);
  }
  return true;
}

// ---- shapes ----

// Outline or filled ellipse in its bounding box, for the four shape calls.
static void drawEllipse(HDC dc, int left, int top, int right, int bottom, COLORREF colour,
                        bool filled) {
  Selected pen(dc, solidPen(1, colour), true);
  HGDIOBJ fill = filled ? static_cast<HGDIOBJ>(qoGdiCount::made(CreateSolidBrush(colour)))
                       : GetStockObject(NULL_BRUSH);
  // The flag doubles as ownership: the solid brush was made here and must be deleted, the stock
  // brush must not be.
  Selected brush(dc, fill, filled);
  Ellipse(dc, left, top, right, bottom);
}

bool qoDraw::ellipse(int left, int top, int width, int height, COLORREF colour) {
  if (!lock()) return fail(1231);
  drawEllipse(dc_, left, top, left + width, top + height, colour, false);
  return unlock() ? true : fail(1251);
}

bool qoDraw::fillEllipse(int left, int top, int width, int height, COLORREF colour) {
  if (!lock()) return fail(1271);
  drawEllipse(dc_, left, top, left + width, top + height, colour, true);
  return unlock() ? true : fail(1292);
}

bool qoDraw::circle(int cx, int cy, int radius, COLORREF colour) {
  if (!lock()) return fail(1312);
  // GDI leaves out the right and bottom edge of the box. With cx 10 and radius 4 the box runs from
  // 6 to 14 and pixels 6 to 13 are used, so the circle is 8 wide and not 9.
  drawEllipse(dc_, cx - radius, cy - radius, cx + radius, cy + radius, colour, false);
  return unlock() ? true : fail(1332);
}

bool qoDraw::fillCircle(int cx, int cy, int radius, COLORREF colour) {
  if (!lock()) return fail(1352);
  drawEllipse(dc_, cx - radius, cy - radius, cx + radius, cy + radius, colour, true);
  return unlock() ? true : fail(1373);
}

bool qoDraw::doubleArrowH(int xa, int xb, int y, int headSize, COLORREF colour) {
  // Draws nothing when the two heads would overlap, and also when xb lies left of xa with a head
  // size of 0 or more.
  if (xb - xa < 2 * headSize) return false;
  line(xa, y, xb, y, colour);
  // The negative length turns the head round: its tip is at xa and it widens to the right.
  fillArrowHeadH(xa, y, -headSize, colour);
  fillArrowHeadH(xb, y, headSize, colour);
  return true;
}

bool qoDraw::arrowHeadH(int x, int y, int length, COLORREF colour) {
  // The base stands length pixels behind the tip and reaches as far up and down as the head is
  // long. A positive length points right, a negative one left.
  int e = x - length;
  int m = std::abs(length);
  line(x, y, e, y - m, colour);
  line(x, y, e, y + m, colour);
  line(e, y - m, e, y + m, colour);
  return true;
}

bool qoDraw::fillArrowHeadH(int x, int y, int length, COLORREF colour) {
  int m = std::abs(length);
  int step = length >= 0 ? -1 : 1;
  // One vertical line per column, starting at the tip. For x 20 and length 3, the columns 20, 19,
  // 18 and 17 are 1, 3, 5 and 7 pixels high.
  for (int i = 0; i <= m; ++i, x += step) line(x, y - i, x, y + i, colour);
  return true;
}

bool qoDraw::fillArrowHeadV(int x, int y, int length, COLORREF colour) {
  int m = std::abs(length);
  // A positive length points down: the rows start at the tip and widen as they go up.
  int step = length >= 0 ? -1 : 1;
  for (int i = 0; i <= m; ++i, y += step) line(x - i, y, x + i, y, colour);
  return true;
}

bool qoDraw::squareDot(int cx, int cy, int radius, COLORREF colour, char filled) {
  // The extra pixel is the centre itself, so the square is even on all sides: radius 3 gives a
  // side of 7.
  int side = 2 * radius + 1;
  if (filled) return fillBox(cx - radius, cy - radius, side, side, colour, 0);
  return rectangle(cx - radius, cy - radius, side, side, colour);
}

bool qoDraw::cross(int cx, int cy, int arm, COLORREF colour) {
  line(cx, cy, cx - arm, cy, colour);
  line(cx, cy, cx + arm, cy, colour);
  line(cx, cy, cx, cy - arm, colour);
  line(cx, cy, cx, cy + arm, colour);
  return true;
}

// ---- texts ----

qoSize qoDraw::textSize(qoStr text) {
  if (!lock()) warn(550);
  RECT r = {0, 0, 0, 0};
  int width = 0;
  {
    Selected font(dc_, font_, false);
    if (text.length() > 0) {
      DrawTextA(dc_, text.text(), text.length(), &r, DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE);
      width = r.right;
    } else {
      // An empty text is measured as a blank, so the height is still that of a line, while the
      // width stays 0.
      DrawTextA(dc_, " ", 1, &r, DT_CALCRECT | DT_SINGLELINE);
    }
  }
  if (!unlock()) warn(607);
  return makeSize(width, r.bottom);
}

bool qoDraw::textOut(int x, int y, qoStr text, COLORREF colour) {
  if (!lock()) return fail(183);
  {
    Selected font(dc_, font_, false);
    SetTextColor(dc_, colour);
    SetBkMode(dc_, TRANSPARENT);
    TextOutA(dc_, x, y, text.text(), text.length());
    // Goes back to OPAQUE, the GDI default, whatever mode was set before. The text colour is not
    // put back.
    SetBkMode(dc_, OPAQUE);
  }
  return unlock() ? true : fail(207);
}

bool qoDraw::textAnchored(int x, int y, qoStr text, COLORREF colour, int hAnchor, int vAnchor) {
  qoSize size = textSize(text);
  // Values without a case here leave (x, y) as the top left corner. For a text 30 wide at x 100,
  // hAnchor 2 starts it at 70 and hAnchor 4 at 85.
  if (vAnchor == 4) y -= size.height / 2;
  else if (vAnchor == 6) y -= size.height;
  if (hAnchor == 2) x -= size.width;
  else if (hAnchor == 4) x -= size.width / 2;
  return textOut(x, y, text, colour);
}

bool qoDraw::textBold(int x, int y, qoStr text, COLORREF colour) {
  textOut(x, y, text, colour);
  // The second copy, one pixel to the right, thickens the strokes, so the result is one pixel
  // wider than textSize says.
  textOut(x + 1, y, text, colour);
  return true;
}

bool qoDraw::textShadow(int x, int y, qoStr text, COLORREF colour, COLORREF shadow) {
  // The shadow goes first so that the text itself lies on top of it.
  textOut(x + 1, y + 1, text, shadow);
  textOut(x, y, text, colour);
  return true;
}

bool qoDraw::textBoldShadow(int x, int y, qoStr text, COLORREF colour, COLORREF shadow) {
  textBold(x + 1, y + 1, text, shadow);
  textBold(x, y, text, colour);
  return true;
}

bool qoDraw::textIgnored(int, int, qoStr, COLORREF) { return true; }

// DrawText in the given colour on a transparent background.
static void drawTextIn(HDC dc, HFONT font, int x, int y, int width, int height, const qoStr& text,
                       COLORREF colour, UINT format) {
  Selected selected(dc, font, false);
  RECT r = {x, y, x + width, y + height};
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text.text(), text.length(), &r, format);
  SetBkMode(dc, OPAQUE);
}

bool qoDraw::drawText(int x, int y, int width, int height, qoStr text, COLORREF colour,
                      int hAlign, int vAlign) {
  if (!lock()) return fail(2112);
  // DT_NOPREFIX keeps an ampersand as a plain character instead of an underline mark.
  UINT format = DT_END_ELLIPSIS | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK;
  // Every value except 1 centres here, while drawTextLine centres only on 4; a 2 is therefore
  // centred here and left-aligned there.
  if (hAlign != 1) format |= DT_CENTER;
  if (vAlign == 4) format |= DT_VCENTER;
  drawTextIn(dc_, font_, x, y, width, height, text, colour, format);
  return unlock() ? true : fail(2139);
}

bool qoDraw::drawTextLine(int x, int y, int width, int height, qoStr text, COLORREF colour,
                          int hAlign) {
  if (!lock()) return fail(2167);
  UINT format = DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER;
  if (hAlign == 4) format |= DT_CENTER;
  drawTextIn(dc_, font_, x, y, width, height, text, colour, format);
  return unlock() ? true : fail(2192);
}

qoSize qoDraw::wrapText(int x, int y, int width, int height, qoStr text, COLORREF colour,
                        char draw) {
  const int lineHeight = textSize("あ").height;
  const int blank = textSize(" ").width;
  int cx = 0;
  int cy = 0;
  int widest = 0;
  qoStr word;
  const char* p = text.text();
  bool full = false;  // the box has no room for another line
  // A new line; false when it starts at or below the bottom of the box.
  auto newLine = [&]() {
    cx = 0;
    cy += lineHeight;
    return cy < height;
  };
  while (*p && !full) {
    p = readWord(p, &word);
    int ww = textSize(word).width;
    if (cx + ww <= width) {
      // Catches a box without any height; for later lines newLine has already made this test.
      if (cy >= height) break;
      if (draw) textOut(x + cx, y + cy, word, colour);
      cx += ww;
    } else if (!newLine()) {
      break;
    } else if (ww <= width) {
      if (draw) textOut(x + cx, y + cy, word, colour);
      cx += ww;
    } else {
      // Wider than the box: byte by byte, each drawn at the advanced cursor.
      const char* bytes = word.text();
      for (int i = 0; i < word.length(); ++i) {
        char one[2] = {bytes[i], 0};
        qoStr piece(one);
        cx += textSize(piece).width;
        if (cx >= width && !newLine()) {
          full = true;
          break;
        }
        if (draw) textOut(x + cx, y + cy, piece, colour);
        widest = std::max(widest, cx);
      }
      if (full) break;
    }
    // Recorded before the blank is added, so a blank at the end of a line does not count toward
    // the width.
    widest = std::max(widest, cx);
    // No blank follows the last word, and none is put at the start of a line.
    if (*p && cx != 0) {
      cx += blank;
      if (cx >= width && !newLine()) break;
    }
  }
  // Right after newLine cx is 0 and the finished line is already counted in cy. Otherwise the last
  // line still has to be added. An empty text ends with a size of 0 by 0.
  if (cx != 0) cy += lineHeight;
  return makeSize(widest, cy);
}

// ---- boxes and frames ----

bool qoDraw::clear(COLORREF colour) { return fillBox(0, 0, size_.width, size_.height, colour, 0); }

// Outline rectangle with a solid pen and no fill, for the two rectangle calls.
static void drawRectangle(HDC dc, int x, int y, int width, int height, COLORREF colour,
                          int penWidth) {
  Selected pen(dc, solidPen(penWidth, colour), true);
  // The empty stock brush leaves the inside untouched; without it Rectangle would fill with the
  // brush currently selected.
  Selected brush(dc, GetStockObject(NULL_BRUSH), false);
  // GDI leaves out the right and bottom edge, so with a pen of 1 the outline covers exactly width
  // by height pixels.
  Rectangle(dc, x, y, x + width, y + height);
}

bool qoDraw::rectangle(int x, int y, int width, int height, COLORREF colour) {
  if (!lock()) return fail(979);
  drawRectangle(dc_, x, y, width, height, colour, 1);
  return unlock() ? true : fail(999);
}

bool qoDraw::rectangleWidth(int x, int y, int width, int height, COLORREF colour,
                            int penWidth) {
  if (!lock()) return fail(1020);
  // A wider pen is centred on the outline, so a width of 3 also reaches one pixel outside the box.
  drawRectangle(dc_, x, y, width, height, colour, penWidth);
  return unlock() ? true : fail(1040);
}

bool qoDraw::doubleFrame(int x, int y, int width, int height, COLORREF colour) {
  rectangle(x, y, width, height, colour);
  rectangle(x + 1, y + 1, width - 2, height - 2, colour);
  return true;
}

bool qoDraw::fillBox(int x, int y, int width, int height, COLORREF colour, int mode) {
  // Cuts the box to the surface, so the pixel routines get only coordinates inside it. On a
  // surface 100 wide, x -5 with width 20 becomes 0 to 15. A box that lies wholly outside counts as
  // success.
  RECT r = {std::max(x, 0), std::max(y, 0), std::min(x + width, size_.width),
            std::min(y + height, size_.height)};
  if (r.right <= r.left || r.bottom <= r.top) return true;
  switch (mode) {
    case 0: return fillRect(r, colour);
    case 1: return blendRectHalf(r, colour);
    case 2: return addRect(r, colour);
    case 3: return subtractRect(r, colour);
    // Mode 4 is mode 3 with the inverted colour. Numbers without a case, such as 6, draw nothing
    // and still answer true.
    case 4: return subtractRect(r, colorInvert(colour));
    case 5: return multiplyRect(r, colour);
    case 7: return greyRect(r, colour);
    default: return true;
  }
}

bool qoDraw::focusRect(int x, int y, int width, int height) {
  if (!lock()) return fail(1084);
  RECT r = {x, y, x + width, y + height};
  // DrawFocusRect works by XOR, so a second call with the same rectangle takes the mark away
  // again.
  DrawFocusRect(dc_, &r);
  return unlock() ? true : fail(1091);
}

bool qoDraw::frame3dColours(int x, int y, int width, int height, char sunken, COLORREF light,
                            COLORREF dark) {
  // The last column and row inside the box, because line draws its end point too.
  int r = x + width - 1;
  int b = y + height - 1;
  COLORREF topLeft = sunken ? dark : light;
  COLORREF bottomRight = sunken ? light : dark;
  line(x, y, r, y, topLeft);
  line(x, y, x, b, topLeft);
  // Drawn after the other two sides, so the top right and bottom left corners get this colour.
  line(r, y, r, b, bottomRight);
  line(x, b, r, b, bottomRight);
  return true;
}

bool qoDraw::frame3d(int x, int y, int width, int height, char sunken) {
  return frame3dColours(x, y, width, height, sunken, GetSysColor(COLOR_BTNHIGHLIGHT),
                        GetSysColor(COLOR_BTNSHADOW));
}

bool qoDraw::frame3dDouble(int x, int y, int width, int height, char sunken) {
  frame3d(x, y, width, height, sunken);
  frame3d(x + 1, y + 1, width - 2, height - 2, sunken);
  return true;
}

bool qoDraw::sunkenBorderColours(int x, int y, int width, int height, COLORREF inner,
                                 COLORREF light, COLORREF dark) {
  frame3dColours(x, y, width, height, 1, light, dark);
  rectangle(x + 1, y + 1, width - 2, height - 2, inner);
  return true;
}

bool qoDraw::sunkenBorder(int x, int y, int width, int height) {
  frame3d(x, y, width, height, 1);
  rectangle(x + 1, y + 1, width - 2, height - 2, GetSysColor(COLOR_BTNFACE));
  return true;
}

static COLORREF lighter(COLORREF base, int amount) { return colorAddClamped(base, amount); }
static COLORREF darker(COLORREF base, int amount) { return colorAddClamped(base, -amount); }

bool qoDraw::roundFrame3d(int x, int y, int width, int height, COLORREF base, int amount) {
  COLORREF light = lighter(base, amount);
  COLORREF dark = darker(base, amount);
  int r = x + width - 1;
  int b = y + height - 1;
  // Each side stops two pixels short of the corners, and the single dots below fill the diagonal.
  // At x 0 and width 20 the top runs from 2 to 17, with dots in columns 1 and 18 one row lower.
  // Only the bottom right dot is dark.
  line(x + 2, y, x + width - 3, y, light);
  line(x + 2, b, x + width - 3, b, dark);
  line(x, y + 2, x, y + height - 3, light);
  line(r, y + 2, r, y + height - 3, dark);
  fillBox(x + 1, y + 1, 1, 1, light, 0);
  fillBox(r - 1, y + 1, 1, 1, light, 0);
  fillBox(x + 1, b - 1, 1, 1, light, 0);
  fillBox(r - 1, b - 1, 1, 1, dark, 0);
  return true;
}

bool qoDraw::fillRoundBox(int x, int y, int width, int height, COLORREF colour, int mode) {
  // Rows are inset by 3, 2 and 1 pixels, then full, then the reverse. From a height of 6 up no row
  // is filled twice, which matters for modes that mix with what is already there. At height 10 the
  // full part is 4 rows high.
  fillBox(x + 3, y, width - 6, 1, colour, mode);
  fillBox(x + 2, y + 1, width - 4, 1, colour, mode);
  fillBox(x + 1, y + 2, width - 2, 1, colour, mode);
  fillBox(x, y + 3, width, height - 6, colour, mode);
  fillBox(x + 1, y + height - 3, width - 2, 1, colour, mode);
  fillBox(x + 2, y + height - 2, width - 4, 1, colour, mode);
  fillBox(x + 3, y + height - 1, width - 6, 1, colour, mode);
  return true;
}

bool qoDraw::roundFrame3dSmall(int x, int y, int width, int height, COLORREF base, int amount) {
  COLORREF light = lighter(base, amount);
  COLORREF dark = darker(base, amount);
  int r = x + width - 1;
  int b = y + height - 1;
  line(x + 1, y, r - 1, y, light);
  line(x + 1, b, r - 1, b, dark);
  line(x, y + 1, x, b - 1, light);
  line(r, y + 1, r, b - 1, dark);
  // The sides leave out only the corner pixels themselves; these dots lie just inside the frame
  // and round off its inner corners.
  fillBox(x + 1, y + 1, 1, 1, light, 0);
  fillBox(r - 1, y + 1, 1, 1, light, 0);
  fillBox(x + 1, b - 1, 1, 1, light, 0);
  fillBox(r - 1, b - 1, 1, 1, dark, 0);
  return true;
}

bool qoDraw::roundPanelSmall(int x, int y, int width, int height, COLORREF base, int amount) {
  // The fill must come first: it covers the places where the frame then sets its four inner corner
  // dots.
  fillBox(x + 1, y + 1, width - 2, height - 2, base, 0);
  return roundFrame3dSmall(x, y, width, height, base, amount);
}

bool qoDraw::roundRect(int x, int y, int width, int height, COLORREF colour) {
  int r = x + width - 1;
  int b = y + height - 1;
  // Each side leaves out its end pixels, so just the four corner pixels are missing.
  line(x + 1, y, r - 1, y, colour);
  line(x + 1, b, r - 1, b, colour);
  line(x, y + 1, x, b - 1, colour);
  line(r, y + 1, r, b - 1, colour);
  return true;
}

bool qoDraw::frame3dShade(int x, int y, int width, int height, COLORREF base, int amount) {
  COLORREF light = lighter(base, amount);
  COLORREF dark = darker(base, amount);
  int r = x + width - 1;
  int b = y + height - 1;
  // The light sides end one pixel early, so the top right and bottom left corners belong to the
  // dark ones.
  line(x, y, x + width - 2, y, light);
  line(x, b, r, b, dark);
  line(x, y, x, y + height - 2, light);
  line(r, y, r, b, dark);
  return true;
}

bool qoDraw::panel3dShade(int x, int y, int width, int height, COLORREF base, int amount) {
  fillBox(x + 1, y + 1, width - 2, height - 2, base, 0);
  return frame3dShade(x, y, width, height, base, amount);
}

// ---- blits ----

bool qoDraw::blitAll(int x, int y, qoDraw* src, int mode, int p, int q) {
  // Lets blit log the missing source, whose width and height cannot be read here.
  if (!src) return blit(x, y, nullptr, 0, 0, 0, 0, mode, p, q);
  return blit(x, y, src, 0, 0, src->width(), src->height(), mode, p, q);
}

bool qoDraw::blit(int x, int y, qoDraw* src, int sx, int sy, int width, int height, int mode,
                  int p, int q) {
  if (!src) return fail(341);
  RECT r = {sx, sy, sx + width, sy + height};
  // Against this surface.
  if (x + width > size_.width) r.right -= x + width - size_.width;
  if (y + height > size_.height) r.bottom -= y + height - size_.height;
  if (x < 0) {
    // Columns left of the surface are skipped in the source: x -4 moves r.left on by 4 and the
    // copy starts at 0.
    r.left -= x;
    x = 0;
  }
  if (y < 0) {
    r.top -= y;
    y = 0;
  }
  // Against the source too: the pixel modes read its memory directly.
  if (r.left < 0) {
    // A negative source column moves the target by the same amount. The right edge on the surface
    // stays where it was, so the cut made above still holds.
    x -= r.left;
    r.left = 0;
  }
  if (r.top < 0) {
    y -= r.top;
    r.top = 0;
  }
  r.right = std::min<LONG>(r.right, src->width());
  r.bottom = std::min<LONG>(r.bottom, src->height());
  if (r.right <= r.left || r.bottom <= r.top) return true;

  // Modes 100 and 101 are the keyed forms of 0 and 1, and 6 and 105 are the same. p goes to the
  // routines that take a strength, with 50 sent to the half routines; q is read only as a colour.
  // Other numbers draw nothing and answer true.
  switch (mode) {
    case 0: return blitCopy(x, y, src, r);
    case 1: return p == 50 ? blitHalf(x, y, src, r) : blitAlpha(x, y, src, r, p);
    case 2: return blitAdd(x, y, src, r, p);
    case 3: return blitBurn(x, y, src, r, p);
    case 5: return blitMultiply(x, y, src, r, p);
    case 6:
    case 105: return blitSilhouette(x, y, src, r, static_cast<COLORREF>(q));
    case 100: return blitKeyed(x, y, src, r);
    case 101: return p == 50 ? blitHalfKeyed(x, y, src, r) : blitAlphaKeyed(x, y, src, r, p);
    case 106: return blitModulate(x, y, src, r, static_cast<COLORREF>(q));
    default: return true;
  }
}

bool qoDraw::blitRotated(int x, int y, qoDraw* src, int column, int mode, int p, int q) {
  if (!src || column == 0) return blitAll(x, y, src, mode, p, q);
  int w = src->width();
  int h = src->height();
  // Shows the source shifted round by column, which should lie between 0 and the width. For a
  // source 10 wide and column 3, columns 3 to 9 come first and columns 0 to 2 follow at x + 7. The
  // second part is copied even if the first one fails.
  bool right = blit(x, y, src, column, 0, w - column, h, mode, p, q);
  bool left = blit(x + w - column, y, src, 0, 0, column, h, mode, p, q);
  return right && left;
}

bool qoDraw::zoomAll(int x, int y, qoDraw* src, const qoZoomDesc& zoom, int mode, int ignored) {
  if (!src) return zoomBlit(x, y, nullptr, 0, 0, 0, 0, zoom, mode, ignored);
  return zoomBlit(x, y, src, 0, 0, src->width(), src->height(), zoom, mode, ignored);
}

bool qoDraw::zoomBlit(int x, int y, qoDraw* src, int sx, int sy, int width, int height,
                      const qoZoomDesc& zoom, int mode, int) {
  if (!src) return fail(452);
  const int m = zoom.magnification;
  // The clipping below divides by the magnification, so it has to be at least 1.
  if (m < 1) return fail(453);
  RECT r = {sx, sy, sx + width, sy + height};
  // Against this surface, in whole source pixels.
  int excess = x + width * m - size_.width;
  // Rounded up, because only whole source pixels can be dropped: 5 pixels too many at
  // magnification 4 take off (5 + 3) / 4 = 2 source columns.
  if (excess > 0) r.right -= (excess + m - 1) / m;
  excess = y + height * m - size_.height;
  if (excess > 0) r.bottom -= (excess + m - 1) / m;
  if (x < 0) {
    r.left += -x / m;
    x = 0;
  }
  if (y < 0) {
    r.top += -y / m;
    y = 0;
  }
  // Against the source, whose pixels are read directly.
  if (r.left < 0) {
    x -= r.left * m;
    r.left = 0;
  }
  if (r.top < 0) {
    y -= r.top * m;
    r.top = 0;
  }
  r.right = std::min<LONG>(r.right, src->width());
  r.bottom = std::min<LONG>(r.bottom, src->height());
  if (r.right <= r.left || r.bottom <= r.top) return true;
  // Any other mode leaves the surface as it is, and the answer is true all the same.
  if (mode == 0) blitZoom(x, y, src, r, zoom);
  return true;
}

bool qoDraw::tile(qoDraw* src, int mode, int p) {
  if (!src) return blitAll(0, 0, nullptr, mode, p, 0);
  // An empty source would never advance.
  if (src->width() < 1 || src->height() < 1) return true;
  // The tiles start at (0, 0), and blit cuts those that cross the right or bottom edge. A source
  // 30 wide on a surface of 100 lands at 0, 30, 60 and 90, the last one showing 10 columns.
  for (int row = 0; row < size_.height; row += src->height())
    for (int col = 0; col < size_.width; col += src->width()) blitAll(col, row, src, mode, p, 0);
  return true;
}

bool qoDraw::stretchFrom(qoDraw* src) {
  if (!src) return false;
  lock();
  src->lock();
  // Fits the whole source to the whole surface without keeping its proportions, using the stretch
  // mode already set in the device context.
  StretchBlt(dc_, 0, 0, size_.width, size_.height, src->dc_, 0, 0, src->width(), src->height(),
             SRCCOPY);
  src->unlock();
  unlock();
  return true;
}

bool qoDraw::mirrorFrom(qoDraw*) { return true; }

bool qoDraw::blitCentred(int x, int y, int width, int height, qoDraw* src, int mode) {
  if (!src) return blitAll(x, y, nullptr, mode, 100, 0);
  // A source 40 wide in a box of 100 starts 30 pixels in. One of 140 starts at -20 and sticks out
  // on both sides, because the cut is made at the surface and not at the box.
  return blit(x + (width - src->width()) / 2, y + (height - src->height()) / 2, src, 0, 0,
              src->width(), src->height(), mode, 100, 0);
}

bool qoDraw::silhouetteCentred(int x, int y, int width, int height, qoDraw* src,
                               COLORREF colour) {
  // The colour travels as an int in q; blit casts it back to COLORREF with the same bits.
  if (!src) return blitAll(x, y, nullptr, 105, 100, static_cast<int>(colour));
  return blit(x + (width - src->width()) / 2, y + (height - src->height()) / 2, src, 0, 0,
              src->width(), src->height(), 105, 100, static_cast<int>(colour));
}

// ---- glyphs and polygons (the outline operations live in qoDrawGlyph.cpp) ----

bool qoDraw::drawGlyph(int, int, qoBmpFont*, COLORREF) { return true; }

bool qoDraw::fillPolygon(int x, int y, const int* points, int count, COLORREF colour) {
  if (!points || count < 1) return true;
  lock();
  {
    Selected pen(dc_, solidPen(1, colour), true);
    Selected brush(dc_, qoGdiCount::made(CreateSolidBrush(colour)), true);
    // Between BeginPath and EndPath the lines are only recorded. FillPath then paints the inside
    // with the selected brush.
    BeginPath(dc_);
    MoveToEx(dc_, x + points[0], y + points[1], nullptr);
    // count is the number of points, not of ints: point i lies at points[2 * i] and points[2 * i +
    // 1], so the array holds twice count values.
    for (int i = 1; i < count; ++i) LineTo(dc_, x + points[2 * i], y + points[2 * i + 1]);
    LineTo(dc_, x + points[0], y + points[1]);
    EndPath(dc_);
    FillPath(dc_);
  }
  unlock();
  return true;
}
