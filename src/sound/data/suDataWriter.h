#pragma once
// Writes the two records of a kind-1 instrument's sound-data file: the
// summary (the instrument's sound-data flag and the marks of the key nodes,
// tones and generators whose collect flag is set) and the body (every
// content's baked caches, found again by position when read). A member of
// the file writer. Every operation answers 0 or the first error of a nested
// record; without a stream nothing is written and 0 is answered. The slot
// order of the virtual operations is fixed.

#include <cstdint>

#include "suCodec.h"

class qoByteBuffer;
class suInstContent;
class suInstFile;
class suKeyMap;
class suKeyNode;
class suKeyNodeList;
class suKeyNodePair;
class suKeyNoteTable;
class suMainKeyNode;
class suSampleKeyNode;
class suToneGroupList;

class suDataWriter : public suCodec {
public:
  // The instrument is not of kind 1: it has no sound data.
  static const int kNotContentInst = 28;
  // The instrument could not gather its marks.
  static const int kMarksFailed = 41;

  suDataWriter();
  ~suDataWriter() override;

  // Byte 0, the content count as unsigned int16, each content's record.
  virtual int writeBakedBody(qoByteBuffer* out, const suInstFile& inst) const;
  // Byte 0, then the record of the content's first key map (nothing more
  // without one).
  virtual int writeBakedContent(qoByteBuffer* out, const suInstContent& content) const;
  // Byte 0, then the note-table record.
  virtual int writeBakedKeyMap(qoByteBuffer* out, const suKeyMap& map) const;
  // Byte 0; for every note holding a node, in note order: byte note + 1,
  // int16 node kind (toStoredKeep123A), the node record; then byte 0.
  virtual int writeBakedNoteTable(qoByteBuffer* out, const suKeyNoteTable& table) const;
  // Byte 0, then for a main node (kind 2) its record.
  virtual int writeBakedNode(qoByteBuffer* out, const suKeyNode& node) const;
  // Byte 1, then the baked cache keyed by positions in the tone groups.
  virtual int writeBakedMainNode(qoByteBuffer* out, const suMainKeyNode& node) const;
  // Version 2: loop length, rate, bits, pitch, speed, tune, release time,
  // the three flags, then the samples (count and checked block).
  virtual int writeBakedSample(qoByteBuffer* out, const suSampleKeyNode& node) const;
  // Byte 0, byte count (low 8 bits), every element.
  virtual int writeBakedCache(qoByteBuffer* out, const suKeyNodeList& baked, const suToneGroupList& groups) const;
  // Byte 1, has-node, the sample node when it has one, tone group + 1.
  virtual int writeBakedElement(qoByteBuffer* out, const suKeyNodePair& pair, const suToneGroupList& groups) const;
  // Byte 0, int32 count, every mark the instrument gathers (collectItems);
  // 41 when it cannot gather them.
  virtual int writeDataMarks(qoByteBuffer* out, suInstFile& inst) const;
  // Byte 0 and content, note, tone and generator index as int32.
  virtual int writeDataMark(qoByteBuffer* out, const int32_t mark[4]) const;
  // Byte 0, the sound-data flag; kind 1: byte 1 and the marks; else byte 0.
  virtual int writeDataSummary(qoByteBuffer* out, suInstFile& inst) const;
  // Byte 0, then the body for kind 1; 28 for any other kind.
  virtual int writeDataBody(qoByteBuffer* out, const suInstFile& inst) const;
};
