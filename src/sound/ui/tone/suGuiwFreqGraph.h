#pragma once

#include <cstdint>

#include "qoCtrl.h"
#include "qoRect.h"
#include "suGuiwFilterView.h"
#include "suGuiwScrollBar.h"

class muiMain;
class qoScrollBar;
class suPartialGroup;
class suPartialGroupList;
class suVoiceSetup;
class suWs;

// The common base of the tone editor's frequency graphs: a graph area over
// a linear frequency axis, a 17-pixel strip under it for the marker
// symbols and, while its model has more than it shows, a range bar at the
// bottom that picks the visible stretch of the axis (all in Hz). It draws
// the background, the grid, the full-level line, the filter bands, the
// tone's own picture and a read-out, and takes the gestures every graph
// shares: the secondary button (posts 20), the range bar (2 while moved,
// 3 at the release), the grid drag (35 per step; the panel reads
// gridSemitones) and the scale drag (36 per step; the panel reads
// scaleValue), and the drags of the filter-band handles.
//
// The edit state is the tone's suVoiceSetup; the layer set a generator's
// suPartialGroupList, whose groups are the layers (their first further
// byte the marker lock, the second the formant lock; their band set's
// stretch base and exponent the two scale values). The workstation's
// editorFlagA is its grid-fit setting and its output filter (tap) the
// filter object drawn with the edit state's bands. None of them is owned.
//
// The virtual operations after qoCtrl's keep their slot order; the derived
// graphs build on it. Interface thread only.
class suGuiwFreqGraph : public qoCtrl {
public:
  static constexpr int kLabelStripHeight = 17;
  // Notifications posted with the control id.
  static constexpr int kSecondaryPress = 20;
  static constexpr int kRangeMoved = 2;
  static constexpr int kRangeReleased = 3;
  static constexpr int kSelectionCleared = 32;
  static constexpr int kGridDragStep = 35;
  static constexpr int kScaleDragStep = 36;
  // Edit modes.
  static constexpr int kModeSelect = 1;
  static constexpr int kModeMarker = 2;
  static constexpr int kModeFormant = 3;
  static constexpr int kModeGrid = 4;
  static constexpr int kModeScale = 5;

  suGuiwFreqGraph();
  ~suGuiwFreqGraph() override;

  // The colour set also styles the graph area and the range bar.
  bool setOwner(qoColorSet* owner) override;
  // Lays the parts out again in the current bounds.
  bool onLayout() override;
  // drawGraph, clipped to nothing else.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // 1 when taken, 0 for the derived graph to handle.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // A drag of the range bar, the grid, the scale or a band handle runs.
  bool isBusy() override;
  // Ends every drag as the holder lets the pointer go; posts nothing. Left
  // running, the next hover would go on moving a band or the range.
  bool releasePresses() override;

  // The grid-fit setting, inverted while Ctrl is held.
  virtual bool snapOn(qoCtrlEvent* event);
  // The frequency at x rounded to the nearest multiple of the grid step,
  // never below one step; unsnapped for a step not above 0.
  virtual double snappedFrequency(int x);
  // With the semitone shift taken out.
  virtual double frequencyAt(int x);
  // Modes 1, 2 and 3.
  virtual bool isAddMode();
  virtual bool isLayerDimmed(int layer, bool flag);
  // True without a current layer.
  virtual bool currentMarkersLocked();
  // True without a layer set or without that layer.
  virtual bool markersDimmed(int layer);
  virtual bool currentFormantsLocked();
  virtual bool formantsDimmed(int layer);
  virtual bool setEditContext(suWs* station);
  virtual bool setHost(muiMain* host);
  virtual bool setTone(suVoiceSetup* state);
  virtual bool setLayerSet(suPartialGroupList* layers);
  virtual bool setCurrentLayer(int index);
  virtual bool drawGraph(qoDraw* draw);
  virtual bool setRangeTotal(int hz);
  // Both into the range model, the area shows start .. start + length,
  // then the parts are laid out again.
  virtual bool setVisibleRange(int start, int length);
  virtual qoScrollBar* rangeModel();
  virtual bool setEditMode(int mode);
  // The base keeps no selection: it posts 32 to the window.
  virtual bool clearSelection(qoWin* window);
  virtual double cursorFrequency();
  virtual double cursorLevel();
  virtual double cursorHeight();

  // Height fraction (0 bottom, 1 top) of a level: 1 - 10^(k L / r), k for
  // r = 0.
  double heightOfLevel(double level) const;
  // Level of a height fraction: r log10(1 - p) / k held to 0 .. 1; 1 for
  // p >= 1 or k = 0.
  double levelOfHeight(double height) const;
  // The edit state's r; 0 without an edit state.
  double levelCurve() const;
  // The edit state's grid step; 0 without an edit state.
  double gridStep() const;
  // The layer at the index, or null.
  suPartialGroup* layerAt(int index) const;

  suGuiwFilterView area;
  suGuiwScrollBar rangeBar;       // its scroll is the range model
  qoRect labelStrip;
  double levelFactor;             // k; 1.0
  int32_t editMode;               // kModeMarker
  bool rangeBarShown;             // from the model at each layout
  suWs* workstation;
  muiMain* host;
  suVoiceSetup* editState;
  suPartialGroupList* layerSet;
  int32_t currentLayer;           // 0
  double pointerFrequency;        // raw
  double pointerSnapped;
  double pointerLevel;
  double pointerHeight;           // 0 bottom .. 1 top
  bool gridDragging;
  double gridStartFrequency;      // shift taken out
  double gridCurrentFrequency;    // on the shifted axis
  double gridSemitones;
  bool scaleDragging;
  double scaleStartFrequency;
  double scaleCurrentFrequency;
  double scaleValue;
  double scaleValueAtPress;
  double scaleExponent;
  bool rangeDragging;
  bool bandDragging;

private:
  suFilterStage* bandStage() const;
  suFilterStage* stationFilter() const;
};
