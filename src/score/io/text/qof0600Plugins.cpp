// Plug-in state presets of a 6.0 file: which plug-in slot a state belongs
// to, then the state itself as a block of printable characters with its
// decoded size and byte sum. The block is decoded by the program's byte-text
// codec and unpacked into the state record; a block that is refused leaves
// the record without state, and the read goes on.

#include <io.h>

#include <cstring>
#include <new>

#include "qoByteText.h"
#include "qoFsMem.h"
#include "qoTrace.h"
#include "qof0600.h"
#include "qofData.h"
#include "qofPlugStateRec.h"

static const char* const kPluginsTag = "qof0600";

// Flags of the decoded block's first four bytes: which parts follow.
static const unsigned kPlugValuePart = 1;
static const unsigned kPlugTextPart = 2;
static const unsigned kPlugDataPart = 4;
static const unsigned kPlugValueList = 16;
static const unsigned kPlugKeyedList = 32;

static unsigned plugLe32(const unsigned char* p) {
  return (unsigned)p[0] | ((unsigned)p[1] << 8) | ((unsigned)p[2] << 16) | ((unsigned)p[3] << 24);
}

static double plugLeDouble(const unsigned char* p) {
  unsigned long long bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

// Where the parts of a decoded block lie; filled completely before the
// record takes anything, so a refused block leaves it as it was.
struct PlugBlockLayout {
  unsigned flags = 0;
  int stateNumber = 0;
  const char* text = nullptr;
  const unsigned char* data = nullptr;
  int dataLength = 0;
  const unsigned char* list = nullptr;  // the list's entries
  int listCount = 0;
  int listStride = 0;  // 8 for values, 12 for identifier and value
};

// Checks every part against the block's end. 0 when the block is sound,
// 1 for a data length other than the bytes after it, or the number of the
// refusal to log.
static int layOutPlugBlock(const unsigned char* block, int size, PlugBlockLayout& out) {
  int pos = 0;
  if (size < 4) return 1211;
  out.flags = plugLe32(block);
  pos = 4;
  if (out.flags & kPlugValuePart) {
    if (size - pos < 4) return 1211;
    out.stateNumber = (int)plugLe32(block + pos);
    pos += 4;
  }
  if (out.flags & kPlugTextPart) {
    const void* end = memchr(block + pos, 0, size - pos);
    if (!end) return 1212;
    out.text = (const char*)(block + pos);
    pos = (int)((const unsigned char*)end - block) + 1;
  }
  if (out.flags & kPlugDataPart) {
    if (size - pos < 4) return 1211;
    int n = (int)plugLe32(block + pos);
    pos += 4;
    // The data part runs to the block's end, so a list after it has no
    // bytes of its own.
    if (n != size - pos) return 1;
    if (out.flags & (kPlugValueList | kPlugKeyedList)) return 1213;
    out.data = block + pos;
    out.dataLength = n;
    pos += n;
  }
  const unsigned lists[2] = {kPlugValueList, kPlugKeyedList};
  const int strides[2] = {8, 12};
  for (int k = 0; k < 2; ++k) {
    if (!(out.flags & lists[k])) continue;
    if (size - pos < 4) return 1211;
    int count = (int)plugLe32(block + pos);
    pos += 4;
    if (count < 0 || count > (size - pos) / strides[k]) return 1214;
    // A keyed list after a value list takes the arrays' place.
    out.list = block + pos;
    out.listCount = count;
    out.listStride = strides[k];
    pos += count * strides[k];
  }
  return 0;
}

int qof0600::blockSum(const unsigned char* bytes, int count) {
  unsigned sum = 0;
  for (int i = 0; i < count; ++i) sum += bytes[i];
  return (int)(sum & 0xFFFF);
}

bool qof0600::readPluginPreset(FILE* file, qofData& store) {
  qofPlugStateRec* state = new (std::nothrow) qofPlugStateRec();
  if (!state) {
    traceLog("E:%s:%d\n", kPluginsTag, 1215);
    return false;
  }
  const char* p;
  while (nextTabEntry(file, &p)) {
    qoStr key = tab.text();
    if (key == "port") {
      state->portNumber = nextTabNumber(&p);
    } else if (key == "ch") {
      state->channel = nextTabNumber(&p);
    } else if (key == "no") {
      state->plugNumber = nextTabNumber(&p);
    } else if (key == "unique.id") {
      state->uniqueId = nextTabText(&p);
    } else if (key.length() == 0) {
      // The block ends the preset; a refused one leaves the record without
      // state.
      readEncodedBlock(file, *state);
      break;
    }
  }
  if (!qofData::adopt(&store.lists[qofData::kPlugStateList], state)) {
    traceLog("E:%s:%d\n", kPluginsTag, 1216);
    return false;
  }
  return true;
}

bool qof0600::readEncodedBlock(FILE* file, qofPlugStateRec& state) {
  int size = 0;
  int check = 0;
  const char* p;
  bool ended = false;  // a line with an empty first field ends the header
  while (nextTabEntry(file, &p)) {
    qoStr key = tab.text();
    if (key == "size") {
      size = nextTabNumber(&p);
    } else if (key == "check") {
      check = nextTabNumber(&p);
    } else if (key.length() == 0) {
      ended = true;
      break;
    }
  }
  // A "}" ends the preset without a block; the end of the file leaves an
  // empty line buffer.
  if (!ended && longLine[0] != 0) return true;
  // Without a size the data lines are left to the top level, which skips
  // them.
  if (size < 1) return true;
  // Every byte takes one character at least, so a size beyond the bytes
  // left in the file cannot be filled; it is refused before room is made
  // for it. The bytes left are counted from what the lines took, not from
  // the stream's position, which a text-mode file does not give reliably
  // when its lines end in LF alone.
  long long fileLength = _filelengthi64(_fileno(file));
  if (fileLength >= 0 && size > fileLength - textTaken) {
    traceLog("E:%s:%d\n", kPluginsTag, 1217);
    return false;
  }
  // The data lines' characters after their first field, joined, so a pair
  // split across two lines decodes as one byte.
  qoFsMem text;
  while (readLongLine(file)) {
    const char* rest = tab.readTabField(longLine);
    if (qoStr(tab.text()) == "}") break;
    int n = (int)strlen(rest);
    if (n > 0 && rest[n - 1] == '\n') --n;
    if (n > 0 && rest[n - 1] == '\r') --n;
    if (n > 0 && text.writeRaw(rest, n) != 0) {
      traceLog("E:%s:%d\n", kPluginsTag, 1218);
      return false;
    }
  }
  qoByteText decoded;
  text.setPosition(0);
  if (text.size() > 0 && !decoded.setFromText((const char*)text.data(), text.size())) return false;
  if (decoded.size > size) {
    traceLog("E:%s:%d\n", kPluginsTag, 1219);
    return false;
  }
  // Bytes the data lines do not reach stay 0, and the sum covers them.
  unsigned char* block = new (std::nothrow) unsigned char[size]();
  if (!block) {
    traceLog("E:%s:%d\n", kPluginsTag, 1220);
    return false;
  }
  if (decoded.size > 0) memcpy(block, decoded.data, decoded.size);
  decoded.release();
  if (blockSum(block, size) != check) {
    delete[] block;
    return false;
  }
  PlugBlockLayout layout;
  int refusal = layOutPlugBlock(block, size, layout);
  if (refusal != 0) {
    // A data length that does not match is refused quietly, as it always
    // was; the other refusals guard against counts the block cannot hold.
    if (refusal != 1) traceLog("E:%s:%d\n", kPluginsTag, refusal);
    delete[] block;
    return false;
  }
  bool kept = true;
  if (layout.flags & kPlugValuePart) state.stateNumber = layout.stateNumber;
  if (layout.flags & kPlugTextPart) state.stateText = layout.text;
  if (layout.flags & kPlugDataPart) {
    kept = state.setData(layout.data, layout.dataLength);
    state.dataSum = blockSum(layout.data, layout.dataLength);
  }
  if (kept && layout.list) {
    kept = state.allocArrays(layout.listCount);
    for (int i = 0; kept && i < layout.listCount; ++i) {
      const unsigned char* entry = layout.list + i * layout.listStride;
      // A keyed entry's identifier is not kept.
      state.values[i] = plugLeDouble(entry + layout.listStride - 8);
      state.valueIndexes[i] = i;
    }
  }
  delete[] block;
  return kept;
}
