#pragma once
// The definition texts of one factory module, made in code from the
// program's instrument numbering (midiGmNameTable), in the form the module
// builder reads: "info.txt", "reset.txt", "seg.txt", "out.txt",
// "inst-group.txt", "inst-program.txt", "inst-key.txt", "vinst.txt",
// "vperc.txt", "cmd.txt" and "gui.txt", Shift-JIS. The module has one port,
// the 128 General MIDI programs (program change 0..127, bank 0) in an
// "inst" group and one drum kit with the keys 27..88 in a "drum" group; its
// system reset is the GM System On exclusive, followed by the GS reset
// where asked. Each channel's basic set-up selects the channel's program
// (bank select MSB and LSB first where asked, then program change) and
// sends the bend range, volume, pan, expression, reverb and chorus of the
// virtual part; the same program commands are the channel's standard
// commands, which the channel strip's instrument selector and every
// program choice send.

#include "qoStr.h"

class genModuleTexts {
public:
  genModuleTexts(qoStr moduleName, qoStr shortName, bool sendGsReset, bool sendBankSelect);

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
  bool bankSelect;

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
  qoStr cmdText() const;
  qoStr guiText() const;
};
