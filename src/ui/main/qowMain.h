#pragma once
// The main frame window. The program entry creates the one object and
// registers it (setInstance); other subsystems reach it through instance(),
// the score and the editor through the score view it installs, the item
// parameter list through its dialog host, the score files through the
// temperament chart's colouring it holds.

#include <atomic>

#include "qoStatusBar.h"
#include "qoStrList.h"
#include "qoWin.h"
#include "qocMainSwHost.h"
#include "qocScoreView.h"
#include "qocSplitList.h"
#include "qocTemperColouring.h"
#include "qocTemperColouringHost.h"
#include "qofStartupLayout.h"
#include "qowItemParamHost.h"
#include "qowScreen.h"

class qowMain : public qoWin,
                public qocScoreView,
                public qocMainSwHost,
                public qocTemperColouringHost {
public:
  qowMain();
  ~qowMain() override;
  // Redraws the score screen when it is shown; true.
  bool redrawScore() override;
  // This window.
  qoWin* ownerWindow() override;
  // The text becomes the message line's. True.
  bool showMessage(qoStr text) override;
  // Key presses go to the shortcut table, releases too.
  bool onKeyDown(uint8_t virtualKey) override;
  bool onKeyUp(uint8_t virtualKey) override;
  // Lays the panes out over the client area and puts the score screen on
  // the first.
  bool layout() override;
  // Stores the state in the main switch model (when there is one); what
  // each switch shows or hides comes with those windows. True.
  bool applySwitch(int id, int value) override;
  // Copies temperColouring into the writer before a save; true.
  bool giveColouring(qofDocWriter* writer) override;
  // Takes the colouring a score was read with; true.
  bool takeColouring(qofDocReader* reader) override;

  // The start-up state in "startup.dat" of the config folder: loading takes
  // the stored placement (a missing or damaged file gives the default:
  // placed by the system, 800 x 600, maximized) into the creation geometry;
  // saving refreshes the placement from the window and writes it (a
  // failure is logged). True.
  virtual bool loadStartupState();
  virtual bool saveStartupState();
  // The stored placement from the window: unchanged while it is minimized,
  // only the flag while it is maximized, else its rectangle. True.
  virtual bool refreshPlacement();
  // The settings the main window applies before the first document; none
  // yet. True.
  virtual bool applyStartupSettings();
  // The recent-file menu from the application object's history; the menu
  // bar comes with the main window's own work. True.
  virtual bool fillRecentFilesMenu();
  // Empties the score for a new document named path (empty: unnamed) in
  // the folder kind; with resetTitle the window title is rebuilt. True.
  virtual bool newScore(qoStr path, int folderKind, bool resetTitle);
  // Dropped files and the command line's: any wave files (last first) go
  // to the audio track editor and nothing else opens; without one the last
  // path opens as a score after the save question. True.
  using qoWin::onDropFiles;
  virtual bool onDropFiles(const qoStrList& paths);
  // The window is gone: the application's main loop ends.
  bool onDestroy() override;

  // --- The frame: class, start-up, panes, status line, tick, closing ---
  // Reads "startup.dat", names the window after the product and lays out
  // the six panes (score, menu palette and main panel shown). True.
  virtual bool init();
  // Base creation, the start-up centring, the status bar's nine parts and
  // the 80 ms tick.
  bool onCreate() override;
  // A negative top is centred whatever the flag; a negative left only for
  // a window not shown maximised.
  static bool needsCentring(const qofWindowPlacement& stored);
  // Switch 3 to the instrument list, 4 the keyboard, 2 the slot bar, 8 the
  // menu palette; a missing switch model counts as all off. True.
  virtual bool syncPanesFromSwitches();
  // The text of the status line's first part (0). True.
  virtual bool showHint(qoStr text);
  // The tick: device marks, periodic work, memory load, master redraw. A
  // tick arriving while one runs returns at once. True.
  bool onTimer() override;
  virtual bool updateStatusLine();
  // "ﾒﾓﾘ使用量 %d %%" into part 5, at most once a second. True.
  virtual bool showMemoryStatus();
  // The system's memory load in percent.
  virtual int memoryLoad();
  // Any thread: the next tick redraws the transport panel. True.
  bool requestMasterRedraw();
  // Asks whether unsaved changes may go; true lets them go.
  virtual bool confirmSaveChanges();
  // A score file, or a new score for an empty path; true when opened.
  virtual bool openScore(qoStr path, int folderKind, bool ask);
  // Shows the audio track editor and gives it the wave files. True.
  virtual bool showAudioTrack();
  virtual bool openAudioTracks(const qoStrList& waves);
  // False (the window stays) when the save question is cancelled; else the
  // wind-down, and true lets the default processing destroy the window.
  bool onClose() override;
  // The views let go of the document (only while ready). True.
  virtual bool shutdownViews();

  qoStatusBar status;                  // the status line, nine parts
  bool ready = false;                  // views attached to a document
  bool loading = false;                // a sound environment is imported
  std::atomic<bool> masterRedrawPending{false};  // set from the timer thread
  bool memoryClockStarted = false;     // the first memory call only records
  uint32_t lastMemoryMs = 0;
  int windowProgress = 0;              // the last wind-down step marked
  // --- end of the frame block ---

  static qowMain* instance();
  // The object stays the caller's and becomes the score's view, the main
  // switch host, the score files' colouring host and its host the item
  // parameter list's; answers the one registered before.
  static qowMain* setInstance(qowMain* window);

  qowScreen screen;            // the score screen
  qowItemParamHost paramHost;  // the item parameter list's dialogs over this window
  // The stacked panes, registered at construction: the score view first,
  // then the menu palette, instrument list, keyboard, slot and main panels.
  qocSplitList panes;
  qoStr messageLine;           // the text the message line shows
  qocTemperColouring temperColouring;  // the temperament chart's colouring
  bool startMaximised = true;          // shown maximised at start-up
  qofWindowPlacement placement;        // kept in "startup.dat"
  qoStrList openedFiles;               // the paths onDropFiles handed on, in order
};
