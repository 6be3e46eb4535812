#pragma once

#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoPopupMenu.h"
#include "qoRect.h"
#include "qoWinDropList.h"
#include "suGuiwChoiceList.h"
#include "suGuiwLabel.h"
#include "suGuiwMarkerGraph.h"
#include "suGuiwSlider.h"
#include "suGuiwToneFramePanel.h"
#include "suToneGenRef.h"

class suGuiwToneFormant;
class suGuiwToneHarmonics;
class suNoiseGen;
class suPartialGen;
class suTone;
class suToneLayerSet;
class suWaveList;

// The panel of a frame described by layers of partials: a spectrum frame
// (kind 1), a noise frame (kind 2) or a filter frame. It shows the frame's
// partial groups ("layers") in the marker graph with the layer list and
// the generator's settings around it, and the graph's editing tools. It
// reaches the frame only through its generator cursor. Interface thread.
//
// Model names: a layer is a suPartialGroup (marker lock aux1, formant lock
// aux2), its markers the group's partials, its formant points the band
// set's items; the grid offset in semitones is the cursor's genValue, the
// gain its genInt, random phase its spectrumByte, the start-up flag its
// noiseFlag, HPF and LPF the enabled flags of node1 and node2.
//
// Whoever deletes a layer, marker or point here first clears the graph's
// selection and the marker panel's; the owner calls clearGenerator or
// filterRemoved before the bound frame goes.
class suGuiwToneFrameLayers : public suGuiwToneFramePanel {
public:
  static constexpr int kGraph = 1939;
  static constexpr int kCut = 1940;
  static constexpr int kCopy = 1941;
  static constexpr int kPaste = 1942;
  static constexpr int kFit = 1943;
  static constexpr int kCapture = 1944;
  static constexpr int kLayerList = 1945;
  static constexpr int kEnabled = 1946;
  static constexpr int kAddLayer = 1947;
  static constexpr int kDuplicateLayer = 1948;
  static constexpr int kDeleteLayer = 1949;
  static constexpr int kRename = 1950;
  static constexpr int kRenameEdit = 1951;
  static constexpr int kMarkerLock = 1952;
  static constexpr int kFormantLock = 1953;
  static constexpr int kMarkerLink = 1954;
  static constexpr int kFormantLink = 1955;
  static constexpr int kCurrentOnly = 1956;
  static constexpr int kTremoloList = 1957;
  static constexpr int kVibratoList = 1958;
  static constexpr int kGridReset = 1959;
  static constexpr int kGridEdit = 1960;
  static constexpr int kHighPass = 1962;
  static constexpr int kLowPass = 1963;
  static constexpr int kStartup = 1964;
  static constexpr int kModeSelectCell = 1965;  // 1965 .. 1969: modes 1 .. 5
  static constexpr int kRandomPhase = 1970;
  static constexpr int kNorm = 1971;
  static constexpr int kGain = 1972;
  static constexpr int kNoiseWaveList = 1973;
  static constexpr int kNoiseMarkerList = 1974;
  static constexpr int kDeleteMarkers = 1975;
  static constexpr int kPitchChange = 1839;  // the sound layer panel's "音程変更"
  static constexpr int kMenuCancel = 1002;
  static constexpr double kCaptureLimitHz = 20000.0;

  // Controls made, ids assigned, cells filled; nothing bound, layer 0.
  suGuiwToneFrameLayers();
  ~suGuiwToneFrameLayers() override;

  using suGuiwToneFramePanel::show;
  // Owner value, the sound layer, its tremolo and vibrato lists and the
  // waveform list (noise waveform choice); then syncAxis and the
  // workstation's stored edit mode. True.
  virtual bool show(int ownerValue, suTone* layer, suTremoloList* tremolos,
                    suVibratoList* vibratos, suWaveList* waves);
  // Binding the generator (a different one clears the graph's selection).
  virtual bool setSpectrum(suPartialGen* frame);
  virtual bool setNoise(suNoiseGen* frame);
  virtual bool setFilter(suToneLayerSet* filter);  // null for none
  virtual bool clearGenerator();
  // setFilter (null) when the cursor holds that filter.
  virtual bool filterRemoved(suToneLayerSet* filter);
  // Clears the graph's selection and empties the cursor.
  virtual bool deselect();
  // The grid offset handed to the graph's grid.
  virtual bool setRulerOffset(double offset);
  // Where the header row goes (set by the owner beside its button bar).
  virtual bool setHeaderRect(int x, int y, int w, int h);
  // Nothing of this panel sounds on its own: true.
  virtual bool stopListening();

  // ---- added: the tone editor's two floating panels this panel drives
  // (the marker panel gets the graph's selection and the cursor, the
  // formant panel the current layer's envelope); null for none.
  virtual bool setToolPanels(suGuiwToneHarmonics* markers, suGuiwToneFormant* formants);

  // ---- suGuiwToneFramePanel
  bool setWorkstation(suWs* station) override;
  bool setLayerPanel(suGuiwToneLayers* panel) override;
  bool syncAxis() override;
  bool writeBackAxis() override;
  bool showValues() override;
  bool updateEnabled() override;
  // The cursor's update, the tone's change notice, showValues. False
  // without a generator.
  bool applyChange() override;
  int onEditDone(int id, qoStr text) override;
  bool onNotify(int id, int code) override;
  bool onChoice(int id, int value) override;
  bool onCommand(int source, unsigned command, int code) override;
  bool onLayout() override;
  // The header row is the panel's too, though it lies outside its bounds.
  bool hitTest(int x, int y) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool releasePresses() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // ---- edit modes and the graph's tools
  // Modes 1 .. 5 into the graph, the workstation and the edit state; the
  // mode's cell marked, the mode's groups shown. False outside 1 .. 5.
  virtual bool setEditMode(int mode);
  // The layer index held to the list (0 without one); the graph, the
  // formant panel and the marker panel follow; values shown.
  virtual bool reselectLayer();
  virtual bool addLayer();
  virtual bool duplicateLayer();
  virtual bool deleteLayer();
  virtual bool addByMode();
  virtual bool openMarkerMenu();
  virtual bool copyMarkers();
  virtual bool cutMarkers();
  virtual bool pasteMarkers();
  virtual bool deleteSelection();
  virtual bool fitToFormants();
  // Levels of the current layer's markers from the current track's
  // analysis around each marker.
  virtual bool captureLevels();
  virtual bool changePitch();

  // The current layer; null without one.
  suPartialGroup* currentLayer() const;
  bool hasGenerator() const { return cursor.isBound(); }
  // The high-pass and low-pass flags of the held generator.
  bool isHighPass() const;
  bool isLowPass() const;
  // What the marker menu offers: cut and copy, paste, fit.
  bool canCopy();
  bool canPaste() const;
  bool canFit() const;

  suToneGenRef cursor;
  int currentIndex;
  suGuiwToneHarmonics* markerPanel;
  suGuiwToneFormant* formantPanel;
  suTone* soundLayer;
  suWaveList* waves;
  // The optional groups the binding shows.
  bool showV, showR, showN, showF, showG, showW;
  qoRect headerRect;
  qoPopupMenu markerMenu;

  suGuiwMarkerGraph graph;
  // Header row.
  suGuiwLabel layerLabel;
  qoCtrlType7 layerField;
  qoWinDropList layerList;
  qoCtrlType3 renameButton, addButton, duplicateButton, deleteButton;
  suGuiwLabel enabledLabel;
  qoCtrlType24 enabledCheck;
  suGuiwLabel currentLabel;
  qoCtrlType24 currentCheck;
  suGuiwChoiceMany flagCells;
  // Bottom row.
  suGuiwLabel tremoloLabel;
  qoCtrlType7 tremoloField;
  qoWinDropList tremoloList;
  suGuiwLabel vibratoLabel;
  qoCtrlType7 vibratoField;
  qoWinDropList vibratoList;
  suGuiwLabel randomPhaseLabel;
  qoCtrlType24 randomPhaseCheck;
  suGuiwLabel normLabel;
  qoCtrlType24 normCheck;
  suGuiwLabel highPassLabel;
  qoCtrlType24 highPassCheck;
  suGuiwLabel lowPassLabel;
  qoCtrlType24 lowPassCheck;
  suGuiwLabel gainLabel;
  suGuiwSlider gainSlider;
  suGuiwLabel noiseWaveLabel;
  qoCtrlType7 noiseWaveField;
  qoWinDropList noiseWaveList;
  suGuiwLabel noiseMarkerLabel;
  qoCtrlType7 noiseMarkerField;
  qoWinDropList noiseMarkerList;
  suGuiwLabel startupLabel;
  qoCtrlType24 startupCheck;
  suGuiwChoiceOne modeCells;
  qoCtrlType3 gridResetButton;
  suGuiwLabel gridLabel;
  qoCtrlType20 gridField;
  qoCtrlType3 deleteMarkersButton;
  qoCtrlType24 gridFitToggle;
  suGuiwLabel gridFitLabel;

private:
  bool bindCommon(bool clearSelectionFirst);
  bool changed();
  bool setHighPass(bool on);
  bool setLowPass(bool on);
  bool pruneSelection();
  bool refreshMarkerPanel();
  bool followFormantPanel();
  bool openList(qoCtrlEvent* event, int id);
  bool deleteRecords(bool keepFilterPoints);
  bool showInfo(const char* text);
  bool askYes(const qoStr& text);
  int modeGroup() const;  // 1: marker tools, 4: grid offset, 0: none
  bool visible(const qoCtrl* c) const;
  HWND__* ownerWindow() const;
  qoWin* m_window;  // the window of the last press, for menus and boxes
};
