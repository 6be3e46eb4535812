#include "qoClipboard.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "qoStr.h"
#include "qoTrace.h"

static const char* const kTag = "qoClipboard";

// With the clipboard open: empties it and hands it a copy of text.
static bool placeText(const qoStr& text) {
  SIZE_T size = (SIZE_T)text.length() + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) {
    traceLog("E:%s:%d\n", kTag, 20);
    return false;
  }
  void* data = GlobalLock(block);
  if (!data) {
    GlobalFree(block);
    traceLog("E:%s:%d\n", kTag, 25);
    return false;
  }
  memcpy(data, text.text(), size);
  GlobalUnlock(block);
  EmptyClipboard();
  // The clipboard owns the block only once it has taken it.
  if (!SetClipboardData(CF_TEXT, block)) {
    GlobalFree(block);
    traceLog("E:%s:%d\n", kTag, 30);
    return false;
  }
  return true;
}

// Another program may hold the clipboard for a moment (it is one for the
// whole desktop): a few short waits before giving up.
static bool openClipboardWaiting() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(10);
  }
  return false;
}

bool clipboardSetText(qoStr text) {
  if (!openClipboardWaiting()) return false;
  bool placed = placeText(text);
  CloseClipboard();
  return placed;
}

bool clipboardHasText(unsigned int format) {
  // An empty clipboard answers 0, which is no format.
  if (format == 0) return false;
  UINT formats[1] = {format};
  return GetPriorityClipboardFormat(formats, 1) == (int)format;
}

qoStr clipboardGetText() {
  qoStr text("");
  if (!clipboardHasText(CF_TEXT) || !openClipboardWaiting()) return text;
  HANDLE block = GetClipboardData(CF_TEXT);
  const char* data = block ? (const char*)GlobalLock(block) : nullptr;
  if (data) {
    // The block may lack its NUL: stop at its size.
    SIZE_T size = GlobalSize(block);
    SIZE_T length = 0;
    while (length < size && data[length]) ++length;
    text = std::string(data, length).c_str();
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}
