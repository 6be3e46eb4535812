#pragma once
// Base of every class that turns program objects into stored bytes and
// back: the document writer and reader, the settings, part-preset, start-up
// and menu-palette containers, the text-score conversion and the binary
// forms of items, which make one on the stack. It holds no data.
//
// Every enumerated value that goes into a file passes through one of the
// translation pairs below, so that the numbers in files stay fixed whatever
// the program's own numbering: encodeN maps a program value to its stored
// value (writing), decodeN maps a stored value back (reading). A value
// outside a table maps to that table's fixed default; no translation fails
// or logs. The tables are part of the file formats: change none of them.
//
// Virtual slots, counting the destructor as 0: configFileName 1 to
// decodeItemKind 7, then pair k at 6 + 2k (encode) and 7 + 2k (decode), 145
// the last. Derived classes add their operations after decode69.

#include "qoStr.h"

class qoByteBuffer;
class qoFontSpec;
class qoMemReader;
class qocScorePositionBase;

class qofCodec {
public:
  qofCodec();
  virtual ~qofCodec();

  // "<configuration folder>\0033.qomvacfg": where the settings are written.
  // The folder is empty when there is no path service.
  virtual qoStr configFileName();
  // The settings file to read: among the folder's *.qomvacfg files, taken in
  // descending byte order of their paths, the first whose title reads as a
  // number of at most 33 (a title without leading digits counts as 0), so
  // that each program reads the newest file it understands; else
  // "<configuration folder>\config.dat".
  virtual qoStr findConfigFile();
  // Version byte 0, face (length byte and at most 255 bytes), points (2),
  // weight (2), character set (4), then italic, underline and strike-out as
  // one byte each (1 when the flag is 1, else 0). False when the buffer has
  // failed.
  virtual bool writeFontSpec(qoByteBuffer& out, const qoFontSpec& font);
  // Resets font to its defaults, then reads that form (any nonzero flag byte
  // sets its flag). False when the block ended before the last field.
  virtual bool readFontSpec(qoMemReader& in, qoFontSpec& font);
  // Kind 1 makes a new score position (a qocScorePosition), owned by the
  // caller; any other kind none.
  virtual qocScorePositionBase* createRecord(int kind);
  // Item type code (3..67) to stored item kind; 0 for types not stored.
  virtual int encodeItemKind(int typeCode);
  // Stored item kind to type code; 0 for kinds that make no item.
  virtual int decodeItemKind(int kind);

  // Settings: 1..40 to 1..40 reordered (1->38, 6->39, 24->40, the rest
  // closed up); else 0.
  virtual int encode1(int value);
  virtual int decode1(int value);
  // Settings: 2..17 stored as 1..16; else 0.
  virtual int encode2(int value);
  virtual int decode2(int value);
  // Score title mode: mapKeep12.
  virtual int encode3(int value);
  virtual int decode3(int value);
  // A score option: mapIsOne.
  virtual int encode4(int value);
  virtual int decode4(int value);
  // -1 stored as 2, 1 as 1, else 0. Unlike pair 23.
  virtual int encode5(int value);
  virtual int decode5(int value);
  // Print layout: keep 1..4, else 0.
  virtual int encode6(int value);
  virtual int decode6(int value);
  // Print layout flag: nonzero is 1.
  virtual int encode7(int value);
  virtual int decode7(int value);
  // Print layout: keep 1..4, else 0.
  virtual int encode8(int value);
  virtual int decode8(int value);
  // Print layout: keep 0..4, else 1.
  virtual int encode9(int value);
  virtual int decode9(int value);
  // Print layout flag: nonzero is 1.
  virtual int encode10(int value);
  virtual int decode10(int value);
  // Print layout: keep 1..3, else 0.
  virtual int encode11(int value);
  virtual int decode11(int value);
  // Print layout flag: nonzero is 1.
  virtual int encode12(int value);
  virtual int decode12(int value);
  // Print layout: keep 0, 1 and 3..8, else 2.
  virtual int encode13(int value);
  virtual int decode13(int value);
  // Print layout: mapKeep123.
  virtual int encode14(int value);
  virtual int decode14(int value);
  // Part kind (1 conductor, 2 normal, 3 drum): written through mapKeep123;
  // read 1 and 3 as they are, anything else as a normal part.
  virtual int encode15(int value);
  virtual int decode15(int value);
  // Part line code: keep 0, 2, 3, else 1.
  virtual int encode16(int value);
  virtual int decode16(int value);
  // Clef code (parts and clef items): keep 0 and 2..8, else 1.
  virtual int encode17(int value);
  virtual int decode17(int value);
  // Part staff kind: keep 1..4, else 0.
  virtual int encode18(int value);
  virtual int decode18(int value);
  // Keep 1..18, else 0.
  virtual int encode19(int value);
  virtual int decode19(int value);
  // Instrument code: keep 1..192, else 0.
  virtual int encode20(int value);
  virtual int decode20(int value);
  // Part presets: keep 1, 2, else 0.
  virtual int encode21(int value);
  virtual int decode21(int value);
  // Note head (drum entries, notes): keep 2..5, else 0.
  virtual int encode22(int value);
  virtual int decode22(int value);
  // Direction -1, 0, 1 stored as 1, 0, 2; anything else writes 1 (down)
  // and reads -1. Unlike pair 5.
  virtual int encode23(int value);
  virtual int decode23(int value);
  // Drum entries, variations, part presets: keep 1, 2, else 0.
  virtual int encode24(int value);
  virtual int decode24(int value);
  virtual int encode25(int value);
  virtual int decode25(int value);
  virtual int encode26(int value);
  virtual int decode26(int value);
  // Bar record flag: mapKeep12.
  virtual int encode27(int value);
  virtual int decode27(int value);
  // Bar-line codes: 1..4 as they are, 5 and 6 stored as 3 and 4; reading
  // keeps 1..4. Else 0.
  virtual int encode28(int value);
  virtual int decode28(int value);
  // Settings: mapKeep12.
  virtual int encode29(int value);
  virtual int decode29(int value);
  // Settings: keep 0, 1, else 2.
  virtual int encode30(int value);
  virtual int decode30(int value);
  // Settings: keep 1..4, else 0.
  virtual int encode31(int value);
  virtual int decode31(int value);
  // Settings: 2..11 to 1, 2, 3, 8, 6, 7, 13, 15, 9, 10; else 0.
  virtual int encode32(int value);
  virtual int decode32(int value);
  // mapKeep12.
  virtual int encode33(int value);
  virtual int decode33(int value);
  // Da capo and dal segno items: keep 1..3, else 0.
  virtual int encode34(int value);
  virtual int decode34(int value);
  // mapKeep123.
  virtual int encode35(int value);
  virtual int decode35(int value);
  // mapIsOne.
  virtual int encode36(int value);
  virtual int decode36(int value);
  // Unison and octave-line items: keep 0, 2, 3, else 1.
  virtual int encode37(int value);
  virtual int decode37(int value);
  // mapIsOne.
  virtual int encode38(int value);
  virtual int decode38(int value);
  // Title row alignment: written keep 1, 2, else 0; read 1 and 2 as they
  // are, anything else (0 too) as 4.
  virtual int encode39(int value);
  virtual int decode39(int value);
  // Accent and symbol codes: 1..8 as they are, 9 and 10 stored as 16 and
  // 17, 11..17 as 9..15; else 0.
  virtual int encode40(int value);
  virtual int decode40(int value);
  // Time-signature items: keep 1..3, else 0.
  virtual int encode41(int value);
  virtual int decode41(int value);
  // Trill items: keep 1..3, else 0.
  virtual int encode42(int value);
  virtual int decode42(int value);
  // mapIsOne.
  virtual int encode43(int value);
  virtual int decode43(int value);
  // Settings: keep 1, 2, else 0.
  virtual int encode44(int value);
  virtual int decode44(int value);
  // Menu entry kinds 1, 3, 4, 5, 6 stored as 1..5; else 0.
  virtual int encode45(int value);
  virtual int decode45(int value);
  // Menu face kinds: keep 1, 2, else 0.
  virtual int encode46(int value);
  virtual int decode46(int value);
  // Sound kind (1 external module, 2 built-in source), playback clock
  // mode: keep 1, 2, else 0.
  virtual int encode47(int value);
  virtual int decode47(int value);
  // Settings: 1..19 to 18, 17, 2..8, 16, 9..13, 19, 14, 15, 20; else 0.
  virtual int encode48(int value);
  virtual int decode48(int value);
  // Performance parameter kinds (playing-out items): 2..50 to 1..49
  // reordered (15->48, 29->49); else 0.
  virtual int encode49(int value);
  virtual int decode49(int value);
  // Temperament chart colours: keep 1..10, else 0.
  virtual int encode50(int value);
  virtual int decode50(int value);
  // Position record kind: 1 is 1, else 0.
  virtual int encode51(int value);
  virtual int decode51(int value);
  // Bracket kind: keep 1, 2, else 0.
  virtual int encode52(int value);
  virtual int decode52(int value);
  // Print title mode: 1..4 stored as 4, 1, 2, 3; else 0.
  virtual int encode53(int value);
  virtual int decode53(int value);
  // Keep 1..4, else 0.
  virtual int encode54(int value);
  virtual int decode54(int value);
  // Title row vertical position: keep 1, 2, else 0.
  virtual int encode55(int value);
  virtual int decode55(int value);
  // Title entry kind: 1 is 1, else 0.
  virtual int encode56(int value);
  virtual int decode56(int value);
  // Part display code: keep 1..8, else 0.
  virtual int encode57(int value);
  virtual int decode57(int value);
  // Keep 1, 2, else 0.
  virtual int encode58(int value);
  virtual int decode58(int value);
  virtual int encode59(int value);
  virtual int decode59(int value);
  virtual int encode60(int value);
  virtual int decode60(int value);
  // Print layout: mapKeep123.
  virtual int encode61(int value);
  virtual int decode61(int value);
  // Settings: mapKeep123.
  virtual int encode62(int value);
  virtual int decode62(int value);
  // Keep 1, 2, else 0.
  virtual int encode63(int value);
  virtual int decode63(int value);
  // mapKeep123.
  virtual int encode64(int value);
  virtual int decode64(int value);
  // Score position records: 1, 2, 3 stored as 3, 1, 2; else 0.
  virtual int encode65(int value);
  virtual int decode65(int value);
  // Keep 1, 2, else 0.
  virtual int encode66(int value);
  virtual int decode66(int value);
  // Syllable alignment (score option, settings): keep 1, 2, else 0.
  virtual int encode67(int value);
  virtual int decode67(int value);
  // Print layout: mapKeep123.
  virtual int encode68(int value);
  virtual int decode68(int value);
  // Keep 1, 2, else 0.
  virtual int encode69(int value);
  virtual int decode69(int value);

  // Mappings that several pairs share in both directions; code that reads
  // or writes one of those values may call them directly.
  // 1 and 2 stay, every other value is 0.
  static int mapKeep12(int value);
  // 1 stays 1, every other value is 0.
  static int mapIsOne(int value);
  // 1, 2 and 3 stay, every other value is 0.
  static int mapKeep123(int value);
};
