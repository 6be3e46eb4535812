/*
 * Walks a stored sound-data record and the instrument in step: readDataBody goes through contents,
 * first key maps, note tables and key nodes to the baked caches, where new sample nodes are made.
 * readDataSummary takes the other path, down to single marks that set flags on nodes, tones or
 * generators. Both address the instrument by position, so its contents and notes must be in place
 * first. Each level consumes its own version byte and passes up the first non-zero answer. The two
 * entry methods also turn a read past the end into kDamaged, because the levels below see plain
 * zeros there.
 */
#include "suDataReader.h"

#include <memory>
#include <new>

#include "qoMemReader.h"
#include "qoTrace.h"
#include "suGenSequence.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suKeyNodeList.h"
#include "suKeyNoteTable.h"
#include "suMainKeyNode.h"
#include "suPcmTone.h"
#include "suSampleKeyNode.h"
#include "suToneGroupList.h"
#include "suWaveGen.h"

namespace {

// Smallest stored element: version, has-node 0, tone group.
const int kElementBytesMin = 3;
// A mark: version and four int32.
const int kMarkBytes = 1 + 4 * 4;

}  // namespace

suDataReader::suDataReader() {}

suDataReader::~suDataReader() {}

int suDataReader::readBakedBody(qoMemReader* in, suInstFile& inst) const {
  if (!in) return 0;
  in->readUInt8();
  const int n = in->readUInt16();
  suContentList* contents = inst.contentList();
  // A missing content list counts as empty, so a stored count of 0 still passes and the loop below
  // never touches the null pointer.
  if (n != (contents ? contents->count() : 0)) {
    traceLog("E:%s:%d\n", "suDataReader", __LINE__);
    return kContentCount;
  }
  for (int i = 0; i < n; ++i) {
    int rc = readBakedContent(in, *contents->at(i));
    if (rc) return rc;
  }
  return 0;
}

int suDataReader::readBakedContent(qoMemReader* in, suInstContent& content) const {
  if (!in) return 0;
  in->readUInt8();
  suKeyMap* map = content.layers.at(0);
  if (!map) {
    traceLog("E:%s:%d\n", "suDataReader", __LINE__);
    return kNoKeyMap;
  }
  return readBakedKeyMap(in, *map);
}

int suDataReader::readBakedKeyMap(qoMemReader* in, suKeyMap& map) const {
  if (!in) return 0;
  in->readUInt8();
  return readBakedNoteTable(in, map.notes);
}

int suDataReader::readBakedNoteTable(qoMemReader* in, suKeyNoteTable& table) const {
  if (!in) return 0;
  in->readUInt8();
  // Past the end every byte reads 0, so a cut record ends the loop too.
  for (int k = in->readUInt8(); k != 0; k = in->readUInt8()) {
    // These two bytes must leave the stream before the node's record starts; the kind of the node
    // in memory, not this code, decides how that record is read.
    fromStoredKeep123A(in->readInt16());
    // The note byte is one higher than the position because 0 ends the table: byte 61 names
    // position 60.
    suKeyNode* node = table.at(k - 1);
    if (!node) {
      traceLog("E:%s:%d\n", "suDataReader", __LINE__);
      return kNoNode;
    }
    int rc = readBakedNode(in, *node);
    if (rc) return rc;
    node->finish();
  }
  return 0;
}

int suDataReader::readBakedNode(qoMemReader* in, suKeyNode& node) const {
  if (!in) return 0;
  in->readUInt8();
  // A node of another kind has nothing after its version byte, so 0 is answered and the stream
  // stands at the next note byte.
  suMainKeyNode* main = node.kind == 2 ? dynamic_cast<suMainKeyNode*>(&node) : nullptr;
  return main ? readBakedMainNode(in, *main) : 0;
}

int suDataReader::readBakedMainNode(qoMemReader* in, suMainKeyNode& node) const {
  if (!in) return 0;
  const int version = in->readUInt8();
  if (version == 0) return readBakedMainNodeV0(in, node);
  // readBakedCache appends, so without this a second read would add to the old entries instead of
  // replacing them.
  node.baked.clear();
  return readBakedCache(in, node.baked, node.toneGroups);
}

int suDataReader::readBakedMainNodeV0(qoMemReader* in, suMainKeyNode& node) const {
  if (!in) return 0;
  in->readUInt8();
  // Emptied once, before the loop: all five caches go into the same list, and clearing inside the
  // loop would keep just the last.
  node.baked.clear();
  for (int i = 0; i < 5; ++i) {
    int rc = readBakedCache(in, node.baked, node.toneGroups);
    if (rc) return rc;
  }
  return 0;
}

int suDataReader::readBakedSample(qoMemReader* in, suSampleKeyNode& node) const {
  if (!in) return 0;
  const int version = in->readUInt8();
  if (version < 2) return readBakedSampleOld(version, in, node);
  const int32_t loopLength = in->readInt32();
  const double rate = in->readDouble();
  const int bits = in->readInt16();
  // The scalar fields are held in locals until the samples have been read, so an error leaves the
  // node's other fields as they were, though its sample block may already be resized.
  double v[4];  // pitch, speed, tune, release time
  for (int i = 0; i < 4; ++i) v[i] = in->readDouble();
  const bool fixedPitch = in->readUInt8() != 0;
  const bool ownPitchRule = in->readUInt8() != 0;
  const bool ownRelease = in->readUInt8() != 0;
  int rc = checkRate(rate);
  for (int i = 0; !rc && i < 4; ++i) rc = checkFinite(v[i]);
  int n = 0;
  if (!rc) rc = readCount(in, &n);
  if (rc) return rc;
  // readDoubles compares the count stored with the block against the size of its destination, so
  // the block must have n elements before the call.
  if (!node.samples.allocate(n)) {
    traceLog("E:%s:%d\n", "suDataReader", __LINE__);
    return kDamaged;
  }
  rc = readDoubles(in, node.samples);
  if (rc) return rc;
  node.loopLength = loopLength;
  node.sampleRate = rate;
  node.bits = bits;
  node.pitch = v[0];
  node.speed = v[1];
  node.tune = v[2];
  node.releaseTime = v[3];
  node.fixedPitch = fixedPitch;
  node.ownPitchRule = ownPitchRule;
  node.ownRelease = ownRelease;
  node.finish();
  return 0;
}

int suDataReader::readBakedSampleOld(int version, qoMemReader* in, suSampleKeyNode& node) const {
  if (!in) return 0;
  const int32_t loopLength = in->readInt32();
  const double rate = in->readDouble();
  const int bits = in->readInt16();
  const double pitch = in->readDouble();
  // The byte is taken as signed: a stored 206 becomes -50 and gives a tune of -0.5.
  const double tune = static_cast<int8_t>(in->readUInt8()) / 100.0;
  // The old flag said whether the pitch follows the key.
  const bool fixedPitch = in->readUInt8() == 0;
  int rc = checkRate(rate);
  if (!rc) rc = checkFinite(pitch);
  int n = 0;
  if (!rc) rc = readCount(in, &n);
  if (rc) return rc;
  if (!node.samples.allocate(n)) {
    traceLog("E:%s:%d\n", "suDataReader", __LINE__);
    return kDamaged;
  }
  rc = readDoubles(in, node.samples);
  if (rc) return rc;
  double speed = node.speed;
  // Version 1 stores the speed behind the sample block, so it cannot be read earlier; version 0
  // has none and the node keeps the speed it had.
  if (version >= 1) {
    speed = in->readDouble();
    rc = checkFinite(speed);
    if (rc) return rc;
  }
  node.loopLength = loopLength;
  node.sampleRate = rate;
  node.bits = bits;
  node.pitch = pitch;
  node.tune = tune;
  node.fixedPitch = fixedPitch;
  node.ownPitchRule = true;
  node.speed = speed;
  node.finish();
  return 0;
}

int suDataReader::readBakedCache(qoMemReader* in, suKeyNodeList& baked, const suToneGroupList& groups) const {
  if (!in) return 0;
  in->readUInt8();
  const int n = in->readUInt8();
  // The count is one byte, at most 255. Ten elements need at least 30 bytes left, otherwise the
  // loop is skipped and the error goes up.
  int rc = checkCount(in, n, kElementBytesMin);
  for (int i = 0; !rc && i < n; ++i) {
    suKeyNodePair pair;
    rc = readBakedElement(in, pair, groups);
    if (rc) return rc;
    suKeyNode* node = pair.node;
    // The pair lets go of the node before the list receives it, so the pair no longer refers to it
    // when it goes out of scope at the end of the pass.
    pair.node = nullptr;
    if (!baked.add(node, pair.layerRef)) {
      traceLog("E:%s:%d\n", "suDataReader", __LINE__);
      return kDamaged;
    }
  }
  return rc;
}

namespace {

// A new sample node read through the reader into the pair; on an error it
// is deleted and the pair keeps none.
int datrReadPairNode(const suDataReader& reader, qoMemReader* in, suKeyNodePair& pair) {
  std::unique_ptr<suSampleKeyNode> node(new (std::nothrow) suSampleKeyNode());
  if (!node) {
    traceLog("E:%s:%d\n", "suDataReader", __LINE__);
    return suCodec::kDamaged;
  }
  int rc = reader.readBakedSample(in, *node);
  if (rc) return rc;
  // The former node is deleted after the new one has been read whole, so a failed read leaves the
  // pair unchanged.
  delete pair.node;
  pair.node = node.release();
  return 0;
}

}  // namespace

int suDataReader::readBakedElement(qoMemReader* in, suKeyNodePair& pair, const suToneGroupList& groups) const {
  if (!in) return 0;
  const int version = in->readUInt8();
  if (version == 0) return readBakedElementV0(in, pair, groups);
  if (in->readUInt8() != 0) {
    int rc = datrReadPairNode(*this, in, pair);
    if (rc) return rc;
  }
  const int group = in->readUInt8();
  // Group bytes count from 1: a stored 3 asks for index 2, and a stored 0 asks for -1.
  pair.layerRef = groups.keyAt(group - 1);
  return 0;
}

int suDataReader::readBakedElementV0(qoMemReader* in, suKeyNodePair& pair, const suToneGroupList& groups) const {
  if (!in) return 0;
  // This form has no has-node byte, so a sample record is read for every element.
  int rc = datrReadPairNode(*this, in, pair);
  if (rc) return rc;
  const int group = in->readUInt8();
  pair.layerRef = groups.keyAt(group - 1);
  return 0;
}

int suDataReader::readDataMarks(qoMemReader* in, suInstFile& inst) const {
  if (!in) return 0;
  in->readUInt8();
  const int32_t n = in->readInt32();
  // A mark takes 17 bytes, so a count of 3 needs 51 bytes left; a negative count is refused as
  // well.
  int rc = checkCount(in, n, kMarkBytes);
  for (int32_t i = 0; !rc && i < n; ++i) rc = readDataMark(in, inst);
  return rc;
}

int suDataReader::readDataFlag(qoMemReader* in, int* flag) const {
  if (!in) return 0;
  in->readUInt8();
  const int value = in->readUInt8();
  // The byte is consumed even when the caller passes no destination.
  if (flag) *flag = value;
  return 0;
}

int suDataReader::readDataMark(qoMemReader* in, suInstFile& inst) const {
  if (!in) return 0;
  in->readUInt8();
  // All four indices are read before any lookup, so a mark that leads nowhere still leaves the
  // stream at the next one. They are used as they stand: note 60 here is the node that the note
  // table stores as byte 61.
  const int32_t c = in->readInt32();
  const int32_t n = in->readInt32();
  const int32_t t = in->readInt32();
  const int32_t g = in->readInt32();
  suContentList* contents = inst.contentList();
  suInstContent* content = contents ? contents->at(c) : nullptr;
  suKeyMap* map = content ? content->layers.at(0) : nullptr;
  suKeyNode* node = map ? map->notes.at(n) : nullptr;
  suMainKeyNode* main = node && node->kind == 2 ? dynamic_cast<suMainKeyNode*>(node) : nullptr;
  if (!main) return 0;
  suPcmTone* tone = main->tones.at(t);
  // An index that finds nothing marks the level above: no tone flags the whole node, and further
  // down no generator flags the tone.
  if (!tone) {
    main->collectFlag = true;
    return 0;
  }
  if (tone->kind != 1) return 0;
  suWaveGen* gen = tone->generators.at(g);
  if (gen)
    gen->clipped = 1;
  else
    tone->collect = 1;
  return 0;
}

namespace {

// A record that ran past the end of its bytes read zeros for what was
// missing: a cut file must not count as sound data read whole.
int datrCheckCut(const qoMemReader* in, bool failedBefore, int rc) {
  // An error already found goes up unchanged, and a reader that had failed before this record
  // began is not reported again.
  if (rc || failedBefore || !in->failed) return rc;
  traceLog("E:%s:%d\n", "suDataReader", __LINE__);
  return suCodec::kDamaged;
}

}  // namespace

int suDataReader::readDataSummary(qoMemReader* in, suInstFile& inst) const {
  if (!in) return 0;
  const bool failedBefore = in->failed;
  in->readUInt8();
  // The flag is stored at once and stays in the instrument even when the marks after it end in an
  // error.
  inst.dataFlag = in->readUInt8();
  // Without marks the kind is not tested, so such a summary is accepted for an instrument of any
  // kind.
  if (in->readUInt8() == 0) return datrCheckCut(in, failedBefore, 0);
  if (inst.kind != 1) {
    traceLog("E:%s:%d\n", "suDataReader", __LINE__);
    return kNotContentInst;
  }
  return datrCheckCut(in, failedBefore, readDataMarks(in, inst));
}

int suDataReader::readDataBody(qoMemReader* in, suInstFile& inst) const {
  if (!in) return 0;
  const bool failedBefore = in->failed;
  in->readUInt8();
  if (inst.kind != 1) {
    traceLog("E:%s:%d\n", "suDataReader", __LINE__);
    return kNotContentInst;
  }
  // The body is read while the arguments are evaluated, so the cut check sees the reader's state
  // after it. Caches filled before the cut stay in their nodes although kDamaged is answered.
  return datrCheckCut(in, failedBefore, readBakedBody(in, inst));
}
