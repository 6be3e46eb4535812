// Instrument records of older workspaces: documents stored in a file are
// written as references, the others embedded with their body. Every
// document written is appended to instRefs, in the order a reader meets
// them, so that part records can name it by position.
#include <cstdint>

#include "qoByteBuffer.h"
#include "qoStr.h"
#include "suInstFile.h"
#include "suOpenInstList.h"
#include "suPresetStore.h"
#include "suWsWriter.h"

namespace {

// Embedded when the document has no file to refer to.
bool wsinstIsStored(const suInstFile* document) {
  return document && document->header.path.length() > 0;
}

int wsinstCountOf(const suOpenInstList& list, bool stored) {
  int n = 0;
  for (int i = 0; i < list.count(); ++i) {
    const suInstFile* document = list.at(i);
    if (document && wsinstIsStored(document) == stored) ++n;
  }
  return n;
}

}  // namespace

int suWsWriter::indexOfInst(const suInstFile* document) const {
  if (!document) return -1;
  for (int i = 0; i < instRefs.count(); ++i) {
    if (instRefs.get(i) == document) return i;
  }
  return -1;
}

int suWsWriter::writeInstRefsOfState(qoByteBuffer& out, const suOpenInstList& list) {
  const int rc = writeInstEmbeddedList(out, list);
  if (rc) return rc;
  return writeInstRefList(out, list);
}

int suWsWriter::writeInstEmbeddedList(qoByteBuffer& out, const suOpenInstList& list) {
  out.appendUInt8(0);
  out.appendInt16(wsinstCountOf(list, false));
  for (int i = 0; i < list.count(); ++i) {
    suInstFile* document = list.at(i);
    if (!document || wsinstIsStored(document)) continue;
    const int rc = writeInstEmbedded(out, *document);
    if (rc) return rc;
    instRefs.append(document);
  }
  return 0;
}

int suWsWriter::writeInstRefList(qoByteBuffer& out, const suOpenInstList& list) {
  out.appendUInt8(0);
  out.appendInt16(wsinstCountOf(list, true));
  for (int i = 0; i < list.count(); ++i) {
    suInstFile* document = list.at(i);
    if (!wsinstIsStored(document)) continue;
    const int rc = writeInstRef(out, *document);
    if (rc) return rc;
    instRefs.append(document);
  }
  return 0;
}

int suWsWriter::writeInstEmbedded(qoByteBuffer& out, const suInstFile& document) {
  const suPresetStore& header = document.header;
  // The body goes first into a block of its own: its length precedes it.
  qoByteBuffer body;
  int rc = objWriter.writeInstBody(&body, document);
  if (rc) return rc;
  out.appendUInt8(2);
  rc = objWriter.writeInstInfo(&out, header);
  if (rc) return rc;
  out.appendShortString(header.space);
  out.appendShortString(header.folder);
  out.appendShortString(header.name);
  out.appendInt32(body.size);
  if (body.size > 0) out.appendBytes(body.data, body.size);
  return 0;
}

int suWsWriter::writeInstRef(qoByteBuffer& out, const suInstFile& document) {
  const suPresetStore& header = document.header;
  out.appendUInt8(0);
  out.appendUInt8(toStoredSwap12A(header.kind));
  out.appendShortString(header.space);
  out.appendShortString(header.folder);
  out.appendShortString(header.path.fileTitle());
  out.appendInt16(codeMap().storeInstrumentCode(header.program));
  out.appendInt16(codeMap().storeCategory(header.category));
  return 0;
}
