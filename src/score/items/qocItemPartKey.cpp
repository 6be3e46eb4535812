#include "qocItemPartKey.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"

qocItemPartKey::qocItemPartKey() : keyKind(0), key(0), orgKey(0), prevKey(0), clefOffset(0) {
  typeCode = 58;
}

qocItemPartKey::~qocItemPartKey() {}

bool qocItemPartKey::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemPartKey* from = dynamic_cast<const qocItemPartKey*>(&source);
  if (!from) return true;
  keyKind = from->keyKind;
  key = from->key;
  orgKey = from->orgKey;
  prevKey = from->prevKey;
  clefOffset = from->clefOffset;
  return true;
}

qocItem* qocItemPartKey::clone() const {
  qocItemPartKey* copy = new (std::nothrow) qocItemPartKey();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool qocItemPartKey::writeBinary(qoByteBuffer& out) const {
  return out.appendUInt8(1) && out.appendInt8(key) && out.appendInt8(orgKey);
}

bool qocItemPartKey::readBinary(qoMemReader& in) {
  in.readByte();  // the version is not tested
  key = (signed char)in.readByte();
  orgKey = (signed char)in.readByte();
  return true;
}

bool qocItemPartKey::moveStart(int positionDelta, int) {
  startPos += positionDelta;
  return true;
}
