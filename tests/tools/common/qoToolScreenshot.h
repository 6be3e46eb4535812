#pragma once
// A window's client area as it stands on the display, read back from the
// screen: what a user of the tool sees, controls and all.

#include <windows.h>

#include <vector>

struct ToolScreenshot {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF at(int x, int y) const { return pixels[(size_t)y * width + x]; }
  // The rightmost column in [left, right) of the rows [top, bottom) holding
  // a pixel other than background; -1 when there is none.
  int rightmostInk(int left, int right, int top, int bottom, COLORREF background) const {
    for (int x = right - 1; x >= left; --x)
      for (int y = top; y < bottom; ++y)
        if (at(x, y) != background) return x;
    return -1;
  }
  int leftmostInk(int left, int right, int top, int bottom, COLORREF background) const {
    for (int x = left; x < right; ++x)
      for (int y = top; y < bottom; ++y)
        if (at(x, y) != background) return x;
    return -1;
  }
};

// Copies the window's client area from the screen into shot (sized).
inline void readToolScreen(HWND window, ToolScreenshot& shot) {
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shot.width;
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.width, shot.height, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const unsigned char* bytes = static_cast<const unsigned char*>(bits);
  shot.pixels.resize((size_t)shot.width * shot.height);
  for (size_t i = 0; i < shot.pixels.size(); ++i)
    shot.pixels[i] = RGB(bytes[i * 4 + 2], bytes[i * 4 + 1], bytes[i * 4]);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// True when every sampled point of the window's client area shows the
// window itself (or one of its children), not another program's window.
inline bool toolWindowUncovered(HWND window, HWND root, const RECT& client) {
  const int xs[3] = {0, client.right / 2, client.right - 1};
  const int ys[3] = {0, client.bottom / 2, client.bottom - 1};
  for (int x : xs)
    for (int y : ys) {
      POINT p = {x, y};
      ClientToScreen(window, &p);
      HWND at = WindowFromPoint(p);
      if (!at || GetAncestor(at, GA_ROOT) != root) return false;
    }
  // A smaller window can cover part of the area between the sampled points:
  // every visible window above ours in the z-order is checked too.
  POINT topLeft = {0, 0}, bottomRight = {client.right, client.bottom};
  ClientToScreen(window, &topLeft);
  ClientToScreen(window, &bottomRight);
  const RECT area = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  for (HWND above = GetWindow(root, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
    RECT r, both;
    if (IsWindowVisible(above) && GetWindowRect(above, &r) && IntersectRect(&both, &r, &area))
      return false;
  }
  return true;
}

inline ToolScreenshot screenshotOf(HWND window) {
  ToolScreenshot shot;
  RECT client;
  if (!GetClientRect(window, &client)) return shot;
  // Other test programs share the display and lift their own windows too:
  // the window is lifted above theirs and painted again, and the screen is
  // read only while no other window covers it (tried again for a while
  // when one does).
  HWND root = GetAncestor(window, GA_ROOT);
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  shot.width = client.right;
  shot.height = client.bottom;
  if (shot.width <= 0 || shot.height <= 0) return shot;
  for (int attempt = 0; attempt < 60; ++attempt) {
    SetWindowPos(root, HWND_TOPMOST, 0, 0, 0, 0, keep);
    RedrawWindow(root, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    if (toolWindowUncovered(window, root, client)) {
      readToolScreen(window, shot);
      if (toolWindowUncovered(window, root, client)) break;
    }
    Sleep(50);
  }
  // Still covered after three seconds: read what the screen shows, so the
  // caller's checks report it.
  if (shot.pixels.empty()) readToolScreen(window, shot);
  SetWindowPos(root, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
  return shot;
}
