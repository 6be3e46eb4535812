#pragma once
// Counts the bytes the fuzz executable allocates: the global operator new
// and delete are replaced here, and malloc, calloc, realloc and free are
// wrapped at link time (-Wl,--wrap), so the program's own allocation paths
// (new (std::nothrow) and the text blocks' malloc) are both counted. Sizes
// come from the C library's block size, so a free needs no table. The
// pixels of DIB sections (the bitmaps' surfaces) count too, from their
// creation to their DeleteObject.
#include <cstddef>

class qoFuzzAlloc {
public:
  // Starts a count: the peak so far becomes what is live now and the
  // largest request 0.
  static void begin();
  // Bytes live at the peak since begin, above what was live then.
  static long long peak();
  // The largest single request since begin, granted or refused.
  static long long largestRequest();
  // Bytes live now.
  static long long live();
};
