// Throughput of the memory stream, written and read in 1 KB chunks and in
// one call each (bulk), and of a file stream read into a memory stream with
// readStream, at 1, 4 and 16 MB. Every write fills a new stream, every read
// reads a filled one. Filling a memory stream must stay linear in its size:
// for each operation the time per MB at 16 MB is printed as a ratio to that
// at 1 MB (about 1 when linear; growth that copies the whole content per
// step gives ~16). A bulk write should cost within ten times a bulk read;
// both are printed as a ratio. The reference is writing a block fresh from
// the system once: what a new stream would pay for its first touch of every
// page if it could not reuse a released block.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qoFsFileR.h"
#include "qoFsFileW.h"
#include "qoFsMem.h"

static const int kMB = 1024 * 1024;
static const int kChunk = 1024;  // the chunk readStream copies in
static const int kSizesMB[] = {1, 4, 16};

static unsigned char g_chunk[kChunk];

// What every operation of one size works on.
struct Subject {
  int bytes;
  std::string file;                 // holds a writeStream of `filled`
  qoFsMem filled;                   // bytes of content, in chunks of g_chunk
  std::vector<unsigned char> back;  // where a bulk read puts them
};

static double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

static bool fill(qoFsMem& s, int bytes) {
  s.reset();
  for (int done = 0; done < bytes; done += kChunk)
    if (s.writeRaw(g_chunk, kChunk) != 0) return false;
  return s.size() == bytes;
}

// The operations answer false when the stream did not do what it should:
// the timing is then worthless.
static bool memoryWrite(Subject& subject) {
  qoFsMem s;
  return fill(s, subject.bytes);
}

static bool memoryRead(Subject& subject) {
  unsigned char buffer[kChunk];
  subject.filled.setPosition(0);
  for (int done = 0; done < subject.bytes; done += kChunk)
    if (subject.filled.readRaw(buffer, kChunk) != 0) return false;
  return memcmp(buffer, g_chunk, kChunk) == 0;
}

static bool bulkWrite(Subject& subject) {
  subject.filled.setPosition(0);
  qoFsMem s;
  return s.writeRaw(subject.filled.data(), subject.bytes) == 0 && s.size() == subject.bytes;
}

static bool bulkRead(Subject& subject) {
  subject.filled.setPosition(0);
  return subject.filled.readRaw(subject.back.data(), subject.bytes) == 0 &&
         memcmp(subject.back.data() + subject.bytes - kChunk, g_chunk, kChunk) == 0;
}

// The reference: pages straight from the system, written once.
static bool freshPages(Subject& subject) {
  void* block = VirtualAlloc(nullptr, subject.bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!block) return false;
  memset(block, 1, subject.bytes);
  return VirtualFree(block, 0, MEM_RELEASE) != 0;
}

static bool fileIntoMemory(Subject& subject) {
  qoFsFileR r(fopen(subject.file.c_str(), "rb"));
  qoFsMem dst;
  return r.readStream(dst) == 0 && dst.size() == subject.bytes;
}

static bool prepare(Subject& subject, int bytes, const std::string& file) {
  subject.bytes = bytes;
  subject.file = file;
  subject.back.assign(bytes, 0);
  if (!fill(subject.filled, bytes)) return false;
  qoFsFileW w(fopen(file.c_str(), "wb"));
  return w.writeStream(subject.filled) == 0 && w.close() == 0;
}

int main() {
  for (int i = 0; i < kChunk; ++i) g_chunk[i] = (unsigned char)(i * 31 + 7);
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string file = std::string(temp) + "qoFsMem_bench_" + std::to_string(GetCurrentProcessId()) + ".bin";

  struct Operation {
    const char* name;
    bool (*run)(Subject&);
  } operations[] = {
      {"memory write", memoryWrite},
      {"memory read", memoryRead},
      {"bulk write", bulkWrite},
      {"bulk read", bulkRead},
      {"file into memory", fileIntoMemory},
      {"fresh pages (ref)", freshPages},
  };
  const int kOperations = sizeof operations / sizeof operations[0];
  const int kBulkWrite = 2, kBulkRead = 3;  // their places in the table
  const int kSizes = sizeof kSizesMB / sizeof kSizesMB[0];
  double seconds[kOperations][kSizes] = {};
  int failed = 0;

  // The best run, and the first (a write's first run may find no released
  // block to reuse).
  printf("%-18s %4s %10s %10s %12s\n", "operation", "MB", "seconds", "MB/s", "first run s");
  for (int k = 0; k < kSizes; ++k) {
    int mb = kSizesMB[k];
    Subject subject;
    if (!prepare(subject, mb * kMB, file)) {
      printf("%d MB: cannot prepare the streams\n", mb);
      ++failed;
      continue;
    }
    for (int o = 0; o < kOperations; ++o) {
      // Best of several runs, 64 MB in all but at least three, against noise.
      int runs = 64 / mb < 3 ? 3 : 64 / mb;
      double best = 0, first = 0;
      bool ok = true;
      for (int r = 0; r < runs && ok; ++r) {
        double start = now();
        ok = operations[o].run(subject);
        double took = now() - start;
        if (r == 0) first = took;
        if (r == 0 || took < best) best = took;
      }
      if (!ok) {
        printf("%-18s %4d FAILED\n", operations[o].name, mb);
        ++failed;
        continue;
      }
      seconds[o][k] = best;
      printf("%-18s %4d %10.6f %10.1f %12.6f\n", operations[o].name, mb, best, best > 0 ? mb / best : 0.0, first);
    }
  }
  DeleteFileA(file.c_str());

  printf("\ntime per MB at %d MB / at %d MB (linear: about 1)\n", kSizesMB[kSizes - 1], kSizesMB[0]);
  for (int o = 0; o < kOperations; ++o) {
    double first = seconds[o][0] / kSizesMB[0], last = seconds[o][kSizes - 1] / kSizesMB[kSizes - 1];
    if (first > 0 && last > 0) printf("%-18s %10.2f\n", operations[o].name, last / first);
  }
  printf("\nbulk write time / bulk read time (goal: under 10)\n");
  for (int k = 0; k < kSizes; ++k)
    if (seconds[kBulkWrite][k] > 0 && seconds[kBulkRead][k] > 0)
      printf("%4d MB %10.2f\n", kSizesMB[k], seconds[kBulkWrite][k] / seconds[kBulkRead][k]);
  return failed ? 1 : 0;
}
