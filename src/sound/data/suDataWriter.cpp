/*
 * Writes an instrument's baked sample caches and its marks into a byte buffer as nested records,
 * each opened by a small tag byte. writeDataSummary leads to the marks; writeDataBody goes down
 * through contents, first key map, notes, node, cache, element and sample. No record stores its
 * own byte length, so a reader has to take the fields in exactly this order. A non-zero code from
 * a nested record goes straight up to the caller, and the bytes appended until then stay in the
 * buffer.
 */
#include "suDataWriter.h"

#include "qoByteBuffer.h"
#include "qoPtrList.h"
#include "qoTrace.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suKeyNodeList.h"
#include "suKeyNoteTable.h"
#include "suMainKeyNode.h"
#include "suSampleKeyNode.h"
#include "suSoundUiUtil.h"
#include "suToneGroupList.h"

namespace {

// The cache stores its element count in one byte.
const int kBakedMax = 255;

// The contents of a kind-1 document; null for a document without them.
const suContentList* datwContents(const suInstFile& inst) {
  // The cast tests the object's real class and not its kind field, so both have to agree before
  // any content is written.
  const suContentInstFile* doc = dynamic_cast<const suContentInstFile*>(&inst);
  return doc ? &doc->contents : nullptr;
}

}  // namespace

suDataWriter::suDataWriter() {}

suDataWriter::~suDataWriter() {}

int suDataWriter::writeBakedBody(qoByteBuffer* out, const suInstFile& inst) const {
  if (!out) return 0;
  const suContentList* contents = datwContents(inst);
  // A document without a content list is written like an empty one: tag 0 and count 0, three bytes
  // in all, with answer 0.
  const int n = contents ? contents->count() : 0;
  out->appendUInt8(0);
  out->appendUInt16(n);
  for (int i = 0; i < n; ++i) {
    int rc = writeBakedContent(out, *contents->at(i));
    if (rc) return rc;
  }
  return 0;
}

int suDataWriter::writeBakedContent(qoByteBuffer* out, const suInstContent& content) const {
  if (!out) return 0;
  out->appendUInt8(0);
  // Without a key map the reader answers 42 and the data is rendered anew.
  const suKeyMap* map = content.layers.at(0);
  return map ? writeBakedKeyMap(out, *map) : 0;
}

int suDataWriter::writeBakedKeyMap(qoByteBuffer* out, const suKeyMap& map) const {
  if (!out) return 0;
  out->appendUInt8(0);
  return writeBakedNoteTable(out, map.notes);
}

int suDataWriter::writeBakedNoteTable(qoByteBuffer* out, const suKeyNoteTable& table) const {
  if (!out) return 0;
  out->appendUInt8(0);
  for (int32_t note = 0; note < suKeyNoteTable::kNoteCount; ++note) {
    const suKeyNode* node = table.at(note);
    if (!node) continue;
    // The shift by one keeps 0 free as the end mark: note 0 is stored as 1, note 60 as 61. Empty
    // notes leave no trace, so the note byte is the only way to place a node again.
    out->appendUInt8(note + 1);
    out->appendInt16(toStoredKeep123A(node->kind));
    int rc = writeBakedNode(out, *node);
    if (rc) return rc;
  }
  // Ends the list, also for a table without nodes. After an error above it is not written, and the
  // table stays open in the buffer.
  out->appendUInt8(0);
  return 0;
}

int suDataWriter::writeBakedNode(qoByteBuffer* out, const suKeyNode& node) const {
  if (!out) return 0;
  out->appendUInt8(0);
  // Both the kind and the real class must say main node. Any other node is just the single 0 byte,
  // which still counts as success.
  const suMainKeyNode* main = node.kind == 2 ? dynamic_cast<const suMainKeyNode*>(&node) : nullptr;
  return main ? writeBakedMainNode(out, *main) : 0;
}

int suDataWriter::writeBakedMainNode(qoByteBuffer* out, const suMainKeyNode& node) const {
  if (!out) return 0;
  out->appendUInt8(1);
  // The tone groups go along because the cache elements name their group by its position in this
  // list, not by pointer.
  return writeBakedCache(out, node.baked, node.toneGroups);
}

int suDataWriter::writeBakedSample(qoByteBuffer* out, const suSampleKeyNode& node) const {
  if (!out) return 0;
  out->appendUInt8(2);
  out->appendInt32(node.loopLength);
  out->appendDouble(node.sampleRate);
  out->appendInt16(node.bits);
  out->appendDouble(node.pitch);
  out->appendDouble(node.speed);
  out->appendDouble(node.tune);
  out->appendDouble(node.releaseTime);
  out->appendUInt8(node.fixedPitch ? 1 : 0);
  out->appendUInt8(node.ownPitchRule ? 1 : 0);
  out->appendUInt8(node.ownRelease ? 1 : 0);
  // The count goes ahead of the sample block, and the block is skipped when writing the count
  // fails.
  int rc = writeDoubleCount(out, node.samples);
  return rc ? rc : writeDoubles(out, node.samples);
}

int suDataWriter::writeBakedCache(qoByteBuffer* out, const suKeyNodeList& baked,
                                  const suToneGroupList& groups) const {
  if (!out) return 0;
  // The count is one byte: writing more elements than it says would shift
  // every record after the cache, so the rest is left to a new render.
  int n = baked.count();
  // With 300 elements the log gets a line, the count byte becomes 255 and elements 0 to 254 are
  // written. The answer is still 0, so the caller does not learn of the cut.
  if (n > kBakedMax) {
    traceLog("E:%s:%d\n", "suDataWriter", __LINE__);
    n = kBakedMax;
  }
  out->appendUInt8(0);
  out->appendUInt8(n);
  for (int i = 0; i < n; ++i) {
    int rc = writeBakedElement(out, *baked.at(i), groups);
    if (rc) return rc;
  }
  return 0;
}

int suDataWriter::writeBakedElement(qoByteBuffer* out, const suKeyNodePair& pair,
                                    const suToneGroupList& groups) const {
  if (!out) return 0;
  out->appendUInt8(1);
  const suSampleKeyNode* sample =
      pair.node && pair.node->kind == 1 ? dynamic_cast<const suSampleKeyNode*>(pair.node) : nullptr;
  // This byte tells the reader whether a sample record follows. The group byte comes in both
  // cases, so an element without a sample is three bytes long.
  out->appendUInt8(sample ? 1 : 0);
  if (sample) {
    int rc = writeBakedSample(out, *sample);
    if (rc) return rc;
  }
  // A position the byte cannot hold would name another group: none instead.
  const int group = groups.indexOfKey(pair.layerRef) + 1;
  // Index 0 is stored as 1 and index 254 as 255; index 255 would need 256 and is stored as 0.
  out->appendUInt8(group <= 255 ? group : 0);
  return 0;
}

int suDataWriter::writeDataMarks(qoByteBuffer* out, suInstFile& inst) const {
  if (!out) return 0;
  out->appendUInt8(0);
  qoPtrList<void*> marks;
  // The tag byte is already in the buffer when gathering fails, but no count follows it. The list
  // is emptied on this path too, because its items belong to this method.
  if (!inst.collectItems(marks)) {
    deleteListItems(marks);
    traceLog("E:%s:%d\n", "suDataWriter", __LINE__);
    return kMarksFailed;
  }
  out->appendInt32(marks.count());
  int rc = 0;
  // An error ends the loop through its condition and not by a return, so that the items are still
  // deleted below. Each item must point to at least four int32 values, as writeDataMark reads that
  // many.
  for (int i = 0; !rc && i < marks.count(); ++i) rc = writeDataMark(out, static_cast<const int32_t*>(marks.get(i)));
  deleteListItems(marks);
  return rc;
}

int suDataWriter::writeDataMark(qoByteBuffer* out, const int32_t mark[4]) const {
  if (!out) return 0;
  out->appendUInt8(0);
  for (int k = 0; k < 4; ++k) out->appendInt32(mark[k]);
  return 0;
}

int suDataWriter::writeDataSummary(qoByteBuffer* out, suInstFile& inst) const {
  if (!out) return 0;
  out->appendUInt8(0);
  out->appendUInt8(inst.dataFlag);
  // Other kinds get a complete short record (0, flag, 0) and answer 0, whereas writeDataBody
  // refuses them with an error.
  if (inst.kind != 1) {
    out->appendUInt8(0);
    return 0;
  }
  out->appendUInt8(1);
  return writeDataMarks(out, inst);
}

int suDataWriter::writeDataBody(qoByteBuffer* out, const suInstFile& inst) const {
  if (!out) return 0;
  out->appendUInt8(0);
  if (inst.kind != 1) {
    traceLog("E:%s:%d\n", "suDataWriter", __LINE__);
    return kNotContentInst;
  }
  // The nested record brings its own tag, so a body starts with two 0 bytes before the content
  // count.
  return writeBakedBody(out, inst);
}
