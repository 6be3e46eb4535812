#pragma once
// The trace lines of the render threads. A thread inside a
// qoRenderThread::Scope never touches the file: traceLog and traceLogRaw
// format its line into one of a fixed set of slots (no heap, no lock, no
// file) and a thread outside writes them later, in the order they were
// made, stamped with the time they are written. A line for which no slot
// is free is counted, and the count written as one line.

// Outside the render threads (a call from a marked thread does nothing):
// writes the kept lines and the lost count; answers the lines written.
int traceFlushRender();

// Lines kept and not yet written.
int traceRenderPending();
