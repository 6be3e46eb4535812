#pragma once
// The boxes the uninstaller shows, recorded by a scripted answerer in
// place of MessageBoxA.
#include <windows.h>

#include <string>
#include <vector>

struct UninstallBox {
  HWND owner;
  std::string text;
  std::string caption;
  unsigned style;
};

inline std::vector<UninstallBox>& shownBoxes() {
  static std::vector<UninstallBox> boxes;
  return boxes;
}

// Answers OK.
inline int recordUninstallBox(HWND owner, const char* text, const char* caption, unsigned style) {
  shownBoxes().push_back({owner, text, caption, style});
  return IDOK;
}
