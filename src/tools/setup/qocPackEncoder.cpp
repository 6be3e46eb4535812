#include "qocPackEncoder.h"

#include <cstdlib>

#include "qoByteBuffer.h"
#include "qocPackDecoder.h"

namespace {

struct PackSymbol {
  int value;
  int length;
  uint64_t code;  // canonical, its first stream bit the most significant
};

int byLengthThenValue(const void* a, const void* b) {
  const PackSymbol* x = static_cast<const PackSymbol*>(a);
  const PackSymbol* y = static_cast<const PackSymbol*>(b);
  if (x->length != y->length) return x->length < y->length ? -1 : 1;
  return x->value < y->value ? -1 : (x->value > y->value ? 1 : 0);
}

// Huffman code lengths of the counted values (at most 256 of them): the two
// lightest trees are merged until one is left; each merge deepens every
// value of both by one. The depth stays far below 64 for the block sizes
// the decoder accepts (a depth d needs a Fibonacci number of bytes).
void huffmanLengths(const long long* counts, PackSymbol* symbols, int m) {
  long long weight[256];
  int tree[256];  // the tree each symbol belongs to
  bool alive[256];
  for (int i = 0; i < m; ++i) {
    weight[i] = counts[symbols[i].value];
    tree[i] = i;
    alive[i] = true;
    symbols[i].length = 0;
  }
  for (int trees = m; trees > 1; --trees) {
    int a = -1, b = -1;
    for (int t = 0; t < m; ++t) {
      if (!alive[t]) continue;
      if (a < 0 || weight[t] < weight[a]) {
        b = a;
        a = t;
      } else if (b < 0 || weight[t] < weight[b]) {
        b = t;
      }
    }
    for (int i = 0; i < m; ++i) {
      if (tree[i] == a || tree[i] == b) ++symbols[i].length;
      if (tree[i] == b) tree[i] = a;
    }
    weight[a] += weight[b];
    alive[b] = false;
  }
  if (m == 1) symbols[0].length = 1;
}

// Bits written most significant first within each byte.
class BitWriter {
public:
  explicit BitWriter(qoByteBuffer& out) : out(out), current(0), mask(0x80) {}
  void put(bool bit) {
    if (bit) current |= mask;
    mask >>= 1;
    if (mask == 0) flush();
  }
  void finish() {
    if (mask != 0x80) flush();
  }

private:
  void flush() {
    out.appendUInt8(current);
    current = 0;
    mask = 0x80;
  }
  qoByteBuffer& out;
  unsigned current;
  unsigned mask;
};

}  // namespace

qocPackEncoder::qocPackEncoder() {}

qocPackEncoder::~qocPackEncoder() {}

bool qocPackEncoder::encode(const uint8_t* data, int n, qoByteBuffer& out) {
  if (n < 0 || n > qocPackDecoder::maxLength || (n > 0 && !data)) return false;
  long long counts[256] = {0};
  for (int i = 0; i < n; ++i) ++counts[data[i]];
  PackSymbol symbols[256];
  int m = 0;
  for (int v = 0; v < 256; ++v) {
    if (counts[v] > 0) symbols[m++] = {v, 0, 0};
  }
  huffmanLengths(counts, symbols, m);
  qsort(symbols, m, sizeof symbols[0], byLengthThenValue);
  uint64_t code = 0;
  for (int i = 0; i < m; ++i) {
    if (i > 0) code = (code + 1) << (symbols[i].length - symbols[i - 1].length);
    symbols[i].code = code;
  }
  PackSymbol* byValue[256] = {nullptr};
  for (int i = 0; i < m; ++i) byValue[symbols[i].value] = &symbols[i];

  out.appendInt32(n);
  out.appendInt32(qocPackDecoder::sum24(data, n));
  out.appendInt16(m);
  for (int i = 0; i < 10; ++i) out.appendUInt8(0);
  for (int i = 0; i < m; ++i) {
    const PackSymbol& s = symbols[i];
    out.appendUInt8(s.length);
    out.appendUInt8(s.value);
    // Bit j of the code (j = 0 is its first stream bit) goes to bit
    // j mod 8 of byte j / 8.
    uint8_t bytes[32] = {0};
    for (int j = 0; j < s.length; ++j) {
      if ((s.code >> (s.length - 1 - j)) & 1) bytes[j / 8] |= (uint8_t)(1 << (j % 8));
    }
    out.appendBytes(bytes, (s.length + 7) / 8);
  }
  BitWriter stream(out);
  for (int i = 0; i < n; ++i) {
    const PackSymbol& s = *byValue[data[i]];
    for (int j = s.length - 1; j >= 0; --j) stream.put((s.code >> j) & 1);
  }
  stream.finish();
  return !out.failure();
}
