#pragma once
// Score information texts of the oldest binary files (record kind 143),
// carried over into kind 232. The only kind that writes itself. Fields keep
// the record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec143 : public qoDataRecord {
public:
  static constexpr int kKind = 143;

  qofDataRec143();
  ~qofDataRec143() override;
  qoDataRecord* clone() const override;
  // The six texts (each with its NUL), the title style through
  // storeTitleStyle (one byte), the part-key flag (one byte). True.
  bool write(qoFsFmt& stream) const override;
  // The six texts, the title style (s8) through readTitleStyle, the
  // part-key flag (u8); no version byte. True.
  bool read(qoFsFmt& stream) override;
  // 1 and 2 kept, anything else 0 (both directions).
  virtual int storeTitleStyle(int code) const;
  virtual int readTitleStyle(int stored) const;

  qoStr title;
  qoStr rightsNotice;
  qoStr memo;
  qoStr lyricist;
  qoStr composer;
  qoStr arranger;
  int titleStyle;             // 0 off, 1 head, 2 center
  unsigned char partKeyFlag;  // 1
};
