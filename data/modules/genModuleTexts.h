#pragma once
// The definition texts of one factory module, made in code from the
// program's instrument numbering (midiGmNameTable), in the form the module
// builder reads: "info.txt", "reset.txt", "seg.txt", "out.txt",
// "inst-group.txt", "inst-program.txt", "inst-key.txt", "vinst.txt" and
// "vperc.txt", Shift-JIS. The module has one port, the 128 General MIDI
// programs (program change 0..127, no bank) in an "inst" group and one drum
// kit with the keys 27..88 in a "drum" group; its system reset is the GM
// System On exclusive, followed by the GS reset where asked, and each
// channel's basic set-up sends the bend range, volume, pan, expression,
// reverb and chorus of the virtual part.

#include "qoStr.h"

class genModuleTexts {
public:
  genModuleTexts(qoStr moduleName, qoStr shortName, bool sendGsReset);

  // Every text into the folder, made when missing; false when one cannot be
  // written.
  bool write(qoStr folder) const;

  // The texts, by file name; empty for a name the module does not have.
  qoStr text(qoStr fileName) const;

  // The file names in the order write() writes them.
  static const char* const kFileNames[];
  static const int kFileCount;

  // The program change and bank of the drum kit.
  enum { kKitProgram = 0 };
  // The kit's keys.
  enum { kFirstKey = 27, kLastKey = 88 };

  qoStr name;
  qoStr label;
  bool gsReset;

private:
  qoStr infoText() const;
  qoStr resetText() const;
  qoStr segText() const;
  qoStr outText() const;
  qoStr instGroupText() const;
  qoStr instProgramText() const;
  qoStr instKeyText() const;
  qoStr vinstText() const;
  qoStr vpercText() const;
};
