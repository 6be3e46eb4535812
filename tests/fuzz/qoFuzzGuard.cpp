/*
 * run hands a job to one worker thread through the start event, then waits on the done event and
 * the thread handle together, so either a finished job or the worker's end wakes it. onException
 * notes the code and address in g_worker and diverts the worker into ExitThread, which signals
 * that handle. After a crash or a hang, run replaces the thread and both events before it returns.
 */
#include "qoFuzzGuard.h"

#include <windows.h>

#include <cstdint>

namespace {

// The worker's state, shared with the handler (one guard per process).
struct Worker {
  HANDLE thread = nullptr;
  DWORD id = 0;
  HANDLE start = nullptr;
  HANDLE done = nullptr;
  void (*job)(void*) = nullptr;
  void* arg = nullptr;
  volatile bool quit = false;
  volatile unsigned code = 0;
  void* volatile address = nullptr;
};

Worker g_worker;
PVOID g_handler = nullptr;
// Where the exit routine runs: the faulting stack may be exhausted.
alignas(16) unsigned char g_exitStack[64 * 1024];

const DWORD kCrashExit = 0xC0DEu;

void exitAfterFault() { ExitThread(kCrashExit); }

LONG CALLBACK onException(EXCEPTION_POINTERS* info) {
  // A vectored handler sees the exceptions of the whole process; those of other threads are passed
  // on.
  if (GetCurrentThreadId() != g_worker.id) return EXCEPTION_CONTINUE_SEARCH;
  DWORD code = info->ExceptionRecord->ExceptionCode;
  // Only errors: informational codes (debug output, thread names) pass.
  if ((code & 0xF0000000u) != 0xC0000000u) return EXCEPTION_CONTINUE_SEARCH;
  g_worker.code = code;
  g_worker.address = info->ExceptionRecord->ExceptionAddress;
  CONTEXT* c = info->ContextRecord;
  uintptr_t top = (uintptr_t)(g_exitStack + sizeof g_exitStack) & ~(uintptr_t)15;
  // On x64 a function is entered with Rsp 8 below a multiple of 16. The exit routine never
  // returns, so no return address is stored there.
  c->Rsp = top - 8;  // as after a call
  c->Rip = (DWORD64)(uintptr_t)&exitAfterFault;
  return EXCEPTION_CONTINUE_EXECUTION;
}

DWORD WINAPI workerLoop(void*) {
  for (;;) {
    WaitForSingleObject(g_worker.start, INFINITE);
    // Quitting uses the same start event as a job, so the flag is looked at before job is called.
    if (g_worker.quit) return 0;
    g_worker.job(g_worker.arg);
    SetEvent(g_worker.done);
  }
}

}  // namespace

qoFuzzGuard::qoFuzzGuard() {
  g_handler = AddVectoredExceptionHandler(1, onException);
  startWorker();
}

qoFuzzGuard::~qoFuzzGuard() {
  stopWorker();
  if (g_handler) RemoveVectoredExceptionHandler(g_handler);
  g_handler = nullptr;
}

bool qoFuzzGuard::startWorker() {
  // Both events reset themselves when a wait takes them, so one signal runs one job.
  g_worker.start = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  g_worker.done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  g_worker.quit = false;
  // 8 MB of stack: deep but finite recursion in a reader is a fault to
  // find, not a stack too small.
  g_worker.thread = CreateThread(nullptr, 8 << 20, workerLoop, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION,
                                 &g_worker.id);
  return g_worker.thread && g_worker.start && g_worker.done;
}

bool qoFuzzGuard::stopWorker() {
  // run has already closed and cleared the handle after a crash or a hang; then only the events
  // are closed here.
  if (g_worker.thread) {
    g_worker.quit = true;
    SetEvent(g_worker.start);
    if (WaitForSingleObject(g_worker.thread, 2000) != WAIT_OBJECT_0) TerminateThread(g_worker.thread, 1);
    CloseHandle(g_worker.thread);
  }
  if (g_worker.start) CloseHandle(g_worker.start);
  if (g_worker.done) CloseHandle(g_worker.done);
  g_worker.thread = g_worker.start = g_worker.done = nullptr;
  g_worker.id = 0;
  return true;
}

qoFuzzGuard::Outcome qoFuzzGuard::run(void (*job)(void*), void* arg, int timeoutMs, unsigned* code,
                                      void** address) {
  if (!g_worker.thread && !startWorker()) return crashed;
  g_worker.job = job;
  g_worker.arg = arg;
  g_worker.code = 0;
  g_worker.address = nullptr;
  // Signalled last: the worker may read job and arg at once.
  SetEvent(g_worker.start);
  HANDLE both[2] = {g_worker.done, g_worker.thread};
  DWORD r = WaitForMultipleObjects(2, both, FALSE, (DWORD)timeoutMs);
  // With both handles signalled the lower index wins, so a job that got to its end counts as
  // finished.
  if (r == WAIT_OBJECT_0) return finished;
  if (r == WAIT_OBJECT_0 + 1) {
    if (code) *code = g_worker.code;
    if (address) *address = g_worker.address;
    CloseHandle(g_worker.thread);
    g_worker.thread = nullptr;
    stopWorker();
    startWorker();
    return crashed;
  }
  TerminateThread(g_worker.thread, 2);
  WaitForSingleObject(g_worker.thread, 2000);
  CloseHandle(g_worker.thread);
  g_worker.thread = nullptr;
  // New events too: a done signal set just as the time ran out would otherwise end the next call's
  // wait early.
  stopWorker();
  startWorker();
  return hung;
}
