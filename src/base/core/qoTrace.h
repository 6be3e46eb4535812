#pragma once
// The trace log: one text file that any code appends a line to.
//
// Nothing is written until traceOpen; opening empties the file. Every line is
// written with its own open, write and close, so the file is complete up to
// the last line even when the program dies. No lock: any thread may log.
//
// Failed checks log exactly one line in the form
//   traceLog("E:%s:%d\n", "qoString", 125);   // error
//   traceLog("W:%s:%d\n", "qoString", 185);   // warning
// with the class's log tag and a number fixed per check.

#define QO_TRACE_PRINTF(fmt, args) __attribute__((format(gnu_printf, fmt, args)))

// Switches logging to path (at most 2047 bytes) and creates or empties that
// file. Answers false when the file cannot be created: the path is replaced
// anyway and logging stays on or off as it was.
bool traceOpen(const char* path);

// Appends "\"<local time>\" <message>"; the caller supplies the line end.
// The message is at most 1023 bytes (longer ones are cut). Answers true and
// writes nothing while logging is off; false when the file cannot be opened.
bool traceLog(const char* format, ...) QO_TRACE_PRINTF(1, 2);

// Appends the message alone, with no time and no length limit.
bool traceLogRaw(const char* format, ...) QO_TRACE_PRINTF(1, 2);

// Writes the local time as "YYYY-MM-DD hh:mm:ss" into out (at least 20
// bytes); "1970-01-01 00:00:00" and false when the time cannot be read.
bool traceTimestamp(char* out);

// The debug dump channel of timeline and table dumps: writes nothing.
bool debugTrace(const char* format, ...) QO_TRACE_PRINTF(1, 2);
