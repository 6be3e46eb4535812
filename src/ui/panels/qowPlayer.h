#pragma once
// The transport panel of the master panel: the performance-mode selector,
// the companion-output switches, the manual-backup button, play and stop,
// the playback transposition and the level faders, all drawn from pictures.
// It keeps no value of its own: it reads the settings, score, playback,
// rack and engine when it paints and hands every click to them (the
// application's side through qocTransportHost). Interface thread only.

#include "qoBitmap.h"
#include "qoChipList.h"
#include "qoPopupMenu.h"
#include "qoWin.h"

class qoArea;
class qoDrawView;

class qowPlayer : public qoWin {
public:
  // Element kinds (the chip ids of the element list).
  enum Kind {
    kBackup = 0,
    kPlay = 1,
    kStop = 2,
    kTranspose = 3,
    kSelector = 4,
    kSwitches = 5,
    kSeparator = 6,
    kMidiVolume = 7,
    kAudioVolume = 8,
    kMonitorVolume = 9,
    kOutputGain = 10,
    kInputGain = 11,
  };
  // The command the backup menu's one entry sends to the main window.
  static constexpr int kOpenBackupCommand = 5017;

  qowPlayer();
  ~qowPlayer() override;

  // Loads the four pictures; a missing one logs its line and answers false,
  // yet the window stays and its elements work.
  bool onCreate() override;
  bool onDraw(qoDrawView& view) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  bool onMouseMove(int x, int y, int modifiers) override;

  virtual bool showBackupMenu();
  // The centre of the mode lamp inside a selector at (x, y); false for a
  // mode other than 1 or 2.
  virtual bool lampPosition(int& x, int& y, int mode);
  virtual bool drawBackupButton(qoDrawView& view, qoArea& element);
  virtual bool drawPlayButton(qoDrawView& view, qoArea& element);
  virtual bool drawStopButton(qoDrawView& view, qoArea& element);
  virtual bool drawTransposition(qoDrawView& view, qoArea& element);
  virtual bool drawSelector(qoDrawView& view, qoArea& element);
  virtual bool drawSwitches(qoDrawView& view, qoArea& element);
  virtual bool drawSeparator(qoDrawView& view, qoArea& element);
  virtual bool drawFader(qoDrawView& view, qoArea& element);
  virtual bool drawCentredFader(qoDrawView& view, qoArea& element);
  // One row of the companion switches: knob at (x + 3 or x + 8, y), lamp
  // centred on (lampX, lampY) when lit.
  virtual bool drawSwitchRow(qoDrawView& view, int x, int y, int lampX, int lampY, bool on, bool lit);
  // 0..1 across the fader's track (the margin inset on both sides).
  virtual double faderFraction(const qoArea& element, int x);
  // -1..1 across the fader's track.
  virtual double faderSignedFraction(const qoArea& element, int x);
  // Stops playback, stores the mode, opens or closes the audio side and
  // has the views follow; 1 MIDI, 2 AUDIO.
  virtual bool setPerformanceMode(int mode);
  virtual bool applyModeToViews(int mode);
  // Rebuilds the element list from the settings and answers the panel's
  // new width (also stored as its size).
  virtual int buildElements();
  // Ends a fader drag whose mouse capture was taken away. True.
  virtual bool endLostDrag();
  // The width the last buildElements gave.
  int width() const { return storedSize.width; }

  qoChipList elements;
  qoBitmap playPicture;
  qoBitmap stopPicture;
  qoBitmap maskPicture;
  qoBitmap lampPicture;
  qoPopupMenu backupMenu;
  int faderMargin = 4;
  qoArea* dragElement = nullptr;
};
