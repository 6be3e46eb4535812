#pragma once
// Base of every class that turns program objects into stored bytes and
// back. It holds no data: its translations are pure functions, so that the
// numbers in files (and on the clipboard) stay fixed whatever the program's
// own numbering. Values outside a table map to a fixed default.

class qocScorePositionBase;

class qofCodec {
public:
  qofCodec();
  virtual ~qofCodec();
  // Kind 1 makes a new score position (a lyric syllable), owned by the
  // caller; any other kind none.
  virtual qocScorePositionBase* createRecord(int kind);
  // Item type code (3..67) to stored item kind; 0 for types not stored.
  virtual int encodeItemKind(int typeCode);
  // Stored item kind to type code; 0 for kinds that make no item.
  virtual int decodeItemKind(int kind);
  // 1 stays 1, every other value is 0 (both directions).
  virtual int mapIsOne(int value);
};
