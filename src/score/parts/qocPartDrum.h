#pragma once
// A drum part (kind 3): a percussion staff on which every drum is a note at
// a fixed row with a fixed head. Besides its sound choice and its own
// dynamics definition it owns its drums (a new part holds the default kit)
// and their panel; it gives every note the stem direction of its drum and
// converts the drums to and from a settings record's drum kit.

#include "qocDrumList.h"
#include "qocDynamicsDef.h"
#include "qocPart.h"
#include "qocPartPanelRef.h"
#include "qocPartSoundRef.h"

class qocPartDrum : public qocPart {
public:
  qocPartDrum();
  ~qocPartDrum() override;
  // The base copy, then the sound flag, the sound reference, the dynamics
  // definition and clones of the other's drums.
  bool copyFrom(const qocPart& other) override;
  bool copyProperties(const qocPart& other) override;
  qocPart* clone() const override;
  bool setSoundKind(int kind) override;
  bool collectSoundRefs(qoPtrList<qocPartSoundRef*>& list) override;
  bool resetSound() override;
  bool dropMissingSounds(const qocPartSoundList* moduleSettings,
                         const qocPartSoundList* builtinSettings) override;
  // Settings that are not there are left out.
  bool collectActiveSounds(qoPtrList<qocPartSound*>& list) override;
  int soundEntryCount() override;
  bool refreshSoundPanel() override;
  qocPartSoundRef* soundRef() override;
  qocDynamicsDef* ownDynamicsDef() override;
  bool setDynamicsDef(const qocDynamicsDef& def) override;
  bool setSoundFlag(unsigned char flag) override;
  bool soundFlag() const override;
  int drumCount() const override;
  // Every note of the bar takes drumStemOfNote as its stem direction
  // (parameter 4), then the bar re-sorts. True.
  bool applyDrumStemsInBar(int index) override;
  bool applyDrumStems() override;
  // The first drum on the note's row with the note's head (parameter 5):
  // 1 (down) when its direction is 1, else -1; -1 without a match.
  signed char drumStemOfNote(const qocItem* note) const override;
  // Kind 3 with the names, staff, clef, lyrics, own dynamics, instrument
  // code (129, a whole kit, when nothing else names one) and one kit entry
  // per drum.
  bool writeSettings(qocPartSettings& settings) const override;
  // Refuses (false, nothing changed) a record whose kind is not 3. One drum
  // per kit entry; a choice of kind 1 gives every drum with an instrument
  // code a new sound setting of the score.
  bool applySettings(const qocPartSettings& settings, const qocInstChoice* choice) override;
  bool bindSoundPanel() override;
  bool needsSetup() const override;
  bool resetLevels() override;
  bool tickLevels() override;
  // Opens the drum list panel over the main window; false without one.
  bool showSoundPanel() override;
  bool soundPanelShown() const override;
  bool soundPanelExtra() const override;

  // The drum key code of a sound setting; 0 for none.
  virtual int drumSoundCode(const qocPartSound* setting) const;

  unsigned char soundFlagValue;
  qocPartSoundRef sound;
  qocDynamicsDef dynamics;
  qocDrumList drums;
  qocPartPanelRef panel;
};
