#pragma once
// What the item parameter list asks of the main window: its time-signature
// detail and tempo selection dialogs and the start of chord-name input. The
// main window installs it; with none installed the dialogs do not open
// (the item stays as it is) and no chord input starts.

#include "qoInstalled.h"
#include "qoStr.h"

class qocItem;

class qocItemParamHost : public qoInstalled<qocItemParamHost> {
public:
  virtual ~qocItemParamHost() = default;
  // The time-signature detail dialog: prepared with a copy of the item
  // (false when it refuses), run modally with its corner at the screen
  // point (true on OK); the edited copy, none before a prepare.
  virtual bool prepareSignatureDialog(const qocItem& item) = 0;
  virtual bool runSignatureDialog(int x, int y) = 0;
  virtual const qocItem* editedSignature() = 0;
  // The tempo selection dialog over a tempo entry (beats per minute and a
  // tempo word): prepared (false when it refuses), run modally (true on
  // OK), and the entry chosen.
  virtual bool prepareTempoDialog(int tempo, qoStr name) = 0;
  virtual bool runTempoDialog(int x, int y) = 0;
  virtual bool chosenTempo(int& tempo, qoStr& name) = 0;
  // A "chord" item from the item factory handed to the edit manager as the
  // item to enter. True.
  virtual bool startChordInput() = 0;
};
