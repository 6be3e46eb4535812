/*
 * Fills the record by two routes: read takes the fields from a stream in their stored order, and
 * upgrade builds a new record from an older one. The constructor's defaults remain wherever a
 * route sets nothing.
 */
#include "qofDataRec232.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofCodeTable.h"
#include "qofDataRec143.h"
#include "qofDataRec193.h"

qofDataRec232::qofDataRec232() : titleStyle(0), partKeyFlag(1), barCount(50) {}

qofDataRec232::~qofDataRec232() {}

qoDataRecord* qofDataRec232::clone() const {
  qofDataRec232* r = new (std::nothrow) qofDataRec232(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec232", 1);
  return r;
}

bool qofDataRec232::read(qoFsFmt& stream) {
  // Consumed only to move the stream on to the first text.
  stream.readUInt8();
  title = stream.readCString();
  rightsNotice = stream.readCString();
  memo = stream.readCString();
  lyricist = stream.readCString();
  composer = stream.readCString();
  arranger = stream.readCString();
  qofCodeTable table;
  titleStyle = table.keep12C(stream.readInt8());
  partKeyFlag = stream.readUInt8();
  barCount = stream.readInt32();
  return true;
}

qofDataRec232* qofDataRec232::upgrade(const qofDataRec143& older, const qofDataRec193* answer) {
  qofDataRec232* r = new (std::nothrow) qofDataRec232();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec232", 2);
    return nullptr;
  }
  r->title = older.title;
  r->rightsNotice = older.rightsNotice;
  r->memo = older.memo;
  r->lyricist = older.lyricist;
  r->composer = older.composer;
  r->arranger = older.arranger;
  r->titleStyle = older.titleStyle;
  r->partKeyFlag = older.partKeyFlag;
  // Without an answer the text stays as constructed; barCount also keeps its default of 50, since
  // nothing is copied to it here.
  if (answer) r->answerText = answer->text;
  return r;
}
