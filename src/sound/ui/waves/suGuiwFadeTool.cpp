/*
 * Fades a wave in or out while the user shapes the fade on the waveform. attach derives the fade
 * from the target, renews both backups and applies it. From then on onPress picks a handle through
 * hitTest, onMove changes the value behind that handle, and the base's release restores the
 * samples and applies the fade again. The fade fields are the shared state: rangeStart and
 * rangeEnd turn them into the span that a backup must cover before apply edits the wave.
 */
#include "suGuiwFadeTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "qoCtrl.h"
#include "qoCurve.h"
#include "qoDraw.h"
#include "qoRect.h"
#include "qoTrace.h"
#include "suGuiwWaveView.h"
#include "suWaveData.h"
#include "waveEdit.h"

namespace {
const char* const suGuiwFadeToolTag = "suGuiwFadeTool";
const COLORREF suGuiwFadeToolRed = 255;
const COLORREF suGuiwFadeToolWhite = 0xFFFFFF;
}  // namespace

suGuiwFadeTool::suGuiwFadeTool(bool out)
    : fadeOut(out), fadeStart(0), fadeEnd(0), silence(0), curvature(-0.5), savedCurvature(-0.5),
      handle(kNoHandle) {}

int32_t suGuiwFadeTool::rangeStart() const {
  // The lead is cut at sample 0 here while silence keeps its value: start 100 with silence 300
  // gives 0.
  return fadeOut ? fadeStart : std::max<int32_t>(0, fadeStart - silence);
}

int32_t suGuiwFadeTool::rangeEnd() const {
  if (!fadeOut) return fadeEnd;
  // silence has no upper limit of its own, so the sum is made in 64 bits before it is cut: end 900
  // with silence 300 in 1000 frames gives 999.
  return (int32_t)std::min<int64_t>((int64_t)fadeEnd + silence, std::max(0, frames - 1));
}

// curveUnit gets the curvature negated while apply passes it on unchanged; a new sign or scale in
// one needs the matching change in the other.
double suGuiwFadeTool::envelope(double t) const {
  return fadeOut ? curveUnit(1.0, 0.0, -curvature, t) : curveUnit(0.0, 1.0, -curvature, t);
}

bool suGuiwFadeTool::attach(qoWin* w, suGuiwWaveView* v, suWaveData* data) {
  if (!suWaveEditOp::attach(w, v, data)) return false;
  // The fade end is the sample after the target; it stays inside the wave.
  fadeStart = std::min(targetStart, std::max(0, frames - 1));
  // Target 100 with length 50 gives 150; the whole of a 1000-frame wave gives 999.
  fadeEnd = std::max(fadeStart, std::min(targetStart + targetLength, std::max(0, frames - 1)));
  silence = 0;
  curvature = -0.5;
  handle = kNoHandle;
  // The fade end can lie one sample past the target, where the base's backups stop, so both are
  // taken again before refresh edits the wave.
  const int32_t first = rangeStart();
  const int32_t count = frames > 0 ? rangeEnd() - first + 1 : 0;
  if (!saveInitial(first, count) || !saveWorking(first, count)) return false;
  return refresh(true);
}

bool suGuiwFadeTool::apply() {
  if (!wave) {
    traceLog("E:%s:%d\n", suGuiwFadeToolTag, __LINE__);
    return false;
  }
  // A target of no width (a cursor, a point marker) has nothing to fade.
  if (fadeEnd <= fadeStart) return true;
  const bool done = fadeOut ? waveFadeOut(*wave, fadeStart, fadeEnd, rangeEnd() + 1, curvature)
                            : waveFadeIn(*wave, rangeStart(), fadeStart, fadeEnd, curvature);
  if (!done) {
    traceLog("E:%s:%d\n", suGuiwFadeToolTag, __LINE__);
    return false;
  }
  return true;
}

bool suGuiwFadeTool::curvePoint(int* x, int* y) const {
  qoRect area;
  if (!view || !view->waveAreaTo(&area)) return false;
  const int sx = view->xOfSample(fadeStart);
  const int ex = view->xOfSample(fadeEnd);
  const int half = (ex - sx) / 2;
  // t comes from the rounded column so that the handle sits on the drawn curve: from 10 to 15,
  // half is 2 and t is 0.4. Equal columns would divide by zero.
  const double t = ex != sx ? (double)half / (ex - sx) : 0.0;
  *x = sx + half;
  *y = area.y + area.height / 2 - (int)(envelope(t) * area.height / 2);
  return true;
}

int suGuiwFadeTool::hitTest(int x, int y) const {
  qoRect area;
  if (!view || !view->waveAreaTo(&area) || !area.contains(x, y)) return kNoHandle;
  const int silenceX = view->xOfSample(fadeOut ? rangeEnd() : rangeStart());
  const int startX = view->xOfSample(fadeStart);
  const int endX = view->xOfSample(fadeEnd);
  // With no silence this handle lies on the fade's outer edge, so it wins in the top 9 pixels;
  // otherwise a silence of 0 could not be dragged out.
  if (std::abs(x - silenceX) <= kEdgeHalfWidth && y < area.y + kEdgeHandleHeight) return kSilenceHandle;
  // When start and end share a column, the edge away from the silence goes first, as it can still
  // be pulled outwards: the start to the left, the end to the right.
  if (fadeOut) {
    if (std::abs(x - startX) <= kEdgeHalfWidth) return kStartHandle;
    if (std::abs(x - endX) <= kEdgeHalfWidth) return kEndHandle;
  } else {
    if (std::abs(x - endX) <= kEdgeHalfWidth) return kEndHandle;
    if (std::abs(x - startX) <= kEdgeHalfWidth) return kStartHandle;
  }
  if (std::abs(x - silenceX) <= kEdgeHalfWidth) return kSilenceHandle;
  int cx = 0, cy = 0;
  if (curvePoint(&cx, &cy) && std::abs(x - cx) <= kCurveHandleRadius && std::abs(y - cy) <= kCurveHandleRadius)
    return kCurveHandle;
  return kNoHandle;
}

int suGuiwFadeTool::onPress(qoCtrlEvent* event) {
  if (!event || !wave) return 0;
  if (event->button == 2) {
    showMenu();
    return 0;
  }
  if (event->button != 1) return 0;
  handle = hitTest(event->x, event->y);
  if (handle == kNoHandle) return 0;
  savedCurvature = curvature;
  press(event, event->x, event->y);
  return 1;
}

int suGuiwFadeTool::onMove(qoCtrlEvent* event) {
  if (!event || !wave || !view) return 0;
  if (!dragging) {
    handle = hitTest(event->x, event->y);
    return 0;
  }
  const int32_t s = view->sampleAtX(event->x);
  const int32_t last = std::max(0, frames - 1);
  switch (handle) {
    case kStartHandle:
      fadeStart = std::max(0, std::min(s, fadeEnd));
      break;
    case kEndHandle:
      fadeEnd = std::max(fadeStart, std::min(s, last));
      break;
    case kSilenceHandle:
      // A length, not a position, so the silence travels with its edge: end 500 with silence 100
      // reaches 600, and moving the end to 700 makes that 800.
      silence = std::max(0, fadeOut ? s - fadeEnd : fadeStart - s);
      break;
    case kCurveHandle:
      // Counted from the press, not from the last move: 30 pixels up turn -0.5 into -0.2.
      curvature = std::max(-1.0, std::min(savedCurvature + (pressY - event->y) * 0.01, 1.0));
      break;
    default:
      break;
  }
  // The wave shows its unfaded samples until the release fades it again.
  restoreWorking();
  // Must follow the restore: the other way round the backup would take in faded samples, and the
  // release would write those back.
  saveWorking(rangeStart(), rangeEnd() - rangeStart() + 1);
  return 1;
}

bool suGuiwFadeTool::draw(qoDraw* dc) {
  qoRect area;
  if (!dc || !view || !view->waveAreaTo(&area)) {
    traceLog("E:%s:%d\n", suGuiwFadeToolTag, __LINE__);
    return false;
  }
  if (!wave) return true;
  const int left = area.x, right = area.x + area.width - 1;
  const int top = area.y, bottom = area.y + area.height - 1;
  const int centre = area.y + area.height / 2;
  auto colourOf = [&](int h) { return handle == h ? suGuiwFadeToolWhite : suGuiwFadeToolRed; };
  const int silenceX = view->xOfSample(fadeOut ? rangeEnd() : rangeStart());
  if (silenceX >= left && silenceX <= right)
    dc->dashedLine(silenceX, top, silenceX, bottom, colourOf(kSilenceHandle), 4, 4);
  const int sx = view->xOfSample(fadeStart);
  const int ex = view->xOfSample(fadeEnd);
  if (ex < left || sx > right) return true;
  if (sx >= left && sx <= right) {
    if (fadeOut) dc->dashedLine(sx, top, sx, bottom, colourOf(kStartHandle), 4, 4);
    else dc->line(sx, top, sx, bottom, colourOf(kStartHandle));
  }
  if (ex >= left && ex <= right) {
    if (fadeOut) dc->line(ex, top, ex, bottom, colourOf(kEndHandle));
    else dc->dashedLine(ex, top, ex, bottom, colourOf(kEndHandle), 4, 4);
  }
  if (ex > sx) {
    int previous = INT32_MIN;
    for (int x = std::max(sx, left); x <= std::min(ex, right); ++x) {
      const int h = (int)(envelope((double)(x - sx) / (ex - sx)) * area.height / 2);
      // The first visible column has no predecessor and only sets the starting height.
      if (previous != INT32_MIN) {
        dc->line(x - 1, centre - previous, x, centre - h, suGuiwFadeToolRed);
        dc->line(x - 1, centre + previous, x, centre + h, suGuiwFadeToolRed);
      }
      previous = h;
    }
  }
  if (silenceX >= left && silenceX <= right)
    dc->fillBox(silenceX - 4, top, 9, 9, colourOf(kSilenceHandle), 0);
  // With silence 0 both ends fall on the same column and no line is drawn.
  const int a = std::max(left, fadeOut ? ex : silenceX);
  const int b = std::min(right, fadeOut ? silenceX : sx);
  if (b > a) dc->dashedLine(a, centre, b, centre, suGuiwFadeToolRed, 4, 4);
  int cx = 0, cy = 0;
  if (curvePoint(&cx, &cy) && cx - kCurveHandleRadius >= left && cx + kCurveHandleRadius <= right)
    dc->fillCircle(cx, cy, kCurveHandleRadius, colourOf(kCurveHandle));
  return true;
}
