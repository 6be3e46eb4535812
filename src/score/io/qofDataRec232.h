#pragma once
// Score information texts (record kind 232): title and credits, the title
// style, the part-key flag and the bar count. Fields keep the record
// format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec143;
class qofDataRec193;

class qofDataRec232 : public qoDataRecord {
public:
  static constexpr int kKind = 232;

  qofDataRec232();
  ~qofDataRec232() override;
  qoDataRecord* clone() const override;
  // A version byte (not tested), the six texts, the title style (s8)
  // through qofCodeTable::keep12C, the part-key flag (u8), the bar count
  // (i32). True.
  bool read(qoFsFmt& stream) override;
  // A new record with its defaults carrying the older record's texts,
  // title style and part-key flag, and the answer text of the store's
  // kind-193 record when there is one; none when memory runs out.
  static qofDataRec232* upgrade(const qofDataRec143& older, const qofDataRec193* answer);

  qoStr title;         // "title"
  qoStr rightsNotice;  // "copyright"
  qoStr memo;
  qoStr lyricist;
  qoStr composer;
  qoStr arranger;
  int titleStyle;             // "title.style": 0 off, 1 head, 2 center
  unsigned char partKeyFlag;  // 1
  int barCount;               // 50
  qoStr answerText;           // not in the serial form
};
