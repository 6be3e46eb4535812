#pragma once
// Small codes as module definition files store them: each pair turns an
// internal code into its stored code and back. A code outside a pair's
// domain is stored as 0. Pure functions; the definition reader and writer
// derive from it.

class mdefCodeMap {
public:
  virtual ~mdefCodeMap();
  // Note-off mode (1 status 80H, 2 status 90H): stored 2 reads as 2, every
  // other stored value as 1.
  virtual int storeNoteOffMode(int code) const;
  virtual int readNoteOffMode(int stored) const;
  // Temperament output mode: 1 single, 2 multi.
  virtual int storeTemperOutMode(int code) const;
  virtual int readTemperOutMode(int stored) const;
  // The vendor flag: 1.
  virtual int storeVendorFlag(int code) const;
  virtual int readVendorFlag(int stored) const;
  // Kind of a tone or program: 1 instrument, 2 drum.
  virtual int storeKind(int code) const;
  virtual int readKind(int stored) const;
};
