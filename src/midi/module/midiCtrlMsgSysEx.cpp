/*
 * Turns a text template into a system-exclusive message and keeps it ready for new values. A bind
 * works out the address offset and calls build, which lays out the bytes, notes the position of
 * each variable part and fills in device ID, address and checksum. The value setters then write
 * through data into the same buffer and renew the checksum. Each bind or reset frees the buffer,
 * so data and the positions hold only until the next one.
 */
#include "midiCtrlMsgSysEx.h"

#include <cstring>
#include <new>
#include <vector>

#include "mdefExFormat.h"
#include "mdefOffset.h"
#include "mdefOutForm.h"
#include "midiDevOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiValueText.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoValueText.h"

// Data bytes of a system-exclusive message carry 7 bits: a byte of 80h or
// more would read as a status byte and end the message on the device.
static unsigned char dataByte(int v) {
  return (unsigned char)(v & 0x7F);
}

// The data of the first item of that number; 0 when the series has none.
static int tableOffset(const mdefOffset* table, int number) {
  if (!table) return 0;
  for (int i = 0; table->get(i); ++i)
    if (table->get(i)->number == number) return parseSevenBitParts(table->get(i)->data);
  return 0;
}

midiCtrlMsgSysEx::midiCtrlMsgSysEx(const mdefOutForm* entry) : buffer(nullptr), length(0), data(nullptr) {
  // init frees the buffer through reset, so the initialiser list must have set it to null first.
  init();
  if (!entry) return;
  name = entry->name;
  scalingKind = scalingKindOf(entry->option);
  portTable = entry->portOffset;
  channelTable = entry->channelOffset;
  baseAddress = parseSevenBitParts(entry->exParts[0]);
  paramAddress = parseSevenBitParts(entry->exParts[1]);
  // The third part yields both the format code and the number of data bytes.
  dataFormat = dataFormatOf(entry->exParts[2], &dataBytes);
  format = entry->exFormat;
}

midiCtrlMsgSysEx::~midiCtrlMsgSysEx() {
  reset();
}

bool midiCtrlMsgSysEx::init() {
  reset();
  kind = kindSysEx;
  portTable = nullptr;
  channelTable = nullptr;
  baseAddress = 0;
  paramAddress = 0;
  offset = 0;
  dataFormat = 0;
  dataBytes = 0;
  format = nullptr;
  data = nullptr;
  reserved = 0;
  return reset();
}

bool midiCtrlMsgSysEx::reset() {
  delete[] buffer;
  buffer = nullptr;
  length = 0;
  devicePos = 0;
  sumStart = 0;
  addressPos = 0;
  addressCount = 0;
  dataPos = 0;
  sumEnd = 0;
  sumPos = 0;
  data = nullptr;
  return true;
}

bool midiCtrlMsgSysEx::clearMessage() {
  return reset();
}

bool midiCtrlMsgSysEx::bindModule(midiModule* owner) {
  midiCtrlMsg::bindModule(owner);
  // A message for the whole module takes no port or channel offset.
  offset = 0;
  return build();
}

bool midiCtrlMsgSysEx::bindChannel(midiModule* owner, int portIndex, int channel) {
  midiCtrlMsg::bindChannel(owner, portIndex, channel);
  // A missing table or an unlisted number adds 0.
  offset = tableOffset(portTable, portIndex) + tableOffset(channelTable, channel);
  return build();
}

int midiCtrlMsgSysEx::dataLength() {
  return dataFormat >= midiDataByte && dataFormat <= midiDataText ? dataBytes : 0;
}

bool midiCtrlMsgSysEx::build() {
  // Positions and the address count start again from 0; addressCount would otherwise keep growing
  // with each build.
  reset();
  if (!module || !format) return false;
  reserved = dataLength();
  if (reserved < 0) reserved = 0;
  bool hasData = false;
  std::vector<unsigned char> bytes;
  qoStr word;
  const char* p = skipBlanks(format->format.text());
  // Example with one data byte: "F0 10 dev 42 12 { a a a data } sum F7" puts dev at 2, the address
  // at 5..7, data at 8 and sum at 9. The checksum range is 5..8 and the length 11.
  while (*p) {
    p = readWord(p, &word);
    p = skipBlanks(p);
    const int at = (int)bytes.size();
    if (word == "dev") {
      devicePos = at;
      bytes.push_back(0);
    } else if (word == "{") {
      sumStart = at;
    } else if (word == "a") {
      // Only the first "a" sets the position; the address is later written as one run from there,
      // so the "a" words must stand together.
      if (addressCount == 0) addressPos = at;
      ++addressCount;
      bytes.push_back(0);
    } else if (word == "data") {
      dataPos = at;
      hasData = true;
      bytes.insert(bytes.end(), (size_t)reserved, 0);
    } else if (word == "}") {
      // The brace takes no byte itself, so the last byte covered is the one before it.
      sumEnd = at - 1;
    } else if (word == "sum") {
      sumPos = at;
      bytes.push_back(0);
    } else if (word.length() > 0) {
      bytes.push_back((unsigned char)parseHex(word));
    }
  }
  if (bytes.empty()) {
    traceLog("E:%s:%d\n", "midiCtrlMsgSysEx", 139);
    return false;
  }
  buffer = new (std::nothrow) unsigned char[bytes.size()];
  if (!buffer) {
    traceLog("E:%s:%d\n", "midiCtrlMsgSysEx", 144);
    reset();
    return false;
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  length = (int)bytes.size();
  // Without "data" the template has no value bytes: the writers refuse
  // rather than write over the start byte.
  data = hasData ? buffer + dataPos : nullptr;
  // Device ID and address go in before the checksum, which may cover them.
  setDeviceId(module->firstDeviceId());
  if (addressPos > 0) {
    unsigned char digits[32];
    // At most 32 address bytes are filled, the size of digits.
    const int n = addressCount < 32 ? addressCount : 32;
    // The parts are added as one number before the split, so an offset can carry into a higher
    // address byte.
    sevenBitGroups(digits, baseAddress + offset + paramAddress, n);
    for (int i = 0; i < n; ++i) buffer[addressPos + i] = dataByte(digits[i]);
  }
  storeChecksum();
  return true;
}

int midiCtrlMsgSysEx::checksum(const unsigned char* bytes, int first, int last) {
  int sum = 0;
  for (int i = first; i <= last; ++i) sum += bytes[i];
  const int r = sum % 128;
  // A sum of 191 leaves 63 and gives 65; sum and checksum together, 256, are a multiple of 128.
  return r == 0 ? 0 : 128 - r;
}

bool midiCtrlMsgSysEx::storeChecksum() {
  // A template without a checksum range or place is left as it is; the callers here ignore the
  // answer.
  if (sumPos == 0 || sumStart == 0 || sumEnd == 0 || !buffer) return false;
  buffer[sumPos] = (unsigned char)checksum(buffer, sumStart, sumEnd);
  return true;
}

bool midiCtrlMsgSysEx::setDeviceId(int id) {
  if (devicePos == 0 || !buffer) return false;
  // The checksum is not renewed here; build does that afterwards.
  buffer[devicePos] = dataByte(id);
  return true;
}

bool midiCtrlMsgSysEx::setValue(int value) {
  if (!data) return false;
  switch (dataFormat) {
    case midiDataByte:
      data[0] = dataByte(value);
      break;
    case midiDataNibbles:
      // Four nibbles hold 16 bits, so higher bits are dropped.
      nibblesOf(data, value & 0xFFFF, 4);
      break;
    case midiDataMsbLsb:
      // 300 becomes 2 and 44.
      data[0] = dataByte(value / 128);
      data[1] = dataByte(value % 128);
      break;
    case midiDataLsbMsb:
      data[0] = dataByte(value % 128);
      data[1] = dataByte(value / 128);
      break;
    default:
      break;
  }
  storeChecksum();
  return true;
}

bool midiCtrlMsgSysEx::setValueAt(int position, int value) {
  if (!data) return false;
  if (dataFormat != midiDataByteArray) return setValue(value);
  if (position < 0 || position >= dataLength()) return false;
  data[position] = dataByte(value);
  storeChecksum();
  return true;
}

bool midiCtrlMsgSysEx::setValuePair(int index, int value) {
  if (!data) return false;
  // Other sizes are accepted with nothing written.
  if (reserved != 2) return true;
  // Index 2 and value 5 give 261, which splits back into 2 and 5.
  const int w = index * 128 + value;
  if (dataFormat == midiDataMsbLsb) {
    data[0] = dataByte(w / 128);
    data[1] = dataByte(w % 128);
  } else if (dataFormat == midiDataLsbMsb) {
    data[0] = dataByte(w % 128);
    data[1] = dataByte(w / 128);
  }
  storeChecksum();
  return true;
}

int midiCtrlMsgSysEx::messageLength() {
  return length;
}

bool midiCtrlMsgSysEx::copyMessage(unsigned char* destination) {
  // An empty message copies nothing and still answers true, so the caller has to look at
  // messageLength.
  if (length > 0) std::memcpy(destination, buffer, (size_t)length);
  return true;
}

bool midiCtrlMsgSysEx::send() {
  // This also rules out a null port for the next line.
  if (!hasDevice()) return false;
  return port->sendLong(buffer, length);
}
