#pragma once
// A system-exclusive message built from the definition's template: fixed
// bytes plus the places the template names ("dev" the device ID, "a" one
// address byte each, "data" the value bytes, "{" and "}" the range the
// checksum covers, "sum" the checksum). The address written is base +
// port and channel offsets + parameter address, in 7-bit bytes. Positions
// of 0 mean "none": byte 0 is always the F0h start byte.

#include "midiCtrlMsg.h"

class mdefExFormat;
class mdefOffset;
class mdefOutForm;

class midiCtrlMsgSysEx : public midiCtrlMsg {
public:
  explicit midiCtrlMsgSysEx(const mdefOutForm* entry = nullptr);
  ~midiCtrlMsgSysEx() override;

  // Frees the message (reset).
  bool clearMessage() override;
  // Offset 0, then build.
  bool bindModule(midiModule* owner) override;
  // Offset = the port table's offset for port + the channel table's for
  // channel (either may be missing), then build.
  bool bindChannel(midiModule* owner, int port, int channel) override;
  // Writes the value by the data format, then the checksum. False when the
  // template reserves no data.
  bool setValue(int value) override;
  // As setValue; for a byte array ("n*k") the byte at position, false
  // outside 0..k-1.
  bool setValueAt(int position, int value) override;
  // Two-byte formats only: index * 128 + value as MSB/LSB or LSB/MSB.
  bool setValuePair(int index, int value) override;
  int messageLength() override;
  bool copyMessage(unsigned char* destination) override;
  // As one long message.
  bool send() override;

  // No message, every position 0.
  virtual bool reset();
  // The message from the template for the bound module; false without
  // module, template or bytes.
  virtual bool build();
  // 128 - (sum of bytes[first..last] mod 128), or 0 when that sum is a
  // multiple of 128.
  virtual int checksum(const unsigned char* bytes, int first, int last);
  // Bytes the data format takes (0 for an unknown format).
  virtual int dataLength();
  // Every field empty (kind stays system exclusive), then reset.
  virtual bool init();
  // False when the template has no "dev".
  virtual bool setDeviceId(int id);

  unsigned char* buffer;  // owned
  int length;
  int devicePos;
  int sumStart;
  int addressPos;
  int addressCount;
  int dataPos;
  int sumEnd;
  int sumPos;
  mdefOffset* portTable;     // not owned: the definition's
  mdefOffset* channelTable;
  int baseAddress;
  int paramAddress;
  int offset;
  int dataFormat;
  int dataBytes;
  mdefExFormat* format;     // not owned: the template
  unsigned char* data;   // into buffer; none when the template has no "data"
  int reserved;          // data bytes the template reserved

private:
  bool storeChecksum();
};
