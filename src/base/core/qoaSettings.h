#pragma once
// The user's preferences. One program-wide instance, created first among the
// global services (createGlobal) and reached through instance(); other
// subsystems read its fields directly. Interface thread only.

#include "qoStr.h"

class qoaSettings {
public:
  // Every field at its default (reset).
  qoaSettings();
  qoaSettings(const qoaSettings&) = delete;
  qoaSettings& operator=(const qoaSettings&) = delete;

  virtual ~qoaSettings();
  // Every field to its default; true.
  virtual bool reset();
  // The initial sound module of new parts for a sound-source kind: for kind
  // 1 (MIDI modules) initialMidiModule, for any other kind the empty text.
  // No sound rack exists to check the name against yet.
  virtual qoStr initialModuleName(int kind);

  static qoaSettings* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  // Subtracted by the score layout from each bar's x start and end to give
  // the bar's view x values; 100.
  int layoutOffset;
  // Copied into every new score when it is reset: automatic lyric slurs
  // (true) and the alignment of English syllable extensions (1 Japanese,
  // 2 English; 2).
  bool lyricAutoSlur;
  int lyricExtensionStyle;
  // Copy and paste go through the Windows clipboard (true by default);
  // otherwise they stay inside the program.
  bool useClipboard;
  // Handed to the edit manager's copy filter hooks; a hook that holds
  // something back clears it. 1 by default.
  int clipboardFilterValue;
  // Playback clock and sound source: 1 MIDI modules, 2 the built-in source
  // (AUDIO); 1.
  int clockMode;
  // Initial MIDI module of new parts; empty means automatic choice.
  qoStr initialMidiModule;
  // Note names and keyboard entry; also switches the staff context and the
  // parts' re-analysis (true).
  bool noteNameInput;
  // Dynamics preset copied into every new score: 1, 2 or 3; 1.
  int dynamicsPreset;
  // A score file just opened is copied into the backup folder (true); the
  // folder keeps backupLimit files (10; 10..100 in steps of 10).
  bool autoBackup;
  int backupLimit;
  // Start folder of the score open and save-as dialogs; empty for the
  // score folder.
  qoStr scoreFolder;
};
