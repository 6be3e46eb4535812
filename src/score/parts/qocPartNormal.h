#pragma once
// A pitched part (kind 2): its sound choice, its own dynamics definition,
// its transposition (semitones between written and sounding pitch of a
// transposing instrument, negative when it sounds lower), its chord-name
// octave, its variations (named alternative sounds) with their panel, and
// the transposition of its items from one key to another.
//
// Key tables cover the keys -7..7; the tonic letters count C 0 .. B 6.

#include "qocDynamicsDef.h"
#include "qocPart.h"
#include "qocPartPanelRef.h"
#include "qocPartSoundRef.h"
#include "qocVariationList.h"

class qocTransNote;

class qocPartNormal : public qocPart {
public:
  qocPartNormal();
  ~qocPartNormal() override;
  // The base copy, then the sound flag, the sound reference, the dynamics
  // definition and the variations.
  bool copyFrom(const qocPart& other) override;
  // The base copy, then transposition and chord-name octave.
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
  bool setTransposition(int semitones) override;
  int transposition() const override;
  bool setChordOctave(int value) override;
  int chordOctave() const override;
  bool setSoundFlag(unsigned char flag) override;
  bool soundFlag() const override;
  bool refreshVariations() override;
  // Empty for whole octaves; otherwise "in %s" with the pitch name of
  // (semitones + 1200) mod 12 ("D♭" .. "B").
  qoStr transpositionText(int semitones) const override;
  // Kind 0: the item's transposed key moves (mode 1) and the answer is its
  // key moved in the given mode; 1: its transposed key; 2: its key moved,
  // nothing changed; other kinds 0. The part's transposition is the
  // direction hint.
  int keyTransposeValue(qocItemPartKey* keyItem, int mode, int semitones, int fifths,
                        int kind) override;
  // Moves the segment's items by the diatonic steps from the old key to the
  // new (an octave for the same tonic letter), respells their accidentals
  // and gives key items the new key; time signatures, clefs, rests and
  // stroke notes stay. Answers the clef offset after the last item.
  int transposeItems(qocKeySegment& segment) override;
  // Kind 1: key and transposed key become the key moved by -semitones;
  // kind 2: the key stays, the transposed key moves. Every key item of the
  // list and the part's own take them. Other kinds: false, no change.
  bool setKeyOfItems(qoPtrList<qocItem*> items, int key, int mode, int semitones,
                     int kind) override;
  // Kind 2 with the names, staff, clef, lyrics, own dynamics,
  // transposition, chord-name octave, instrument code and variations.
  bool writeSettings(qocPartSettings& settings) const override;
  // Refuses (false, nothing changed) a record whose kind is not 2. A choice
  // of kind 1 gives every variation with an instrument code a new sound
  // setting of the score.
  bool applySettings(const qocPartSettings& settings, const qocInstChoice* choice) override;
  bool bindSoundPanel() override;
  bool needsSetup() const override;
  bool resetLevels() override;
  bool tickLevels() override;
  // Opens the variation panel over the main window; false without one.
  bool showSoundPanel() override;
  bool soundPanelShown() const override;

  // Diatonic steps from the tonic of fromKey to the tonic of toKey: 0..6
  // upwards (direction above 0), -6..0 downwards, 0 without a direction.
  virtual int stepsBetweenKeys(int fromKey, int toKey, int direction) const;
  virtual int tonicLetter(int key) const;
  // Deletes every record and empties the list. True.
  virtual bool deleteAccidentalRecords(qoPtrList<qocTransNote*>& records);
  // From index from up to the next accidental, the notes on row follow the
  // record. True.
  virtual bool collectAccidentalNotes(qocTransNote* record, qoPtrList<qocItem*> items, int from,
                                      int row);
  // One record per accidental of the items (spelled in key); answers the
  // clef offset after the last item.
  virtual int buildAccidentalRecords(qoPtrList<qocTransNote*>& records, qoPtrList<qocItem*> items,
                                     int clefOffset, int key);
  // -1, 0 or 1.
  virtual int tonicAlteration(int key) const;

  unsigned char soundFlagValue;
  qocPartSoundRef sound;
  qocDynamicsDef dynamics;
  int transpositionValue;  // semitones
  int chordOctaveValue;
  qocVariationList variations;
  qocPartPanelRef panel;
};
