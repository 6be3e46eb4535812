#pragma once
// The program's own count of the GDI objects it holds (pens, brushes,
// fonts, bitmaps and memory or printer contexts): every creation and
// deletion in this folder goes through here, so a test can see what a
// round of work leaves behind where the system cannot tell (Wine's
// GetGuiResources answers 0). Safe from any thread.

class qoGdiCount {
public:
  // A handle a creation call just answered; counted when not null.
  template <class Handle>
  static Handle made(Handle handle) {
    if (handle) added();
    return handle;
  }
  // DeleteObject / DeleteDC; the count drops only when the system deleted
  // the object. The system's answer.
  static bool deleteObject(void* object);
  static bool deleteDc(void* dc);
  // Objects made and not yet deleted.
  static long live();

private:
  static void added();
};
