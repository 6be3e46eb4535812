#pragma once
// The interpretation of one part: while the timeline builder reads the
// part bar by bar and position by position it hands every item of the
// part to it; the items in force (time signature and the others) stay
// until a later item replaces them. Each performer embeds one.
//
// Here: the calls the builder makes, the time signature in force and the
// bar record's navigation start. What the other items mean for the notes
// comes with the note generation; until then they are passed over.

#include "qoPtrList.h"

class qocBar;
class qocFlagText;
class qocItem;
class qocPart;
class qocPartPerformer;
class qocPerfBarRecord;
class qocPerfVariationEntry;

class qocPerfInterpret {
public:
  qocPerfInterpret();
  qocPerfInterpret(const qocPerfInterpret&) = delete;
  qocPerfInterpret& operator=(const qocPerfInterpret&) = delete;
  virtual ~qocPerfInterpret();

  // The part whose items follow. True.
  virtual bool setPart(qocPart* part);
  // Clears the bar record's navigation words and fine (the anchor stays);
  // the first counted bar and an opening bar line of kind 3 or 5 set
  // start-repeat (0x100) and the anchor, a closing bar line of kind 4 or
  // 6 sets end-repeat (0x200). True.
  virtual bool beginBar(qocPerfBarRecord* record, const qocBar* bar);
  // A new bar of the part begins. True.
  virtual bool resetBar();
  // A conductor item met at the part's position; navigation marks come
  // with the play order. True.
  virtual bool collectNavigation(int partIndex, int ticksPerQuarter, qocPerfBarRecord* record,
                                 qocItem* item);
  // One item of the part's bar; a time signature comes into force. True.
  virtual bool collect(qocPartPerformer* performer, int barIndex, int ticksPerQuarter, int barLength,
                       qocPerfBarRecord* record, qocItem* item);
  // Starting values of the part's sound kinds; they come with the note
  // generation. True.
  virtual bool loadSoundKinds(qocPart* part);
  // Nothing when the selection's flag is 0; otherwise the selection is in
  // force over the records (a copy of the list; the records stay the
  // performer's). True.
  virtual bool setVariations(qoPtrList<qocPerfVariationEntry*> records, const qocFlagText* selection);
  // In ticks: ticksPerQuarter × 4 × numerator / denominator of the time
  // signature in force, ticksPerQuarter × 4 without one.
  virtual int barLength(int ticksPerQuarter) const;

  qocPart* part;              // not owned
  qocItem* signature;         // not owned; the time signature in force
  const qocFlagText* variationSelection;  // not owned
  qoPtrList<qocPerfVariationEntry*> selectedVariations;  // not owned
  unsigned char barStart;     // the next position is the bar's first

  // ---- Read by the direction passes
  qoPtrList<qocItem*> dynamics;    // not owned; every dynamic met in the part, in order
  qoPtrList<qocItem*> tempoMarks;  // not owned; the conductor's only, filled by the builder
};
