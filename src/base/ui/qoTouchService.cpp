/*
 * Wraps the Windows touch calls behind virtual methods and keeps one process-wide service pointer.
 * For a WM_TOUCH message a caller runs readInputs, walks the records through input and then calls
 * closeInputs with the same lParam. The records live in a buffer the service owns, which a later
 * readInputs overwrites or replaces.
 */
#include "qoTouchService.h"

#include <new>

static qoTouchService* s_service = nullptr;

qoTouchService::qoTouchService() : inputs(nullptr), inputCount(0), inputCapacity(0) {}

qoTouchService::~qoTouchService() { delete[] inputs; }

bool qoTouchService::registerWindow(HWND hwnd, ULONG flags) {
  return RegisterTouchWindow(hwnd, flags) != FALSE;
}

bool qoTouchService::unregisterWindow(HWND hwnd) { return UnregisterTouchWindow(hwnd) != FALSE; }

int qoTouchService::readInputs(WPARAM wParam, LPARAM lParam) {
  inputCount = 0;
  // The low word of wParam is the record count of the message.
  int n = (int)LOWORD(wParam);
  if (n <= 0) return 0;
  if (n > inputCapacity) {
    // Allocated before the old block goes, so a failed allocation leaves buffer and capacity
    // matching. A block made for 4 records also serves a later message of 3.
    TOUCHINPUT* block = new (std::nothrow) TOUCHINPUT[n];
    if (!block) return 0;
    delete[] inputs;
    inputs = block;
    inputCapacity = n;
  }
  if (!GetTouchInputInfo((HTOUCHINPUT)lParam, (UINT)n, inputs, (int)sizeof(TOUCHINPUT))) return 0;
  inputCount = n;
  return n;
}

const TOUCHINPUT* qoTouchService::input(int i) const {
  if (i < 0 || i >= inputCount) return nullptr;
  return inputs + i;
}

bool qoTouchService::closeInputs(LPARAM lParam) {
  return CloseTouchInputHandle((HTOUCHINPUT)lParam) != FALSE;
}

qoTouchService* qoTouchService::instance() { return s_service; }

qoTouchService* qoTouchService::install(qoTouchService* service) {
  qoTouchService* previous = s_service;
  s_service = service;
  return previous;
}

bool qoTouchService::close() {
  delete s_service;
  s_service = nullptr;
  return true;
}
