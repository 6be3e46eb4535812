#pragma once

#include <windows.h>

#include "qoCtrlPanel.h"
#include "suGuiwFrameStrip.h"
#include "suGuiwTabs.h"
#include "suGuiwToneFilters.h"
#include "suGuiwToneFrames.h"
#include "suGuiwTonePitch.h"
#include "suGuiwToneTremolo.h"
#include "suGuiwToneVibrato.h"
#include "suGuiwToneVolume.h"

class suGuiwToneFormant;
class suGuiwToneHarmonics;
class suGuiwToneLayers;
class suMainKeyNode;
class suTone;
class suVoiceSetup;
class suWs;

// The curves page of the sound layer panel: six editor pages of the
// current sound layer (volume, frames, pitch, filter frames, tremolo,
// vibrato) under a page selector, with the frame strip above them. It
// passes the layer, the edit state and the workstation to every page and
// answers the layer panel's questions for the page shown. Interface thread.
class suGuiwToneCurves : public qoCtrlPanel {
public:
  static constexpr int kVolumePage = 1799;
  static constexpr int kFramesPage = 1800;
  static constexpr int kPitchPage = 1801;
  static constexpr int kTremoloPage = 1802;
  static constexpr int kVibratoPage = 1803;
  static constexpr int kFiltersPage = 1804;
  static constexpr int kStripId = 1809;

  // The pages lent the strip; the strip given the skin's two pictures.
  suGuiwToneCurves();
  ~suGuiwToneCurves() override;

  // The six entries "音量", "音色", "音程", "ﾌｨﾙﾀ", "Tr", "Vib", keeping the
  // page chosen before.
  virtual bool fillSelector();
  virtual bool setWorkstation(suWs* station);
  // Every page and the frame strip given no layer.
  virtual bool detachAll();
  // The sound layer panel; the edit state becomes its tone's.
  virtual bool setNotifyTarget(suGuiwToneLayers* target);
  // The editor's marker and formant panels to the frame list and filter
  // frame pages; null for none.
  virtual bool setToolPanels(suGuiwToneHarmonics* markers, suGuiwToneFormant* formants);
  // Another layer: the edit state's picks cleared, the pages detached, the
  // strip and the first frame taken from the new layer. Then the values
  // stored, the selector refilled and its page (else "音色") shown.
  virtual bool attachLayer(int position, int value1, int value2, int rootKey, suTone* layer);
  // Sound state 1, the target's toneChanged, enabled states.
  virtual bool toneChanged();
  // 1799 .. 1804: the page attached and shown; false for another id.
  virtual bool selectPage(int id);
  // The workstation's analyser of the edit state's analysis set stopped;
  // returns once no block feeds it.
  virtual bool stopAnalysis();
  virtual bool pageShown();
  // The workstation's update 2 (the layer's times laid out), then the
  // layer's length to the strip and the time pages.
  virtual bool refreshTimeScale();
  virtual bool refreshFrames();
  virtual bool usesPitchChange() const;
  virtual bool usesGrid() const;
  virtual bool scrollSelector(int delta);
  virtual bool setGrid(double a, double b);
  virtual double gridValue() const;
  virtual bool applyFrames();
  // Where the layer panel puts its button row (x, y, w, h).
  virtual bool buttonStrip(int& x, int& y, int& w, int& h) const;
  // The window lost the pointer capture: a held test tone of the tremolo,
  // vibrato or PCM frame panel stops; taken by another window, every
  // page's presses are let go too. False when the window kept it or
  // nothing sounded.
  virtual bool captureChanged(HWND page, HWND gainer);
  // The page of that id; null for another.
  qoCtrl* pageFor(int id);
  int shownPage() const { return m_shown; }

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

  suGuiwTabs selector;
  suGuiwToneVolume volume;
  suGuiwToneFrames frames;
  suGuiwTonePitch pitch;
  suGuiwToneTremolo tremolo;
  suGuiwToneVibrato vibrato;
  suGuiwToneFilters filters;
  suGuiwFrameStrip strip;

  suVoiceSetup* editState;   // the target's tone's, or null
  suWs* ws;                  // not owned
  suTone* layer;             // not owned
  int position;
  int value1;
  int value2;
  int rootKey;               // 69
  suGuiwToneLayers* target;  // not owned

private:
  suMainKeyNode* tone() const;
  int m_shown;
};
