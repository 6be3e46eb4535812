#pragma once
// The application object: the serial counters of items and lyric entries,
// the window title and the recent-file history of the document, the
// status-line hints, the level-meter switch, the quit flag, the interface
// bitmap store and the styles of the application's own knobs, faders and
// switches. One program-wide instance (createGlobal, instance()). Interface
// thread only.
//
// Making it connects the score to the application: the score file service
// is made first, the object becomes the score's host, the product
// information is made when the program has not made it yet (it then gives
// the score files' numbered texts), the maker of the parts' panels is
// installed and the object becomes the source of its store's bitmaps for
// the layers below; destroying it takes all of them away again.

#include "qoStr.h"
#include "qoaFileHist.h"
#include "qoaStatusHints.h"
#include "qocBitmapStore.h"
#include "qocFaderStyle.h"
#include "qocInterfaceBitmapSource.h"
#include "qocKnobStyle.h"
#include "qocScoreHost.h"
#include "qocSwitchStyle.h"

class qoaMain : public qocScoreHost, public qocInterfaceBitmapSource {
public:
  qoaMain();
  qoaMain(const qoaMain&) = delete;
  qoaMain& operator=(const qoaMain&) = delete;

  ~qoaMain() override;
  // 1, 2, 3, ...
  virtual int nextItemSerial();
  virtual int nextPositionSerial();
  // The path becomes the score's own; with saved the score is no longer
  // modified and the path enters the history (saved to the config folder
  // when there is a path service). The title is rebuilt. True.
  bool setDocumentTitle(qoStr path, bool saved) override;
  // Stores the score's modified flag; the title is rebuilt only when it
  // changed. True.
  bool setModified(bool modified) override;
  // Around part insertion and removal: the status line's level meters stop
  // decaying while the part list changes. True.
  bool suspendMeters() override;
  bool resumeMeters() override;

  // The store's bitmap field; null outside 0..63 or while it is empty.
  qoBitmap* interfaceBitmap(int field) override;

  // "<product> 9.77 - [<file title or 新規>]" with " *" when modified.
  qoStr composeTitle() const;

  // The settings file and the first sound environment
  // (qoaMainEnvironment.cpp). Reads the settings file into the settings
  // and the sound rack; a file that does not read leaves every setting at
  // its default. True.
  virtual bool loadEnvironment();
  // Writes the settings file; a failure is logged and keeps the old file.
  // True.
  virtual bool saveEnvironment();
  // True when the sound environment to load exists or a first one was
  // written ("MS-GS" on "MIDI MAPPER" and the audio devices the user
  // chose); false after start-up error S-11 to S-14.
  virtual bool ensureDefaultSoundEnvironment();
  // The audio device dialogs for the rack's first output or input device;
  // false without a device entry or when not closed with OK.
  virtual bool chooseAudioOutput();
  virtual bool chooseAudioInput();

  // Message pumps for waits (qoaMainPump.cpp). pumpMessagePeek dispatches
  // one waiting message: false when none was waiting. waitPumping pumps
  // until ms have passed on the program's clock, yielding the processor
  // between polls; true.
  virtual bool pumpMessagePeek();
  virtual bool waitPumping(unsigned ms);

  // Play and stop requests (qoaMainPlay.cpp): the one way the program
  // drives the playback controller. playFrom claims it under its lock,
  // prepares with the lock released and hands it to setup (setup mode 2)
  // or locating; a running performance is reset first; while another
  // request prepares or locates nothing happens. startMode 0 plays the
  // setup only. False only without a controller.
  virtual bool playFrom(int startMode);
  // Forces a system reset and channel setup, then plays with start mode 0.
  virtual bool playWithSetup();
  // Setup mode 2 when a part of the score needs its channel set up; true.
  virtual bool checkPartSetup();
  // Moves any active state to the end state. A stop reached from inside
  // the preparation is remembered and applied when the preparation ends.
  // True.
  virtual bool stopPlayback();
  // Pumps messages, yielding between polls, until the controller is idle.
  virtual bool waitPlaybackIdle();

  static qoaMain* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  bool quitFlag;
  int itemSerial;
  int positionSerial;
  qoaFileHist fileHist;
  qoaStatusHints statusHints;
  bool meterDecaySuspended;  // true at construction
  bool editGroupOpen;
  qoStr title;  // the title last composed for the main window
  // The skin of the application's own controls; the start-up loads it and
  // the object frees its bitmaps when it goes.
  qocBitmapStore bitmapStore;
  qocKnobStyle knobStyle;
  qocFaderStyle faderStyle;
  qocSwitchStyle switchStyle;
  // Set while playFrom prepares a performance on this thread, and by a
  // stop request that came meanwhile.
  bool preparingPlay = false;
  bool stopPending = false;
};
