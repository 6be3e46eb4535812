#pragma once
// The pitch curve page of the tone curves container: the container's frame
// strip across the top, the pitch curve view in the middle and one row of
// "追加", "削除", the selected point's shape "ｶｰﾌﾞ", its pitch "ﾋﾟｯﾁ", the
// curve's range "ﾚﾝｼﾞ" and its switch "有効". Edits go to the layer's
// pitch curve in place and are told to the notify target. The layer, the
// strip, the workstation and the target are borrowed. Interface thread
// only.

#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "suGuiwPitchCurveView.h"
#include "suGuiwSlider.h"

class suCurvePoint;
class suBreakCurve;
class suGuiwToneNotify;
class suGuiwFrameStrip;
class suMainKeyNode;
class suTone;
class suWs;

class suGuiwTonePitch : public qoCtrlPanel {
public:
  static constexpr int kStripId = 1809;
  static constexpr int kViewId = 1865;
  static constexpr int kShapeId = 1866;
  static constexpr int kPitchId = 1867;
  static constexpr int kRangeId = 1868;
  static constexpr int kEnabledId = 1869;

  suGuiwTonePitch();
  ~suGuiwTonePitch() override;

  // The view, the fields and the switch from the curve, then updateEnabled.
  virtual bool showValues();
  // Tells the target, redraws the view, updateEnabled. True.
  virtual bool applyChange();
  // Null without a layer.
  virtual suBreakCurve* curve() const;
  // The view's highlighted point while the curve still holds it; null
  // otherwise.
  virtual suCurvePoint* selectedPoint() const;
  // A copy of the selected point (or of the last one; shape 0) inserted
  // after it: halfway to the next point, or 0.1 s after it at the end. The
  // new point is selected. False without a curve.
  virtual bool addPoint();
  // The selected listed point goes; the one before it is selected. False
  // without one.
  virtual bool deletePoint();
  virtual bool setWorkstation(suWs* ws);
  virtual bool setNotifyTarget(suGuiwToneNotify* target);
  // The container's strip (null for none); placed across the page's top.
  virtual bool setFrameStrip(suGuiwFrameStrip* strip);
  // Stores both (null forgets them): the view takes the layer's pitch curve
  // at the workstation's output rate and highlights its first listed
  // point; then showValues.
  virtual bool attach(suMainKeyNode* tone, suTone* layer);
  // The view's span, then its background again.
  virtual bool setDuration(double seconds);
  // Disables what needs a curve or a suitable selected point.
  virtual bool updateEnabled();

  // The owner styles every member.
  bool setOwner(qoColorSet* owner) override;
  bool arrange() override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;
  // The member that took the press; else the strip, then the view.
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  int onCommandText(int a, int b, qoStr text) override;
  bool onCommand(int source, unsigned command, int code) override;
  bool isBusy() override;
  bool releasePresses() override;

  suGuiwFrameStrip* strip;          // the container's, not owned
  suGuiwPitchCurveView view;
  qoCtrlType3 addButton;
  qoCtrlType3 deleteButton;
  qoCtrlType1 shapeLabel;
  suGuiwSlider shapeSlider;
  qoCtrlType1 pitchLabel;
  qoCtrlType20 pitchField;
  qoCtrlType1 rangeLabel;
  qoCtrlType20 rangeField;
  qoCtrlType1 enabledLabel;
  qoCtrlType24 enabledToggle;
  suMainKeyNode* tone;              // not owned
  suTone* layer;                    // not owned
  suWs* ws;                         // not owned
  suGuiwToneNotify* target;         // the sound layer panel, not owned
  qoCtrl* pressed;                  // the member following the pointer, or null
};
