#pragma once
// The tempo mark (type code 8, keyword "tempo"): a metronome value with its
// beat note, an optional tempo word and two display switches. Drawn as the
// word, then (with "disp.tempo") "M.M.", the beat note, "=" and the number.
// It fills from and into an entry of the tempo list.
//
// Numbered parameters (also the property rows 1..6): 1 tempo, 3 base, 4
// dot, 5 dispTempo, 6 dispMm; texts 1 the tempo, 2 the name. A tempo below
// 1 set through them becomes 120; keys and records store what they get.
// Stored record (after the item frame): format byte 0, the name as a short
// text, base, dot, tempo (16 bits), dispTempo, dispMm.

#include "qoStr.h"
#include "qocItem.h"

class qocTempoListEntry;

class qocItemTempo : public qocItem {
public:
  // 120 beats per minute, the beat following the time signature.
  qocItemTempo();
  ~qocItemTempo() override;
  // The base's copy, then the six fields below.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // 9 with a tempo word, else 12.
  int placementGroup() const override;
  // All but a plain quarter-note mark without word and "M.M.".
  bool isFreeIncompatible() const override;
  // Tempo marks belong to the whole score.
  bool onConductorPart() const override;
  // (x, y) is the bottom left of the mark. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for the rows 1..6.
  int propertyGroup(int number) const override;
  // Both 1..6.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParam(int number, int value) override;
  // Other numbers 0.
  int param(int number) const override;
  bool setParamText(int number, qoStr text) override;
  // Other numbers the empty text.
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that runs past its block is refused (logged, false) and the
  // mark keeps what it had.
  bool readBinary(qoMemReader& in) override;
  // "name", "tempo", "base", "dot", "disp.tempo", "disp.mm"; every other
  // key, the base's too, is ignored. True.
  bool setProperty(qoStr key, qoStr value) override;
  // The six keys; any other the empty text.
  qoStr getProperty(qoStr key) const override;
  bool isTempoMark() const override;

  // Tempo and name from the entry; a word makes the beat follow the time
  // signature, no word makes an unset beat a quarter. True.
  virtual bool setFromTempoEntry(const qocTempoListEntry& entry);
  // The entry gets tempo and name. True.
  virtual bool getTempoEntry(qocTempoListEntry& entry) const;
  // The beat as count notes of value 1/unit: the base (4 when it follows
  // the time signature), each dot doubling the unit and making the count
  // twice plus one (a dotted quarter 8, 3). True.
  virtual bool beatUnit(int& unit, int& count) const;

  qoStr name;            // tempo word ("Allegro"); empty for none
  signed char base;      // beat note: 0 follows the time signature, 1 .. 16
  signed char dot;       // dots on the beat note
  int tempo;             // beats per minute
  signed char dispTempo;  // draw the note, "=" and the number after the name
  signed char dispMm;     // draw "M.M." before the note
};
