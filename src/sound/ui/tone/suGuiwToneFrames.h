#pragma once
// "音色": the frame list page of the curves container. The container's frame
// strip across the top; a row with the current frame's kind, its "有効"
// switch, its effect set and "前へ", "次へ", "追加", "複製", "削除"; and under
// it the panel of the current frame's kind (the filter pane without a
// frame). Frames are the layer's generators (suWaveGen in the PCM tone's
// suGenSequence); the current frame is the edit state's (suVoiceSetup of
// the edited suMainKeyNode). New frames come from the workstation
// (createNodeA), copies go through its clipboard.
//
// Whoever removes a frame here first selects none and clears every frame
// panel (their cursors and the marker and random panels behind them), so
// nothing is left holding it. Nothing bound is owned. Interface thread.

#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwToneFilterPane.h"
#include "suGuiwToneFrameDisc.h"
#include "suGuiwToneFrameLayers.h"
#include "suGuiwToneFramePcm.h"
#include "suGuiwToneFrameWave.h"

class suFxEntryList;
class suGenSequence;
class suGuiwFrameStrip;
class suGuiwToneCurves;
class suGuiwToneFormant;
class suGuiwToneHarmonics;
class suGuiwToneLayers;
class suMainKeyNode;
class suPcmTone;
class suTone;
class suVoiceSetup;
class suWaveGen;
class suWaveList;
class suWs;

class suGuiwToneFrames : public qoCtrlPanel {
public:
  static constexpr int kStripId = 1809;
  static constexpr int kTypeId = 1843;
  static constexpr int kEnableId = 1844;
  static constexpr int kEffectId = 1845;
  static constexpr int kPreviousId = 1846;
  static constexpr int kNextId = 1847;
  static constexpr int kAddId = 1848;
  static constexpr int kDuplicateId = 1849;
  static constexpr int kDeleteId = 1850;
  // Handled, but offered by no control of the page.
  static constexpr int kCopyId = 1851;
  static constexpr int kPasteId = 1852;
  static constexpr int kInsertId = 1854;

  suGuiwToneFrames();
  ~suGuiwToneFrames() override;

  // Binds the tone, the layer (frames only for a PCM tone), the wave list
  // handed to the panels and the effect sets the effect choice lists. With
  // a layer a current frame outside it is dropped and, with none, the first
  // frame selected; without one nothing is selected. Then refresh.
  virtual bool attach(suMainKeyNode* tone, suTone* layer, suWaveList* waves,
                      suFxEntryList* effects);
  virtual bool setWorkstation(suWs* station);
  // The sound layer panel: handed to every frame panel; the edit state is
  // its tone's. Null for none.
  virtual bool setNotifyTarget(suGuiwToneLayers* target);
  // The editor's marker and formant panels, handed to the partial and
  // noise panels; null for none (before those panels go).
  virtual bool setToolPanels(suGuiwToneHarmonics* markers, suGuiwToneFormant* formants);
  // The container told of every change (null: the target is told).
  virtual bool setContainer(suGuiwToneCurves* container);
  // The container's strip (null for none), placed across the top.
  virtual bool setFrameStrip(suGuiwFrameStrip* strip);
  virtual bool setOwnerValue(int value);
  // Handed to the first layers panel.
  virtual bool setDuration(double seconds);

  virtual suWaveGen* currentFrame() const;
  // Through the edit state; null for none. False without one.
  virtual bool selectFrame(suWaveGen* frame);
  // -1 without a current frame in the list.
  virtual int currentIndex() const;
  // After the current frame, else the end of the list.
  virtual int insertPosition() const;

  // The buttons and the three commands no control offers. Each answers
  // whether it changed anything.
  virtual bool previousFrame();
  virtual bool nextFrame();
  virtual bool addFrame();
  virtual bool duplicateFrame();
  // Asks first (through the message box service).
  virtual bool deleteFrame();
  // Asks when the kind differs; a fresh frame of the kind takes the old
  // one's place and its start (the integer after the kind).
  virtual bool changeKind(int kind);
  virtual bool toggleEnabled();
  // 0 "OFF", else the effect set at value - 1.
  virtual bool chooseEffect(int value);
  virtual bool copyFrame();
  virtual bool pasteFrame();
  virtual bool insertFrame();

  // The partial, noise and PCM panels stop their previews and captures.
  virtual bool stopListening();
  // No current frame and every frame panel let go of its frame.
  virtual bool deselectAndClear();
  // The strip's selection, the target's values, the active panel chosen
  // and bound, showValues and layout.
  virtual bool refresh();
  // The tone changed (container, else target), then showValues.
  virtual bool applyChange();
  virtual bool showValues();
  virtual bool updateEnabled();
  // The container's pass-throughs to the current frame.
  virtual bool setGrid(double a, double b);
  virtual double gridValue() const;
  // The sequence ordered by start and timed, the strip laid out.
  virtual bool applyFrames();

  // The panel of the current frame's kind (the filter pane without one).
  suGuiwToneFramePanel* activePanel;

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

  suGuiwToneFrameLayers partialPanel;  // kind 1
  suGuiwToneFrameLayers noisePanel;     // kind 2
  suGuiwToneFrameWave wavePanel;        // kind 3
  suGuiwToneFramePcm pcmPanel;          // kind 4
  suGuiwToneFrameDisc discPanel;        // kind 5
  suGuiwToneFilterPane filterPane;      // no frame

  qoCtrlType1 typeLabel;
  qoCtrlType7 typeField;
  qoWinDropList typeList;
  qoCtrlType1 enableLabel;
  qoCtrlType24 enableToggle;
  qoCtrlType1 effectLabel;
  qoCtrlType7 effectField;
  qoWinDropList effectList;
  qoCtrlType1 frameLabel;
  qoCtrlType3 previousButton;
  qoCtrlType3 nextButton;
  qoCtrlType3 addButton;
  qoCtrlType3 duplicateButton;
  qoCtrlType3 deleteButton;

  suWs* ws;                     // not owned
  suMainKeyNode* tone;          // not owned
  suTone* layer;                // not owned
  suPcmTone* frameLayer;        // the layer as a PCM tone, or null
  suWaveList* waves;            // not owned
  suFxEntryList* effects;       // not owned
  suGuiwToneLayers* target;     // not owned
  suGuiwToneCurves* container;  // not owned
  suVoiceSetup* editState;      // the target's tone's
  suGuiwFrameStrip* strip;      // the container's
  int ownerValue;
  qoCtrl* pressed;              // the member following the pointer

private:
  suGenSequence* sequence() const;
  bool choosePanel();
  bool ask(const char* question);
  bool setUpFrame(suWaveGen* frame);
  // The frame's references that the layer or instrument does not hold are
  // dropped (a copy may come from another layer).
  bool adoptFrame(suWaveGen* frame);
};
