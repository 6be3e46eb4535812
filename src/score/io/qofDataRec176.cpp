/*
 * Loads, copies and frees a record that owns three heap arrays: parameter values, their indices
 * and a state chunk. The clear methods are the one place where arrays are released, and read,
 * assign, the allocators and the destructor go through them before a pointer is replaced or
 * dropped. clone builds an empty record and fills it with assign, since the implicit copy is
 * disabled.
 */
#include "qofDataRec176.h"

#include <cstring>
#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

// The stream's code for a stored count that does not fit the bytes left.
static const int kPlugParamsPastEnd = 10;
// The stream's code for memory that cannot be had.
static const int kPlugParamsNoMemory = 12;
// One stored parameter: an i32 index and an f64 value.
static const int kPlugParamBytes = 12;

qofDataRec176::qofDataRec176()
    : number(0), program(0), paramCount(0), paramValues(nullptr), paramIndices(nullptr), chunkLength(0), chunk(nullptr) {}

qofDataRec176::~qofDataRec176() {
  clearParameters();
  clearChunk();
}

qoDataRecord* qofDataRec176::clone() const {
  qofDataRec176* r = new (std::nothrow) qofDataRec176();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec176", 1);
    return nullptr;
  }
  // Copied here because assign leaves the receiver's number as it is.
  r->number = number;
  if (!r->assign(*this)) {
    delete r;
    return nullptr;
  }
  return r;
}

bool qofDataRec176::read(qoFsFmt& stream) {
  clearParameters();
  clearChunk();
  number = stream.readUInt16();
  program = stream.readUInt16();
  name = stream.readCString();
  // The record takes over the returned buffer and later frees it with delete[]; the old chunk had
  // to be cleared first or its pointer would be lost.
  chunk = stream.readAllocated(&chunkLength);
  int count = stream.readInt32();
  if (count == 0) return true;
  // The count comes from the file: it may size nothing larger than the
  // bytes that are still there to fill it.
  long long left = (long long)stream.size() - stream.position();
  // With 100 bytes left, 8 parameters (96 bytes) pass and 9 (108 bytes) are refused. The product
  // is taken in 64 bits, as a count of 400000000 would overflow a 32-bit int.
  if (count < 0 || (long long)count * kPlugParamBytes > left) {
    stream.refuse(kPlugParamsPastEnd);
    return true;
  }
  if (!allocParameters(count)) {
    stream.refuse(kPlugParamsNoMemory);
    return true;
  }
  for (int i = 0; i < count; ++i) {
    paramIndices[i] = stream.readInt32();
    paramValues[i] = stream.readDouble();
  }
  return true;
}

bool qofDataRec176::assign(const qofDataRec176& other) {
  // Without this check, self-assignment would free the very arrays it is about to copy.
  if (&other == this) return true;
  clearParameters();
  clearChunk();
  program = other.program;
  name = other.name;
  if (other.paramValues && other.paramIndices) {
    if (!allocParameters(other.paramCount)) return false;
    if (paramCount > 0) {
      memcpy(paramValues, other.paramValues, sizeof(double) * paramCount);
      memcpy(paramIndices, other.paramIndices, sizeof(int) * paramCount);
    }
  }
  if (other.chunk && other.chunkLength > 0 && !setChunk(other.chunk, other.chunkLength)) {
    clearParameters();
    return false;
  }
  return true;
}

bool qofDataRec176::clearParameters() {
  delete[] paramValues;
  delete[] paramIndices;
  paramValues = nullptr;
  paramIndices = nullptr;
  paramCount = 0;
  return true;
}

bool qofDataRec176::allocParameters(int count) {
  clearParameters();
  if (count <= 0) return true;
  paramValues = new (std::nothrow) double[count];
  paramIndices = new (std::nothrow) int[count];
  // One array may exist while the other failed; clearParameters frees whichever was made, as
  // delete[] accepts null.
  if (!paramValues || !paramIndices) {
    traceLog("E:%s:%d\n", "qofDataRec176", 2);
    clearParameters();
    return false;
  }
  // Set only once both arrays exist, so a nonzero count means both can be indexed up to it.
  paramCount = count;
  return true;
}

bool qofDataRec176::clearChunk() {
  delete[] chunk;
  chunk = nullptr;
  chunkLength = 0;
  return true;
}

bool qofDataRec176::setChunk(const unsigned char* bytes, int length) {
  // The old chunk goes first, so bytes must not point into this record's own chunk.
  clearChunk();
  if (!bytes || length <= 0) return true;
  chunk = new (std::nothrow) unsigned char[length];
  if (!chunk) {
    traceLog("E:%s:%d\n", "qofDataRec176", 3);
    return false;
  }
  memcpy(chunk, bytes, length);
  chunkLength = length;
  return true;
}
