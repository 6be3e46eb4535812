/*
 * Damages a byte string in place, with every choice drawn from the qoFuzzRandom passed in. Adding
 * or reordering a draw therefore changes the input a given seed makes. The answer tells whether
 * there was something to work on, not that the bytes differ now: a run may overwrite equal values.
 */
#include "qoFuzzMutator.h"

#include "qoFuzzRandom.h"

bool qoFuzzMutator::flipBits(std::string& bytes, qoFuzzRandom& random) {
  if (bytes.empty()) return false;
  int n = 1 + random.below(8);
  for (int i = 0; i < n; ++i) bytes[random.below((int)bytes.size())] ^= (char)(1 << random.below(8));
  return true;
}

bool qoFuzzMutator::setRun(std::string& bytes, qoFuzzRandom& random) {
  if (bytes.empty()) return false;
  static const unsigned char values[4] = {0x00, 0xFF, 0x7F, 0x80};
  char value = (char)values[random.below(4)];
  int at = random.below((int)bytes.size());
  int n = 1 + random.below(16);
  for (int i = at; i < at + n && i < (int)bytes.size(); ++i) bytes[i] = value;
  return true;
}

bool qoFuzzMutator::insertBytes(std::string& bytes, qoFuzzRandom& random) {
  // The position may equal the size, which appends, so an empty input can grow again.
  int at = random.below((int)bytes.size() + 1);
  int n = 1 + random.below(16);
  std::string inserted;
  if (!bytes.empty() && random.below(2)) {
    int from = random.below((int)bytes.size());
    // Copied out before the insertion; near the end the copy is shorter than n.
    inserted = bytes.substr(from, n);
  } else {
    for (int i = 0; i < n; ++i) inserted += (char)random.below(256);
  }
  bytes.insert(at, inserted);
  return true;
}

bool qoFuzzMutator::deleteBytes(std::string& bytes, qoFuzzRandom& random) {
  if (bytes.empty()) return false;
  int at = random.below((int)bytes.size());
  bytes.erase(at, 1 + random.below(16));
  return true;
}

bool qoFuzzMutator::truncate(std::string& bytes, qoFuzzRandom& random) {
  if (bytes.empty()) return false;
  bytes.resize(random.below((int)bytes.size()));
  return true;
}

bool qoFuzzMutator::store(std::string& bytes, const qoFuzzField& field, long long value) {
  // mutate does not move the fields when bytes are inserted or removed, so a field may lie beyond
  // a shortened input.
  if (field.at < 0 || field.width <= 0 || field.at + field.width > (int)bytes.size()) return false;
  for (int i = 0; i < field.width; ++i) bytes[field.at + i] = (char)((unsigned long long)value >> (8 * i));
  return true;
}

bool qoFuzzMutator::setField(std::string& bytes, const std::vector<qoFuzzField>& fields, qoFuzzRandom& random) {
  if (fields.empty()) return false;
  const qoFuzzField& field = fields[random.below((int)fields.size())];
  // Width 2 gives 65535 here and 32768 as the last value below; width 4 gives the signed limit
  // here and all bits set below.
  long long largest = field.width >= 4 ? 0x7FFFFFFFLL : (1LL << (8 * field.width)) - 1;
  // In a 100-byte file a field at 22 of width 4 has 74 bytes after it, so 75 is stored.
  long long left = (long long)bytes.size() - field.at - field.width;
  long long values[5] = {0, -1, largest, left + 1, field.width >= 4 ? 0xFFFFFFFFLL : largest / 2 + 1};
  return store(bytes, field, values[random.below(5)]);
}

std::vector<qoFuzzField> qoFuzzMutator::plausibleCounts(const std::string& bytes, int from) {
  std::vector<qoFuzzField> fields;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
  for (int at = from > 0 ? from : 0; at + 4 <= (int)bytes.size(); ++at) {
    unsigned v = b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((unsigned)b[at + 3] << 24);
    // Places may overlap, as the scan moves by one byte. In 10 bytes, the place at 0 qualifies
    // with 1 to 6.
    if (v >= 1 && v <= (unsigned)((int)bytes.size() - at - 4)) fields.push_back(qoFuzzField{at, 4});
  }
  return fields;
}

bool qoFuzzMutator::mutate(std::string& bytes, const std::vector<qoFuzzField>& fields, qoFuzzRandom& random) {
  int n = 1 + random.below(3);
  bool changed = false;
  for (int i = 0; i < n; ++i) {
    // Without fields the draw stops at 5, so setField is not reached; with them it gets two
    // chances in eight, as flipBits does.
    switch (random.below(fields.empty() ? 6 : 8)) {
      case 0:
      case 1: changed |= flipBits(bytes, random); break;
      case 2: changed |= setRun(bytes, random); break;
      case 3: changed |= insertBytes(bytes, random); break;
      case 4: changed |= deleteBytes(bytes, random); break;
      case 5: changed |= truncate(bytes, random); break;
      default: changed |= setField(bytes, fields, random); break;
    }
  }
  return changed;
}
