/*
 * Reads instrument, sound-data and preset files, and assembles whole instrument documents from
 * them. A read checks the magic, then the version, then loads a checksummed block into memory,
 * which a record reader parses. Instrument loading runs from openInstrument, which leaves the file
 * at the content block, through readBodyInto, which fills the document and then loads or renders
 * its sound data. The rendered flag links rebuildSoundData to readBodyInto, so that one load does
 * not render twice. Errors travel as plain numbers, and the helpers differ in who closes the file
 * and deletes the document.
 */
#include "suFileReader.h"

#include <cstring>
#include <new>

#include "muiMain.h"
#include "qoByteBuffer.h"
#include "qoFileHold.h"
#include "qoFileTyped.h"
#include "qoFsFileR.h"
#include "qoMemReader.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "suBakeProgress.h"
#include "suAmbReader.h"
#include "suAmbience.h"
#include "suDataReader.h"
#include "suFileWriter.h"
#include "suFx.h"
#include "suFxDesc.h"
#include "suFxReader.h"
#include "suFxSet.h"
#include "suInstFile.h"
#include "suInstId.h"
#include "suObjReader.h"
#include "suPresetStore.h"
#include "suRefFileLoad.h"
#include "suWsServices.h"

namespace {

// The limits come from the writer, so raising a version there also makes this reader accept it;
// the parsing below must then cope with the new layout.
const int kInstNewest = suFileWriter::kInstVersion;
const int kDataNewest = suFileWriter::kDataVersion;
const int kFxPresetNewest = suFileWriter::kFxPresetVersion;

// Closes the file it holds when it goes, so that no path leaves one open.

// The host's stream on a sound-data file, deleted (and so closed) when it
// goes.
class streamHold {
public:
  explicit streamHold(qoFsFileR* s) : stream(s) {}
  ~streamHold() { delete stream; }
  qoFsFileR* stream;
};

// Without a host there is no stream, and callers see the same null as for a file that cannot be
// opened.
qoFsFileR* openDataForRead(const qoStr& key) {
  muiMain* host = muiMain::instance();
  return host ? host->openSoundDataForRead(key) : nullptr;
}

FILE* openForRead(const qoStr& path) {
  if (path.length() == 0) return nullptr;
  return fopen(path.text(), "rb");
}

}  // namespace

// Any of these allocations may give null, so each reader is tested before use and a missing one is
// answered with kDamaged.
suFileReader::suFileReader()
    : objReader(new (std::nothrow) suObjReader()),
      dataReader(new (std::nothrow) suDataReader()),
      fxReader(new (std::nothrow) suFxReader()),
      ambReader(new (std::nothrow) suAmbReader()),
      rendered(false) {}

suFileReader::~suFileReader() {
  delete objReader;
  delete dataReader;
  delete fxReader;
  delete ambReader;
}

// ---------------------------------------------------------------------------
// Files

int suFileReader::checkMagic(FILE* file, const char* magic) const {
  // The loop runs to n inclusive, so the terminating NUL is compared as well: "QOSU-INST" takes 10
  // bytes, and the file then stands at the version number.
  const int n = static_cast<int>(std::strlen(magic));
  // Reads up to the NUL, but never more than the magic and its NUL: a
  // foreign file need not hold a NUL at all.
  for (int i = 0; i <= n; ++i) {
    const int c = fgetc(file);
    if (c == EOF || c != static_cast<unsigned char>(magic[i])) {
      traceLog("E:%s:%d\n", "suFileReader", __LINE__);
      return kWrongMagic;
    }
  }
  return 0;
}

int suFileReader::checkMagic(qoFsFmt& in, const char* magic) const {
  const int n = static_cast<int>(std::strlen(magic));
  for (int i = 0; i <= n; ++i) {
    unsigned char c = 0;
    // A failed read counts as a wrong magic, so a stream that ends too early gives the same answer
    // as a foreign one.
    if (in.readRaw(&c, 1) != 0 || c != static_cast<unsigned char>(magic[i])) {
      traceLog("E:%s:%d\n", "suFileReader", __LINE__);
      return kWrongMagic;
    }
  }
  return 0;
}

int suFileReader::readStreamBlock(qoFsFmt& in, qoByteBuffer& block) const {
  // A block is stored as its size, its checksum and then its bytes, so these two reads must stay
  // in this order.
  const int size = in.readInt32();
  const int sum = in.readInt32();
  // The size is compared with the bytes left before any memory is requested: a stored size of 100
  // with 60 bytes left stops here with kDamaged.
  const long long left = static_cast<long long>(in.size()) - in.position();
  if (size < 0 || size > left) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kDamaged;
  }
  if (!block.setSize(size)) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kDamaged;
  }
  if (size > 0 && in.readRaw(block.data, size) != 0) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kChecksum;
  }
  if (byteSum16(block.data, block.size) != sum) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kChecksum;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Instrument files

int suFileReader::loadInstHeader(const qoStr& path, suInstId& id, suPresetStore& header) {
  header.clear();
  qoFileHold f(openForRead(path));
  if (!f.file) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    header.loadResult = kNotOpened;
    return kNotOpened;
  }
  int rc = checkMagic(f.file, "QOSU-INST");
  if (!rc) {
    // The cast keeps the version unsigned: stored bytes FF FF become 65535 and are refused as
    // newer, where -1 would pass the comparison.
    header.fileVersion = static_cast<uint16_t>(fileReadInt16(f.file));
    if (header.fileVersion > kInstNewest) {
      traceLog("E:%s:%d\n", "suFileReader", __LINE__);
      rc = kNewer;
    }
  }
  // Each step runs only if the one before it gave 0, because the records follow one another in the
  // file and a failure leaves the position meaningless.
  if (!rc) rc = readIdRecord(f.file, header.fileVersion, id);
  if (!rc) rc = readHeaderBlock(f.file, header, path);
  // The result is stored after the header record has been read, on success and on failure alike;
  // the path is taken only on success.
  header.loadResult = rc;
  if (!rc) header.setFromPath(path);
  return rc;
}

int suFileReader::readHeaderBlock(FILE* file, suPresetStore& header, const qoStr& path) {
  qoByteBuffer block;
  // The whole block is read first, so the file stands behind it however much of it the record
  // reader uses.
  int rc = readBlock(file, block);
  if (rc) return rc;
  if (!objReader) return kDamaged;
  qoMemReader r(block.data, block.size);
  return objReader->readInstHeader(&r, header, path);
}

int suFileReader::readContentBlock(FILE* file, suInstFile& inst) {
  qoByteBuffer block;
  int rc = readBlock(file, block);
  if (rc) return rc;
  if (!objReader) return kDamaged;
  qoMemReader r(block.data, block.size);
  return objReader->readInstBody(&r, inst);
}

int suFileReader::readOldFxBlock(FILE* file, suWsServices* ws, suFxSet& set) {
  qoByteBuffer block;
  int rc = readBlock(file, block);
  if (rc) return rc;
  if (!fxReader) return kDamaged;
  qoMemReader r(block.data, block.size);
  return fxReader->readFxSet(&r, ws, set);
}

int suFileReader::openInstrument(const qoStr& path, suPresetStore& header, FILE** file) {
  if (file) *file = nullptr;
  header.clear();
  qoFileHold f(openForRead(path));
  if (!f.file) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kNotOpened;
  }
  int rc = checkMagic(f.file, "QOSU-INST");
  if (rc) return rc;
  // The path is set before the version check, so the header already names its file when a later
  // step fails.
  header.setFromPath(path);
  header.fileVersion = static_cast<uint16_t>(fileReadInt16(f.file));
  if (header.fileVersion > kInstNewest) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kNewer;
  }
  rc = readIdRecord(f.file, header.fileVersion, header.instId);
  if (!rc) rc = readHeaderBlock(f.file, header, path);
  if (rc) return rc;
  // Files of versions 1 to 4 have an extra byte here, and a converted value of 2 means that one
  // more block follows. Both must be consumed, or the content block would be read from the wrong
  // position.
  if (header.fileVersion >= 1 && header.fileVersion <= 4) {
    const int flag = fromStoredKeep12F(fileReadByte(f.file));
    if (flag == 2) {
      qoByteBuffer dropped;
      rc = readBlock(f.file, dropped);
      if (rc) return rc;
    }
  }
  // Releasing the file hands it to the caller; when no pointer was given, the holder still owns it
  // and closes it on return.
  if (file) *file = f.release();
  return 0;
}

int suFileReader::failLoad(FILE* file, suInstFile* inst, int error) {
  // The file needs the test because fclose must not be given null, whereas deleting a null
  // document does nothing.
  if (file) fclose(file);
  delete inst;
  return error;
}

int suFileReader::instFileVersion(qoStr& path, int& version, const suPresetStore& header) {
  version = 0;
  // The path argument is an output: it receives the header's path, even when the file then fails
  // to open.
  path = header.filePath();
  qoFileHold f(openForRead(path));
  if (!f.file) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kNotOpened;
  }
  int rc = checkMagic(f.file, "QOSU-INST");
  if (rc) return rc;
  // For a file that is too new, version still holds the number found, next to the answer kNewer.
  version = static_cast<uint16_t>(fileReadInt16(f.file));
  if (version > kInstNewest) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kNewer;
  }
  return 0;
}

int suFileReader::readInstId(const qoStr& path, suInstId& id) {
  id.clear();
  qoFileHold f(openForRead(path));
  // A missing file is no error here: the answer is 0 with fromFile left unset, so callers must
  // look at that flag as well as the result.
  if (!f.file) return 0;
  id.fromFile = true;
  int rc = checkMagic(f.file, "QOSU-INST");
  if (rc) return rc;
  const int version = static_cast<uint16_t>(fileReadInt16(f.file));
  // Files below version 3 are accepted without reading an identifier, which checkDataMatchesInst
  // treats as a case of its own.
  if (version < 3) return 0;
  if (version > kInstNewest) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kNewer;
  }
  return readIdRecord(f.file, version, id);
}

// ---------------------------------------------------------------------------
// Sound-data files

int suFileReader::readDataId(const qoStr& key, suInstId& id) {
  id.clear();
  streamHold s(openDataForRead(key));
  if (!s.stream) return 0;
  id.fromFile = true;
  // A foreign file, version 0 or a newer version also answers 0, but before valid is set.
  // checkDataMatchesInst then reports stale data, which makes loadSoundData rebuild the file.
  if (checkMagic(*s.stream, "QOSU-DATA") != 0) return 0;
  const int version = s.stream->readUInt16();
  if (version == 0 || version > kDataNewest) return 0;
  id.valid = true;
  id.date = s.stream->readInt32();
  id.time = s.stream->readInt32();
  // Version 1 stores only date and time; reading the words there would consume the start of the
  // first block.
  if (version >= 2) {
    for (int i = 0; i < suInstId::wordCount; ++i)
      id.uniqueWords[i] = static_cast<uint32_t>(s.stream->readInt32());
  }
  // Only the size of the first block is looked at, which finds an empty file without loading its
  // data.
  const int firstSize = s.stream->readInt32();
  if (firstSize <= 0) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kEmptyBlock;
  }
  return 0;
}

int suFileReader::checkDataMatchesInst(const qoStr& key) {
  suInstId inst;
  int rc = readInstId(key, inst);
  // The reader's error numbers are translated into this method's own answers, which use a separate
  // numbering: kInstNewer and kNotOpened are both 5.
  if (rc == kNewer) return kInstNewer;
  if (rc) return kInstUnreadable;
  if (!inst.fromFile) return kInstNotOpened;
  suInstId data;
  // An empty first block or a missing file counts as stale, so both lead to a rebuild.
  if (readDataId(key, data) != 0) return kDataStale;
  if (!data.fromFile) return kDataStale;
  // An instrument without an identifier has nothing to compare, so any sound data with a valid
  // identifier is accepted as its own.
  if (!inst.valid) return data.valid ? kDataMatches : kDataStale;
  if (!data.valid || data.date != inst.date || data.time != inst.time) return kDataStale;
  return kDataMatches;
}

int suFileReader::readDataFile(const qoStr& key, qoByteBuffer* summary, qoByteBuffer* body,
                               suInstId& id) {
  id.clear();
  streamHold s(openDataForRead(key));
  if (!s.stream) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kNotOpened;
  }
  id.fromFile = true;
  int rc = checkMagic(*s.stream, "QOSU-DATA");
  if (rc) return rc;
  const int version = s.stream->readUInt16();
  if (version == 0) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kDataVersion0;
  }
  if (version > kDataNewest) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kNewer;
  }
  id.valid = true;
  id.date = s.stream->readInt32();
  id.time = s.stream->readInt32();
  if (version >= 2) {
    for (int i = 0; i < suInstId::wordCount; ++i)
      id.uniqueWords[i] = static_cast<uint32_t>(s.stream->readInt32());
  }
  // The blocks are listed in their stored order. A null entry is passed over without moving the
  // stream, so a null summary makes the first block go into body; loadSoundData relies on this for
  // version 4, and it suits no file that begins with a summary.
  qoByteBuffer* blocks[2] = {summary, body};
  for (qoByteBuffer* block : blocks) {
    if (!block) continue;
    rc = readStreamBlock(*s.stream, *block);
    if (rc) return rc;
    if (block->size <= 0) {
      traceLog("E:%s:%d\n", "suFileReader", __LINE__);
      return kEmptyBlock;
    }
  }
  return 0;
}

int suFileReader::dataFileVersion(const qoStr& key, int& version) {
  version = 0;
  streamHold s(openDataForRead(key));
  if (!s.stream) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kNotOpened;
  }
  int rc = checkMagic(*s.stream, "QOSU-DATA");
  if (rc) return rc;
  // The version is passed on without a check against the newest one; readDataFile makes that check
  // when the blocks are read.
  version = s.stream->readUInt16();
  return 0;
}

// ---------------------------------------------------------------------------
// Presets

int suFileReader::readPresetHeader(qoMemReader* r, suFxDesc& desc) {
  if (!r) return 0;
  // The byte is not used, but it must be read so that the provider text starts at the right
  // position.
  r->readUInt8();
  desc.source = r->readShortString();
  desc.typeCode = fromStoredFxType(r->readInt16());
  return 0;
}

int suFileReader::readEffectPreset(const qoStr& path, suFx& effect, suWsServices* ws) {
  // A convolution preset names its impulse file: opened only beside the
  // preset or in the sound folders.
  suRefFileLoad refs(path);
  qoByteBuffer block;
  {
    // The inner scope closes the file as soon as the block is in memory, before any parsing or
    // creation of units.
    qoFileHold f(openForRead(path));
    if (!f.file) {
      traceLog("E:%s:%d\n", "suFileReader", __LINE__);
      return kNotOpened;
    }
    int rc = checkMagic(f.file, "QOSU-PRS-FX");
    if (rc) return rc;
    const int version = static_cast<uint16_t>(fileReadInt16(f.file));
    if (version > kFxPresetNewest) {
      traceLog("E:%s:%d\n", "suFileReader", __LINE__);
      return kNewer;
    }
    // A damaged preset must never be applied half-read: the checksum counts.
    rc = readBlock(f.file, block);
    if (rc) return rc;
  }
  qoMemReader r(block.data, block.size);
  suFxDesc stored;
  // This moves the reader past the provider and type, so that readFxParams later starts at the
  // first parameter.
  readPresetHeader(&r, stored);
  if (stored.source != effect.descriptor.source) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kOtherProvider;
  }
  if (stored.typeCode != effect.descriptor.typeCode) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kOtherType;
  }
  if (!fxReader) return kDamaged;
  // The parameters go into a fresh unit of the same type first, so that a
  // record that fails part way leaves the effect as it was.
  const suFxDesc* entry = ws ? ws->fxCatalogEntry(effect.descriptor.source, effect.descriptor.typeCode)
                             : nullptr;
  // A null ws also ends here, which is why it can be used without a test below.
  if (!entry) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return suFxReader::kFxNoCatalogEntry;
  }
  // The fresh unit gets the same channels, wet setting and power state as the target, so the
  // parameters are read into a unit set up alike.
  suFx* fresh = ws->newEffect(*entry, effect.channels, effect.wetOnly(), effect.power != 0);
  if (!fresh) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return suFxReader::kFxNotCreated;
  }
  int rc = fxReader->readFxParams(&r, *fresh);
  // The parameter reader may answer 0 although the bytes ran out, so the memory reader's own flag
  // is checked too.
  if (!rc && r.failed) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    rc = kDamaged;
  }
  if (!rc) {
    // The unit keeps its own name: a preset stores none.
    const qoStr name = effect.descriptor.name;
    // The modified mark is saved along with the name and put back after the copies, so loading a
    // preset leaves it as it was.
    const unsigned char modified = effect.descriptor.modified;
    effect.copyParamsFrom(fresh);
    effect.copyDataFrom(fresh);
    effect.descriptor.name = name;
    effect.descriptor.modified = modified;
  }
  delete fresh;
  return rc;
}

int suFileReader::readAmbiencePreset(const qoStr& path, suAmbience& ambience) {
  qoByteBuffer block;
  {
    qoFileHold f(openForRead(path));
    if (!f.file) {
      traceLog("E:%s:%d\n", "suFileReader", __LINE__);
      return kNotOpened;
    }
    int rc = checkMagic(f.file, "QOSU-PRS-AMB");
    if (rc) return rc;
    const int version = static_cast<uint16_t>(fileReadInt16(f.file));
    // Only version 0 is accepted here; every other number is answered as newer.
    if (version != 0) {
      traceLog("E:%s:%d\n", "suFileReader", __LINE__);
      return kNewer;
    }
    rc = readBlock(f.file, block);
    if (rc) return rc;
  }
  if (!ambReader) return kDamaged;
  // The record is read into a temporary, and the caller's ambience is touched only after both the
  // answer and the failed flag have been checked.
  suAmbience read;
  qoMemReader r(block.data, block.size);
  int rc = ambReader->readAmbience(&r, read);
  if (!rc && r.failed) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    rc = kDamaged;
  }
  if (!rc) ambience.copyFrom(read);
  return rc;
}

// ---------------------------------------------------------------------------
// Loading instruments

int suFileReader::readBodyInto(FILE* file, suBakeProgress* progress, suInstFile& inst,
                               const suPresetStore& header, suWsServices* ws, bool buildNow) {
  // The kind must be set before the content block is read, because the content record is chosen by
  // it.
  inst.kind = header.instType;
  inst.header.copyFrom(header);
  inst.id.copyFrom(header.instId);
  int flag = 0;
  // The document keeps its own data flag when there is no workstation or it has no flag for this
  // path.
  if (ws && ws->infoDataFlag(header.path, flag)) inst.dataFlag = static_cast<uint8_t>(flag);
  int rc = readContentBlock(file, inst);
  if (rc) return rc;
  if (header.instType == 1) {
    // A stale file is rendered and rewritten inside loadSoundData; when the
    // rewritten file cannot be read either, that rendering stands.
    rendered = false;
    // With buildNow the stored sound data is not consulted and the rendering is not written to a
    // file. Otherwise a failed load leads to a rendering, unless one was already made: if stale
    // data is rendered but the file cannot be written, loadSoundData fails with rendered set and
    // nothing is rendered again. Neither case changes rc, so sound-data trouble does not fail the
    // instrument.
    if (buildNow || (loadSoundData(header.path, progress, inst) != 0 && !rendered))
      inst.renderSoundData(progress);
  } else {
    inst.rebuildContents(ws ? ws->temperament() : nullptr);
  }
  if (header.fileVersion >= 1 && header.fileVersion <= 4) {
    // The effect set old files carried is read past and dropped; room for
    // any stored position (a byte), as it is never used.
    suFxSet dropped;
    dropped.resize(256);
    // The block's content is dropped, yet an error in reading it still fails the load.
    rc = readOldFxBlock(file, ws, dropped);
  }
  return rc;
}

int suFileReader::loadInstBody(FILE* file, suBakeProgress* progress, suInstFile* inst,
                               const suPresetStore& header, suWsServices* ws, bool buildNow) {
  // The file is closed here too, so the caller must not touch it after this call, whatever the
  // answer.
  if (!inst) return failLoad(file, nullptr, kWrongKind);
  const int rc = readBodyInto(file, progress, *inst, header, ws, buildNow);
  if (rc) return failLoad(file, inst, rc);
  fclose(file);
  return 0;
}

int suFileReader::loadInstrument(suBakeProgress* progress, const qoStr& path, suWsServices* ws,
                                 bool buildNow, suInstFile** out) {
  if (out) *out = nullptr;
  // Its external waves are opened only beside it or in the sound folders.
  suRefFileLoad refs(path);
  suPresetStore header;
  FILE* file = nullptr;
  int rc = openInstrument(path, header, &file);
  if (rc) return rc;
  suWsServices none;
  // The base services stand in only for creating the document; the later steps still receive the
  // original ws, which may be null.
  suInstFile* inst = (ws ? ws : &none)->createInstrument(header.instType);
  if (!inst) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return failLoad(file, nullptr, kWrongKind);
  }
  // On an error loadInstBody has closed the file and deleted the document.
  rc = loadInstBody(file, progress, inst, header, ws, buildNow);
  if (rc) return rc;
  // Ownership passes to the caller through out; without it the finished document is deleted.
  if (out) *out = inst;
  else delete inst;
  return 0;
}

int suFileReader::loadOrPlaceholder(suBakeProgress* progress, const qoStr& path, suWsServices* ws,
                                    suInstFile** out) {
  suInstFile* inst = nullptr;
  const int rc = loadInstrument(progress, path, ws, false, &inst);
  // The error is returned even though out now holds a placeholder, so a caller that needs a real
  // instrument must test the answer and not the pointer.
  if (rc) {
    makeErrorPlaceholder(rc, path, ws, out);
    return rc;
  }
  if (out) *out = inst;
  else delete inst;
  return 0;
}

int suFileReader::reloadInstrument(suBakeProgress* progress, suWsServices* ws, suInstFile& inst) {
  // The path is copied because inst.header is replaced further down while refs, built from this
  // path, is still in use.
  const qoStr path = inst.header.path;
  if (path.length() == 0) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return kNotOpened;
  }
  suRefFileLoad refs(path);
  suPresetStore header;
  FILE* file = nullptr;
  int rc = openInstrument(path, header, &file);
  if (rc) return rc;
  // The kind is compared before the reset, so a file of another kind leaves the document
  // untouched.
  if (header.instType != inst.kind) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    fclose(file);
    return kWrongKind;
  }
  // From here on the old contents are gone: a later error leaves the document reset or partly
  // filled.
  inst.reset();
  // The caller owns the document: an error closes the file but never
  // deletes it.
  rc = readBodyInto(file, progress, inst, header, ws, false);
  fclose(file);
  return rc;
}

int suFileReader::makeErrorPlaceholder(int error, const qoStr& path, suWsServices* ws,
                                       suInstFile** out) {
  if (out) *out = nullptr;
  // The placeholder must exist even when the workstation makes nothing:
  // the base services make the document themselves.
  suWsServices none;
  suInstFile* inst = ws ? ws->createInstrument(1) : nullptr;
  if (!inst) inst = none.createInstrument(1);
  if (!inst) {
    traceLog("E:%s:%d\n", "suFileReader", __LINE__);
    return 0;
  }
  // State and loadResult mark the document as a failed load, so it can stand in a list without
  // being taken for a real instrument.
  inst->setState(5);
  inst->header.loadResult = error;
  // The missing file's own path: composing one from the new header's empty
  // fields would lose it, and with it a score's reference.
  inst->header.setFromPath(path);
  inst->header.memo = strFormat("音源が見つかりません。エラー(%d)\n\n", error) + path;
  if (out) *out = inst;
  else delete inst;
  return 0;
}

// ---------------------------------------------------------------------------
// Sound data

int suFileReader::rebuildSoundData(const qoStr& key, suBakeProgress* progress, suInstFile& inst) {
  // The progress text is the location and the name joined by " : ", or empty when the instrument
  // has no location text.
  if (progress) {
    qoStr text = inst.header.locationText();
    if (text.length() > 0) text = text + " : " + inst.header.name;
    progress->text = text;
  }
  inst.renderSoundData(progress);
  // The flag is set before writing, so it holds even when the write fails; readBodyInto then keeps
  // this rendering.
  rendered = true;
  suFileWriter writer;
  // The file is written with the instrument's own identifier, which lets the next
  // checkDataMatchesInst find equal dates and times.
  if (writer.writeSoundData(key, &inst, inst.id) != 0) traceLog("E:%s:%d\n", "suFileReader", __LINE__);
  return 0;
}

int suFileReader::loadSoundData(const qoStr& key, suBakeProgress* progress, suInstFile& inst) {
  // Only the stale answer causes a rebuild; an instrument that is missing, unreadable or too new
  // goes on to the stored data. After a rebuild the new file is read back like any other.
  if (checkDataMatchesInst(key) == kDataStale) rebuildSoundData(key, progress, inst);
  int version = 0;
  int rc = dataFileVersion(key, version);
  if (rc) return rc;
  // Versions below 3 are not parsed: the data is rendered and written anew, and the 0 returned
  // keeps readBodyInto from rendering again.
  if (version < 3) return rebuildSoundData(key, progress, inst);
  if (!dataReader) return kDamaged;
  suInstId id;
  qoByteBuffer summary;
  qoByteBuffer body;
  // Version 4 is read as a body block alone, while version 3 and those from 5 on are read as a
  // summary followed by a body.
  if (version == 4) {
    rc = readDataFile(key, nullptr, &body, id);
    if (rc) return rc;
  } else {
    rc = readDataFile(key, &summary, &body, id);
    if (rc) return rc;
    qoMemReader s(summary.data, summary.size);
    rc = dataReader->readDataSummary(&s, inst);
    if (rc) return rc;
  }
  qoMemReader b(body.data, body.size);
  return dataReader->readDataBody(&b, inst);
}

int suFileReader::readDataFlag(const qoStr& key, int& flag) {
  flag = 0;
  int version = 0;
  int rc = dataFileVersion(key, version);
  if (rc) return rc;
  // An older file is no error: the answer is 0 and flag keeps the 0 set above.
  if (version < 5) return 0;
  suInstId id;
  qoByteBuffer summary;
  // The null body stops the reading after the first block, so the large part of the file is not
  // loaded for one flag.
  rc = readDataFile(key, &summary, nullptr, id);
  if (rc) return rc;
  if (!dataReader) return kDamaged;
  qoMemReader r(summary.data, summary.size);
  return dataReader->readDataFlag(&r, &flag);
}
