/*
 * Collects drawing calls as items of a recording, which can then be replayed on another drawing
 * target at a chosen point, scale and colour. begin empties the recording and fixes the page size
 * and the font's step in pixels; the drawing calls after it append items in call order. Their
 * colours are dropped, because one colour is given for the whole recording at replay. drawTo and
 * drawScaledTo leave the recording as it is, so it can be replayed repeatedly.
 */
#include "imgGlyphAdapter.h"

#include "qoDPoint.h"
#include "qoFontDesc.h"
#include "qoGeometry.h"
#include "qoNumeric.h"
#include "qoOutline.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qoVectFont.h"
#include "qocDrawFontVect.h"
#include "qocScaledSize.h"

// The number traced with this tag tells which check failed: 10 no font description, 20 unusable
// page values, 30 no wave period.
static const char* const kAdapterTag = "imgGlyphAdapter";
static const int kWaveGlyph = 59;
static const int kWaveEndGlyph = 60;

imgGlyphAdapter::imgGlyphAdapter() {}

imgGlyphAdapter::~imgGlyphAdapter() {}

// The font becomes an item that governs the texts recorded after it. clear and begin forget it, so
// it must be set again before further text, which would otherwise measure 0 x 0.
bool imgGlyphAdapter::setFont(const qoFontSpec* spec) {
  if (!spec) {
    traceLog("E:%s:%d\n", kAdapterTag, 10);
    return false;
  }
  recording.addFont(*spec);
  return true;
}

bool imgGlyphAdapter::setFontFace(qoStr face, int points, char bold, char italic,
                                  char japanese) {
  recording.addFont(face, points, bold, italic, japanese);
  return true;
}

// Nothing to undo: the last font recorded stays current.
bool imgGlyphAdapter::releaseFont() { return true; }

bool imgGlyphAdapter::line(int x1, int y1, int x2, int y2, COLORREF) {
  recording.addLine(x1, y1, x2, y2, 0, 0);
  return true;
}

bool imgGlyphAdapter::dashedLine(int x1, int y1, int x2, int y2, COLORREF, int dash, int gap) {
  recording.addLine(x1, y1, x2, y2, dash, gap);
  return true;
}

bool imgGlyphAdapter::bandLine(int x1, int y1, int x2, int y2, COLORREF, int halfWidth) {
  recording.addThickLine(x1, y1, x2, y2, halfWidth);
  return true;
}

bool imgGlyphAdapter::lineWidth(int x1, int y1, int x2, int y2, COLORREF, int penWidth) {
  // The page image records lines, not pens: without this a wide line (a
  // straight glissando) left nothing on the printed page.
  if (penWidth <= 1)
    recording.addLine(x1, y1, x2, y2, 0, 0);
  else
    recording.addThickLine(x1, y1, x2, y2, penWidth / 2);
  return true;
}

qoSize imgGlyphAdapter::textSize(qoStr text) { return recording.measureText(text); }

bool imgGlyphAdapter::textOut(int x, int y, qoStr text, COLORREF) {
  recording.addText(x, y, text, 1, 5);
  return true;
}

bool imgGlyphAdapter::clear(COLORREF) {
  recording.clear();
  return true;
}

bool imgGlyphAdapter::rectangle(int x, int y, int width, int height, COLORREF) {
  recording.addRect(x, y, width, height, 1, 0, 0);
  return true;
}

bool imgGlyphAdapter::rectangleWidth(int x, int y, int width, int height, COLORREF,
                                     int penWidth) {
  recording.addRect(x, y, width, height, penWidth, 0, 0);
  return true;
}

bool imgGlyphAdapter::fillBox(int x, int y, int width, int height, COLORREF, int) {
  recording.addFilledRect(x, y, width, height);
  return true;
}

// A null outline records nothing yet still answers true.
bool imgGlyphAdapter::strokeOutline(int x, int y, qoOutline* outline, COLORREF, int penWidth) {
  if (outline) recording.addOutline(x, y, *outline, penWidth);
  return true;
}

bool imgGlyphAdapter::strokeOutlineScaled(int x, int y, qoOutline* outline, double scale,
                                          COLORREF, int penWidth) {
  if (outline) recording.addOutline(x, y, *outline, scale, penWidth);
  return true;
}

bool imgGlyphAdapter::fillOutline(int x, int y, qoOutline* outline, COLORREF) {
  if (outline) recording.addFilledOutline(x, y, *outline);
  return true;
}

bool imgGlyphAdapter::fillOutlineScaled(int x, int y, qoOutline* outline, double scale,
                                        COLORREF) {
  if (outline) recording.addFilledOutline(x, y, *outline, scale);
  return true;
}

bool imgGlyphAdapter::fillPolygon(int x, int y, const int* points, int count, COLORREF) {
  recording.addPolygon(x, y, points, count, 1);
  return true;
}

// Millimetres become pixels, rounded to nearest: 210 at 600 per inch is 4960.6, so 4961. The step
// is an eighth of the staff height: 7 mm at 600 gives 20.7, so 21.
bool imgGlyphAdapter::begin(double pageWidth, double pageHeight, double staffHeight,
                            double resolutionX, double resolutionY, qocDrawFontVect* font) {
  // A step of 0 would leave the font without a size to draw at.
  if (!(staffHeight > 0.0) || !(resolutionX > 0.0) || !(resolutionY > 0.0) || !font) {
    traceLog("E:%s:%d\n", kAdapterTag, 20);
    return false;
  }
  recording.clear();
  size_.set(trunc32(pageWidth * resolutionX / 25.4 + 0.5),
            trunc32(pageHeight * resolutionY / 25.4 + 0.5));
  setMargins(0, 0, 0, 0);
  const qocScaledSize step(trunc32(staffHeight / 8.0 * resolutionX / 25.4 + 0.5),
                           trunc32(staffHeight / 8.0 * resolutionY / 25.4 + 0.5), 1.0, 1.0);
  font->setSize(step, staffHeight);
  return true;
}

bool imgGlyphAdapter::drawTo(qoDraw* target, int x, int y, COLORREF colour) {
  if (!target) return false;
  // Codes 1 and 5 put the box's top left corner at (x, y). No glyph table is needed, as no call
  // here records a glyph item.
  recording.drawAligned(target, x, y, nullptr, (int)colour, 1, 5);
  return true;
}

bool imgGlyphAdapter::drawScaledTo(qoDraw* target, int x, int y, double scaleX, double scaleY,
                                   COLORREF colour) {
  if (!target) return false;
  imgMusicGlyph scaled;
  // Scaling goes into a temporary copy; a factor of 0 or less leaves it empty, so nothing is drawn
  // and the answer is still true.
  recording.scaleInto(scaled, scaleX, scaleY);
  scaled.drawAligned(target, x, y, nullptr, (int)colour, 1, 5);
  return true;
}

// Repeats the wave outline from (x1, y1) towards (x2, y2), with an optional end piece. On false,
// nothing has been recorded.
bool imgGlyphAdapter::drawWaveLine(int x1, int y1, int x2, int y2, bool endFlag,
                                   COLORREF colour, qocDrawFontVect* font) {
  qoVectFont* wave = font ? font->music.glyph(kWaveGlyph) : nullptr;
  if (!wave) return false;
  qoDPoint anchor1, anchor2;
  int count = 0;
  double length = 0.0, period = 0.0, margin = 0.0;
  if (!font->waveMetrics(anchor1, anchor2, count, length, period, margin, x1, y1, x2, y2))
    return false;
  // Anchors on one point give no period to repeat by.
  if (!(period > 0.0)) {
    traceLog("E:%s:%d\n", kAdapterTag, 30);
    return false;
  }
  const double angle = angleDegrees(x1, y1, x2, y2);
  const double stepX = font->size.x;
  const double stepY = font->size.y;
  qoOutline outline;
  // Turned once and reused for each repeat, since the recording copies the outline it is given.
  wave->buildOutlineRotated(outline, angle, stepX, stepY, 8);
  double pos = margin;
  for (int i = 0; i < count; ++i) {
    double px = 0.0, py = 0.0;
    // Pieces are laid out straight along y from the start, then each position is turned about (x1,
    // y1). With margin 3, period 10 and count 3 the distances are 3, 13 and 23.
    rotateAround(&px, &py, x1, y1, x1 - anchor1.x, y1 - anchor1.y + pos, angle);
    fillOutline(trunc32(px), trunc32(py), &outline, colour);
    pos += period;
  }
  qoVectFont* end = font->music.glyph(kWaveEndGlyph);
  if (endFlag && end) {
    end->buildOutlineRotated(outline, angle, stepX, stepY, 8);
    double px = 0.0, py = 0.0;
    // The end piece goes one period past the last repeat, at 33 in that example. Its anchor,
    // scaled by the step, is taken off after the turn.
    rotateAround(&px, &py, x1, y1, x1, y1 + count * period + margin, angle);
    px -= stepX * end->anchor1.x;
    py -= stepY * end->anchor1.y;
    fillOutline(trunc32(px), trunc32(py), &outline, colour);
  }
  return true;
}
