#pragma once
// The overall-volume page of the tone curves container: the container's
// frame strip across the top, the volume curve view in the middle and one
// row of "追加", "削除", the selected point's shape "ｶｰﾌﾞ" and the layer's
// overall volume "全体音量". Edits go to the layer's envelope and gain in
// place and are told to the notify target. The layer, the strip, the
// workstation and the target are borrowed. Interface thread only.

#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType3.h"
#include "suGuiwSlider.h"
#include "suGuiwVolumeCurveView.h"

class suEnvPoint;
class suEnvelope;
class suGuiwToneNotify;
class suGuiwFrameStrip;
class suMainKeyNode;
class suTone;
class suWs;

class suGuiwToneVolume : public qoCtrlPanel {
public:
  static constexpr int kStripId = 1809;
  static constexpr int kViewId = 1840;
  static constexpr int kShapeId = 1841;
  static constexpr int kVolumeId = 1842;

  suGuiwToneVolume();
  ~suGuiwToneVolume() override;

  // Both sliders from the layer and the selected point, then updateEnabled.
  virtual bool showValues();
  // Tells the target, redraws the view, updateEnabled. True.
  virtual bool applyChange();
  // The layer's envelope; null without a layer.
  virtual suEnvelope* curve() const;
  // The view's highlighted point while the curve still holds it.
  virtual suEnvPoint* selectedPoint() const;
  // As the pitch page: a copy (shape 0) after the selected or last point,
  // halfway to the next or 0.1 s later. False without a curve.
  virtual bool addPoint();
  // The selected point goes; the one before it (none for the first) is
  // selected. False without one.
  virtual bool deletePoint();
  virtual bool setWorkstation(suWs* ws);
  virtual bool setNotifyTarget(suGuiwToneNotify* target);
  virtual bool setFrameStrip(suGuiwFrameStrip* strip);
  // Stores both (null forgets them): the view takes the layer's envelope at
  // the workstation's output rate and highlights its first point; then
  // showValues.
  virtual bool attach(suMainKeyNode* tone, suTone* layer);
  virtual bool setDuration(double seconds);
  // "削除" and the shape need a selected point.
  virtual bool updateEnabled();

  bool setOwner(qoColorSet* owner) override;
  bool arrange() override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool onCommand(int source, unsigned command, int code) override;
  bool isBusy() override;
  bool releasePresses() override;

  suGuiwFrameStrip* strip;          // the container's, not owned
  suGuiwVolumeCurveView view;
  qoCtrlType3 addButton;
  qoCtrlType3 deleteButton;
  qoCtrlType1 shapeLabel;
  suGuiwSlider shapeSlider;
  qoCtrlType1 volumeLabel;
  suGuiwSlider volumeSlider;
  suMainKeyNode* tone;              // not owned
  suTone* layer;                    // not owned
  suWs* ws;                         // not owned
  suGuiwToneNotify* target;         // the sound layer panel, not owned
  qoCtrl* pressed;                  // the member following the pointer, or null
};
