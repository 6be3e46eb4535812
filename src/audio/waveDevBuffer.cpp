/*
 * Holds the zero-filled sample memory of one ring buffer and the header that hands it to the wave
 * device. createForRing allocates the memory, then points the header at it, and interleave16 fills
 * it with stereo samples. The destructor frees the memory.
 */
#include "waveDevBuffer.h"

#include <cstring>
#include <new>

#include "qoTrace.h"

waveDevBuffer::waveDevBuffer() : data(nullptr), byteSize(0), frames(0) {
  std::memset(&header, 0, sizeof(header));
}

waveDevBuffer::~waveDevBuffer() {
  release();
}

bool waveDevBuffer::release() {
  delete[] data;
  data = nullptr;
  byteSize = 0;
  return true;
}

bool waveDevBuffer::allocate(int bytes, int frameCount) {
  release();
  if (bytes < 0) bytes = 0;
  // The extra byte is not counted in byteSize.
  data = new (std::nothrow) unsigned char[(size_t)bytes + 1]();
  if (!data) {
    traceLog("E:%s:%d\n", "waveDevBuffer", 40);
    return false;
  }
  byteSize = bytes;
  frames = frameCount;
  return true;
}

bool waveDevBuffer::interleave16(const int16_t* left, const int16_t* right, int count) {
  if (!data) return false;
  // A stereo frame of 16-bit samples takes 4 bytes, so 4096 bytes have room for 1024 frames.
  int room = byteSize / 4;
  if (count > room) count = room;
  int16_t* out = (int16_t*)data;
  for (int i = 0; i < count; ++i) {
    out[2 * i] = left[i];
    out[2 * i + 1] = right[i];
  }
  return true;
}

waveDevBuffer* waveDevBuffer::createForRing(int bytesPerFrame, int frameCount, int index, DWORD loops) {
  waveDevBuffer* buffer = new (std::nothrow) waveDevBuffer();
  if (!buffer) return nullptr;
  if (!buffer->allocate(bytesPerFrame * frameCount, frameCount)) {
    delete buffer;
    return nullptr;
  }
  std::memset(&buffer->header, 0, sizeof(buffer->header));
  // allocate leaves the header alone, so address and length are set once the memory exists.
  buffer->header.lpData = (LPSTR)buffer->data;
  buffer->header.dwBufferLength = (DWORD)buffer->byteSize;
  buffer->header.dwLoops = loops;
  buffer->header.dwUser = (DWORD_PTR)index;
  return buffer;
}
