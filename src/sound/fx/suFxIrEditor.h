#pragma once

#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoStr.h"
#include "qoWinDropList.h"
#include "suFxIrGraph.h"
#include "suGuiwSlider.h"

struct HWND__;
class qoWin;
class suFxConvolution;
class suFxIrData;
class suSource;
class suWs;

// The panel in which the user chooses and shapes the impulse of a
// convolution unit: the WAVE file of the impulse folder, the time scale,
// the ends of the attack and release parts, the curvature of both
// envelopes and the gain, with the waveform graph and a button to listen.
// Every change goes into the unit's impulse data; the unit is rebuilt and
// the notify window told (502, code 10003). The panel lives in its unit
// and never owns the unit, the data or the workstation. Interface thread
// only.
class suFxIrEditor : public qoCtrlPanel {
public:
  // Child element ids.
  static constexpr int kGraph = 2119;
  static constexpr int kFile = 2120;
  static constexpr int kFolder = 2121;
  static constexpr int kAttackAdjust = 2122;
  static constexpr int kReleaseAdjust = 2123;
  static constexpr int kAttackEnd = 2124;
  static constexpr int kReleaseEnd = 2125;
  static constexpr int kAttackCurve = 2126;
  static constexpr int kReleaseCurve = 2127;
  static constexpr int kGain = 2128;
  static constexpr int kScaleSemitones = 2129;
  static constexpr int kScaleFactor = 2130;
  static constexpr int kPreview = 2131;
  static constexpr int kGainRangeDb = 30;     // the gain knob's ±200 span
  static constexpr int kGraphWidth = 520;
  static constexpr int kGraphHeight = 80;
  static constexpr int kRowHeight = 22;
  static constexpr int kChangeCode = 10003;  // with notification 502

  suFxIrEditor();
  // A sounding preview is stopped first.
  ~suFxIrEditor() override;

  virtual bool setWorkstation(suWs* ws);
  virtual bool setNotifyWindow(HWND__* window);
  // Any sounding preview stops; then the three are kept, the controls laid
  // out, the graph bound and everything refreshed. Null data edits nothing.
  virtual bool bind(suFxConvolution* unit, suFxIrData* data, bool autoRebuild);
  // Removes a sounding preview voice from the workstation's set; true
  // without one.
  virtual bool stopPreview();
  // Only with a non-empty shaped impulse and a workstation; a voice still
  // sounding is stopped first.
  virtual bool startPreview();

  // The controls from the data (texts empty, switches off without data).
  virtual bool refresh();
  virtual bool enableControls();
  // "OFF" first, then the "wav" files of the impulse folder; the current
  // path marked.
  virtual bool fillFileList();
  // The file with that path (empty: none) becomes the impulse, prepared for
  // the unit's rate with its times reset, and a forced change follows. A
  // file that cannot be read keeps the previous impulse, path and settings
  // (false).
  virtual bool chooseFile(qoStr path);
  // An entered text of field 2124, 2125, 2129 or 2130, read as a number
  // (not a number reads 0); an empty text puts the attack end on the peak,
  // the release end at the end, the scale at 0 semitones. A scale factor
  // of 0 gives +48 semitones, a negative one -48. False for another id.
  virtual bool enterText(int id, qoStr text);
  // setDirty, rebuild when forced or auto-rebuilding, graph, notification,
  // refresh and enabling. Nothing without data.
  virtual bool change(bool forced);
  // The impulse folder through the shell; nothing without a sound folder.
  virtual bool openFolder();
  // The knob's value into the data: the curves with a forced change, the
  // gain with an unforced one. False for another id or without data.
  virtual bool applyKnob(int id);
  // The width and height the panel asks its owner for: the file row, the
  // graph and the four rows of the two columns under it.
  virtual int neededWidth();
  virtual int neededHeight();

  // The owner, then every child takes it.
  bool setOwner(qoColorSet* owner) override;
  bool arrange() override;
  // The children, each at its own area (window coordinates).
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  // The file face opens the list, the text fields the window's editor; the
  // rest goes to the children.
  int onMouseDown(qoCtrlEvent* event) override;
  // The preview button's press starts the preview; the release of that
  // press, over the button or not, stops it.
  int onMouseUp(qoCtrlEvent* event) override;
  bool releasePresses() override;
  // Commands the children and the list post: (source, wParam, lParam).
  bool onCommand(int source, unsigned command, int code) override;
  // Edited texts of the fields: (source, id, text).
  int onCommandText(int a, int b, qoStr text) override;

  HWND__* notifyWindow;     // null
  suWs* workstation;        // null
  suFxConvolution* unit;    // null
  suFxIrData* irData;       // null: nothing to edit
  suSource* previewVoice;   // the sounding preview; null when silent
  bool autoRebuild;         // true
  suFxIrGraph graph;

  qoCtrlType1 fileLabel;
  qoCtrlType7 fileFace;
  // Its choices are the drop-down "item list" of the file selector.
  qoWinDropList fileList;
  qoCtrlType3 folderButton;
  qoCtrlType3 previewButton;
  qoCtrlType1 gainLabel;
  suGuiwSlider gainKnob;
  qoCtrlType1 scaleSemitonesLabel;
  qoCtrlType20 scaleSemitonesField;
  qoCtrlType1 scaleFactorLabel;
  qoCtrlType20 scaleFactorField;
  qoCtrlType1 attackAdjustLabel;
  qoCtrlType26 attackAdjustSwitch;
  qoCtrlType1 releaseAdjustLabel;
  qoCtrlType26 releaseAdjustSwitch;
  qoCtrlType1 attackEndLabel;
  qoCtrlType20 attackEndField;
  qoCtrlType1 releaseEndLabel;
  qoCtrlType20 releaseEndField;
  qoCtrlType1 attackCurveLabel;
  suGuiwSlider attackCurveKnob;
  qoCtrlType1 releaseCurveLabel;
  suGuiwSlider releaseCurveKnob;
};
