#pragma once
// The main window's side of the item parameter list: its time-signature
// detail and tempo selection dialogs, run over the main window, and the
// start of chord-name input. The main window holds one and installs it
// when it is registered. Failures log one line with the tag
// "qowItemParamHost". Interface thread only.

#include "qocItemParamHost.h"
#include "qowSelTempo.h"
#include "qowSig.h"

class qoWin;

class qowItemParamHost : public qocItemParamHost {
public:
  // owner: the window the dialogs run over; not owned.
  explicit qowItemParamHost(qoWin& owner);
  ~qowItemParamHost() override;

  bool prepareSignatureDialog(const qocItem& item) override;
  bool runSignatureDialog(int x, int y) override;
  const qocItem* editedSignature() override;
  bool prepareTempoDialog(int tempo, qoStr name) override;
  bool runTempoDialog(int x, int y) override;
  bool chosenTempo(int& tempo, qoStr& name) override;
  // A new chord item becomes the edit manager's input item (the chord-name
  // dialog keeps it, the cursor shows a copy) in input mode. False (logged)
  // without an item factory or an edit manager, or when no item is made.
  bool startChordInput() override;

  qowSig signatureDialog;
  qowSelTempo tempoDialog;

private:
  qoWin& owner_;
};
