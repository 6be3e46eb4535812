#pragma once

#include <vector>

#include "qoBitmap.h"
#include "qoCtrl.h"
#include "qoPoint.h"
#include "qoPtrList.h"
#include "suGuiwRubberBand.h"
#include "suPoint3d.h"

class qoCtrlEvent;
class qoDraw;
class suAmbience;
class suOutputPoint;
class suRoomParams;

// The plan of an ambience's room: the listener at the bottom centre, the
// front of the room filling the control upwards, distance circles every
// grid spacing up to the space radius, and the output points with their
// names. Points are hovered, selected and dragged with the mouse; the
// view changes the model in place (it never owns it) and tells its window
// through the mouse event: 8 a press selected a point, 17 a dragged point
// moved, 18 a drag ended. The whole plan is drawn into a surface of the
// control's size, which drawAt copies to the window.
//
// A view under 21 pixels high has no radius: it draws only the background
// and converts nothing. A grid spacing of 0 or less draws no grid circles,
// only the outer one. Pixels of the plan (hitPoint, pointAt, the view
// transform) count from the control's top left; the mouse events' from the
// window's. Interface thread only.
class suGuiwRoomView : public qoCtrl {
public:
  static constexpr int kSelected = 8;
  static constexpr int kPointMoved = 17;
  static constexpr int kDragEnded = 18;
  // Colour fields of the owner (qoColorSet::fieldColour numbering) with
  // the dark style's values: panel, items, the hovered item and the
  // selected one.
  static constexpr int kPanelField = 1;      // 0x1E1E1E
  static constexpr int kItemField = 27;      // 0xC8C8C8
  static constexpr int kHoverField = 16;     // RGB(255, 200, 100)
  static constexpr int kSelectionField = 44; // RGB(50, 120, 250)
  // The owner's picture slots (qocGuiSkin::slot numbering) of the
  // listener, an enabled point and a disabled point.
  static constexpr int kListenerSlot = 42;
  static constexpr int kEnabledSlot = 43;
  static constexpr int kDisabledSlot = 44;

  // No model, no surface, nothing hovered or selected, idle.
  suGuiwRoomView();
  ~suGuiwRoomView() override;

  // True when the point lies inside the plan's square and (x, y) within
  // half the enabled marker's width and height of its pixel, edges
  // included.
  virtual bool hitPoint(int x, int y, suOutputPoint* point);
  // The point under a pixel, tried from the last of the list to the first
  // so that the one drawn on top wins; null for none. (qoCtrl's hitTest
  // answers whether the control itself is hit, so the point lookup has a
  // name of its own.)
  virtual suOutputPoint* pointAt(int x, int y);
  // Centre cx = width / 2, cy = height - 20, the radius in pixels
  // height - 20 and in metres the model's reach (the space radius, or
  // further for a point beyond it). False (radius 0) for a view under 21
  // pixels high or without a model.
  virtual bool viewTransform(int* cx, int* cy, int* radiusPixels, double* radiusMetres);
  // The selection again from the points' selected flags, in list order.
  virtual bool rebuildSelection();
  // Remembers every selected point's position and the press pixel, sets
  // the dragging flag and captures the mouse; ignored while dragging.
  virtual bool beginDrag(qoCtrlEvent* event);
  // Moves every selected point by the pointer's offset from the press in
  // pixels, keeps it in the room (on the space-radius circle at most, never
  // behind the listener), recomputes it from the room, redraws and sends
  // 17. Ignored unless dragging.
  virtual bool dragTo(qoCtrlEvent* event);
  // Clears the flag, releases the mouse and sends 18; ignored unless
  // dragging.
  virtual bool endDrag(qoCtrlEvent* event);
  // Binds the model (may be null) and its room. Does not redraw. The
  // hovered point is dropped and the selection rebuilt from the model's
  // flags, as both may point into a list that has since changed; a drag
  // under way ends without a notification.
  virtual bool setModel(suAmbience* ambience);
  // The whole plan into the surface.
  virtual bool redraw();
  // Clears every point's selected flag, sets it on the point (null: none),
  // rebuilds the selection, sends 8 through target when given, redraws.
  virtual bool selectPoint(qoCtrlEvent* target, suOutputPoint* point);
  // The first selected point, or null.
  virtual suOutputPoint* selectedPoint();

  // A hovered point selects and starts a drag; else the rubber band
  // starts. Always 1.
  int onMouseDown(qoCtrlEvent* event) override;
  // Drag, rubber band or hover tracking; 0 when the hovered point did not
  // change.
  int onMouseMove(qoCtrlEvent* event) override;
  // Ends the drag or the rubber band; 0 when neither was under way.
  int onMouseUp(qoCtrlEvent* event) override;
  // Places the control, sizes the surface and redraws.
  bool setRect(const qoRect& r) override;
  // Copies the surface to (x, y); nothing when it was never made.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  suAmbience* model;           // not owned
  suRoomParams* room;          // the model's; not owned
  qoBitmap surface;
  suOutputPoint* hovered;      // in the model; null for none
  qoPtrList<suOutputPoint*> selection;  // in the model, not owned
  bool dragging;
  qoPoint dragStart;
  std::vector<suPoint3d> dragOrigins;  // one per selected point
  suGuiwRubberBand band;       // drawn, selects nothing
};
