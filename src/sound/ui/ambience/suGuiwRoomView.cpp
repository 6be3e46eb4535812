#include "suGuiwRoomView.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suAmbience.h"
#include "suOutputPoint.h"
#include "suRoomParams.h"

namespace {

const char* const kRoomViewTag = "suGuiwRoomView";

// Below this height the listener line would sit at or above the top: the
// plan has no radius to divide by.
const int kRoomViewBottomGap = 20;

// Blit mode: the picture multiplied by a colour, its key colour left out.
const int kRoomViewTintMode = 106;

COLORREF roomViewColour(const qoColorSet* owner, int field, COLORREF fallback) {
  return owner ? owner->fieldColour(field) : fallback;
}

qoBitmap* roomViewPicture(const qoColorSet* owner, int slot) {
  qoBitmap* picture = owner ? qocGuiSkin::slot(*owner, slot) : nullptr;
  return picture && picture->width() > 0 && picture->height() > 0 ? picture : nullptr;
}

void roomViewTinted(qoDraw* draw, qoBitmap* picture, int cx, int cy, COLORREF colour) {
  if (!picture) return;
  draw->blitAll(cx - picture->width() / 2, cy - picture->height() / 2, picture, kRoomViewTintMode,
                100, static_cast<int>(colour));
}

}  // namespace

suGuiwRoomView::suGuiwRoomView()
    : model(nullptr), room(nullptr), hovered(nullptr), dragging(false), dragStart(0, 0) {}

suGuiwRoomView::~suGuiwRoomView() {}

bool suGuiwRoomView::hitPoint(int x, int y, suOutputPoint* point) {
  int cx = 0, cy = 0, rp = 0;
  double rm = 0.0;
  if (!point || !viewTransform(&cx, &cy, &rp, &rm)) return false;
  int px = 0, py = 0;
  if (!room->toScreen(&px, &py, cx, cy, rp, rm, point->position)) return false;
  qoBitmap* marker = roomViewPicture(owner, kEnabledSlot);
  const int halfW = marker ? marker->width() / 2 : 0;
  const int halfH = marker ? marker->height() / 2 : 0;
  return x >= px - halfW && x <= px + halfW && y >= py - halfH && y <= py + halfH;
}

suOutputPoint* suGuiwRoomView::pointAt(int x, int y) {
  if (!model) return nullptr;
  for (int i = model->points.count() - 1; i >= 0; --i) {
    suOutputPoint* point = model->points.at(i);
    if (hitPoint(x, y, point)) return point;
  }
  return nullptr;
}

bool suGuiwRoomView::viewTransform(int* cx, int* cy, int* radiusPixels, double* radiusMetres) {
  *cx = rect.width / 2;
  *cy = rect.height - kRoomViewBottomGap;
  *radiusPixels = rect.height - kRoomViewBottomGap;
  *radiusMetres = model ? model->reach() : 0.0;
  if (*radiusPixels < 1 || !model || !room) {
    *radiusPixels = 0;
    return false;
  }
  return *radiusMetres > 0.0;
}

bool suGuiwRoomView::rebuildSelection() {
  selection.clear();
  if (!model) return true;
  for (int i = 0; i < model->points.count(); ++i) {
    suOutputPoint* point = model->points.at(i);
    if (point->selected) selection.append(point);
  }
  return true;
}

bool suGuiwRoomView::beginDrag(qoCtrlEvent* event) {
  if (dragging || !event) return false;
  dragOrigins.clear();
  for (int i = 0; i < selection.count(); ++i) dragOrigins.push_back(selection.get(i)->position);
  dragStart = qoPoint(event->x, event->y);
  dragging = true;
  event->captureMouse();
  return true;
}

bool suGuiwRoomView::dragTo(qoCtrlEvent* event) {
  if (!dragging || !event) return false;
  int cx = 0, cy = 0, rp = 0;
  double rm = 0.0;
  // One transform for every point of this move: the reach changes as
  // they move.
  if (viewTransform(&cx, &cy, &rp, &rm)) {
    const int dx = event->x - dragStart.x;
    const int dy = event->y - dragStart.y;
    const int n = selection.count() < (int)dragOrigins.size() ? selection.count()
                                                              : (int)dragOrigins.size();
    for (int i = 0; i < n; ++i) {
      suOutputPoint* point = selection.get(i);
      int px = 0, py = 0;
      room->toScreen(&px, &py, cx, cy, rp, rm, dragOrigins[i]);
      room->fromScreen(&point->position, cx, cy, rp, rm, px + dx, py + dy);
      room->clampSource(&point->position);
      // The shown delays and gains; the owner hands the move to the
      // renderer (kPointMoved).
      point->computeFrom(*room);
    }
  }
  redraw();
  event->notify((WPARAM)elementId, (LPARAM)kPointMoved);
  return true;
}

bool suGuiwRoomView::endDrag(qoCtrlEvent* event) {
  if (!dragging) return false;
  dragging = false;
  if (event) {
    event->releaseMouse();
    event->notify((WPARAM)elementId, (LPARAM)kDragEnded);
  }
  return true;
}

bool suGuiwRoomView::setModel(suAmbience* ambience) {
  model = ambience;
  room = ambience ? &ambience->room : nullptr;
  // Both pointed into the list the model held before.
  hovered = nullptr;
  dragging = false;
  dragOrigins.clear();
  return rebuildSelection();
}

bool suGuiwRoomView::redraw() {
  const int w = rect.width, h = rect.height;
  if (w < 1 || h < 1) return false;
  if ((surface.width() != w || surface.height() != h) && !surface.create(w, h)) {
    traceLog("E:%s:%d\n", kRoomViewTag, __LINE__);
    return false;
  }
  const COLORREF panel = roomViewColour(owner, kPanelField, RGB(30, 30, 30));
  const COLORREF ground = static_cast<COLORREF>(colorAddClamped(panel, 20));
  const COLORREF grid = static_cast<COLORREF>(colorAddClamped(ground, 40));
  surface.fillBox(0, 0, w, h, ground, 0);

  int cx = 0, cy = 0, rp = 0;
  double rm = 0.0;
  const bool mapped = viewTransform(&cx, &cy, &rp, &rm);
  // A view too low for a radius shows only its background.
  if (h <= kRoomViewBottomGap) return true;
  surface.dashedLine(cx, 0, cx, h - 1, grid, 4, 4);
  surface.dashedLine(0, cy, w - 1, cy, grid, 4, 4);
  if (!model || !mapped) return true;

  const double radius = room->roomRadius();
  // The editor keeps the spacing at 0.5 m or more; a stored 0 or less
  // would never reach the radius, so such a plan has no inner circles.
  const double spacing = room->extraValueA;
  if (spacing > 0.0 && rp * spacing / rm >= 1.0) {
    // At least a pixel apart: fewer circles than the plan has pixels.
    for (int k = 1; k * spacing < radius; ++k)
      surface.circle(cx, cy, int(rp * (k * spacing) / rm + 0.5), grid);
  } else if (spacing > 0.0) {
    // Closer than a pixel (a tiny stored spacing would take forever to
    // walk): the circles cover every pixel radius below the room's.
    const int outer = int(rp * radius / rm + 0.5);
    for (int r = 0; r < outer; ++r) surface.circle(cx, cy, r, grid);
  }
  surface.circle(cx, cy, int(rp * radius / rm + 0.5), grid);

  const COLORREF item = roomViewColour(owner, kItemField, RGB(200, 200, 200));
  const COLORREF hover = roomViewColour(owner, kHoverField, RGB(255, 200, 100));
  const COLORREF chosen = roomViewColour(owner, kSelectionField, RGB(50, 120, 250));
  roomViewTinted(&surface, roomViewPicture(owner, kListenerSlot), cx, cy, item);

  qoBitmap* enabledMark = roomViewPicture(owner, kEnabledSlot);
  qoBitmap* disabledMark = roomViewPicture(owner, kDisabledSlot);
  surface.setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  for (int i = 0; i < model->points.count(); ++i) {
    suOutputPoint* point = model->points.at(i);
    int px = 0, py = 0;
    if (!room->toScreen(&px, &py, cx, cy, rp, rm, point->position)) continue;
    const COLORREF colour = point->selected ? chosen : (point == hovered ? hover : item);
    qoBitmap* mark = point->enabled ? enabledMark : disabledMark;
    const int markH = mark ? mark->height() : 0;
    if (point->name.length() > 0)
      surface.textAnchored(px, py + markH / 2, point->name, colour, 4, 0);
    roomViewTinted(&surface, mark, px, py, colour);
  }
  if (band.isDragging()) band.draw(&surface, rect.x, rect.y, hover);
  return true;
}

bool suGuiwRoomView::selectPoint(qoCtrlEvent* target, suOutputPoint* point) {
  if (model) {
    for (int i = 0; i < model->points.count(); ++i) model->points.at(i)->selected = false;
  }
  if (point) point->selected = true;
  rebuildSelection();
  if (target) target->notify((WPARAM)elementId, (LPARAM)kSelected);
  redraw();
  return true;
}

suOutputPoint* suGuiwRoomView::selectedPoint() {
  return selection.count() > 0 ? selection.get(0) : nullptr;
}

int suGuiwRoomView::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 1;
  // A preset taken over between blocks frees the points before the editor
  // rebinds: a hovered point no longer in the list is gone.
  if (hovered && (!model || model->points.indexOf(hovered) < 0)) hovered = nullptr;
  if (hovered) {
    selectPoint(event, hovered);
    beginDrag(event);
  } else {
    band.begin(event);
  }
  return 1;
}

int suGuiwRoomView::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (dragging) {
    dragTo(event);
    return 1;
  }
  if (band.isDragging()) {
    band.dragTo(event);
    redraw();
    return 1;
  }
  // The window offers every move to each of its controls: a pointer over
  // another control hovers nothing here.
  suOutputPoint* under =
      contains(event->x, event->y) ? pointAt(event->x - rect.x, event->y - rect.y) : nullptr;
  if (under == hovered) return 0;
  hovered = under;
  redraw();
  return 1;
}

int suGuiwRoomView::onMouseUp(qoCtrlEvent* event) {
  if (dragging) {
    endDrag(event);
    return 1;
  }
  if (band.isDragging()) {
    band.end(event);
    redraw();
    return 1;
  }
  return 0;
}

bool suGuiwRoomView::setRect(const qoRect& r) {
  qoCtrl::setRect(r);
  redraw();
  return true;
}

bool suGuiwRoomView::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw || surface.width() < 1 || surface.height() < 1) return false;
  return draw->blitAll(x, y, &surface, 0, 100, 0);
}
