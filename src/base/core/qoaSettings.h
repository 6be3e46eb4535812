#pragma once
// The user's preferences and a few remembered choices of dialogs and
// windows. One program-wide instance, created first among the global
// services (createGlobal) and reached through instance(); other subsystems
// read and write its fields directly. The settings file stores them; the
// value domains below are those the preferences dialog offers. Interface
// thread only.

#include <vector>

#include "qoByteBuffer.h"
#include "qoPoint.h"
#include "qoStr.h"
#include "qoTimerMode.h"

class qoaSoundChoice;

class qoaSettings {
public:
  // One column of the instrument-settings list as the settings file keeps
  // it: the column id (1..19), whether it is shown and whether it is
  // check-marked, each for sound mode 1 (MIDI) and 2 (AUDIO).
  struct InstColumnState {
    int id = 0;
    bool shownMidi = false;
    bool shownAudio = false;
    bool checkedMidi = false;
    bool checkedAudio = false;
  };

  // Every field at its default (reset).
  qoaSettings();
  qoaSettings(const qoaSettings&) = delete;
  qoaSettings& operator=(const qoaSettings&) = delete;

  virtual ~qoaSettings();
  // Every field to its default except instrumentPartSound, drumPartSound
  // and workstationState, which keep what they hold; true.
  virtual bool reset();
  // The transport's two lamps: the lamp of the clock mode is lit, the other
  // follows its extra-output flag. True.
  virtual bool outputLamps(bool* midiLamp, bool* audioLamp) const;
  // Kind 1 (MIDI) plays when clockMode is 1 or midiAlsoInAudioMode is set;
  // kind 2 (AUDIO) when clockMode is 2 or audioAlsoInMidiMode is set; any
  // other kind never.
  virtual bool isOutputActive(int kind) const;
  // Both at once: isOutputActive(1) and isOutputActive(2). True.
  virtual bool activeOutputs(bool* midi, bool* audio) const;
  // The initial sound module of new parts: for kind 1 initialMidiModule
  // when the sound rack has a MIDI module of that name, else the rack's
  // default MIDI module; empty for any other kind, and empty without a
  // rack (a name that could not be checked is never answered).
  virtual qoStr initialModuleName(int kind) const;
  // The choice is reset, then in clock mode 1 becomes kind 1 with the
  // module initialModuleName(1), in clock mode 2 kind 3 (the built-in
  // source). True; false for none.
  virtual bool prepareNewPartSound(qoaSoundChoice* choice) const;
  // The play mode of a start without settings (the first): AUDIO (2) when
  // the machine has a wave output device but no MIDI output device, as
  // under Wine on a desktop without a software synthesiser; else MIDI (1).
  // Both extra-output flags are left alone. True.
  virtual bool chooseFirstClockMode(int midiOutDevices, int waveOutDevices);

  // What the preferences dialog stores for its entries. The backup limit
  // list offers 10, 20 .. 100 files (index 0..9); a limit below 10 is
  // raised to 10.
  static int backupLimitForIndex(int index);
  static int backupLimitFromValue(int value);
  // Redraw method list: 0 at once, 1 on a timer -> mode 1, 2.
  static int redrawModeForIndex(int index);
  // Dynamics list 0..2 -> 1..3; lyric style list 0, 1 -> 1, 2.
  static int dynamicsPresetForIndex(int index);
  static int lyricStyleForIndex(int index);
  // A typed FFT bit count: 8..12, an empty entry 10. A typed recording
  // limit in MB: 1..200, an empty entry 64.
  static int fftBitsFromEntry(qoStr entry);
  static int recordLimitFromEntry(qoStr entry);
  // bitmapViewer without the double quotes the user may have typed around
  // it. True.
  bool setBitmapViewer(qoStr text);
  // The symbol parameter window's, the symbol edit window's and the
  // chord-name dialog's screen positions become windowPositions 0..2. True.
  virtual bool storeWindowPositions(const qoPoint& cursor, const qoPoint& itemEdit, const qoPoint& chord);
  // The other way, at start-up: windowPositions 0..2 become the three
  // windows' stored positions, where they open next. True.
  virtual bool applyWindowPositions(qoPoint& cursor, qoPoint& itemEdit, qoPoint& chord) const;

  static qoaSettings* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  // Subtracted by the score layout from each bar's x start and end to give
  // the bar's view x values; 100. Not stored.
  int layoutOffset;
  // Redraw at once (mode 1) or on a timer (mode 2, interval ms); mode 1,
  // 100 ms.
  qoTimerMode redrawTiming;
  bool keptFlagA;  // stored only; false
  // A score file just opened is copied into the backup folder (true); the
  // folder keeps backupLimit files (10; 10..100 in steps of 10).
  bool autoBackup;
  int backupLimit;
  // 0 vertical scroll, 1 horizontal scroll, 2 note length; 0. A settings
  // file may hold any value.
  int wheelMode;
  bool keptFlagB;  // stored only; false
  // Start folder of the score open and save-as dialogs; empty for the
  // score folder.
  qoStr scoreFolder;
  qoStr waveFolder;      // kept by the WAVE export
  qoStr midiFileFolder;  // used by the MIDI file export
  // 0 none, 1 right of the bar, 2 left of the bar; 2.
  unsigned char barNumberPlacement;
  bool keptFlagC;  // stored only; true
  bool showLogo;   // the logo at the bottom right of the screen; true
  // Preset folder last chosen when adding a part: "default", "home
  // directory" or a folder name.
  qoStr partPresetFolder;
  bool partListFlag;        // toggled by the part list panel; true
  bool manualBackupButton;  // bottom-left backup button shown; true
  bool selectModeOnOpen;    // a score starts with the cursor selecting; false
  int keptCount;            // stored only; 12
  qoStr printDialogChoice;  // the print settings dialog's last choice
  // Copied into every new score when it is reset: automatic lyric slurs
  // (true) and the alignment of English syllable extensions (1 Japanese,
  // 2 English; 2).
  bool lyricAutoSlur;
  int lyricExtensionStyle;
  // Copy and paste go through the Windows clipboard (true by default);
  // otherwise they stay inside the program.
  bool useClipboard;
  bool showCursorInfo;  // the status line shows the cursor position; false
  bool midiInFlag;      // the software keyboard's switch; true
  bool startupPaneFlag;  // the main window's start-up state; false
  int startupPaneValue;  // 0
  // Initial state of the add-part dialog's option to add an instrument
  // setting; true, never changed, not stored.
  bool addPartFlag;
  qoStr midiMapperModule;  // the module whose definitions "MIDI MAPPER" uses
  qoStr midiInputDevice;   // note entry, keyboard and loop sequencer input
  // Program that opens an exported bitmap; "auto" for the associated one.
  qoStr bitmapViewer;
  qoStr rightsInfo;
  qoStr contactInfo;
  qoStr soundStateName;  // stored with workstationState
  qoStr userMenuFile;    // the user-menu palette's menu file
  // Initial sounds of new instrument and drum parts; reset keeps them.
  qoStr instrumentPartSound;
  qoStr drumPartSound;
  // Playback clock and main output: 1 MIDI (the 10 ms timer), 2 the
  // built-in source (AUDIO, each audio block); 1.
  int clockMode;
  bool midiAlsoInAudioMode;  // false
  bool audioAlsoInMidiMode;  // false
  // Initial MIDI module of new parts; empty means automatic choice.
  qoStr initialMidiModule;
  int playStartWait;  // ms before the first event; 100
  int fftBits;        // 8..12; 10
  int recordLimitMb;  // 1..200; 64
  bool recordWaveDisplay;  // true
  // Note names and keyboard entry; also switches the staff context and the
  // parts' re-analysis (true).
  bool noteNameInput;
  // Dynamics preset copied into every new score: 1, 2 or 3; 1.
  int dynamicsPreset;
  // The built-in workstation's saved state; reset keeps it.
  qoByteBuffer workstationState;
  bool keptFlagD;  // stored only; false
  bool keptFlagE;  // stored only; false
  bool keptFlagF;  // stored only; true
  // The cursor, item-edit and chord windows' screen positions, then two
  // stored but unused; (-1, -1) until placed.
  qoPoint windowPositions[5];
  qoPoint lyricsPanelPosition;  // (-1, -1) until placed
  // Handed to the edit manager's copy filter hooks; a hook that holds
  // something back clears it. 1 by default; not stored.
  int clipboardFilterValue;
  // The instrument-settings list's columns in display order; empty until
  // the list gives them (the list then keeps its defaults).
  std::vector<InstColumnState> instColumns;
};
