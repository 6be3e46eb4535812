#pragma once
// The application object: the first half of start-up (log, first-start
// environment, pictures, palette menu), the message pumps, the serial
// counters of items and lyric entries, the window title and the recent-file
// history of the document, undo grouping of user actions, command greying,
// the status-line hints and level meters, the user backups, the quit flag,
// the interface bitmap store and the styles of the application's own knobs,
// faders and switches. One program-wide instance (createGlobal,
// instance()). Interface thread only.
//
// Making it connects the score to the application: the score file service
// is made first, the object becomes the score's host (and its
// scoreSound the score's sound side), the product
// information is made when the program has not made it yet (it then gives
// the score files' numbered texts), the maker of the parts' panels is
// installed and the object becomes the source of its store's bitmaps for
// the layers below; destroying it takes all of them away again.

#include <atomic>

#include "qoBitmap.h"
#include "qoMenuItemStyle.h"
#include "qoPoint.h"
#include "qoStr.h"
#include "qoaFileHist.h"
#include "qoaPlaybackHost.h"
#include "qoaScoreSound.h"
#include "qoaSetup.h"
#include "qoaStatusHints.h"
#include "qoaTransportHost.h"
#include "qocBitmapStore.h"
#include "qocFaderStyle.h"
#include "qocInterfaceBitmapSource.h"
#include "qocEventMgr.h"
#include "qocKnobStyle.h"
#include "qocMenu.h"
#include "qocPartChipSource.h"
#include "qocScoreHost.h"
#include "qocCursorHost.h"
#include "qocStructureHost.h"
#include "qocSwitchStyle.h"

struct HINSTANCE__;
struct HMENU__;
struct HWND__;
class qocPart;
class qocPartSettings;
class qowMenu;
class qowMenuDropDown;

class qoaMain : public qocScoreHost,
                public qocInterfaceBitmapSource,
                public qocPartChipSource,
                public qocStructureHost,
                public qocCursorHost {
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
  // when there is a path service) and the main window's recent-files
  // submenu. The title is rebuilt. True.
  bool setDocumentTitle(qoStr path, bool saved) override;
  // Stores the score's modified flag; the title is rebuilt only when it
  // changed. True.
  bool setModified(bool modified) override;
  // Around part insertion and removal: the status line's level meters stop
  // decaying while the part list changes. True.
  bool suspendMeters() override;
  bool resumeMeters() override;
  // The part-list guard is meterDecaySuspended.
  bool metersSuspended() override { return meterDecaySuspended; }
  // updatePlayCommands.
  bool updateEditCommands() override;

  // The interface bitmap store itself: the list windows' style.
  const qocBitmapStore* listStyle() override;

  // The store's bitmap field; null outside 0..63 or while it is empty.
  qoBitmap* interfaceBitmap(int field) override;
  // The store's further bitmap; null outside its list.
  qoBitmap* interfaceExtraBitmap(int index) override;
  // The part switch picture the page renderer draws the chips with (the
  // store's further bitmap 2, both states stacked); false while it is not
  // loaded or empty.
  bool partChipBitmapSize(int* width, int* height) override;

  // Structural changes of the score (qoaMainStructure.cpp). The bulk change
  // that deletions of bars open; its end (by the call that opened it)
  // redraws the score.
  bool beginBulkChange() override;
  bool endBulkChange(bool wasOpen) override;
  // The parts fit the changed bar list again: refreshAfterEdit. True.
  bool afterStructureChange() override;
  // The bar-count dialog over the main window; 0 without one or cancelled.
  int askBarCount() override;
  // The bulk-change flag: the edit manager refuses undo and redo while it
  // is set.
  bool bulkChangeOpen() override;
  // The add-part dialog over the main window; false without one or
  // cancelled.
  bool choosePart(qocPartSettings& chosen, bool& addSound) override;
  // The initial-instrument dialog over the main window; false without one
  // or cancelled.
  bool chooseInitialInstrument(qocInstChoice& choice) override;
  // The timeline builder and the application let go of the part. True.
  bool forgetPart(qocPart* part) override;
  // afterStructureChange, then the main window's bracket, part display and
  // instrument list panels reload (the list selects no row yet). True.
  bool afterPartsChanged(int soundIndex) override;

  // "<product> 9.77 - [<file title or 新規>]" with " *" when modified.
  qoStr composeTitle() const;

  // The settings file and the first sound environment
  // (qoaMainEnvironment.cpp). Reads the settings file into the settings
  // and the sound rack; a file that does not read leaves every setting at
  // its default, with the play mode the machine's devices suggest
  // (chooseFirstClockMode). True.
  virtual bool loadEnvironment();
  // The settings' play mode for a start without settings, from the MIDI
  // output ports found (the program's list, else detected here) and the
  // wave output devices (the rack's list, else detected here). True;
  // false without settings.
  static bool chooseFirstClockMode();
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

  // Play and stop requests (qoaMainPlay.cpp): the one way the program
  // drives the playback controller. playFrom claims it under its lock,
  // prepares with the lock released and hands it to setup (setup mode 2)
  // or locating; a running performance is reset first; while another
  // request prepares or locates nothing happens. startMode 0 plays the
  // setup only. When nothing can sound in the sound mode the main window's
  // status line says so and the performance goes straight to its end (no
  // box). False only without a controller.
  virtual bool playFrom(int startMode);
  // Forces a system reset and channel setup, then plays with start mode 0.
  virtual bool playWithSetup();
  // Setup mode 2 when a part of the score needs its channel set up; true.
  virtual bool checkPartSetup();
  // Moves any active state (and one no step knows) to the end state. A
  // stop reached from inside the preparation is remembered and applied
  // when the preparation ends. True.
  virtual bool stopPlayback();
  // Until the controller is idle: pumps messages while the application
  // timer steps it, else steps it here, so the wait ends without the
  // timer too. True.
  virtual bool waitPlaybackIdle();
  // The controller stopped: the score's parts take their level meters
  // back to 0. True.
  virtual bool notifyPlaybackStopped();
  // Before the score's parts or sound settings go (a new or opened score,
  // the main window closing): stopPlayback, waitPlaybackIdle, then the
  // timeline builder's resetAll, so no performer keeps a pointer into
  // them. Reached from inside the preparation, the builder is left to the
  // build under way. True.
  virtual bool releasePerformance();
  // What the controller asks of the application (installed while the
  // object is the program's).
  qoaPlaybackHost playbackHost;
  // What the transport panel asks of it (installed likewise).
  qoaTransportHost transportHost;
  // What the score asks of playback before it is emptied (installed
  // likewise).
  qoaScoreSound scoreSound;

  // Start-up, in this order: trace log "qomva.log" in the user folder with
  // its version line; the first-start environment when this version has not
  // built it; the switch bar pictures (S-3); the recent files; the
  // interface bitmap store (it shows S-5 itself); the menu icon sheet
  // (S-6); the palette menu (S-7, or S-8/S-9 shown by the menu); the event
  // manager; the logo (S-10). False at the first failure, after its box;
  // initReport tells the program entry which letter the box had. The sound
  // side starts later (the program entry, after the score), the settings
  // file and the sound settings once the main window exists
  // (startSoundEnvironment).
  virtual bool init(HINSTANCE__* instance, qoStr commandLine);
  // After the settings file was read and the main window made: the sound
  // side takes the sound settings (S-27; the MIDI MAPPER choice opens over
  // the main window), then the first sound environment (S-11 to S-14,
  // shown by it); only then is the settings file written at shut-down.
  // False at the first failure, after its box, with initReport 'S'.
  virtual bool startSoundEnvironment();
  // Writes the settings file when start-up read it and made the sound
  // environment. True.
  virtual bool shutDown();

  // One message for any window, translated and dispatched. GetMessage's
  // failure (-1) is logged and nothing is dispatched. Always true: the main
  // loop ends only through quitFlag.
  virtual bool pumpMessageWait();
  virtual bool pumpMessageWait2();
  // One waiting message, if any: false when none was waiting.
  virtual bool pumpMessagePeek();
  // The same, always true.
  virtual bool pumpMessagePeekAll();
  // Pumps waiting messages until ms milliseconds of the program's clock
  // have passed (wrap-safe), yielding the processor between polls. True.
  virtual bool waitPumping(unsigned ms);

  // Undo grouping of one user action. beginEdit answers whether a group
  // was already open; only the outermost pair opens and closes the group,
  // and its end redraws the score.
  virtual bool beginEdit();
  virtual bool endEdit(bool wasOpen);

  // Menu items 5100 + i with the recent files' titles, after emptying it.
  virtual bool fillHistoryMenu(HMENU__* menu);

  // Greys what may not run: while playing, export and undo/redo; without a
  // selection cut, copy and delete; with nothing to paste, paste; in the
  // main window's menu bar and on the palette menu. True.
  virtual bool updatePlayCommands();
  // The palette's bar-range commands by the edit snapshot. True.
  virtual bool updatePaletteCommands();
  // Whether the playback controller runs a performance; false without one.
  virtual bool isPlaying();

  // Where a palette of the size opened at the cursor goes so that it stays
  // on a desktop of width x height: moved left and up to its edges.
  static qoPoint palettePosition(qoPoint cursor, int width, int height, int desktopWidth,
                                 int desktopHeight);

  // The score screen recomputes its view and redraws. True.
  virtual bool redrawScore();
  // The score lays itself out for the screen's music font, then redraws as
  // redrawScore. True.
  virtual bool relayoutScore();
  virtual bool relayoutAndRedraw();
  // After an edit: the parts refresh their bar contents, the score is laid
  // out for the screen's music font, the edit cursor looks again under the
  // pointer at the screen's scroll position, the status line follows it,
  // and the screen (its range renewed) and the main window's other views
  // of the score redraw. Without a score, editor or font only what has them
  // runs. True.
  virtual bool refreshAfterEdit();

  // Level meters: every part's meter back to 0; one decay step of every
  // part after the conductor. True.
  virtual bool resetMeters();
  virtual bool decayMeters();
  // The per-tick part update the main window's status-line tick asks for:
  // the level meters' decay step, while the part list is not changing
  // (meterDecaySuspended). True.
  virtual bool partUpdateTick();
  // While the views let go of a document the tick asks for no update;
  // resuming also drops a request still pending. True.
  virtual bool suspendPartUpdate();
  virtual bool resumePartUpdate();
  // Any thread: the next tick suspends the update. True.
  virtual bool requestPartUpdateSuspend();

  virtual bool setCurrentPart(qocPart* part);
  // Forgets the part when it is the current one. True.
  virtual bool releaseCurrentPart(qocPart* part);
  // View options 6301..6309 have no effect. True.
  virtual bool setViewOption(int a, int b, int c);

  // The user backup of the score into the next numbered file of the user
  // backup folder (index "index.txt", at most 20). The score is written to
  // a temporary file first; only a complete file replaces the numbered one,
  // and only then is the index saved, so a failure leaves the old backup
  // and the index as they were. A failure is shown and logged (735).
  virtual bool runBackup(HWND__* owner);

  static qoaMain* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  // The letter of the box init showed when it failed: 'S' start-up error,
  // 'I' first-start install error; 0 when it showed none.
  char initReport;

  // Play and stop requests, the timer and the settings file are wired in
  // below their own members, each by its own source file.

  HINSTANCE__* instanceHandle;
  bool quitFlag;
  int itemSerial;
  int positionSerial;
  qoaFileHist fileHist;
  // ---- The input cursor's side (qoaMainCursor.cpp): the main window's
  // lyrics panel and the held MIDI notes.
  bool lyricPanelShown() override;
  bool releaseLyric() override;
  // The panel takes the syllable (kind 1) with the shared skin's dark
  // style and shows itself; false for another kind or without a window.
  bool openLyric(qocPart* part, qocPartBar* bar, qocScorePositionBase* entry) override;
  // The status line follows the cursor and the score screen is redrawn.
  bool heldNotesChanged(qocCursor* cursor) override;
  // ---- end of the input cursor's side

  qoaStatusHints statusHints;
  bool meterDecaySuspended;  // true at construction
  // The per-tick part update: suspended, and a suspension asked for from
  // another thread that the next tick carries out.
  bool partUpdateSuspended = false;
  std::atomic<bool> partUpdateSuspendRequested{false};
  bool editGroupOpen;
  bool bulkChange;  // a structural change deletes bars or parts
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
  // The settings were read at start-up and are written at shut-down.
  bool environmentLoaded = false;
  // What the user-environment reset dialog chose to run at exit: the reset
  // itself; clear settings, module definitions, presets, templates,
  // automatic backups, user backups; redo the first-start setup.
  bool resetOnExit[8];
  qoaSetup setup;
  qocEventMgr eventMgr;
  // How every owner-drawn menu item is drawn, with "icon-menu.bmp" as its
  // icon sheet; installed by init once the sheet has loaded and taken away
  // again when the object goes.
  qoMenuItemStyle menuStyle;
  bool menuStyleInstalled = false;
  qocMenu palette;     // the symbol palette tree
  qoBitmap logo;       // "logo.bmp"
  int currentPartIndex;
  qocPart* currentPart;  // not owned
  bool backupRunning;    // the transport panel shows it while set
  // ---- The score screen's side: while drawing is suspended the screen
  // paints nothing; around the pages it shows the background (0x00BBGGRR).
  bool drawingSuspended = false;
  unsigned long scoreBackground = 0x00ABABAB;
  // Opens the right-click symbol menu's bar at the pointer, moved inside
  // the desktop, after the edit and paste entries are greyed as the edit
  // manager and the structure clipboard say; nothing when it is open
  // already. False when the bar cannot be made (257) or created.
  virtual bool showSymbolMenu();
  // The symbol menu's bar and sheet, owned; made on first use and reused
  // (the windows come and go, the objects stay).
  qowMenu* symbolMenu = nullptr;
  qowMenuDropDown* symbolDropDown = nullptr;
  // ---- end of the score screen's side
};
