#include "qoItemRiseFall.h"

#include "qoCurve.h"
#include "qoDraw.h"

static const COLORREF kPaper = 0xFFFFFF;
static const COLORREF kGuide = 0xB4B4B4;
static const COLORREF kCurve = 0x6432FF;
static const int kDash = 2;
static const int kGap = 2;

qoItemRiseFall::qoItemRiseFall()
    : riseOn(0),
      riseLeadIn(0),
      riseLength(0),
      riseCurvature(0),
      fallOn(0),
      fallLeadIn(0),
      fallLength(0),
      fallCurvature(0),
      endInset(20),
      margin(5) {
  kind = 13;
  size.height = 50;
}

qoItemRiseFall::~qoItemRiseFall() {}

bool qoItemRiseFall::draw(qoDraw& d, int originX, int originY) {
  return drawShape(d, pos.x - originX, pos.y - originY, size.width, size.height);
}

// The curve from x0 over span pixels, one point per pixel joined by lines;
// answers the height of its last point (of its end value when it has no
// pixels).
static int drawCurve(qoDraw& d, int x0, int span, int base, int height, double a, double b,
                     double curv) {
  int lastY = (int)(base - curveUnit(a, b, curv, 1.0) * height);
  for (int i = 0; i < span; ++i) {
    // A one-pixel span is its end point.
    double t = span > 1 ? (double)i / (span - 1) : 1.0;
    int cy = (int)(base - curveUnit(a, b, curv, t) * height);
    if (i > 0) d.line(x0 + i - 1, lastY, x0 + i, cy, kCurve);
    lastY = cy;
  }
  return lastY;
}

bool qoItemRiseFall::drawShape(qoDraw& d, int x, int y, int w, int h) {
  int m = margin;
  int e = endInset;
  int yb = y + h - m;
  int yt = y + m;
  int fullHeight = h - 2 * m;
  if (!disabled) d.fillBox(x, y, w, h, kPaper, 0);
  d.sunkenBorder(x, y, w, h);
  d.line(x + m, yb, x + w - m - 1, yb, kGuide);
  if (!riseOn && !fallOn) return true;

  int xa = x + m + e;
  d.dashedLine(xa, yt, xa, yb, kGuide, kDash, kGap);
  double total = 0;
  if (riseOn) total += riseLeadIn + riseLength;
  if (fallOn) total += fallLeadIn + fallLength;
  int width = w - 2 * m - 2 * e;
  // Segments of no length in all put every end on the first mark rather
  // than dividing by zero.
  auto endAt = [&](double length) {
    return total > 0 ? xa + (int)(width * length / total) : xa;
  };

  int cx = x + m;
  int cy = yb;
  double done = 0;
  if (riseOn) {
    done += riseLeadIn;
    int leadEnd = endAt(done);
    d.line(cx, cy, leadEnd, cy, kCurve);
    d.dashedLine(leadEnd, yt, leadEnd, yb, kGuide, kDash, kGap);
    done += riseLength;
    int curveEnd = endAt(done);
    cy = drawCurve(d, leadEnd, curveEnd - leadEnd, yb, fullHeight, 0, 1, riseCurvature);
    cx = curveEnd;
    d.dashedLine(cx, yt, cx, yb, kGuide, kDash, kGap);
  }
  if (fallOn) {
    done += fallLeadIn;
    int leadEnd = endAt(done);
    d.line(cx, cy, leadEnd, cy, kCurve);
    d.dashedLine(leadEnd, yt, leadEnd, yb, kGuide, kDash, kGap);
    done += fallLength;
    int curveEnd = endAt(done);
    cy = drawCurve(d, leadEnd, curveEnd - leadEnd, yb, fullHeight, 1, 0, -fallCurvature);
    cx = curveEnd;
  }
  d.dashedLine(cx, yt, cx, yb, kGuide, kDash, kGap);
  d.line(cx, cy, cx + e, cy, kCurve);
  return true;
}
