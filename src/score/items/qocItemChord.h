#pragma once
// The chord name above the staff (type code 21, keyword "chord"). A chord
// is 25 small numbers, the chord data, always handled in this block order:
// root, rootAlt, thirdAlt, thirdStyle, fifthAlt, fifthStyle, extension,
// seventhAlt, seventhStyle, dimKind, dimStyle, sus, addTone, addShown,
// tension9, alt9, style9, tension11, alt11, style11, tension13, alt13,
// style13, bass, bassAlt. Letters are 0 C .. 6 B; a root of -1 is no chord
// ("N.C."), a bass of -1 none; alterations -1 flat, 0 natural, 1 sharp.
// Letters outside 0..6 (other than -1) are taken as no chord and no bass.
//
// Key: "data", the 25 numbers separated by commas. Record: version 0 and
// the 25 bytes. The chord belongs to the conductor part.

#include "qocItem.h"

class qocItemChord : public qocItem {
public:
  // "N.C." (reset).
  qocItemChord();
  ~qocItemChord() override;
  // The base fields, the pitches and the chord data.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // 9.
  int placementGroup() const override;
  bool isFreeIncompatible() const override;
  bool onConductorPart() const override;
  // The chord name from (x, y): root, quality, extension, sus, add, the
  // tension stack raised after the root, the bass after a slash. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record cut short is refused (error 2) and leaves the chord unchanged.
  bool readBinary(qoMemReader& in) override;
  // "data" through parseData; other keys to the base.
  bool setProperty(qoStr key, qoStr value) override;

  // The parts of the name draw at x and answer the width they used (0 when
  // they draw nothing). A name: the root (bassFlag 0) or a bass after its
  // slash (bassFlag 1); top is set to the top of the name glyph.
  virtual int drawNoteName(imgData& drawing, int x, int y, int letter, int alteration, int bassFlag,
                           int& top, qocDrawFontBase* font);
  virtual int drawThird(imgData& drawing, int x, int y, int style, qocDrawFontBase* font);
  virtual int drawFifthBefore(imgData& drawing, int x, int y, int alteration, int style,
                              qocDrawFontBase* font);
  virtual int drawFifthAfter(imgData& drawing, int x, int y, int alteration, int style,
                             qocDrawFontBase* font);
  virtual int drawSeventh(imgData& drawing, int x, int y, int extension, int alteration, int style,
                          qocDrawFontBase* font);
  virtual int drawDim(imgData& drawing, int x, int y, int kind, int style, int top,
                      qocDrawFontBase* font);
  virtual int drawSus(imgData& drawing, int x, int y, int sus, qocDrawFontBase* font);
  virtual int drawAdd(imgData& drawing, int x, int y, int tone, int shown, qocDrawFontBase* font);
  // Empties drawing and stacks the nonzero values (bottom to top, each
  // with its accidental by style and alteration) between brackets sized
  // for their count. True.
  virtual bool drawTensionStack(imgData& drawing, const int values[4], const int alterations[4],
                                const int styles[4], qocDrawFontBase* font);
  // A note's place on the circle of fifths (C 0, G 1, F -1 ...), -7..7 for
  // the spellings C flat .. C sharp; a letter outside 0..6 counts as C.
  virtual int noteToFifths(int letter, int alteration) const;
  // The place moved by fifths steps, or when fifths is 0 by the spelling
  // nearest to semitones; folded into -7..7.
  virtual int transposeFifths(int position, int semitones, int fifths) const;
  // The letter and alteration of a place (folded into -7..7 first). True.
  virtual bool fifthsToNote(signed char& letter, signed char& alteration, int position) const;
  // reset, then the comma-separated numbers into the chord data in block
  // order (each as a byte; beyond the 25th ignored). Pitches stay empty.
  virtual bool parseData(qoStr text);
  // root -1, the other 24 numbers 0, then buildPitches(0). True.
  virtual bool reset();
  // pitches = the MIDI notes of the chord with middle C shifted by offset
  // semitones, root first, the bass (if any) an octave below; none for no
  // chord. True.
  virtual bool buildPitches(int offset);
  // Respells root and bass moved by semitones (or by fifths steps when
  // fifths is not 0); the quality stays. True.
  virtual bool transpose(int semitones, int fifths);

  qoPtrList<int> pitches;  // filled by buildPitches
  signed char root;
  signed char rootAlt;
  signed char thirdAlt;      // 0 major, -1 minor third
  signed char thirdStyle;    // 1..4 the minor glyph
  signed char fifthAlt;      // -1 diminished, 1 augmented fifth
  signed char fifthStyle;    // 1 inline, 2 after sus, 3 and 4 in the stack
  signed char extension;     // 0, 6, 7, 9, 11, 13
  signed char seventhAlt;    // 0 major, -1 minor seventh
  signed char seventhStyle;  // negative: no extension drawn
  signed char dimKind;       // 1 diminished, 2 half-diminished
  signed char dimStyle;
  signed char sus;           // 0, 2, 4
  signed char addTone;       // 0, 6, 9, 11, 13
  signed char addShown;      // 1: the add glyph and number drawn
  signed char tension9;
  signed char alt9;
  signed char style9;
  signed char tension11;
  signed char alt11;
  signed char style11;
  signed char tension13;
  signed char alt13;
  signed char style13;
  signed char bass;
  signed char bassAlt;
};
