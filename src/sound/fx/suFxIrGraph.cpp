#include "suFxIrGraph.h"

#include <cmath>

#include "qoColorSet.h"
#include "qoCurve.h"
#include "qoLevel.h"
#include "qoTextScan.h"
#include "qoValueText.h"
#include "suFxIrData.h"

// The panel colour without an owner.
static const COLORREF kIrGraphDefaultPanel = RGB(50, 50, 50);

suFxIrGraph::suFxIrGraph() : unit(nullptr), irData(nullptr), pressed(false) {}

suFxIrGraph::~suFxIrGraph() {}

bool suFxIrGraph::bind(suFxConvolution* newUnit, suFxIrData* data) {
  unit = newUnit;
  irData = data;
  return refresh();
}

bool suFxIrGraph::refresh() {
  const int w = rect.width;
  const int h = rect.height;
  if (w <= 0 || h <= 0) return false;
  if (picture.size().width != w || picture.size().height != h) {
    if (!picture.create(w, h)) return false;
  }
  return paint(&picture, w, h);
}

// The y of a level 0 .. 1 in a picture h high: 1 at the top row, 0 at the
// bottom row.
static int irGraphY(double level, int h) {
  return (h - 1) - (int)std::lround(level * (h - 1));
}

bool suFxIrGraph::paint(qoDraw* draw, int w, int h) {
  if (!draw || w <= 0 || h <= 0) return false;
  const COLORREF panel = owner ? owner->colour(qoColorSet::kSoundBackground) : kIrGraphDefaultPanel;
  draw->fillBox(0, 0, w, h, colorAddClamped(panel, -20), 0);
  if (!irData || irData->shapedWave.frameCount <= 0) return true;
  int start = 0;
  int end = 0;
  irData->frameRange(&start, &end);
  const int marker = end > 0 ? (int)((long long)w * start / end) : 0;
  const int top = 0;
  const int bottom = h - 1;
  // 1. The border between attack and release.
  draw->line(marker, top, marker, bottom, kMarkerColour);
  // 2. The attack envelope, rising from the bottom to the marker. A marker
  // at the left edge leaves no width to run over: a vertical edge there.
  if (irData->attackAdjust) {
    if (marker <= 0) {
      draw->line(0, bottom, 0, top, kEnvelopeColour);
    } else {
      int lastY = irGraphY(curveUnit(0.0, 1.0, -irData->attackCurve, 0.0), h);
      for (int i = 1; i <= marker; ++i) {
        const int y = irGraphY(curveUnit(0.0, 1.0, -irData->attackCurve, (double)i / marker), h);
        draw->line(i - 1, lastY, i, y, kEnvelopeColour);
        lastY = y;
      }
    }
  } else {
    draw->line(0, top, marker, top, kEnvelopeColour);
  }
  // 3. The release envelope, from the marker to the right edge.
  const int right = w - 1;
  if (irData->releaseAdjust) {
    const int span = right - marker;
    int lastY = top;
    if (span > 0) {
      lastY = irGraphY(curveUnit(1.0, 0.0, -irData->releaseCurve, 0.0), h);
      for (int i = 1; i <= span; ++i) {
        const double t = (double)i / span;
        const int y = irGraphY(curveUnit(1.0, 0.0, -irData->releaseCurve, t), h);
        draw->line(marker + i - 1, lastY, marker + i, y, kEnvelopeColour);
        lastY = y;
      }
    }
    draw->line(right, lastY, right, bottom, kEnvelopeColour);
  } else {
    draw->line(marker, top, right, top, kEnvelopeColour);
  }
  // 4. The level of the impulse with its gain, on the meters' 96 dB scale.
  const waveBuffer& wave = irData->shapedWave;
  const double g = dbToPower(irData->gain);
  int lastY = bottom;
  for (int column = 0; column < w; ++column) {
    const int frame = (int)((long long)wave.frameCount * column / w);
    const double level = levelToMeter(std::fabs(wave.readSample(frame)) * g);
    const int y = irGraphY(level, h);
    if (column == 0) {
      draw->setPixel(0, y, kWaveColour);
    } else {
      draw->line(column - 1, lastY, column, y, kWaveColour);
    }
    lastY = y;
  }
  // 5. The length of the impulse, top right.
  const double rate = wave.sampleRate > 0.0 ? wave.sampleRate : 44100.0;
  const int ms = (int)std::lround(end * 1000.0 / rate);
  draw->setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  draw->textAnchored(w - 4, 2, qoStr("IR length ") + millisecondsText(ms), kTextColour, 2, 0);
  draw->releaseFont();
  return true;
}

bool suFxIrGraph::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  if (picture.size().width <= 0 && !refresh()) return false;
  return draw->blit(x, y, &picture, 0, 0, w, h, 0, 0, 0);
}

int suFxIrGraph::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  pressed = true;
  event->captureMouse();
  return 1;
}

int suFxIrGraph::onMouseMove(qoCtrlEvent* event) {
  if (!event || !pressed) return 0;
  event->notify((WPARAM)elementId, (LPARAM)kDragged);
  return 1;
}

int suFxIrGraph::onMouseUp(qoCtrlEvent* event) {
  if (!event || !pressed) return 0;
  pressed = false;
  event->releaseMouse();
  event->notify((WPARAM)elementId, (LPARAM)kReleased);
  return 1;
}

bool suFxIrGraph::onLayout() {
  refresh();
  return true;
}
