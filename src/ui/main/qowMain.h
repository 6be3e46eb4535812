#pragma once
// The main frame window. The program entry creates the one object and
// registers it (setInstance); other subsystems reach it through instance(),
// the score and the editor through the score view it installs, the item
// parameter list through its dialog host, the score files through the
// temperament chart's colouring it holds.

#include <atomic>

#include "qoMenu.h"
#include "qoPopupMenu.h"
#include "qoStatusBar.h"
#include "qoStrList.h"
#include "qoWin.h"
#include "qocMainSwHost.h"
#include "qocMuiMainWindow.h"
#include "qocScoreView.h"
#include "qocSplitList.h"
#include "qocTemperColouring.h"
#include "qocTemperColouringHost.h"
#include "qocTransHost.h"
#include "qocWaveExportHost.h"
#include "qofStartupLayout.h"
#include "muiWinSlotBar.h"
#include "qocGuiwInstSettings.h"
#include "qowEditHost.h"
#include "qowItemParamHost.h"
#include "qowKb.h"
#include "qowMaster.h"
#include "qowToolbox.h"
#include "qowUserMenuPalette.h"
#include "qowVersion.h"
#include "suGuiwTrAn.h"
#include "suGuiwTrEd.h"
#include "suGuiwInstPanel.h"
#include "qowScreen.h"
#include "qocGuiwBr.h"
#include "qocGuiwDynamic.h"
#include "qocGuiwLoopSeq.h"
#include "qocGuiwLyrics.h"
#include "qocGuiwPartShow.h"
#include "qocGuiwTemper.h"
#include "qocMidiInNoteEntry.h"
#include "qowChord.h"
#include "qowCursor.h"
#include "qowItemEdit.h"

class qoaSettings;
class qocDynamicsDef;
class qocItem;
class qocPartSound;
class qocTemper;

class qowMain : public qoWin,
                public qocScoreView,
                public qocMainSwHost,
                public qocTemperColouringHost,
                public qocMuiMainWindow,
                public qocWaveExportHost,
                public qocTransHost {
public:
  // Built first of the members, so the sound side can be handed it before
  // anything else exists.
  qocMidiInNoteEntry noteEntry;  // note entry from MIDI input

  qowMain();
  ~qowMain() override;
  // Redraws the score screen when it is shown; true.
  bool redrawScore() override;
  // ---- The WAVE export's host (qowMainWave.cpp)
  // The window takes no input while the export renders. True.
  bool disableExportOwner() override;
  bool enableExportOwner() override;
  // The whole window and the score redrawn. True.
  bool refreshExportOwner() override;
  // This window.
  qoWin* exportOwnerWindow() override;
  // ---- end of the WAVE export's host
  // ---- The transposition panels' host (qowMainToolWins.cpp)
  // After the toolbox's octave or interval panel moved the score: the
  // views beside the score follow (redrawScoreViews). True.
  bool followUpAfterTransposition() override;
  // ---- end of the transposition panels' host
  // The score screen abandons its end-point and handle drags. True.
  bool cancelDrags() override;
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
  // Switch 1 found off first runs the MIDI setup (the application plays
  // with setup); then the state goes into the switch model (when there is
  // one), the switch strip is redrawn and switchChanged follows. True.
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
  // The recent-file submenu refilled from the application object's
  // history. True.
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
  // menu palette, each as the bar shows it (a hidden switch shows off);
  // without the bar's switch its state; a missing switch model counts as
  // all off. True.
  virtual bool syncPanesFromSwitches();
  // The text of the status line's first part (0); the switch strip's
  // pointing comes here. True.
  bool showHint(qoStr text) override;
  // After a click on the switch strip: refreshAll, then the instrument-
  // settings list redraws.
  bool updatePanes() override;
  // The text of one part of the status line (0 is the hint's). True.
  virtual bool setStatusText(int part, qoStr text);
  // The tick: device marks, the audio track editor and the analyser
  // redrawn while open, periodic work, memory load, master redraw. A tick
  // arriving while one runs returns at once. True.
  bool onTimer() override;
  virtual bool updateStatusLine();
  // "ﾒﾓﾘ使用量 %d %%" into part 5, at most once a second. True.
  virtual bool showMemoryStatus();
  // The system's memory load in percent.
  virtual int memoryLoad();
  // Any thread: the next tick redraws the transport panel. True.
  bool requestMasterRedraw();
  // ---- What playback shows
  // The text in the status line's first part (0), as showHint. True.
  virtual bool showStatusText(qoStr text);
  // Any thread: the next status-line update redraws the transport and
  // monitor panels (requestMasterRedraw). True.
  virtual bool requestMonitorRefresh();
  // ---- end of what playback shows
  // File commands (qowMainFile.cpp). Pending temperament, user-menu and
  // sound edits are settled first (canSave); a modified score then asks "<path or 新規>
  // への変更を保存しますか？": Yes saves (save-as without a path), No lets
  // the changes go; Cancel, a refusal or a failed save answer false.
  virtual bool confirmSaveChanges();
  // A score file (folder kind 13 names the document; any other, such as
  // 15 for a template, opens it unnamed), or a new default score for an
  // empty path; with ask the save-changes question comes first. A missing
  // or refused file is shown and keeps the score; an unreadable one leaves
  // the default score. True when the views are attached again.
  virtual bool openScore(qoStr path, int folderKind, bool ask);
  // Opens the audio track window under this window, or brings it to the
  // front; without a window of its own nothing opens (true). False when
  // the window cannot be created.
  virtual bool showAudioTrack();
  // The wave files become sounds of the audio track (trackEditor.takeWaves).
  virtual bool openAudioTracks(const qoStrList& waves);
  // False (the window stays) when the save question is cancelled; else the
  // wind-down, and true lets the default processing destroy the window.
  bool onClose() override;
  // The views let go of the document (only while ready). True.
  virtual bool shutdownViews();
  // The class carries the north-south sizing cursor: the frame's own client
  // area shows only between panes.
  bool registerClass(HINSTANCE instance) override;
  // The status bar re-docks, the panes follow; a plain restore also gets
  // the end-of-sizing handling, which the system sends only after a drag.
  bool onSize(WPARAM wParam, LPARAM lParam) override;
  bool onExitSizeMove() override;
  bool onSetFocus() override;
  bool onKillFocus() override;
  // The background, then the pane list's splitter bars.
  bool onDraw(qoDrawView& view) override;

  qoStatusBar status;                  // the status line, nine parts
  bool ready = false;                  // views attached to a document
  bool loading = false;                // a sound environment is imported
  std::atomic<bool> masterRedrawPending{false};  // set from the timer thread
  bool memoryClockStarted = false;     // the first memory call only records
  uint32_t lastMemoryMs = 0;
  int windowProgress = 0;              // the last wind-down step marked
  bool focused = false;                // the frame has the keyboard focus
  // --- end of the frame block ---

  static qowMain* instance();
  // The object stays the caller's and becomes the score's view, the main
  // switch host, the score files' colouring host and its host the item
  // parameter list's; answers the one registered before.
  static qowMain* setInstance(qowMain* window);

  // ---- Menu bar and command dispatch (qowMainMenu.cpp, qowMainCommands.cpp)
  // Builds the seven menus once; true. menu() builds them on first call so
  // the window base attaches the bar when it creates the window.
  virtual bool buildMenuBar();
  qoMenuBase* menu() override;
  // Empties the system-editor submenu, then adds every rack module that
  // has a system editor as 6100 + its index. True.
  virtual bool fillSystemEditorMenu();
  // Offered first to the command target; then the low word is dispatched
  // by number. False for a number the frame does not know.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  // The wheel scrolls the score screen.
  bool onWheel(int steps, int modifiers) override;

  // Frame operations the commands reach. Those whose windows and services
  // come later do what the present state allows and answer as the command
  // table expects.
  // The pane update: the switch model's entries take the states, the panes
  // follow their switches and are laid out, the strip and the score's
  // range follow. True.
  virtual bool refreshAll();
  virtual bool relayoutScore();
  virtual bool afterPlayDataChange();
  // The save question, then the open dialog for scores (13) or templates
  // (15); what openScore answers, false when either was cancelled.
  virtual bool openFileDialog(int folderKind);
  // False when the temperament panel, the user-menu palette or a sound
  // editor kept its edits.
  virtual bool canSave();
  // Through the score file service: under the document's path (save-as
  // without one), or the save-as dialog for folder kind 13 or 15.
  virtual bool saveScore();
  virtual bool saveScoreAs(int folderKind);
  virtual bool openFromBackup();
  virtual bool exportSmf();
  virtual bool exportWave();
  virtual bool importSoundEnvironment(qoStr path);
  virtual bool exportSoundEnvironment(qoStr path);
  virtual bool printScore();
  virtual bool showScoreInfo();
  virtual bool showTemperament();
  virtual bool showPreferences();
  virtual bool showUserFolder();
  virtual bool showShortcutList();
  // The dynamics panel for the part at that index (0 or none: the score's
  // common definition) and the bracket panel, each opened on this window.
  virtual bool showDynamics(int set);
  virtual bool showBrackets();
  // Set up with the skin's panel style and opened here; false when the
  // panel has nothing to edit.
  virtual bool openDynamicsPanel(qocPart* part);
  virtual bool openBracketPanel();
  virtual bool showPartDisplay();
  // The command table's name of openPartSettings.
  virtual bool showPartSettings(int index);
  // The modal part settings dialog over this window, with the skin's
  // dialog colours, for the part at index; an index below 1 or past the
  // last part makes part 1 current and edits the current part. False, no
  // dialog, when the part cannot be edited (missing, or the conductor);
  // else whether the dialog ended with OK. The window has the keyboard
  // focus again afterwards.
  virtual bool openPartSettings(int index);
  virtual bool buildSoundDefinition();
  virtual bool resetMidiSounding();
  virtual bool resetAudioSounding();
  // False for an index the rack does not have.
  virtual bool openModuleEditor(int index);
  virtual bool openModuleSystemEditor(int index);
  virtual bool audioOutDeviceAction();
  virtual bool audioInDeviceAction();
  virtual bool showAudioEnvConverter();
  // The analyser opens modeless under this window (an open one comes to
  // the front). True.
  virtual bool showSpectrumAnalyser();
  virtual bool showAbout();
  // ---- Note entry on the edit manager's input item (qowMainEntry.cpp).
  // Each change ends with a redraw of the score. Notes and rests carry a
  // length code (1 whole, 2 half ... 64) and dots (0..3).
  // The item of the item text becomes the input item; a text that makes
  // no item changes nothing. False (logged) without an item factory or an
  // edit manager, else true.
  virtual bool insertItemText(qoStr itemText);
  // step > 0 halves the value (64 wraps to 1), step < 0 doubles it (1
  // wraps to 64); a step of 0 or a code outside 1, 2, 4 ... 64 keeps it.
  static int shiftLengthCode(int code, int step);
  // The input item when it is a note or a rest, its dots cleared; else
  // (none or another kind) a new "note" input item. None when no note can
  // be made.
  virtual qocItem* noteRestInputItem();
  // Through noteRestInputItem: the dots go, the length code is set. False
  // when no note can be made.
  virtual bool setNoteLength(int length);
  // A note or rest steps its length code (shiftLengthCode), keeping its
  // dots; another item is replaced by a note. False without an input item
  // or when no note can be made.
  virtual bool stepNoteLength(int step);
  // One dot more, from 3 back to none; whole notes and 64ths get none, and
  // other items stay as they are. False without an input item.
  virtual bool cycleDots();
  // The next (step +1) or previous form of the input item, wrapping round:
  // a note's normal and mute heads, an accidental's natural, sharp and
  // flat. False without an input item or for one without forms.
  virtual bool cycleItemForm(int step);
  // A "chord" input item, and the chord-name dialog shown for it. False
  // (logged) when no chord can be made.
  virtual bool insertChordName();
  // ---- end of note entry
  // Opens the file with its associated program, the folder as the working
  // folder, through the file service (which says why when it cannot).
  virtual bool openWithShell(qoStr path, qoStr folder);

  qoMenu menuBar;
  qoPopupMenu fileMenu;
  qoPopupMenu recentMenu;
  qoPopupMenu editMenu;
  qoPopupMenu toolsMenu;
  qoPopupMenu midiMenu;
  qoPopupMenu systemEditorMenu;
  qoPopupMenu audioMenu;
  qoPopupMenu settingsMenu;
  qoPopupMenu helpMenu;
  // ---- end of menu bar and command dispatch

  qowScreen screen;            // the score screen
  qowItemParamHost paramHost;  // the item parameter list's dialogs over this window
  qowEditHost editHost;        // the edit manager's windows of this window
  // The stacked panes, registered at construction: the score view first,
  // then the menu palette, instrument list, keyboard, slot and main panels.
  qocSplitList panes;
  qoStr messageLine;           // the text the message line shows
  qocTemperColouring temperColouring;  // the temperament chart's colouring
  bool startMaximised = true;          // shown maximised at start-up
  qofWindowPlacement placement;        // kept in "startup.dat"
  qoStrList openedFiles;               // the paths onDropFiles handed on, in order

  // ---- Member windows, panes and side panels (qowMainMembers.cpp)
  // Creates the child windows with their control ids and hands the sound
  // windows their owner and workstation; results are not checked, a child
  // that fails is simply not shown. True.
  virtual bool createMembers();
  virtual bool destroyMembers();
  // Pane heights from the windows' preferred heights (the palette and the
  // keyboard only when ready, the instrument list neither while loading;
  // none for a pane without a face), the panes over the client area above
  // the status line, each window on its pane, the side panels, the score
  // screen on what remains. True.
  virtual bool layoutPanes();
  // Whether the pane's window draws a panel of its own: the slot bar, the
  // user-menu palette, the keyboard, the instrument list and the main panel
  // (the switch strip) do.
  virtual bool paneHasFace(int paneId);
  // The toolbox (switch 7) and the sound-source list (switch 11, not while
  // loading) at the right edge of the score pane, which gives them its
  // width; hidden unless ready. True.
  virtual bool layoutSidePanels();
  // Nothing without a window or pane; else the window on the pane's
  // rectangle when shown with a height, hidden otherwise. True.
  virtual bool placePaneWindow(int paneId, qoWin& window);
  virtual bool placeSidePanel(qoWin& window, int left, int top, int width, int height, bool show);
  // Hides and re-shows the window in place, without activating it, when
  // its pane is shown with a height. True.
  virtual bool showPaneWindow(int paneId, qoWin& window);

  qowVersion aboutBox;                 // the about window, made by the version command
  qowUserMenuPalette palette;          // pane 2
  qowMaster master;                    // pane 7
  qocGuiwInstSettings instSettings;    // pane 6
  muiWinSlotBar slotBar;               // pane 3
  qowKb keyboard;                      // pane 5
  qowCursor cursorWindow;              // the symbol parameter window, switch 6
  qowItemEdit itemEditWindow;          // the symbol edit window
  qowToolbox toolbox;                  // right side panel, switch 7
  qowChord chordDialog;                // the chord-name dialog
  qocGuiwTemper temperPanel;           // the settings panels, modeless
  qocGuiwDynamic dynamicsPanel;
  qocGuiwBr bracketPanel;
  qocGuiwPartShow partShowPanel;
  qocGuiwLoopSeq loopSeqPanel;         // switch 9
  qocGuiwLyrics lyricsPanel;
  suGuiwInstPanel soundList;             // right side panel, switch 11
  suGuiwTrEd trackEditor;              // the audio track window, kept across openings
  suGuiwTrAn analyser;                 // the spectrum analyser
  // ---- end of member windows

  // ---- Keyboard part, tool windows and panels (qowMainTools.cpp)
  // The temperament record takes a copy of the temperament panel's working
  // temperament (CopyOut), or gives the panel one (CopyIn). True.
  virtual bool temperPanelCopyOut(qocTemper& record);
  virtual bool temperPanelCopyIn(const qocTemper& record);
  // The first setting of the score's list for the current sound mode
  // becomes the keyboard part. With restore (at start-up) the lock is
  // cleared, the setting handed on only when the keyboard has no part, and
  // the lock then taken from the settings whether or not it had one.
  // True.
  virtual bool selectKeyboardPart(bool restore);
  // The sound mode (1 MIDI, 2 the built-in source) of the keyboard part;
  // without one the settings' (1 without settings).
  virtual int keyboardPartMode();
  // The instrument list's current setting, else the first setting of the
  // current sound mode; none without either.
  qocPartSound* currentPlayPart() override;
  // The keyboard part's index in the score's list for the current sound
  // mode; 0 without a list or when it is not in it.
  virtual int keyboardPartIndex();
  // The keyboard model's state query.
  int keyboardState() override;
  // The toolbox rebuilds its content and redraws. True.
  virtual bool refreshToolbox();
  // After an edit, the views beside the score screen that show the score's
  // content: the toolbox (refreshToolbox). True.
  virtual bool redrawScoreViews();
  // The bracket and part display panels reload from the score. True.
  virtual bool refreshBracketsAndPartShow();
  // False without an item; items keep no derived data of their own yet.
  virtual bool refreshItem(qocItem* item);
  // Whether the sound reference of the score's part at the index is
  // ready; false without such a part or reference.
  virtual bool partSoundState(int partIndex);
  // The MIDI setup has run: playback asks the parts again before its next
  // start (setup mode 1) and switch 1 goes off. True.
  virtual bool midiSetupDone();
  // Sets the switch (value 0 off) and redraws the switch strip. True.
  bool setSwitch(int id, int value) override;
  // For switch 10, the switch follows whether a sound editor is open; the
  // strip is redrawn. False when the switch does not exist.
  virtual bool syncSoundEditorSwitch(int id);
  // Switch 6 opens or closes the symbol parameter window; switch 9 opens
  // the loop sequencer panel on the score's patterns, or closes it. True.
  virtual bool switchChanged(int id);
  // The chord-name dialog's keyboard lets its part go, the keyboard part is
  // cleared and the parts hear of it. True.
  virtual bool closeChordKeyboard();
  // False when the lyrics panel is not shown; else it reloads and redraws.
  virtual bool lyricsPanelReload();
  // Closes the dynamics panel when it edits that definition. True.
  virtual bool dynamicsChanged(qocDynamicsDef* definition);
  // The instrument list takes the settings' sound mode and its rows again;
  // row updates redraw the column of that cell type; a refresh rebuilds
  // the rows. Each redraws the panel. True.
  virtual bool applyModeToInstList();
  virtual bool instListUpdate(int value);
  virtual bool instListRefresh();
  // The frame refuses input while disabled; enabling shows it again
  // without activating it. True.
  virtual bool disable();
  virtual bool enable();
  // When the keyboard takes the setting (it refuses while locked or when it
  // is its part already), the chord-name dialog's keyboard and note entry
  // take it too; false when refused.
  virtual bool setKeyboardPart(qocPartSound* setting);
  // The keyboard and note entry have no part. True.
  virtual bool clearKeyboardPart();
  // The setting is going away: the keyboards and note entry forget it when
  // it is theirs. True.
  virtual bool keyboardPartRemoved(qocPartSound* setting);
  // Hides the window when its pane is shown and not collapsed. True.
  virtual bool hidePaneWindow(int paneId, qoWin& window);
  // Repaints the bar of every shown pane that has one (a collapsed pane
  // whole). True.
  virtual bool repaintSplitterBars();

  qoaSettings* settings = nullptr;  // the global settings, kept by init
  // ---- end of keyboard part, tool windows and panels

  // ---- What the sound side's host asks (qowMainSound.cpp)
  // The text in the status line's first part. True.
  bool showSoundText(qoStr text) override;
  // refreshAll. True.
  bool refreshMainWindow() override;
  // The keyboard pane redraws when shown; its answer.
  bool refreshKeyboardPanel() override;
  qoWin* keyboardPanel() override;
  // setKeyboardPart.
  bool setKeyboardTarget(qocPartSound* part) override;
  // keyboardPartRemoved.
  bool releaseKeyboardTarget(qocPartSound* part) override;
  // The keyboard pane's model.
  qocKeyboard* paneKeyboard() override;
  // The slot bar is the sound panel: busy while one of its items holds the
  // mouse; it keeps no value yet: 0. Clearing the flag resets it (a redraw).
  bool isSoundPanelBusy() override;
  int soundPanelValue() override;
  bool setSoundPanelFlag(bool flag) override;
  bool resetSoundPanel() override;
  // The instrument list refreshes, the slot bar redraws. True.
  bool refreshPanels() override;
  bool refreshSoundPanel() override;
  // instListUpdate. True.
  bool notifyPanelValue(int value) override;
  // The module becomes the rack's current one, which the slot bar shows.
  // True; false for selectModule without a module or rack.
  bool showModuleInPanel(muiSlotMidi* module) override;
  bool selectModule(muiSlotMidi* module) override;
  // The instrument list and the sound-source list show the settings again.
  // True.
  bool moduleRemoved(qoStr moduleName) override;
  // The slot bar (the mixer) redraws. True.
  bool redrawMixer() override;
  // applySwitch (value, on); switch 10, the sound editor, also has the host
  // open the current module's editor. True.
  bool openMixer(int value) override;
  // The pair is kept for meter panel 1 or 2 (meterPairs) and the sound
  // panel refreshes; false for another panel.
  bool setMeterValue(int panel, int a, int b) override;
  int meterPairs[2][2] = {{0, 0}, {0, 0}};
  // 1 the audio track editor, 2 the spectrum analyser: redrawn when shown;
  // false when not shown or for another number.
  bool refreshSoundWindow(int which) override;
  // Switch 10 follows the sound editors; the strip redraws. True.
  bool updateSwitches() override;
  // The score screen and the transport panel redraw (2 also the views
  // beside the score). True.
  bool redrawAll(int which) override;
  // refreshBracketsAndPartShow.
  bool refreshPartList() override;
  // The transport panel redraws (allViews: the score screen too). True.
  bool refreshTempo(bool allViews) override;
  // The tempo in force at the playing position, as the monitor shows it
  // (the playback's MIDI target); 0 without playback.
  double currentTempoValue() override;
  // The instrument-settings list's current setting: the keyboards and the
  // note entry play with it (none: unchanged). True.
  bool setCurrentSetting(qocPartSound* setting) override;
  // keyboardPartRemoved. True.
  bool closeSettingViews(qocPartSound* setting) override;
  // The sound-source list and the slot bar redraw. True.
  bool refreshSoundViews() override;
  // relayoutScore.
  bool relayoutScoreView() override;
  // soundList.
  suGuiwInstPanel* instrumentPanel() override;
  // The instrument-settings list selects the setting's row and scrolls it
  // into view; false (nothing changed) when no row holds it.
  bool showPartSetting(qocPartSound* setting) override;
  // ---- end of what the sound side's host asks
};
