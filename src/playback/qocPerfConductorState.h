#pragma once
// The tempo and signature in force while the conductor pass walks the
// bars: it takes the signature, tempo and tempo-relation items of one
// tick and, on flush, appends the records they make to a bar sequence.
// Tempi are in quarter notes per minute; a tempo item counts beats of its
// own note value, or of the signature's beat when it writes none. A local
// object of one conductor pass.

class qocItem;
class qocItemListesso;
class qocItemListessoA;
class qocItemSig;
class qocItemTempo;
class qocPerfBarSequence;

class qocPerfConductorState {
public:
  // Nothing pending, tick 0, no signature, both units a quarter note.
  qocPerfConductorState();
  qocPerfConductorState(const qocPerfConductorState&) = delete;
  qocPerfConductorState& operator=(const qocPerfConductorState&) = delete;
  virtual ~qocPerfConductorState();

  // The signature in force; the beat's length follows it.
  virtual bool applySignature(const qocItemSig* item);
  // The tempo unit becomes the item's note value (the signature's beat
  // when it writes none) and the number its tempo. True.
  virtual bool applyTempo(const qocItemTempo* item);
  // The tempo unit times the item's ratio of its first note value to its
  // second; a note value of 0 counts as a quarter, so a fresh item keeps
  // the tempo. True.
  virtual bool applyListesso(const qocItemListesso* item);
  // Back to the beat: the tempo unit follows the signature's beat from now
  // on. True.
  virtual bool applyListessoA();
  // The signature's beat as a note value: its denominator, times 3 for a
  // compound signature whose numerator 3 divides. True.
  virtual bool beatShape(int& denominator, int& multiplier) const;
  // m x 4 / d quarter notes.
  virtual double unitLength(int denominator, int multiplier) const;
  virtual double quarterBpm() const;
  virtual bool setTick(int value);
  // Signature (6), tempo (8), tempo-relation (11) and return-to-the-beat
  // (12) items wait for the next flush, a later one replacing the one
  // waiting; other items are ignored. True.
  virtual bool take(qocItem* item);
  // Applies what waits (the signature first) and appends a signature
  // record and, when the tempo in quarters changed, a tempo record at the
  // tick. Answers whether a tempo record was made.
  virtual bool flush(qocPerfBarSequence& bar);

  const qocItemSig* pendingSig;  // none of the four is owned
  const qocItemTempo* pendingTempo;
  const qocItemListesso* pendingListesso;
  const qocItemListessoA* pendingListessoA;
  int tick;
  int denominator;
  int numerator;
  unsigned char hukugou;
  double signatureUnit;  // the beat in quarter notes
  double tempoUnit;      // the note the tempo number counts, in quarters
  double tempoNumber;
  unsigned char followSignature;  // tempoUnit follows each new beat
  double lastBpm;        // of the last tempo record made
};
