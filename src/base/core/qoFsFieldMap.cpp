/*
 * Notes where the fields of a record begin and end as its raw writes are observed, and gives each
 * search query its own copy of the bytes it looks for, so that no two queries free the same block.
 */
#include "qoFsFieldMap.h"

#include <cstring>
#include <new>

qoFsFieldMap::qoFsFieldMap() : start(0), total(0) {}

qoFsFieldMap::~qoFsFieldMap() {}

// Raw writes of 1, 4 and 0 bytes, closed with add(0), leave offsets 0, 1, 5, 5.
void qoFsFieldMap::add(int n) {
  offsets.append(total);
  total += n;
}

qoFsFieldQuery::qoFsFieldQuery()
    : fieldStart(nullptr), fieldEnd(nullptr), fieldIndex(0), wanted(nullptr), wantedLength(0), m_kept(nullptr) {}

qoFsFieldQuery::qoFsFieldQuery(const qoFsFieldQuery& other)
    : name(other.name),
      fieldStart(other.fieldStart),
      fieldEnd(other.fieldEnd),
      fieldIndex(other.fieldIndex),
      wanted(other.wanted),
      wantedLength(other.wantedLength),
      m_kept(nullptr) {
  // A copy must not point into the block the original frees.
  if (other.m_kept && other.wanted == other.m_kept && !keepWanted(other.m_kept, other.wantedLength)) {
    wanted = nullptr;
    wantedLength = 0;
  }
}

qoFsFieldQuery& qoFsFieldQuery::operator=(const qoFsFieldQuery& other) {
  if (this == &other) return *this;
  // Allocation happens in the local copy; its block then changes hands, and clearing copy.m_kept
  // keeps its destructor from freeing it.
  qoFsFieldQuery copy(other);
  name = copy.name;
  fieldStart = copy.fieldStart;
  fieldEnd = copy.fieldEnd;
  fieldIndex = copy.fieldIndex;
  wanted = copy.wanted;
  wantedLength = copy.wantedLength;
  delete[] m_kept;
  m_kept = copy.m_kept;
  copy.m_kept = nullptr;
  return *this;
}

qoFsFieldQuery::~qoFsFieldQuery() {
  delete[] m_kept;
}

bool qoFsFieldQuery::keepWanted(const unsigned char* bytes, int n) {
  if (n < 0 || (n > 0 && !bytes)) return false;
  // At least one byte, so that an empty field still has a block to point to.
  unsigned char* block = new (std::nothrow) unsigned char[n > 0 ? n : 1];
  if (!block) return false;
  if (n > 0) memcpy(block, bytes, (size_t)n);
  // Freed only now, so a failed allocation changes nothing.
  delete[] m_kept;
  m_kept = block;
  wanted = block;
  wantedLength = n;
  return true;
}
