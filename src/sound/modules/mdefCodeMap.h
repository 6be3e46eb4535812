#pragma once
// Small codes as module definition files store them: each pair turns an
// internal code into its stored code and back. A code outside a pair's
// domain is stored as 0. Pure functions; the definition reader and writer
// derive from it, other codecs make one for the call.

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
  // Output-form kind (3 pitch bend .. 15 "ex2.note"): kinds 3 to 15 are
  // stored as 1 to 13 and read back; anything else 0, both directions.
  virtual int storeOutFormKind(int code) const;
  virtual int readOutFormKind(int stored) const;

  // Instrument category (the 18 categories of the instrument numbering):
  // 1 to 18 kept, anything else 0, both directions.
  virtual int storeCategory(int code) const;
  virtual int readCategory(int stored) const;
  // Instrument code (1 to 128 programs, 129 a drum kit, 130 to 192 drum
  // keys): 1 to 192 kept, anything else 0, both directions.
  virtual int storeInstrumentCode(int code) const;
  virtual int readInstrumentCode(int stored) const;

  // The code of a group slot or a setup channel: 1 and 2 kept, anything
  // else 0, both directions.
  virtual int codeKeep12(int code) const;
};
