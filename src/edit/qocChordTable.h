#pragma once
// The chord builder's grid as data: 68 chips in 13 groups (root, root
// accidental, third, fifth, diminished, suspended, seventh, additional,
// three tensions, bass, bass accidental), each with its place, look and
// the chord fields it sets, the row captions, and one selected chip per
// group. It turns a chord into the chips that show it (showChord) and a
// chip press into chord fields (applyChip), with the rules by which one
// group's choice moves another. Windows build their chip list from it.
// Interface thread only.

#include <cstdint>

class qocItemChord;

class qocChordTable {
public:
  static const int kChipCount = 68;
  static const int kGroupCount = 13;
  static const int kRowCount = 18;
  static const int kTextLook = 0;   // a text chip
  static const int kGlyphLook = 1;  // a music-glyph chip (kind, number)

  // One chord field set when a chip is read back.
  struct Field {
    signed char qocItemChord::*member;  // null ends the list
    int value;
  };
  struct Chip {
    int id;
    int group;
    int row;
    int column;
    int look;          // kTextLook or kGlyphLook
    const char* text;  // text chips
    int glyphKind;     // glyph chips: 0..18
    int number;        // glyph chips: drawn after the glyph; 0 none
    uint32_t colour;   // 0x00BBGGRR
    Field fields[5];
  };

  // Every group on its default chip.
  qocChordTable();

  // The chip of that id; none outside 0..67.
  static const Chip* chip(int id);
  // The caption of a row; none for a row without one.
  static const char* rowCaption(int row);
  // The reset chip of a group; -1 outside 0..12.
  static int defaultChip(int group);

  // Every group back to its default chip. True.
  virtual bool selectDefaults();
  // The selected chip of a group; -1 outside 0..12.
  virtual int selectedChip(int group) const;
  // The chips that show the chord (defaults where no chip shows a field
  // combination, all defaults for none or no root); the chord rebuilds its
  // note list. True.
  virtual bool showChord(qocItemChord* chord);
  // The chip becomes its group's choice, the root rule, the reset on chip
  // 0 and the couplings follow. False (nothing changed) for an unknown id.
  virtual bool choose(int id);
  // Every group's chip read back into the chord, which rebuilds its note
  // list. False without a chord.
  virtual bool writeChord(qocItemChord* chord) const;
  // choose, then writeChord. False for an unknown id or without a chord
  // (nothing changed).
  virtual bool applyChip(int id, qocItemChord* chord);

  virtual ~qocChordTable() = default;

  int selected[kGroupCount];  // the chip id chosen in each group
};
