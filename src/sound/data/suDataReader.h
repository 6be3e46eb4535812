#pragma once
// Reads what suDataWriter writes into an instrument already read from its
// instrument file: it creates no contents, key maps or key nodes but finds
// them by position and fills in their baked caches and collect flags. Old
// records are read too (main-node record 0 with five caches, sample records
// 0 and 1, element record 0). Elements read before an error stay attached;
// the caller then renders the sound data anew. A count or size the bytes
// left cannot hold, a non-finite double or a non-positive rate ends the read
// with 43 (kDamaged) before anything of it is made. Without a stream nothing
// is read and 0 is answered. The slot order of the virtual operations is
// fixed.

#include <cstdint>

#include "suCodec.h"

class qoMemReader;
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

class suDataReader : public suCodec {
public:
  // The body's content count differs from the instrument's.
  static const int kContentCount = 24;
  // A note of the body has no node in the key map.
  static const int kNoNode = 25;
  // The instrument is not of kind 1: it has no sound data.
  static const int kNotContentInst = 28;
  // A content without a key map.
  static const int kNoKeyMap = 42;

  suDataReader();
  ~suDataReader() override;

  // Version, count (24 when it differs), then each content's record.
  virtual int readBakedBody(qoMemReader* in, suInstFile& inst) const;
  // Version; 42 without a key map; then the first key map's record.
  virtual int readBakedContent(qoMemReader* in, suInstContent& content) const;
  virtual int readBakedKeyMap(qoMemReader* in, suKeyMap& map) const;
  // Version, then entries until a note byte 0: the node at note k - 1
  // (25 when none) reads its record and finishes.
  virtual int readBakedNoteTable(qoMemReader* in, suKeyNoteTable& table) const;
  // Version; a main node (kind 2) reads its record.
  virtual int readBakedNode(qoMemReader* in, suKeyNode& node) const;
  // Version 0 goes to readBakedMainNodeV0; else the baked list is emptied
  // and one cache read into it.
  virtual int readBakedMainNode(qoMemReader* in, suMainKeyNode& node) const;
  // A byte, the baked list emptied, five caches read into it.
  virtual int readBakedMainNodeV0(qoMemReader* in, suMainKeyNode& node) const;
  // Version 2 (below 2: readBakedSampleOld), the samples, then finish.
  virtual int readBakedSample(qoMemReader* in, suSampleKeyNode& node) const;
  // Versions 0 and 1: tune as a signed byte in hundredths, the fixed-pitch
  // flag inverted, the pitch rule the node's own; version 1 adds speed.
  virtual int readBakedSampleOld(int version, qoMemReader* in, suSampleKeyNode& node) const;
  // Version, byte count, that many elements appended to the list.
  virtual int readBakedCache(qoMemReader* in, suKeyNodeList& baked, const suToneGroupList& groups) const;
  // Version 0 goes to readBakedElementV0; else has-node, the sample node
  // when set, the tone-group byte (its group's shape curve as the key).
  virtual int readBakedElement(qoMemReader* in, suKeyNodePair& pair, const suToneGroupList& groups) const;
  virtual int readBakedElementV0(qoMemReader* in, suKeyNodePair& pair, const suToneGroupList& groups) const;
  // Version, int32 count, that many marks.
  virtual int readDataMarks(qoMemReader* in, suInstFile& inst) const;
  // Version and the sound-data flag into *flag.
  virtual int readDataFlag(qoMemReader* in, int* flag) const;
  // Version, content, note, tone and generator index; sets the collect
  // flag of the node, tone or generator they name (a position that names
  // nothing is passed over). Answers 0 unless the bytes run out.
  virtual int readDataMark(qoMemReader* in, suInstFile& inst) const;
  // Version, the sound-data flag into the instrument, the has-marks byte;
  // marks for a kind other than 1: 28.
  virtual int readDataSummary(qoMemReader* in, suInstFile& inst) const;
  // Version; kind 1: the body; else 28.
  virtual int readDataBody(qoMemReader* in, suInstFile& inst) const;
};
