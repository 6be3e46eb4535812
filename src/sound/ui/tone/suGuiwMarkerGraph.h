#pragma once

#include <vector>

#include "qoPoint.h"
#include "qoStr.h"
#include "suGuiwFreqGraph.h"
#include "suLayerMultiEdit.h"

class suBandItem;
class suBandSet;
class suGuiwToneHarmonics;
class suPartial;
class suTremoloList;
class suVibratoList;

// The spectrum graph of the layer frame panel (named after what it edits,
// markers and formant points): over the frequency graph it draws
// every layer's markers (suPartial) with their detuned copies, its formant
// envelope (the group's suBandSet) with its points (suBandItem) and width
// handles, and the frame's HPF and LPF points; the user picks, selects by
// rubber band and drags them.
//
// Model names as this graph reads them: a marker's name is its label, its
// two linked objects its tremolo and vibrato settings, its harmonics the
// randomiser's copies for the first note (the centre is the marker itself
// where the randomiser keeps it); the envelope's harmonic lines are the
// band set's generated partials; a formant point's width value is its
// curve byte (-100 .. 100), its width handle the midpoint of the segment
// ending at it (suBandSet::midpoint) and the handle's per-pixel factor the
// set's slope there. The HPF and LPF points are the frame's two filter
// partials; they are markers without a layer (layer -1).
//
// Notifications, besides the base's: 22 an element drag ended (twice after
// a multi-drag: once for the scaled levels, once for the drag), 30 a
// rubber band ended, 33 a click in mode 2 or 3 that adds at
// cursorFrequency, 32 the selection was cleared. onMouseDown answers 31 for
// a pressed element, 28 for a rubber band, 1 for a click that adds or a
// press the base took, 0 otherwise.
//
// Whoever deletes a marker or point calls unselectMarker / unselectFormantPoint
// first (or resetSelection); attach, setLayerSet and setFilterPoints drop
// whatever named the old elements. Interface thread only.
class suGuiwMarkerGraph : public suGuiwFreqGraph {
public:
  static constexpr int kElementDragEnded = 22;
  static constexpr int kBandSelectEnded = 30;
  static constexpr int kAddClick = 33;
  // Answers of onMouseDown.
  static constexpr int kPressedElement = 31;
  static constexpr int kBandStarted = 28;
  // Symbol sizes: 7 x 7 symbols, 11 x 11 frames, 3 pixels of hit tolerance.
  static constexpr int kHalf = 3;
  static constexpr int kFrameHalf = 5;

  // One selected element: a marker, or a formant point with its envelope.
  struct Pick {
    suPartial* marker;
    suBandItem* point;
    suBandSet* envelope;
    int layer;  // -1 for the HPF and LPF points
  };

  suGuiwMarkerGraph();
  // A marker panel still holding this graph's selection is handed none.
  ~suGuiwMarkerGraph() override;

  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool isBusy() override;
  bool releasePresses() override;
  // Resets selection, drags and rubber band, then the base posts 32.
  bool clearSelection(qoWin* window) override;
  // Stores the index, then prunes the selection.
  bool setCurrentLayer(int index) override;
  // Another layer set: nothing of the old one is kept.
  bool setLayerSet(suPartialGroupList* layers) override;
  // After a click in mode 2 or 3 its frequency until the next press: the
  // panel reads it on 33, after later moves have changed the pointer's.
  double cursorFrequency() override;

  // The virtual operations after the base's, in slot order.
  virtual bool drawMarkers(qoDraw* draw, int layer);
  // The layer's harmonic lines, envelope and formant points.
  virtual bool drawEnvelope(qoDraw* draw, int layer);
  // The marker's centre cross and copies between left and right (x); with
  // an envelope their heights are the envelope's.
  virtual bool drawHarmonics(qoDraw* draw, int left, int right, const suPartial& marker,
                             COLORREF colour, const suBandSet* envelope);
  // Both corners included, blended half.
  virtual bool fillBand(qoDraw* draw, const qoPoint& a, const qoPoint& b, COLORREF colour);
  virtual suPartialGroup* currentLayerRecord();
  virtual COLORREF layerColour(int layer);
  virtual COLORREF typeColour(int layer);
  // Heights (0 bottom, 1 top) of a formant point's and a marker's level;
  // the multi-drag factor only for a marked element. Never above the
  // height of level 1.0; with r = 0 the level itself.
  virtual double pointHeight(double level, bool marked);
  virtual double scaledHeight(double level, bool marked);
  virtual bool drawFilterPoint(qoDraw* draw, const qoRect& graph, suPartial* point);
  virtual qoStr filterPointLabel(const suPartial* point);
  virtual COLORREF filterPointColour(const suPartial* point);
  // Stores the edit state and the layer set (the selection of the old one
  // is dropped), keeps the two lists for the marker panel, then layer 0
  // becomes the current layer.
  virtual bool attach(suVoiceSetup* state, suPartialGroupList* layers, suTremoloList* tremolos,
                      suVibratoList* vibratos);
  // Drops selection, hover and drag of the previous points.
  virtual bool setFilterPoints(suPartial* hpf, suPartial* lpf);

  virtual bool markSelection();
  virtual bool filterPointAt(const suPartial* point, int x, int y);
  virtual bool isFilterPointDrag();
  virtual bool currentIsFilterPoint();
  // Only with the edit state's marker-panel link.
  virtual bool openMarkerPanel();
  virtual bool closeMarkerPanel();
  virtual bool applyEdit();
  virtual bool clampBand();
  virtual bool selectInBand();
  virtual int selectionCount();
  virtual bool clearHover();
  // Drags, current marker and point; both factors back to 1.0.
  virtual bool clearDrag();
  virtual bool selectMarker(suPartial* marker, int layer);
  virtual bool selectFormantPoint(suBandItem* point, suBandSet* envelope, int layer);
  // Out of selection, current, hover and drag: an owner calls these before
  // it deletes the element.
  virtual bool unselectFormantPoint(const suBandItem* point);
  virtual bool unselectMarker(const suPartial* marker);

  // The owners' reset without a window to post to: empty selection, no
  // hover, drag or rubber band, nothing marked; the marker panel follows.
  bool resetSelection();
  // The marker panel this graph hands its selection to; not owned. A
  // previous panel that holds the selection is handed none.
  bool setMarkerPanel(suGuiwToneHarmonics* panel);
  bool isSelected(const void* element) const;
  bool isMarked(const void* element) const;
  // Row of a height fraction: the last row for 0, the top row for 1.
  int rowOf(double height) const;
  int lastRow() const { return area.rect.y + area.rect.height - 1; }
  int stripMiddle() const { return labelStrip.y + labelStrip.height / 2; }
  bool inGraphX(int x) const { return x >= area.rect.x && x < area.rect.x + area.rect.width; }

  std::vector<Pick> selection;     // the panel reads it
  suLayerMultiEdit markerSelection;  // the selected markers, for the marker panel
  suGuiwToneHarmonics* markerPanel;
  suTremoloList* tremoloList;
  suVibratoList* vibratoList;
  suPartial* hpfPoint;
  suPartial* lpfPoint;
  // Hover.
  int hoverLayer;
  suPartial* hoverHead;
  suPartial* hoverStrip;          // a marker, or the HPF or LPF point
  suBandItem* hoverPoint;
  suBandItem* hoverPointStrip;
  suBandItem* hoverWidth;
  suBandSet* hoverWidthEnvelope;
  bool pointerInGraph;
  // Current elements, drawn with an extra frame.
  suPartial* currentMarker;
  suBandItem* currentPoint;
  // Drags.
  suPartial* headDrag;
  suPartial* stripDrag;
  suBandItem* pointDrag;
  suBandItem* pointFrequencyDrag;
  suBandItem* widthDrag;
  suBandSet* dragEnvelope;
  bool multiDrag;
  double levelScale;   // 1.0 outside a multi-drag
  double widthFactor;  // the width drag's per-pixel factor, 1.0 otherwise
  int widthAtPress;
  int yAtPress;
  // Rubber band.
  bool bandActive;
  qoPoint bandFrom;
  bool clickPending;
  double clickFrequency;
  qoPoint bandTo;

private:
  struct Hit {
    int kind;
    int layer;
    suPartial* marker;
    suBandItem* point;
    suBandSet* envelope;
  };
  Hit hitAt(int x, int y);
  int pressElement(qoCtrlEvent* event, const Hit& hit);
  bool dragStep(qoCtrlEvent* event);
  bool releaseDrag(qoCtrlEvent* event);
  bool anyDrag() const;
  bool removePick(const void* element);
  // The multi-edit names the selected markers again; the marker panel
  // follows when linked.
  bool syncMarkerSelection();
  bool linked() const;
  double levelAtRow(int y) const;
  const qoColorSet& colourSet() const;
  std::vector<const void*> m_marked;
  // The marker panel holds markerSelection: it must let go of it before
  // this graph is gone.
  bool m_handed;
};
