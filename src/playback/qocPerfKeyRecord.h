#pragma once
// A key signature in force from a tick (96 per quarter note, from the
// bar's start while it lies in a bar sequence).

class qocPerfKeyRecord {
public:
  qocPerfKeyRecord();
  qocPerfKeyRecord(const qocPerfKeyRecord&) = delete;
  qocPerfKeyRecord& operator=(const qocPerfKeyRecord&) = delete;
  virtual ~qocPerfKeyRecord();
  // The five fields. True.
  virtual bool copyFrom(const qocPerfKeyRecord& other);
  // None (logged) when it cannot be allocated.
  virtual qocPerfKeyRecord* clone() const;

  int serial;          // its place in the bar's reading order
  int performerIndex;  // the part that held the key item; 0 once prepared
  int tick;
  int key;             // sharps positive, flats negative
  unsigned char minor;
};
