#pragma once
// "ﾌｨﾙﾀ": the filter frame page of the curves container. The item strip
// of the layer's filter frames (suToneLayerSet in its suFormantList)
// across the top, "前へ", "次へ", "追加", "複製", "削除" and the current
// filter frame's "有効" switch, and under them the layers panel editing the
// current filter frame, or the filter pane while none is current. The
// current filter frame is the edit state's (suVoiceSetup).
//
// A filter frame is deleted only after the layers panel and the strip let
// go of it. Nothing bound is owned but the members. Interface thread.

#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "suGuiwItemStrip.h"
#include "suGuiwToneFilterPane.h"
#include "suGuiwToneFrameLayers.h"

class suFormantList;
class suGuiwToneFormant;
class suGuiwToneHarmonics;
class suGuiwToneLayers;
class suMainKeyNode;
class suTone;
class suToneLayerSet;
class suVoiceSetup;
class suWaveList;
class suWs;

class suGuiwToneFilters : public qoCtrlPanel {
public:
  static constexpr int kStripId = 1870;
  static constexpr int kPanelId = 1872;
  static constexpr int kPreviousId = 1882;
  static constexpr int kNextId = 1883;
  static constexpr int kAddId = 1884;
  static constexpr int kDuplicateId = 1885;
  static constexpr int kDeleteId = 1886;
  static constexpr int kEnableId = 1887;

  suGuiwToneFilters();
  ~suGuiwToneFilters() override;

  // Another layer first drops the current filter frame and the layers
  // panel's hold on it. The strip takes the layer's list (none without a
  // layer) and the first filter frame is selected; showValues, layout.
  virtual bool attach(suMainKeyNode* tone, suTone* layer);
  virtual bool setWorkstation(suWs* station);
  // Handed to both panels; the edit state is the target's tone's.
  virtual bool setNotifyTarget(suGuiwToneLayers* target);
  virtual bool setWaves(suWaveList* waves);
  // The editor's marker and formant panels, handed to the layers panel;
  // null for none (before those panels go).
  virtual bool setToolPanels(suGuiwToneHarmonics* markers, suGuiwToneFormant* formants);
  // Seconds across the strip.
  virtual bool setDuration(double seconds);
  virtual bool stopListening();

  virtual suToneLayerSet* currentFilter() const;
  // The edit state and the strip take it (none for null); the layers
  // panel edits it; showValues and layout.
  virtual bool selectFilter(suToneLayerSet* filter);
  virtual bool previousFilter();
  virtual bool nextFilter();
  virtual bool addFilter();
  virtual bool duplicateFilter();
  // Asks "削除しますか？" first.
  virtual bool deleteFilter();
  virtual bool toggleEnabled();
  // The target told the tone changed, then showValues.
  virtual bool applyChange();
  virtual bool showValues();
  virtual bool updateEnabled();
  // The container's pass-throughs to the current filter frame.
  virtual bool setGrid(double a, double b);
  virtual double gridValue() const;
  // The list ordered and timed, the strip rebuilt.
  virtual bool applyFrames();
  // The strip's boxes made again from the list.
  virtual bool refreshFrames();
  // The layers panel with a current filter frame, else the filter pane.
  suGuiwToneFramePanel* shownPanel();

  bool setOwner(qoColorSet* owner) override;
  bool arrange() override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  int onCommandText(int a, int b, qoStr text) override;
  bool onCommand(int source, unsigned command, int code) override;
  bool isBusy() override;
  bool releasePresses() override;

  suGuiwItemStrip strip;
  qoCtrlType3 previousButton;
  qoCtrlType3 nextButton;
  qoCtrlType3 addButton;
  qoCtrlType3 duplicateButton;
  qoCtrlType3 deleteButton;
  qoCtrlType1 enableLabel;
  qoCtrlType24 enableToggle;
  suGuiwToneFrameLayers layersPanel;
  suGuiwToneFilterPane filterPane;

  suWs* ws;                   // not owned
  suMainKeyNode* tone;        // not owned
  suTone* layer;              // not owned
  suFormantList* filters;     // the layer's, not owned
  suWaveList* waves;          // not owned
  suGuiwToneLayers* target;   // not owned
  suVoiceSetup* editState;    // the target's tone's
  qoCtrl* pressed;            // the member following the pointer

private:
  bool ask(const char* question);
  // The list ordered by start, renumbered and timed; the strip rebuilt.
  bool reorder();
};
