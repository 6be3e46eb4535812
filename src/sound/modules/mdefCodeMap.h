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
  // Kind of a tone, program, virtual instrument or percussion entry:
  // 1 instrument, 2 drum.
  virtual int storeKind(int code) const;
  virtual int readKind(int stored) const;
  // Panel element kind: 1 channel column, 2 instrument column, 3 value
  // control, 4 item control.
  virtual int storeElementKind(int code) const;
  virtual int readElementKind(int stored) const;
  // Control type: 1 knob, 2 fader, 3 switch.
  virtual int storeControlType(int code) const;
  virtual int readControlType(int stored) const;
  // Output-form kind (3 pitch bend .. 15 "ex2.note"): kinds 3 to 15 are
  // stored as 1 to 13 and read back; anything else 0, both directions.
  virtual int storeOutFormKind(int code) const;
  virtual int readOutFormKind(int stored) const;
  // Page kind: 1 fixed, 2 by bank MSB/LSB, 3 by program number.
  virtual int storePageKind(int code) const;
  virtual int readPageKind(int stored) const;
  // Page scope: 1 system, 2 channel, 3 key.
  virtual int storePageScope(int code) const;
  virtual int readPageScope(int stored) const;
  // System command code: 1 "reset".
  virtual int storeSysCommandCode(int code) const;
  virtual int readSysCommandCode(int stored) const;
  // Channel command code, 1 "bank.msb" to 56 "temper.12": files keep
  // "gain" (4) and "aux" (9) last, as 55 and 56, and number the others
  // on without them.
  virtual int storeChCommandCode(int code) const;
  virtual int readChCommandCode(int stored) const;
  // Command list section: 1 "sys.reset" to 6 "ch.fx.extend".
  virtual int storeCommandListSection(int code) const;
  virtual int readCommandListSection(int stored) const;
  // Data-entry form of RPN and NRPN messages: 1 MSB and LSB, 2 MSB only.
  virtual int storeDataEntryMode(int code) const;
  virtual int readDataEntryMode(int stored) const;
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
