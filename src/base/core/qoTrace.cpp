#include "qoTrace.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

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

bool traceLog(const char* format, ...) {
  if (!logOn) return true;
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
