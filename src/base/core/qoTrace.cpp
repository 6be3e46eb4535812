#include "qoTrace.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <algorithm>
#include <atomic>

#include "qoRenderThread.h"
#include "qoTraceRender.h"

// Written only by traceOpen, which the program calls once at start-up.
static char logPath[2048] = "trace.log";
static bool logOn = false;

bool traceOpen(const char* path) {
  if (!path) path = "";
  size_t n = strlen(path);
  if (n > sizeof(logPath) - 1) n = sizeof(logPath) - 1;
  memcpy(logPath, path, n);
  logPath[n] = '\0';
  FILE* f = fopen(logPath, "w");
  if (!f) return false;
  fclose(f);
  logOn = true;
  return true;
}

bool traceTimestamp(char* out) {
  time_t now = time(nullptr);
  // msvcrt's localtime keeps its result per thread.
  const struct tm* t = (now == (time_t)-1) ? nullptr : localtime(&now);
  if (!t) {
    strcpy(out, "1970-01-01 00:00:00");
    return false;
  }
  snprintf(out, 20, "%04d-%02d-%02d %02d:%02d:%02d", t->tm_year + 1900, t->tm_mon + 1, t->tm_mday,
           t->tm_hour, t->tm_min, t->tm_sec);
  return true;
}

// ---- The render threads' lines

namespace {

const int kRenderSlots = 64;
const int kRenderLine = 160;

// A slot is free (0), being written (1) or holds a line (2); seq orders
// the lines, as several render threads may log at once.
struct RenderLine {
  std::atomic<int> state;
  unsigned seq;
  bool raw;
  char text[kRenderLine];
};

RenderLine g_renderLines[kRenderSlots];
std::atomic<unsigned> g_renderSeq(0);
std::atomic<int> g_renderLost(0);

bool keepRenderLine(bool raw, const char* format, va_list args) {
  const unsigned seq = g_renderSeq.fetch_add(1, std::memory_order_relaxed);
  for (int probe = 0; probe < kRenderSlots; ++probe) {
    RenderLine& line = g_renderLines[(seq + probe) % kRenderSlots];
    int free = 0;
    if (!line.state.compare_exchange_strong(free, 1, std::memory_order_acquire)) continue;
    line.seq = seq;
    line.raw = raw;
    if (vsnprintf(line.text, sizeof line.text, format, args) < 0) line.text[0] = '\0';
    line.state.store(2, std::memory_order_release);
    return true;
  }
  g_renderLost.fetch_add(1, std::memory_order_relaxed);
  return true;
}

}  // namespace

int traceRenderPending() {
  int n = 0;
  for (RenderLine& line : g_renderLines)
    if (line.state.load(std::memory_order_acquire) == 2) ++n;
  return n;
}

int traceFlushRender() {
  if (qoRenderThread::current()) return 0;
  int ready[kRenderSlots];
  int n = 0;
  for (int i = 0; i < kRenderSlots; ++i)
    if (g_renderLines[i].state.load(std::memory_order_acquire) == 2) ready[n++] = i;
  // In the order they were made: the counter may wrap, and every kept
  // line is within a few hundred of the others, so the signed difference
  // orders them.
  std::sort(ready, ready + n,
            [](int a, int b) { return (int)(g_renderLines[a].seq - g_renderLines[b].seq) < 0; });
  for (int i = 0; i < n; ++i) {
    RenderLine& line = g_renderLines[ready[i]];
    if (line.raw) traceLogRaw("%s", line.text);
    else traceLog("%s", line.text);
    line.state.store(0, std::memory_order_release);
  }
  const int lost = g_renderLost.exchange(0, std::memory_order_relaxed);
  // Lines lost to a full store: more than it holds between two flushes.
  if (lost > 0) traceLog("E:%s:%d\n", "qoTrace", 1);
  return n;
}

bool traceLog(const char* format, ...) {
  if (!logOn) return true;
  if (qoRenderThread::current()) {
    va_list args;
    va_start(args, format);
    keepRenderLine(false, format, args);
    va_end(args);
    return true;
  }
  char stamp[32];
  traceTimestamp(stamp);
  char message[1024];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  if (n < 0) message[0] = '\0';
  FILE* f = fopen(logPath, "a");
  if (!f) return false;
  fprintf(f, "\"%s\" %s", stamp, message);
  fclose(f);
  return true;
}

bool traceLogRaw(const char* format, ...) {
  if (!logOn) return true;
  if (qoRenderThread::current()) {
    va_list args;
    va_start(args, format);
    keepRenderLine(true, format, args);
    va_end(args);
    return true;
  }
  FILE* f = fopen(logPath, "a");
  if (!f) return false;
  va_list args;
  va_start(args, format);
  vfprintf(f, format, args);
  va_end(args);
  fclose(f);
  return true;
}

bool debugTrace(const char* format, ...) {
  (void)format;
  return true;
}
