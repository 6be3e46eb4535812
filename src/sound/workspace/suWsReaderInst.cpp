// Instrument records of older workspaces: references to instrument files,
// followed through the workstation's information list when the file has
// moved and replaced by a placeholder when it is found nowhere, and
// instruments embedded with their body, which render their sound data as
// they are read.
#include <cstdint>

#include "qoFileName.h"
#include "qoFolderPath.h"
#include "qoMemReader.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "suBakeProgress.h"
#include "suFileReader.h"
#include "suInstFile.h"
#include "suInstInfo.h"
#include "suInstInfoList.h"
#include "suPresetStore.h"
#include "suWs.h"
#include "suWsReader.h"

namespace {

const char* const kWsInstReaderTag = "suWsReader";
// The workstation block failed: what the container answers for it too.
const int kWsInstNoWorkstation = 10013;
// The smallest record of a list entry: its fixed bytes with empty texts.
const int kWsInstRefBytes = 9;
const int kWsInstEmbeddedBytes = 8;

void wsinstShowPath(qoWinStatus* status, const qoStr& path) {
  if (status && path.length() > 0) status->setBarText(path);
}

// The place a header composes from its area, space, folder and name.
void wsinstComposePath(suPresetStore& header) {
  header.path = header.filePath();
  header.directory = header.path.directory();
}

// The space, folder and name a record gives are joined to a preset folder
// and the place is loaded, rendered into and saved to: a text that would
// lead out of it refuses the record. Empty texts name no place.
int wsinstCheckPlace(const suPresetStore& header) {
  const bool safe = (header.name.length() == 0 || isSafeFileName(header.name)) &&
                    (header.space.length() == 0 || isSafeRelativePath(header.space)) &&
                    (header.folder.length() == 0 || isSafeRelativePath(header.folder));
  if (safe) return 0;
  traceLog("E:%s:%d\n", kWsInstReaderTag, __LINE__);
  return suCodec::kOutsideFolder;
}

// The entry of the same storage area, name and codes.
suInstInfo* wsinstFindSame(const suInstInfoList& list, const suPresetStore& header) {
  for (int i = 0; i < list.count(); ++i) {
    suInstInfo* entry = list.at(i);
    if (entry && entry->storageArea == header.kind && entry->name == header.name &&
        entry->category == header.program && entry->group == header.category)
      return entry;
  }
  return nullptr;
}

// Version byte, header record, then the place it was filed in: space,
// subfolder and name; the path composed from them and shown.
int wsinstReadPlacedHeader(suWsReader& reader, qoMemReader& in, suPresetStore& header) {
  if (!reader.workstation) {
    traceLog("E:%s:%d\n", kWsInstReaderTag, __LINE__);
    return kWsInstNoWorkstation;
  }
  in.readUInt8();
  const int rc = reader.objReader.readInstInfo(&in, header, qoStr(""));
  if (rc) return rc;
  header.space = in.readShortString();
  header.folder = in.readShortString();
  header.name = in.readShortString();
  const int placed = wsinstCheckPlace(header);
  if (placed) return placed;
  wsinstComposePath(header);
  wsinstShowPath(reader.status, header.path);
  return 0;
}

// int32 length, then that many bytes of body into a new document of kind,
// which takes the header, renders its sound data and counts as modified.
int wsinstReadBody(suWsReader& reader, qoMemReader& in, const suPresetStore& header, int kind,
                   suInstFile** out) {
  const int32_t length = in.readInt32();
  // A damaged length must not decide how much is taken.
  if (reader.checkCount(&in, length, 1) != 0) return suCodec::kDamaged;
  // The bytes are there: they are read in place.
  qoMemReader body(in.cursor, length);
  in.cursor += length;
  in.position += length;
  suInstFile* document = reader.workstation->createInstrumentDocument(kind);
  if (!document) {
    traceLog("E:%s:%d\n", kWsInstReaderTag, __LINE__);
    return suWsReader::kNoSuchKind;
  }
  document->header.copyFrom(header);
  // Older records make kind 1 whatever their header says; a header that
  // disagreed would be saved and reloaded as another kind.
  document->header.instType = document->kind;
  const int rc = reader.objReader.readInstBody(&body, *document);
  if (rc) {
    delete document;
    return rc;
  }
  suBakeProgress progress;
  progress.text = header.path;
  document->renderSoundData(&progress);
  // Nothing on disk holds it: the user is asked before it is dropped.
  document->setModified(true);
  *out = document;
  return 0;
}

// Each document read goes to the workstation or is deleted.
int wsinstReadList(suWsReader& reader, qoMemReader& in, int minBytes,
                   int (suWsReader::*readOne)(qoMemReader&, suInstFile**)) {
  if (!reader.workstation) {
    traceLog("E:%s:%d\n", kWsInstReaderTag, __LINE__);
    return kWsInstNoWorkstation;
  }
  in.readUInt8();
  const int count = in.readInt16();
  if (reader.checkCount(&in, count, minBytes) != 0) return suCodec::kDamaged;
  for (int i = 0; i < count; ++i) {
    suInstFile* document = nullptr;
    const int rc = (reader.*readOne)(in, &document);
    if (rc) return rc;
    if (!document) continue;
    // A list that cannot take it has deleted it.
    if (reader.keepInstruments) reader.workstation->addInstFile(document);
    else delete document;
  }
  return 0;
}

}  // namespace

int suWsReader::readInstRefBlock(qoMemReader& in) {
  in.readUInt8();
  return readInstRefList(in);
}

int suWsReader::readInstEmbeddedList(qoMemReader& in) {
  return wsinstReadList(*this, in, kWsInstEmbeddedBytes, &suWsReader::readInstEmbedded);
}

int suWsReader::readInstRefList(qoMemReader& in) {
  return wsinstReadList(*this, in, kWsInstRefBytes, &suWsReader::readInstRef);
}

int suWsReader::readInstEmbedded(qoMemReader& in, suInstFile** out) {
  *out = nullptr;
  suPresetStore header;
  const int rc = wsinstReadPlacedHeader(*this, in, header);
  if (rc) return rc;
  return wsinstReadBody(*this, in, header, header.instType, out);
}

int suWsReader::readInstEmbeddedV1(qoMemReader& in, suInstFile** out) {
  *out = nullptr;
  suPresetStore header;
  const int rc = wsinstReadPlacedHeader(*this, in, header);
  if (rc) return rc;
  return wsinstReadBody(*this, in, header, 1, out);
}

int suWsReader::readInstEmbeddedV0(qoMemReader& in, suInstFile** out) {
  *out = nullptr;
  if (!workstation) {
    traceLog("E:%s:%d\n", kWsInstReaderTag, __LINE__);
    return kWsInstNoWorkstation;
  }
  suPresetStore header;
  const int rc = objReader.readInstInfo(&in, header, qoStr(""));
  if (rc) return rc;
  in.readShortString();
  header.name = in.readShortString();
  const int placed = wsinstCheckPlace(header);
  if (placed) return placed;
  wsinstComposePath(header);
  wsinstShowPath(status, header.path);
  // The first block is of no use any more.
  const int32_t dropped = in.readInt32();
  if (checkCount(&in, dropped, 1) != 0) return kDamaged;
  in.cursor += dropped;
  in.position += dropped;
  return wsinstReadBody(*this, in, header, 1, out);
}

int suWsReader::readInstRef(qoMemReader& in, suInstFile** out) {
  *out = nullptr;
  if (!workstation) {
    traceLog("E:%s:%d\n", kWsInstReaderTag, __LINE__);
    return kWsInstNoWorkstation;
  }
  in.readUInt8();
  suPresetStore header;
  header.kind = fromStoredSwap12A(in.readUInt8());
  header.space = in.readShortString();
  header.folder = in.readShortString();
  header.name = in.readShortString();
  header.program = codeMap().readInstrumentCode(in.readInt16());
  header.category = codeMap().readCategory(in.readInt16());
  const int placed = wsinstCheckPlace(header);
  if (placed) return placed;
  wsinstComposePath(header);

  suFileReader files;
  suBakeProgress progress;
  suWsServices* services = workstation->services();
  // The place the reference names, then where the information list keeps
  // a file of that area, name and codes, then one of that name alone.
  const suInstInfo* same = wsinstFindSame(workstation->instInfo, header);
  const suInstInfo* byName =
      header.name.length() > 0 ? workstation->instInfo.findByName(header.name) : nullptr;
  const qoStr places[3] = {header.path, same ? same->path : qoStr(""), byName ? byName->path : qoStr("")};
  int error = suFileReader::kNotOpened;
  for (int p = 0; p < 3; ++p) {
    const qoStr& path = places[p];
    bool tried = path.length() == 0;
    for (int i = 0; i < p && !tried; ++i) tried = places[i] == path;
    if (tried) continue;
    // The information list is a file too: only an instrument of the
    // preset folders is loaded (and its stale sound data rebuilt).
    if (!suPresetStore::isPresetFilePath(path)) {
      traceLog("E:%s:%d\n", kWsInstReaderTag, __LINE__);
      continue;
    }
    wsinstShowPath(status, path);
    progress.text = path;
    suInstFile* document = nullptr;
    error = files.loadInstrument(&progress, path, services, false, &document);
    if (error == 0 && document) {
      *out = document;
      return 0;
    }
  }
  // A reference never fails the read: the part keeps a placeholder that
  // names what is missing.
  missing.addMissing(header, error);
  *out = workstation->makePlaceholder(header, error);
  return 0;
}
