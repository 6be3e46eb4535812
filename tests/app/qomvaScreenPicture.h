#pragma once
// The score screen as it stands on the display, for the tests that drive
// the staged program: its client pixels read back, and the staff lines and
// bar lines found in them by their dark ink.

#include <windows.h>

#include <vector>

// The client area of a window, one COLORREF per pixel, row by row.
struct Picture {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF at(int x, int y) const { return pixels[y * width + x]; }
  bool dark(int x, int y) const {
    COLORREF c = at(x, y);
    return GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
  }
};

inline Picture capture(HWND window) {
  Picture picture;
  RECT client;
  if (!GetClientRect(window, &client)) return picture;
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  picture.width = client.right;
  picture.height = client.bottom;
  if (picture.width <= 0 || picture.height <= 0) return picture;
  HDC screenDc = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screenDc);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, picture.width, picture.height, screenDc, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const unsigned char* bytes = static_cast<const unsigned char*>(bits);
  picture.pixels.resize((size_t)picture.width * picture.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = RGB(bytes[i * 4 + 2], bytes[i * 4 + 1], bytes[i * 4]);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screenDc);
  return picture;
}

// A horizontal line of ink at least this long in one pixel row.
const int kStaffRun = 200;

struct StaffLine {
  int y, left, right;
};

// Every pixel row holding a dark run of kStaffRun pixels or more (its
// longest run), top to bottom.
inline std::vector<StaffLine> staffLines(const Picture& picture) {
  std::vector<StaffLine> lines;
  for (int y = 0; y < picture.height; ++y) {
    int bestLeft = 0, bestLength = 0, start = -1;
    for (int x = 0; x <= picture.width; ++x) {
      bool ink = x < picture.width && picture.dark(x, y);
      if (ink && start < 0) start = x;
      if (!ink && start >= 0) {
        if (x - start > bestLength) bestLength = x - start, bestLeft = start;
        start = -1;
      }
    }
    if (bestLength >= kStaffRun) lines.push_back({y, bestLeft, bestLeft + bestLength - 1});
  }
  return lines;
}

// Lines one or two pixels thick count once.
inline std::vector<StaffLine> distinctLines(const std::vector<StaffLine>& rows) {
  std::vector<StaffLine> lines;
  for (const StaffLine& row : rows)
    if (lines.empty() || row.y > lines.back().y + 2) lines.push_back(row);
  return lines;
}

inline int darkPixels(const Picture& picture, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (x >= 0 && y >= 0 && x < picture.width && y < picture.height && picture.dark(x, y)) ++count;
  return count;
}

// The columns between the staff's top and bottom line that are ink from
// one to the other (bar lines; a thick one counts once), left to right.
inline std::vector<int> barLineColumns(const Picture& picture, int top, int bottom, int left,
                                       int right) {
  std::vector<int> columns;
  for (int x = left; x <= right && x < picture.width; ++x) {
    bool ink = true;
    for (int y = top; y <= bottom && ink; ++y) ink = picture.dark(x, y);
    if (!ink) continue;
    if (!columns.empty() && x <= columns.back() + 2) {
      columns.back() = x;
      continue;
    }
    columns.push_back(x);
  }
  return columns;
}
