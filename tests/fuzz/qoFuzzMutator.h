#pragma once
// The mutators of the fuzz driver: each damages a copy of a valid file in
// one way. Fields are the places of stored lengths and counts that the
// writer's layout names; a field mutation sets one to 0, -1, its largest
// value or one past the bytes left after it.
#include <string>
#include <vector>

class qoFuzzRandom;

struct qoFuzzField {
  int at;     // offset in the file
  int width;  // 1, 2 or 4 bytes, little-endian
};

class qoFuzzMutator {
public:
  // 1 to 8 single bits inverted.
  static bool flipBits(std::string& bytes, qoFuzzRandom& random);
  // A run of 1 to 16 bytes set to one of 0x00, 0xFF, 0x7F, 0x80.
  static bool setRun(std::string& bytes, qoFuzzRandom& random);
  // 1 to 16 bytes inserted: random ones or a copy of bytes already there.
  static bool insertBytes(std::string& bytes, qoFuzzRandom& random);
  // 1 to 16 bytes removed.
  static bool deleteBytes(std::string& bytes, qoFuzzRandom& random);
  // The file cut at a random length (shorter than it was).
  static bool truncate(std::string& bytes, qoFuzzRandom& random);
  // One of fields set to 0, -1, the largest value of its width or the
  // bytes left after it plus one.
  static bool setField(std::string& bytes, const std::vector<qoFuzzField>& fields, qoFuzzRandom& random);
  // Writes value at field (low bytes first); false outside the bytes.
  static bool store(std::string& bytes, const qoFuzzField& field, long long value);
  // Every 4-byte place whose value could be a count or a length of what
  // follows (1 to the bytes left), for formats whose writers name none.
  static std::vector<qoFuzzField> plausibleCounts(const std::string& bytes, int from);
  // One to three of the mutators above, chosen by random.
  static bool mutate(std::string& bytes, const std::vector<qoFuzzField>& fields, qoFuzzRandom& random);
};
