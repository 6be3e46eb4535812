/*
 * Holds the text block of a score and moves it to and from a stream. The write and read methods
 * walk the same eight fields in the same order, so a change to one needs the same change in the
 * other.
 */
#include "qofDataRec143.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec143::qofDataRec143() : titleStyle(0), partKeyFlag(1) {}

qofDataRec143::~qofDataRec143() {}

qoDataRecord* qofDataRec143::clone() const {
  qofDataRec143* r = new (std::nothrow) qofDataRec143(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec143", 1);
  return r;
}

bool qofDataRec143::write(qoFsFmt& stream) const {
  stream.writeCString(title);
  stream.writeCString(rightsNotice);
  stream.writeCString(memo);
  stream.writeCString(lyricist);
  stream.writeCString(composer);
  stream.writeCString(arranger);
  // The code is narrowed before it reaches the stream, so a style of 5 is written as 0.
  stream.writeInt8(storeTitleStyle(titleStyle));
  stream.writeUInt8(partKeyFlag);
  return true;
}

bool qofDataRec143::read(qoFsFmt& stream) {
  title = stream.readCString();
  rightsNotice = stream.readCString();
  memo = stream.readCString();
  lyricist = stream.readCString();
  composer = stream.readCString();
  arranger = stream.readCString();
  titleStyle = readTitleStyle(stream.readInt8());
  partKeyFlag = stream.readUInt8();
  return true;
}

int qofDataRec143::storeTitleStyle(int code) const {
  return code == 1 || code == 2 ? code : 0;
}

// Narrowing again on reading keeps titleStyle within 0 to 2 whatever byte was stored.
int qofDataRec143::readTitleStyle(int stored) const {
  return stored == 1 || stored == 2 ? stored : 0;
}
