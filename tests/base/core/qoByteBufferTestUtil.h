#pragma once
// Test helpers for writers that fill a qoByteBuffer: a buffer that runs out
// of memory at a chosen size, and a check that a writer answers that at
// every byte of its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "qoByteBuffer.h"

// Cannot grow past room bytes, as when the allocation fails there.
class qoShortByteBuffer : public qoByteBuffer {
public:
  explicit qoShortByteBuffer(int room) : room(room) {}
  bool setSize(int n) override { return n <= room && qoByteBuffer::setSize(n); }
  int room;
};

inline std::vector<unsigned char> byteBufferContent(const qoByteBuffer& buffer) {
  return std::vector<unsigned char>(buffer.data, buffer.data + buffer.size);
}

// write answers true with exactly record into a good buffer and into one
// with just that much room; false, with the buffer failed and only the start
// of the record kept, when the room ends anywhere inside the record; and
// false, writing nothing, into a buffer that failed earlier and has room
// again.
inline void expectWriterAnswersBufferFailure(const std::function<bool(qoByteBuffer&)>& write,
                                             const std::vector<unsigned char>& record) {
  qoByteBuffer good;
  EXPECT_TRUE(write(good));
  EXPECT_FALSE(good.failure());
  EXPECT_EQ(byteBufferContent(good), record);

  for (int room = 0; room <= (int)record.size(); ++room) {
    SCOPED_TRACE(room);
    qoShortByteBuffer out(room);
    bool fits = room == (int)record.size();
    EXPECT_EQ(write(out), fits);
    EXPECT_EQ(out.failure(), !fits);
    std::vector<unsigned char> kept = byteBufferContent(out);
    ASSERT_LE(kept.size(), (size_t)room);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), record.begin()));
  }

  qoShortByteBuffer failed(0);
  EXPECT_FALSE(failed.appendUInt8(0));
  failed.room = 1 << 20;
  EXPECT_FALSE(write(failed));
  EXPECT_TRUE(failed.failure());
  EXPECT_EQ(failed.size, 0);
}
