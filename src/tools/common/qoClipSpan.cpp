/*
 * Cuts spans to a window one axis at a time; the area forms run the span form on both axes and
 * merge the two answers in combined. Results go back through the reference arguments. The second
 * axis is worked on even when the first answers 0, so after a 0 the arguments may already have
 * changed.
 */
#include "qoClipSpan.h"

// Spans are worked out in 64 bits: start + length must not wrap.
int clipSpan(int low, int windowLength, int& start, int& index, int& length) {
  if (length <= 0) return 0;
  long long high = (long long)low + windowLength;
  long long end = (long long)start + length;
  if (end <= low || start >= high) return 0;
  if (start >= low && end <= high) return 1;
  // With low 10, window 20, start 5, index 0 and length 40, end drops from 45 to 30, index becomes
  // 5, start 10 and length 20.
  if (end > high) end = high;
  if (start < low) {
    index += low - start;
    start = low;
  }
  length = (int)(end - start);
  return length > 0 ? -1 : 0;
}

static int combined(int x, int y) {
  if (x == 0 || y == 0) return 0;
  if (x == -1 || y == -1) return -1;
  return 1;
}

int clipArea(int lowX, int windowWidth, int& startX, int& indexX, int& width, int lowY,
             int windowHeight, int& startY, int& indexY, int& height) {
  int x = clipSpan(lowX, windowWidth, startX, indexX, width);
  int y = clipSpan(lowY, windowHeight, startY, indexY, height);
  return combined(x, y);
}

int clipSteppedSpan(int low, int windowLength, int& start, int& index, int& count, int step,
                    int& head, int& tail) {
  // The cells are counted by dividing by their width: without a width
  // there is nothing to clip.
  if (step <= 0) return 0;
  head = 0;
  tail = 0;
  if (count == 0) return 0;
  long long high = (long long)low + windowLength;
  long long end = (long long)start + (long long)count * step;
  if (start >= low && end <= high) return 1;
  if (start >= high || end <= low) return 0;
  // For low 15, window 10, start 0, count 5 and step 10, this cut leaves count 2 and tail 5; the
  // one at the start then adds 1 to index and leaves count 0 and head 5.
  if (end > high) {
    count -= (int)((end - high) / step);
    tail = (int)((high - start) % step);
    if (tail != 0) --count;
  }
  if (start < low) {
    int n = (int)(((long long)low - start) / step);
    start = low;
    index += n;
    count -= n;
    head = (int)((end - low) % step);
    if (head != 0) --count;
    // A single cell covers the whole window, so both cuts may have hit it and left count at -1; it
    // is reported as head alone.
    if (head > windowLength) {
      head = windowLength;
      tail = 0;
      count = 0;
    }
  }
  return (head == 0 && count == 0 && tail == 0) ? 0 : -1;
}

int clipSteppedArea(int lowX, int windowWidth, int& startX, int& indexX, int& countX, int stepX,
                    int& headX, int& tailX, int lowY, int windowHeight, int& startY, int& indexY,
                    int& countY, int stepY, int& headY, int& tailY) {
  int x = clipSteppedSpan(lowX, windowWidth, startX, indexX, countX, stepX, headX, tailX);
  int y = clipSteppedSpan(lowY, windowHeight, startY, indexY, countY, stepY, headY, tailY);
  return combined(x, y);
}
