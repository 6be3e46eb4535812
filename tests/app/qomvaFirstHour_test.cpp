// A new user's first hour with the staged program, driven from outside as
// the main road is: the user environment `make run` prepares (the document
// root, and a first settings file written by `make run`'s own settings
// helper with the MIDI MAPPER reference "no device" on a machine with a
// wave output and no MIDI output, so AUDIO mode), then every menu of the
// menu bar opened and each item found drawn, notes entered with the status
// line showing where the pointer is, Play answered with "no device" (the
// program runs without Wine's audio drivers), a WAVE file exported through
// the export command with the default score's factory instruments (the
// host's music check reads it: tools/music-check.py), the score saved and
// reopened, a MIDI file exported through the export command with the
// part's program before its first note (the host's readers check it:
// tools/smf-check.sh), page 1 exported as a bitmap through the print
// dialog with each clef found on its staff lines, and the program closed
// with exit code 0 and no box but the ones a user is meant to see.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../playback/qocOutFolders.h"
#include "qoFileAccess.h"
#include "qoTestProcess.h"
#include "qoaTestFiles.h"
#include "qomvaProgramDriver.h"
#include "qomvaScreenPicture.h"
#include "qomvaStagedProgram.h"
#include "qocModuleInstRef.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPartSoundRef.h"

namespace {

const int kEighthCommand = 8016;
// Wine's ALSA driver's settings: extra ALSA devices it offers.
const char* const kAlsaDriverKey = "Software\\Wine\\Drivers\\winealsa.drv";
const int kWaveExportCommand = 5008, kPlayCommand = 5012, kStopCommand = 5014;
// The WAVE export dialog's field for the silence after the end, in seconds.
const int kWaveAfterField = 1007;
const int kRowUpCommand = 8022, kRowDownCommand = 8023;

// What the print dialog's "ﾋﾞｯﾄﾏｯﾌﾟで開く" says when no viewer is set: the
// one box a new user may meet in this hour.
const char* const kNoViewerText = "環境設定でビットマップ表示ソフトの設定を行ってください。";

// ---- Menus ----

// A menu of the menu bar as a user opens it: its mnemonic, its name, how
// many items it holds, and the mnemonic of the submenu among them (0: none).
struct HourMenu {
  char key;
  const char* name;
  int items;
  char submenu;
};

const HourMenu kHourMenus[] = {
    {'f', "ファイル", 15, 'h'}, {'e', "編集", 7, 0},     {'t', "ツール", 6, 0}, {'m', "MIDI", 4, 's'},
    {'a', "AUDIO", 5, 0},       {'s', "環境設定", 5, 0}, {'h', "ヘルプ", 2, 0},
};

// An item's text starts right of the icon column (16 pixels and a margin).
const int kHourTextLeft = 22;
// Pixels of text in an item's row: a caption of one character has more.
const int kHourMinTextInk = 12;

struct HourPopups {
  DWORD process;
  std::vector<HWND> windows;  // topmost first
};

BOOL CALLBACK hourPopupVisit(HWND window, LPARAM parameter) {
  HourPopups& popups = *reinterpret_cast<HourPopups*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == popups.process && IsWindowVisible(window) && roadClass(window) == "#32768")
    popups.windows.push_back(window);
  return TRUE;
}

std::vector<HWND> hourPopups(const Road& road) {
  HourPopups popups{road.process, {}};
  EnumWindows(hourPopupVisit, reinterpret_cast<LPARAM>(&popups));
  return popups.windows;
}

bool hourInMenuMode(const Road& road) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  DWORD thread = GetWindowThreadProcessId(road.main, nullptr);
  return thread && GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMENUMODE);
}

bool hourSamePicture(const Picture& a, const Picture& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// A run of rows of a picture.
struct HourBand {
  int top = -1, bottom = -1;
  bool empty() const { return top < 0; }
  bool operator==(const HourBand& other) const { return top == other.top && bottom == other.bottom; }
};

// The window's picture once it has changed from before and settled (the
// same on `steady` captures running, 60 ms apart: a menu draws its items
// one by one); after limitMs without a change, the picture as it stands.
Picture hourSettled(HWND window, const Picture& before, DWORD limitMs, int steady = 2) {
  Picture now = capture(window);
  for (DWORD waited = 0; waited < limitMs && hourSamePicture(now, before); waited += 50) {
    Sleep(50);
    now = capture(window);
  }
  for (int same = 1, tries = 0; same < steady && tries < 40; ++tries) {
    Sleep(60);
    Picture again = capture(window);
    same = hourSamePicture(again, now) ? same + 1 : 1;
    now = again;
  }
  return now;
}

int hourLuminance(COLORREF c) { return (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100; }

// Pixels of text in a band of a menu picture: right of the icon column,
// clearly darker or lighter than the band's most common colour.
int hourTextInk(const Picture& picture, const HourBand& band) {
  std::map<COLORREF, int> counts;
  for (int y = band.top; y <= band.bottom; ++y)
    for (int x = 0; x < picture.width; ++x) ++counts[picture.at(x, y)];
  COLORREF background = 0;
  int most = -1;
  for (const auto& entry : counts)
    if (entry.second > most) most = entry.second, background = entry.first;
  int ink = 0;
  for (int y = band.top; y <= band.bottom; ++y)
    for (int x = kHourTextLeft; x < picture.width - 4; ++x)
      if (std::abs(hourLuminance(picture.at(x, y)) - hourLuminance(background)) > 60) ++ink;
  return ink;
}

void hourKey(const Road& road, UINT message, WPARAM key) {
  PostMessageA(road.main, message, key, 1);
}

// What walking an open popup found: the rows of its items in order, and
// what was wrong.
struct HourWalk {
  std::vector<HourBand> rows;
  std::vector<std::string> faults;
};

// The rows of a menu picture painted in the selection's colour (the
// longest run of rows more than half of which it fills); empty when no
// item shows as selected.
HourBand hourSelectedRows(const Picture& picture) {
  const COLORREF marks[] = {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_MENUHILIGHT)};
  HourBand best, run;
  for (int y = 0; y <= picture.height; ++y) {
    int marked = 0;
    for (int x = 0; y < picture.height && x < picture.width; ++x)
      marked += picture.at(x, y) == marks[0] || picture.at(x, y) == marks[1] ? 1 : 0;
    if (y < picture.height && marked * 2 > picture.width) {
      if (run.empty()) run.top = y;
      run.bottom = y;
      continue;
    }
    if (!run.empty() && (best.empty() || run.bottom - run.top > best.bottom - best.top)) best = run;
    run = HourBand();
  }
  return best;
}

// Walks the open popup, whose first item is selected, with the arrow key:
// every item is selected in turn, and the rows shown selected are the
// item's; its text must be drawn there while another item is selected.
// expected: the item count, or 0 when it is not known (the walk then ends
// when the first item is selected again).
HourWalk hourWalkPopup(const Road& road, HWND popup, const std::string& name, int expected) {
  HourWalk walk;
  // A popup just shown may take a moment before its selection is painted.
  std::vector<Picture> shots = {hourSettled(popup, Picture(), 1500, 6)};
  walk.rows.push_back(hourSelectedRows(shots[0]));
  int limit = expected > 0 ? expected : 40;
  bool wrapped = false;
  for (int step = 1; step <= limit; ++step) {
    hourKey(road, WM_KEYDOWN, VK_DOWN);
    // A loaded machine may take a while to paint the new selection.
    shots.push_back(hourSettled(popup, shots.back(), 3000));
    HourBand row = hourSelectedRows(shots.back());
    if (!walk.rows[0].empty() && row == walk.rows[0]) {
      wrapped = true;
      break;
    }
    walk.rows.push_back(row);
  }
  // Without the wrap the last step's item is not known.
  const size_t items = !wrapped && expected > 0 ? std::min(walk.rows.size(), (size_t)expected) : walk.rows.size();
  for (size_t i = 0; i < items; ++i) {
    std::ostringstream fault;
    const HourBand& row = walk.rows[i];
    if (row.empty()) {
      fault << name << ": item " << i + 1 << " is not drawn (it does not show as selected)";
    } else {
      // The item's text as it stands unselected: when the next item (or
      // the one before) is selected; a single item only selected.
      const Picture& other = shots[i + 1 < shots.size() ? i + 1 : (i > 0 ? i - 1 : i)];
      int ink = hourTextInk(other, row);
      if (ink < kHourMinTextInk)
        fault << name << ": item " << i + 1 << " (rows " << row.top << "-" << row.bottom
              << ") has no text drawn (" << ink << " pixels of ink)";
    }
    if (!fault.str().empty()) walk.faults.push_back(fault.str());
  }
  if (!wrapped) {
    std::ostringstream fault;
    fault << name << ": after " << limit << " steps the first item was not selected again"
          << (expected > 0 ? " (items not drawn, or more than " + std::to_string(expected) + ")" : "");
    walk.faults.push_back(fault.str());
  } else if (expected > 0 && (int)items != expected) {
    std::ostringstream fault;
    fault << name << ": " << items << " items, expected " << expected;
    walk.faults.push_back(fault.str());
  }
  return walk;
}

// Waits for a popup that is not among those given; null after 5 s.
HWND hourNewPopup(const Road& road, const std::vector<HWND>& known) {
  for (DWORD waited = 0; waited < 5000; waited += 50) {
    for (HWND window : hourPopups(road))
      if (std::find(known.begin(), known.end(), window) == known.end()) return window;
    Sleep(50);
  }
  return nullptr;
}

// Escape until the menu loop has ended (each press closes one popup, the
// last leaves the menu bar).
bool hourLeaveMenus(const Road& road) {
  for (int i = 0; i < 6 && hourInMenuMode(road); ++i) {
    hourKey(road, WM_KEYDOWN, VK_ESCAPE);
    for (DWORD waited = 0; waited < 1000 && hourInMenuMode(road); waited += 50) Sleep(50);
  }
  for (DWORD waited = 0; waited < 2000 && !hourPopups(road).empty(); waited += 50) Sleep(50);
  return !hourInMenuMode(road) && hourPopups(road).empty();
}

// Opens each menu of the menu bar with its mnemonic (as Alt and the
// letter do), walks it and its submenu, and closes it with Escape.
std::vector<std::string> hourCheckMenus(const Road& road) {
  std::vector<std::string> faults;
  // The pointer was left on the staff: a popup opening under it would take
  // the selection from the arrow keys. Parked in the far corner it stays
  // off every popup.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  for (const HourMenu& menu : kHourMenus) {
    PostMessageA(road.main, WM_SYSCOMMAND, SC_KEYMENU, menu.key);
    HWND popup = hourNewPopup(road, {});
    if (!popup) {
      faults.push_back(std::string(menu.name) + ": the menu did not open");
      hourLeaveMenus(road);
      continue;
    }
    HourWalk walk = hourWalkPopup(road, popup, menu.name, menu.items);
    faults.insert(faults.end(), walk.faults.begin(), walk.faults.end());
    if (menu.submenu) {
      // The submenu's mnemonic opens it with its first item selected.
      hourKey(road, WM_CHAR, (WPARAM)menu.submenu);
      HWND submenu = hourNewPopup(road, {popup});
      std::string name = std::string(menu.name) + " > submenu '" + menu.submenu + "'";
      RECT area = {};
      if (submenu) GetClientRect(submenu, &area);
      // An empty submenu opens as a bare frame, with nothing to select.
      if (!submenu) {
        faults.push_back(name + ": did not open");
      } else if (area.bottom > 8) {
        HourWalk inner = hourWalkPopup(road, submenu, name, 0);
        faults.insert(faults.end(), inner.faults.begin(), inner.faults.end());
      }
    }
    if (!hourLeaveMenus(road)) faults.push_back(std::string(menu.name) + ": Escape did not close the menu");
  }
  return faults;
}

// ---- The status line ----

BOOL CALLBACK hourStatusChild(HWND child, LPARAM parameter) {
  if (lstrcmpiA(roadClass(child).c_str(), STATUSCLASSNAMEA) == 0) *reinterpret_cast<HWND*>(parameter) = child;
  return TRUE;
}

// The texts of the main window's status line, part by part. The bar's
// messages carry a pointer into the program, so the text is fetched into
// a buffer made there.
std::vector<std::string> hourStatusTexts(const Road& road) {
  std::vector<std::string> texts;
  HWND bar = nullptr;
  EnumChildWindows(road.main, hourStatusChild, reinterpret_cast<LPARAM>(&bar));
  if (!bar) return texts;
  DWORD_PTR parts = 0;
  SendMessageTimeoutA(bar, SB_GETPARTS, 0, 0, SMTO_ABORTIFHUNG, 2000, &parts);
  const SIZE_T size = 4096;
  void* remote = VirtualAllocEx(road.handle, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote) return texts;
  for (int part = 0; part < (int)parts && part < 16; ++part) {
    char text[4096] = {0};
    DWORD_PTR length = 0;
    SendMessageTimeoutA(bar, SB_GETTEXTLENGTHA, part, 0, SMTO_ABORTIFHUNG, 2000, &length);
    if (LOWORD(length) < size &&
        SendMessageTimeoutA(bar, SB_GETTEXTA, part, (LPARAM)remote, SMTO_ABORTIFHUNG, 2000, nullptr))
      ReadProcessMemory(road.handle, remote, text, sizeof text - 1, nullptr);
    texts.push_back(text);
  }
  VirtualFreeEx(road.handle, remote, 0, MEM_RELEASE);
  return texts;
}

std::string hourJoined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += "[" + text + "] ";
  return joined;
}

bool hourShows(const std::vector<std::string>& texts, const char* what) {
  for (const std::string& text : texts)
    if (text.find(what) != std::string::npos) return true;
  return false;
}

// ---- The exported MIDI file ----

// Notes as they sound in a Standard MIDI File: format, track count and
// every note on of a velocity above 0.
struct HourSmf {
  bool valid = false;
  int format = -1, tracks = 0, noteOns = 0;
};

HourSmf hourReadSmf(const std::string& bytes) {
  HourSmf smf;
  auto u = [&bytes](size_t at, int n) {
    unsigned value = 0;
    for (int i = 0; i < n; ++i) value = value << 8 | (unsigned char)bytes[at + i];
    return value;
  };
  if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0) return smf;
  smf.format = (int)u(8, 2);
  smf.tracks = (int)u(10, 2);
  size_t at = 8 + u(4, 4);
  for (int t = 0; t < smf.tracks; ++t) {
    if (at + 8 > bytes.size() || bytes.compare(at, 4, "MTrk") != 0) return smf;
    size_t end = at + 8 + u(at + 4, 4);
    if (end > bytes.size()) return smf;
    at += 8;
    unsigned char status = 0;
    auto varLength = [&]() {
      unsigned value = 0;
      while (at < end) {
        unsigned char b = bytes[at++];
        value = value << 7 | (b & 0x7F);
        if (!(b & 0x80)) break;
      }
      return value;
    };
    while (at < end) {
      varLength();
      if (at >= end) return smf;
      unsigned char first = bytes[at];
      if (first == 0xFF) {
        at += 2;
        at += varLength();
        continue;
      }
      if (first == 0xF0 || first == 0xF7) {
        ++at;
        at += varLength();
        continue;
      }
      if (first & 0x80) status = bytes[at++];
      int data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (at + data > end) return smf;
      if ((status & 0xF0) == 0x90 && (unsigned char)bytes[at + 1] > 0) ++smf.noteOns;
      at += data;
    }
    at = end;
  }
  smf.valid = true;
  return smf;
}

// ---- The exported page ----

// A bitmap file of 24 bits per pixel as a picture, top row first; empty
// when it is not one.
Picture hourReadBitmap(const std::string& bytes) {
  Picture picture;
  auto u = [&bytes](size_t at, int n) {
    unsigned value = 0;
    for (int i = n - 1; i >= 0; --i) value = value << 8 | (unsigned char)bytes[at + i];
    return value;
  };
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0 || u(28, 2) != 24) return picture;
  int width = (int)u(18, 4), height = (int)u(22, 4);
  size_t offset = u(10, 4), stride = ((size_t)width * 3 + 3) & ~(size_t)3;
  if (width <= 0 || height <= 0 || offset + stride * height > bytes.size()) return picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize((size_t)width * height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = reinterpret_cast<const unsigned char*>(bytes.data()) + offset + stride * (height - 1 - y);
    for (int x = 0; x < width; ++x) picture.pixels[(size_t)y * width + x] = RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
  }
  return picture;
}

// A staff line on the page: its rows and its longest run of ink.
struct HourLine {
  int top, bottom, left, right;
  int middle() const { return (top + bottom) / 2; }
};

struct HourStaff {
  HourLine lines[5];  // top line first
  double gap() const { return (lines[4].middle() - lines[0].middle()) / 4.0; }
};

// Staves of five evenly spaced lines, each line a run of ink of a quarter
// of the page's width or more, top to bottom.
std::vector<HourStaff> hourStaves(const Picture& page) {
  std::vector<HourLine> lines;
  for (const StaffLine& row : staffLines(page)) {
    if (row.right - row.left + 1 < page.width / 4) continue;
    if (!lines.empty() && row.y == lines.back().bottom + 1) {
      lines.back().bottom = row.y;
      continue;
    }
    lines.push_back({row.y, row.y, row.left, row.right});
  }
  std::vector<HourStaff> staves;
  for (size_t i = 0; i + 4 < lines.size();) {
    int gap = lines[i + 1].middle() - lines[i].middle();
    bool even = gap > 4;
    for (size_t k = 1; k < 5 && even; ++k) {
      even = std::abs(lines[i + k].middle() - lines[i + k - 1].middle() - gap) <= 2 &&
             std::abs(lines[i + k].right - lines[i].right) <= 2;
    }
    if (!even) {
      ++i;
      continue;
    }
    HourStaff staff;
    for (int k = 0; k < 5; ++k) staff.lines[k] = lines[i + k];
    staves.push_back(staff);
    i += 5;
  }
  return staves;
}

// An ink shape on the page: its box and the pixels in it.
struct HourShape {
  int left = 0, top = 0, right = -1, bottom = -1;
  std::vector<POINT> pixels;
  bool empty() const { return pixels.empty(); }
  double middleY() const {
    double sum = 0;
    for (const POINT& p : pixels) sum += p.y;
    return pixels.empty() ? 0 : sum / pixels.size();
  }
};

// The ink of a staff's own drawing, without its lines: a pixel of a line
// counts only where ink goes on above and below the line, that is where a
// figure crosses it.
class HourStaffInk {
public:
  HourStaffInk(const Picture& page, const HourStaff& staff) : page(page), staff(staff) {}
  bool ink(int x, int y) const {
    if (x < 0 || y < 0 || x >= page.width || y >= page.height || !page.dark(x, y)) return false;
    for (const HourLine& line : staff.lines) {
      if (y < line.top || y > line.bottom) continue;
      return (line.top > 0 && page.dark(x, line.top - 1)) ||
             (line.bottom + 1 < page.height && page.dark(x, line.bottom + 1));
    }
    return true;
  }
  // The shape of 8-connected ink holding the seed, inside the area.
  HourShape shapeAt(int seedX, int seedY, const RECT& area) const {
    HourShape shape;
    std::vector<bool> seen((size_t)(area.right - area.left) * (area.bottom - area.top), false);
    auto index = [&area](int x, int y) { return (size_t)(y - area.top) * (area.right - area.left) + (x - area.left); };
    std::vector<POINT> stack = {{seedX, seedY}};
    seen[index(seedX, seedY)] = true;
    shape.left = shape.right = seedX;
    shape.top = shape.bottom = seedY;
    while (!stack.empty()) {
      POINT p = stack.back();
      stack.pop_back();
      shape.pixels.push_back(p);
      shape.left = std::min(shape.left, (int)p.x);
      shape.right = std::max(shape.right, (int)p.x);
      shape.top = std::min(shape.top, (int)p.y);
      shape.bottom = std::max(shape.bottom, (int)p.y);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int x = p.x + dx, y = p.y + dy;
          if (x < area.left || y < area.top || x >= area.right || y >= area.bottom) continue;
          if (seen[index(x, y)] || !ink(x, y)) continue;
          seen[index(x, y)] = true;
          stack.push_back({x, y});
        }
    }
    return shape;
  }

private:
  const Picture& page;
  const HourStaff& staff;
};

// What one staff's opening shows: the opening bar line's columns (or the
// staff's start when there is none), the clef's shape and any small
// shapes just right of it (a bass clef's dots).
struct HourOpening {
  int barLeft = -1, barRight = -1;
  HourShape clef;
  std::vector<HourShape> dots;
};

HourOpening hourOpening(const Picture& page, const HourStaff& staff, int above, int below) {
  HourOpening opening;
  const int top = staff.lines[0].top, bottom = staff.lines[4].bottom;
  const int start = staff.lines[0].left;
  const int gap = (int)(staff.gap() + 0.5);
  // The opening bar line: columns at the staff's start inked from its top
  // line to its bottom line.
  for (int x = start - 4; x <= start + 4; ++x) {
    bool full = x >= 0 && x < page.width;
    for (int y = top; y <= bottom && full; ++y) full = page.dark(x, y);
    if (!full) {
      if (opening.barLeft >= 0) break;
      continue;
    }
    if (opening.barLeft < 0) opening.barLeft = x;
    opening.barRight = x;
  }
  int from = opening.barRight >= 0 ? opening.barRight + 1 : start;
  RECT area = {from, std::max(above, top - 4 * gap), std::min(page.width, start + 8 * gap),
               std::min(below, bottom + 4 * gap)};
  HourStaffInk ink(page, staff);
  // The clef: the first ink right of the bar line, near the staff.
  for (int x = from; x < start + 6 * gap && opening.clef.empty(); ++x)
    for (int y = top - gap; y <= bottom + gap; ++y)
      if (ink.ink(x, y)) {
        opening.clef = ink.shapeAt(x, y, area);
        break;
      }
  if (opening.clef.empty()) return opening;
  // Small shapes within a space right of the clef, beside the staff.
  for (int x = opening.clef.right + 1; x <= opening.clef.right + gap; ++x)
    for (int y = top - gap; y <= bottom + gap; ++y) {
      if (!ink.ink(x, y)) continue;
      bool known = false;
      for (const HourShape& dot : opening.dots)
        for (const POINT& p : dot.pixels) known = known || (p.x == x && p.y == y);
      if (known) continue;
      HourShape dot = ink.shapeAt(x, y, area);
      if (dot.right - dot.left <= gap && dot.bottom - dot.top <= gap) opening.dots.push_back(dot);
    }
  return opening;
}

// Where the bass clef's two dots sit and where the treble clef curls, as
// text for a failure.
std::string hourDescribe(const HourOpening& opening, const HourStaff& staff) {
  std::ostringstream text;
  text << "lines at";
  for (const HourLine& line : staff.lines) text << " " << line.middle();
  text << ", from x " << staff.lines[0].left << "; bar line " << opening.barLeft << "-" << opening.barRight
       << "; clef box x " << opening.clef.left << "-" << opening.clef.right << " y " << opening.clef.top << "-"
       << opening.clef.bottom << "; " << opening.dots.size() << " dots";
  for (const HourShape& dot : opening.dots) text << " (" << dot.left << "," << dot.middleY() << ")";
  return text.str();
}

// The treble clef's curl: the row where the clef is widest lies on its
// curl, which winds round the line it names.
int hourWidestRow(const HourShape& shape) {
  std::map<int, std::pair<int, int>> spans;
  for (const POINT& p : shape.pixels) {
    auto found = spans.find(p.y);
    if (found == spans.end()) {
      spans[p.y] = {p.x, p.x};
    } else {
      found->second.first = std::min(found->second.first, (int)p.x);
      found->second.second = std::max(found->second.second, (int)p.x);
    }
  }
  int widest = -1, row = -1;
  for (const auto& span : spans)
    if (span.second.second - span.second.first > widest) widest = span.second.second - span.second.first, row = span.first;
  return row;
}

// Page 1 as printed: each staff's clef right of the opening bar line and
// on its lines (treble round the second line from the bottom, reaching
// above and below the staff; bass with its dots round the fourth line).
// staffClefs: the clef code of each staff's part, in the order of a
// system's staves.
void hourCheckPage(const Picture& page, const std::vector<int>& staffClefs) {
  std::vector<HourStaff> staves = hourStaves(page);
  const int staffParts = (int)staffClefs.size();
  ASSERT_GT(staffParts, 0);
  ASSERT_GE((int)staves.size(), staffParts) << "staves on page 1";
  EXPECT_EQ(staves.size() % staffParts, 0u) << staves.size() << " staves on page 1";
  for (size_t s = 0; s < staves.size(); ++s) {
    const HourStaff& staff = staves[s];
    int clefCode = staffClefs[s % staffParts];
    int above = s > 0 ? (staves[s - 1].lines[4].bottom + staff.lines[0].top) / 2 : 0;
    int below = s + 1 < staves.size() ? (staff.lines[4].bottom + staves[s + 1].lines[0].top) / 2 : page.height;
    HourOpening opening = hourOpening(page, staff, above, below);
    std::string where = "staff " + std::to_string(s + 1) + ": " + hourDescribe(opening, staff);
    SCOPED_TRACE(where);
    const double gap = staff.gap();
    ASSERT_FALSE(opening.clef.empty()) << "no clef";
    EXPECT_GE(opening.barLeft, 0) << "no opening bar line";
    EXPECT_GE(opening.clef.left, opening.barRight + 2) << "the clef touches or covers the opening bar line";
    if (clefCode == 1) {
      EXPECT_LT(opening.clef.top, staff.lines[0].middle() - gap / 2) << "the treble clef does not reach above the staff";
      EXPECT_GT(opening.clef.bottom, staff.lines[4].middle() + gap / 2)
          << "the treble clef does not reach below the staff";
      int curl = hourWidestRow(opening.clef);
      EXPECT_NEAR(curl, staff.lines[3].middle(), gap / 2) << "the treble clef's curl is not round its line";
    } else if (clefCode == 2) {
      ASSERT_EQ(opening.dots.size(), 2u) << "the bass clef's dots";
      double upper = std::min(opening.dots[0].middleY(), opening.dots[1].middleY());
      double lower = std::max(opening.dots[0].middleY(), opening.dots[1].middleY());
      EXPECT_NEAR((upper + lower) / 2, staff.lines[1].middle(), gap / 4) << "the bass clef's dots are not round its line";
      EXPECT_LT(upper, staff.lines[1].top);
      EXPECT_GT(lower, staff.lines[1].bottom);
    }
  }
}

// ---- Files ----

LONGLONG hourFileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return ((LONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return (bool)out;
}

// Runs a program to its end; its exit code, or -1 when it cannot start or
// does not end in a minute.
int hourRun(const std::string& program) {
  PROCESS_INFORMATION process = {};
  if (!qoTestStartProcess(nullptr, "\"" + program + "\"", nullptr, process)) return -1;
  DWORD code = (DWORD)-1;
  if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return (int)code;
}

// ---- The scores ----

// The score's external-module settings, by their channels in list order.
std::vector<int> hourSettingChannels(const std::string& path, const std::string& install) {
  std::vector<int> channels;
  readSavedScore(path, install, [&](qocScore& score) {
    for (int i = 0; i < score.midiSettings.count(); ++i) {
      qocModuleInstRef* binding = score.midiSettings.get(i)->moduleInstRefAddress();
      channels.push_back(binding ? binding->port * 16 + binding->channel : -1);
    }
  });
  return channels;
}

// The channel and the program (0 .. 127, as a MIDI file carries it) of
// the first staff's part's MIDI setting; -1 each when it has none.
std::pair<int, int> hourFirstPartProgram(const std::string& path, const std::string& install) {
  std::pair<int, int> found(-1, -1);
  readSavedScore(path, install, [&](qocScore& score) {
    qocPart* part = score.parts.get(1);
    qocPartSound* setting = part && part->soundRef() ? part->soundRef()->midiSetting : nullptr;
    qocModuleInstRef* binding = setting ? setting->moduleInstRefAddress() : nullptr;
    // A piano while the module has not answered a program.
    const int program = setting ? setting->programCode() : 0;
    if (binding) found = std::make_pair(binding->channel, program >= 1 ? program - 1 : 0);
  });
  return found;
}

// ---- The test ----

// The environment `make run` prepares for a new user: the document root
// made, and the first settings file written by its settings helper
// (QO_RUN_SETTINGS), which the program then finds in the user environment.
class qomvaFirstHourTest : public qomvaStagedProgramTest {
protected:
  qomvaFirstHourTest() : qomvaStagedProgramTest("qomvaFirstHour") {}
  void SetUp() override {
    qomvaStagedProgramTest::SetUp();
    if (!readyToRun()) return;
    const char* helper = getenv("QO_RUN_SETTINGS");
    if (!helper || !*helper) GTEST_SKIP() << "QO_RUN_SETTINGS (make run's settings helper) is not set";
    ASSERT_TRUE(qoFileAccess().createFolderPath((install + "\\scores").c_str()));
    ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
    // The new user's machine has a wave output and no MIDI output, so the
    // helper writes AUDIO as the program's first start would choose: for
    // the helper's run only, Wine's ALSA driver offers ALSA's null device.
    // Without it the machine has no device and the helper writes MIDI.
    HKEY alsa = nullptr;
    if (waveOutput) {
      ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kAlsaDriverKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &alsa,
                                nullptr),
                ERROR_SUCCESS);
      static const char kNullDevice[] = "null\0";
      RegSetValueExA(alsa, "ALSAOutputDevices", 0, REG_MULTI_SZ, (const BYTE*)kNullDevice, sizeof kNullDevice);
    }
    const int helperCode = hourRun(helper);
    if (alsa) {
      RegDeleteValueA(alsa, "ALSAOutputDevices");
      RegCloseKey(alsa);
    }
    ASSERT_EQ(helperCode, 0) << "the settings helper " << helper << " failed";
    smfFolder = smfOutFolder();
    musicFolder = musicOutFolder();
  }

  std::string smfFolder, musicFolder;
  bool waveOutput = true;  // set before SetUp
};

// A machine without any device: the first start chooses MIDI mode.
class qomvaFirstHourMidiTest : public qomvaFirstHourTest {
protected:
  qomvaFirstHourMidiTest() { waveOutput = false; }
};

// One note as the user enters it and as it must sound.
struct HourNote {
  int lengthCommand;  // note length command
  int steps;          // steps up from the previous note (from the middle line for the first)
  int length;         // the note's length code (4: a quarter)
  int key;            // its MIDI key on a treble staff in C major
  double start, quarters;
};

// Into one bar of the first staff (treble, C major): B4, D5 as quarters,
// G4, A4 as eighths and C5 as a quarter.
const HourNote kHourNotes[] = {
    {kQuarterCommand, 0, 4, 71, 0, 1},  {kQuarterCommand, 2, 4, 74, 1, 1}, {kEighthCommand, -4, 8, 67, 2, 0.5},
    {kEighthCommand, 1, 8, 69, 2.5, 0.5}, {kQuarterCommand, 2, 4, 72, 3, 1},
};

TEST_F(qomvaFirstHourTest, MenusNotesSaveMidiFileAndPrintedPage) {
  // A file left by an earlier run must not pass for this run's. (Only
  // here: the fixture's other tests run after this one and leave them.)
  for (const std::string& path : {smfFolder + "\\app-first-hour.mid", smfFolder + "\\app-first-hour.expect",
                                   musicFolder + "\\app-first-hour.wav", musicFolder + "\\app-first-hour.music"})
    DeleteFileA(path.c_str());
  Road road;
  const std::string scorePath = install + "\\scores\\first-hour.qom";
  road.path = scorePath;
  PROCESS_INFORMATION process;
  ASSERT_TRUE(startStagedProgram(program, "", process));
  road.process = process.dwProcessId;
  road.handle = process.hProcess;
  std::vector<std::string> allowedBoxes;

  // The new score with its first staff and bar lines drawn, and no box:
  // the settings file spares a machine without MIDI devices the question.
  RoadStaff first;
  bool drawn = roadWaitForNewScore(road, 3, first);
  const std::vector<StaffLine>& lines = first.lines;
  const std::vector<int>& barLines = first.barLines;
  ASSERT_TRUE(drawn) << "title " << road.title << ", " << lines.size() << " lines, " << barLines.size()
                     << " bar lines, boxes " << ::testing::PrintToString(road.boxes);
  EXPECT_TRUE(road.boxes.empty()) << "boxes at the start: " << ::testing::PrintToString(road.boxes);

  // Notes typed into the second bar of the first staff at the pointer,
  // the status line showing where the pointer is.
  const int middle = lines[2].y;
  roadMouse(road, WM_MOUSEMOVE, 0, barLines[1] + 6, middle);
  std::vector<std::string> status;
  bool placed = roadWait(road, 5000, [&] {
    status = hourStatusTexts(road);
    return hourShows(status, "位置(") && hourShows(status, "小節(");
  });
  EXPECT_TRUE(placed) << "the status line with the pointer on the staff: " << hourJoined(status);
  roadCommand(road, kNoteCommand);
  for (const HourNote& note : kHourNotes) {
    roadCommand(road, note.lengthCommand);
    for (int i = 0; i < std::abs(note.steps); ++i) roadCommand(road, note.steps > 0 ? kRowUpCommand : kRowDownCommand);
    roadCommand(road, kEnterCommand);
  }
  EXPECT_TRUE(roadWait(road, 5000, [&] { return road.title.find(" *") != std::string::npos; })) << road.title;

  // Play in AUDIO mode, the mode the first start chose for a machine with
  // a wave output and no MIDI output: this program runs without Wine's
  // audio drivers, so it says that no device is chosen.
  PostMessageA(road.main, WM_COMMAND, kPlayCommand, 0);
  EXPECT_TRUE(roadWait(road, 10000, [&] {
    status = hourStatusTexts(road);
    return hourShows(status, "デバイスが選択されていません。");
  })) << "the status line after Play: " << hourJoined(status);
  PostMessageA(road.main, WM_COMMAND, kStopCommand, 0);

  // The WAVE file: a second after the end chosen in the export's dialog,
  // the file named in the save dialog; rendered with the default score's
  // factory instruments, no device needed.
  std::string wavePath = musicFolder + "\\app-first-hour.wav";
  bool waveAsked = false;
  road.ownDialog = [&](HWND dialog, const std::string& title) {
    if (title != "AUDIO ファイルの作成" && roadText(GetDlgItem(dialog, IDOK)) != "作成") return false;
    if (!waveAsked) {
      waveAsked = true;
      SendMessageTimeoutA(GetDlgItem(dialog, kWaveAfterField), WM_SETTEXT, 0, (LPARAM) "1", SMTO_ABORTIFHUNG, 2000,
                          nullptr);
      road.fileDialog = "名前を付けて保存";
      road.path = wavePath;
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
    }
    return true;
  };
  PostMessageA(road.main, WM_COMMAND, kWaveExportCommand, 0);
  LONGLONG waveSize = -1;
  bool rendered = roadWait(road, 60000, [&] {
    LONGLONG size = hourFileSize(wavePath);
    bool settled = size > 44 && size == waveSize && road.openBoxes == 0;
    waveSize = size;
    return settled;
  });
  road.ownDialog = nullptr;
  road.path = scorePath;
  EXPECT_TRUE(waveAsked) << "no dialog \"AUDIO ファイルの作成\"";
  EXPECT_TRUE(rendered) << "no WAVE file " << wavePath;
  // What the host's checker must find: the default score is 4/4 at a
  // quarter of 120, and a performance starts at the first bar that holds a
  // note (here the notes' bar) and ends half a bar after the notes: the
  // notes' onsets and levels, the last one's pitch while it is held, and
  // silence from a second after its release to the end.
  {
    const double quarter = 0.5;
    const double seconds = waveSize > 44 ? (waveSize - 44) / 4.0 / 44100.0 : 0.0;
    EXPECT_NEAR(seconds, 6 * quarter + 1.0, 0.1) << "the performance and the second after it";
    std::ostringstream music;
    music << "# the new user's notes at a quarter of 120, from the performance's start\n";
    for (const HourNote& note : kHourNotes) {
      const double on = note.start * quarter, off = on + note.quarters * quarter;
      // An onset stands out only over a sound that has fallen: after a
      // quarter, not after an eighth still ringing at its start.
      if (&note == &kHourNotes[0] || (&note)[-1].quarters >= 1) music << "onset " << on << "\n";
      music << "level " << on << " " << off << " -30\n";
      if (&note == &kHourNotes[sizeof kHourNotes / sizeof kHourNotes[0] - 1])
        music << "pitch " << on + 0.1 << " " << off - 0.02 << " " << 440.0 * std::pow(2.0, (note.key - 69) / 12.0)
              << "\nsilent " << off + 1.0 << " " << seconds - 0.01 << "\n";
    }
    EXPECT_TRUE(writeText(musicFolder + "\\app-first-hour.music", music.str()));
  }

  // Saved, a new score, and the file opened again.
  road.fileDialog = "名前を付けて保存";
  PostMessageA(road.main, WM_COMMAND, kSaveAsCommand, 0);
  EXPECT_TRUE(roadWait(road, 20000, [&] { return road.title.find("[first-hour]") != std::string::npos; }))
      << road.title;
  PostMessageA(road.main, WM_COMMAND, kNewCommand, 0);
  EXPECT_TRUE(roadWait(road, 20000, [&] { return road.title.find("[新規]") != std::string::npos; }))
      << road.title;
  road.fileDialog = "開く";
  PostMessageA(road.main, WM_COMMAND, kOpenCommand, 0);
  EXPECT_TRUE(roadWait(road, 20000, [&] { return road.title.find("[first-hour]") != std::string::npos; }))
      << road.title;

  // Every menu with every item drawn; the File menu's recent files now
  // list the file.
  for (const std::string& fault : hourCheckMenus(road)) ADD_FAILURE() << fault;

  // The MIDI file: format 1 chosen in the export's dialog, the file named
  // in the save dialog.
  std::string midiPath = smfFolder + "\\app-first-hour.mid";
  bool smfAsked = false;
  // Known by its title, or by its button "作成" while the title is not
  // yet set or already gone.
  road.ownDialog = [&](HWND dialog, const std::string& title) {
    if (title != "MIDI ファイルの作成" && roadText(GetDlgItem(dialog, IDOK)) != "作成") return false;
    if (!smfAsked) {
      smfAsked = true;
      SendMessageTimeoutA(GetDlgItem(dialog, 102), CB_SETCURSEL, 1, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
      road.fileDialog = "名前を付けて保存";
      road.path = midiPath;
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
    }
    return true;
  };
  PostMessageA(road.main, WM_COMMAND, kSmfExportCommand, 0);
  LONGLONG midiSize = -1;
  bool exported = roadWait(road, 30000, [&] {
    LONGLONG size = hourFileSize(midiPath);
    bool settled = size > 0 && size == midiSize && road.openBoxes == 0;
    midiSize = size;
    return settled;
  });
  road.ownDialog = nullptr;
  EXPECT_TRUE(smfAsked) << "no dialog \"MIDI ファイルの作成\"";
  EXPECT_TRUE(exported) << "no MIDI file " << midiPath;
  HourSmf smf = hourReadSmf(readFileBytes(midiPath));
  EXPECT_TRUE(smf.valid) << midiPath << " is not a complete Standard MIDI File";
  EXPECT_EQ(smf.format, 1) << "the format chosen";
  EXPECT_GE(smf.tracks, 2) << "a conductor track and a track for the port";
  EXPECT_EQ(smf.noteOns, (int)(sizeof kHourNotes / sizeof kHourNotes[0])) << "notes in " << midiPath;
  // What the host's readers must find: the entered notes as they sound.
  {
    std::ofstream expect(smfFolder + "\\app-first-hour.expect", std::ios::binary);
    expect << "format 1\nmintracks 2\n";
    for (const HourNote& note : kHourNotes) expect << "note " << note.start << " " << note.quarters << " " << note.key << "\n";
    // The first staff's instrument before its first note, as the saved
    // score holds it.
    std::pair<int, int> program = hourFirstPartProgram(scorePath, install);
    EXPECT_GE(program.first, 0) << "the first staff's part has no MIDI setting";
    EXPECT_GE(program.second, 0) << "the first staff's part has no program";
    if (program.first >= 0 && program.second >= 0) expect << "program " << program.first << " " << program.second << "\n";
  }

  // Page 1 as a bitmap through the print dialog's "ﾋﾞｯﾄﾏｯﾌﾟで開く"; a
  // new user has no viewer set, which the dialog may say.
  allowedBoxes.push_back(kNoViewerText);
  std::string bitmapPath;
  bool printAsked = false, printDone = false;
  HWND printDialog = nullptr;
  road.ownDialog = [&](HWND dialog, const std::string& title) {
    // Once known, the dialog is ours by its handle: while the program is
    // busy rendering the page, reading its title across processes can come
    // back empty, and the dialog must not then count as a box.
    if (dialog != printDialog && title != "印刷" &&
        roadText(GetDlgItem(dialog, 1007)) != "ﾋﾞｯﾄﾏｯﾌﾟで開く")
      return false;
    printDialog = dialog;
    if (!printAsked) {
      printAsked = true;
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(1007, BN_CLICKED), (LPARAM)GetDlgItem(dialog, 1007));
    } else if (printDone) {
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDCANCEL));
    }
    return true;
  };
  PostMessageA(road.main, WM_COMMAND, kPrintCommand, 0);
  const LONGLONG a4Size = 54 + 7440LL * 3507;
  bool written = roadWait(road, 60000, [&] {
    std::string path = findFileBelow(root, "qomva.bmp");
    if (!path.empty() && hourFileSize(path) == a4Size) bitmapPath = path;
    return !bitmapPath.empty();
  });
  EXPECT_TRUE(printAsked) << "no print dialog";
  EXPECT_TRUE(written) << "no page bitmap \"qomva.bmp\" below " << root;
  printDone = true;
  // The dialog closed again: gone, not only hidden for a moment while it
  // works, or the next poll would count it as a box.
  EXPECT_TRUE(roadWait(road, 20000, [&] { return !IsWindow(printDialog) && road.openBoxes == 0; }));
  road.ownDialog = nullptr;

  // Closed: exit code 0, and no box but those a new user is meant to see.
  EXPECT_EQ(roadClose(road, process), 0u);
  for (const std::string& box : road.boxes)
    EXPECT_NE(std::find(allowedBoxes.begin(), allowedBoxes.end(), box), allowedBoxes.end()) << "a box: " << box;
  EXPECT_EQ(road.dialogs, (std::vector<std::string>{"名前を付けて保存", "名前を付けて保存", "開く", "名前を付けて保存"}));

  // The file holds the entered notes where they were entered: the first
  // staff's notes in one bar, at the lengths chosen and the rows stepped.
  ReadBack back = readBack(scorePath, install);
  ASSERT_EQ(back.result, 0);
  ASSERT_GE(back.notes.size(), 2u);
  const std::vector<Entered>& notes = back.notes[1];
  const int count = (int)(sizeof kHourNotes / sizeof kHourNotes[0]);
  ASSERT_EQ((int)notes.size(), count) << ::testing::PrintToString(notes);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(notes[i].bar, notes[0].bar);
    EXPECT_EQ(notes[i].length, kHourNotes[i].length);
    // Rows count down the staff: a step up is one row less.
    if (i > 0) {
      EXPECT_EQ(notes[i].row - notes[i - 1].row, -kHourNotes[i].steps);
    }
  }

  // The printed page's clefs.
  if (bitmapPath.empty()) return;
  Picture page = hourReadBitmap(readFileBytes(bitmapPath));
  ASSERT_EQ(page.width, 2480);
  ASSERT_EQ(page.height, 3507);
  std::vector<int> staffClefs(back.clefs.begin() + 1, back.clefs.end());  // the conductor part has no staff
  hourCheckPage(page, staffClefs);
}

// The instrument-settings list pane of a new score in MIDI mode: a child
// window along the bottom showing one row per MIDI setting (the new
// score's four, each drawn), and a row dragged by its handle to another
// place reorders the score's settings, as the saved file shows.
static BOOL CALLBACK hourFindInstList(HWND child, LPARAM parameter) {
  if (roadClass(child) == "qocGuiwInstSettings") *reinterpret_cast<HWND*>(parameter) = child;
  return TRUE;
}

static void hourListMouse(HWND list, UINT message, WPARAM keys, int x, int y) {
  POINT at = {x, y};
  ClientToScreen(list, &at);
  SetCursorPos(at.x, at.y);
  SendMessageTimeoutA(list, message, keys, MAKELPARAM(x, y), SMTO_NORMAL, 10000, nullptr);
}

TEST_F(qomvaFirstHourMidiTest, TheInstrumentListShowsTheRowsAndMovesARowByItsHandle) {
  Road road;
  const std::string scorePath = install + "\\scores\\inst-list.qom";
  road.path = scorePath;
  PROCESS_INFORMATION process;
  ASSERT_TRUE(startStagedProgram(program, "", process));
  road.process = process.dwProcessId;
  road.handle = process.hProcess;
  RoadStaff first;
  ASSERT_TRUE(roadWaitForNewScore(road, 1, first)) << road.title;

  HWND list = nullptr;
  EnumChildWindows(road.main, hourFindInstList, reinterpret_cast<LPARAM>(&list));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(IsWindowVisible(list));
  RECT client;
  ASSERT_TRUE(GetClientRect(list, &client));
  // A new score shows its four settings: four rows, the header and the bar.
  EXPECT_EQ(client.bottom, 4 * 28 + 20 + 24);
  RECT frame, mainClient;
  GetWindowRect(list, &frame);
  GetClientRect(road.main, &mainClient);
  POINT top = {frame.left, frame.top};
  ScreenToClient(road.main, &top);
  EXPECT_GT(top.y, 20);

  // Every row shows ink in its handle (its letter) and nothing below.
  Picture shown = capture(list);
  ASSERT_GE(shown.height, 4 * 28 + 20);
  auto colours = [&](int y0, int y1, int x0, int x1) {
    std::vector<COLORREF> seen;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (std::find(seen.begin(), seen.end(), shown.at(x, y)) == seen.end()) seen.push_back(shown.at(x, y));
    return seen.size();
  };
  for (int row = 0; row < 4; ++row)
    EXPECT_GT(colours(20 + row * 28 + 2, 20 + row * 28 + 26, 2, 38), 1u) << "row " << row;

  // Row "a" selected, then dragged by its handle onto the gap before the
  // fourth row: it lands third.
  const int handleX = 20;
  hourListMouse(list, WM_MOUSEMOVE, 0, handleX, 20 + 14);
  hourListMouse(list, WM_LBUTTONDOWN, MK_LBUTTON, handleX, 20 + 14);
  hourListMouse(list, WM_LBUTTONUP, 0, handleX, 20 + 14);
  hourListMouse(list, WM_LBUTTONDOWN, MK_LBUTTON, handleX, 20 + 14);
  for (int y = 20 + 14; y <= 20 + 3 * 28; y += 7) hourListMouse(list, WM_MOUSEMOVE, MK_LBUTTON, handleX, y);
  hourListMouse(list, WM_LBUTTONUP, 0, handleX, 20 + 3 * 28);
  EXPECT_TRUE(roadWait(road, 5000, [&] { return road.title.find(" *") != std::string::npos; })) << road.title;

  road.fileDialog = "名前を付けて保存";
  PostMessageA(road.main, WM_COMMAND, kSaveAsCommand, 0);
  EXPECT_TRUE(roadWait(road, 20000, [&] { return road.title.find("[inst-list]") != std::string::npos; }))
      << road.title;
  EXPECT_EQ(roadClose(road, process), 0u);

  std::vector<int> channels = hourSettingChannels(scorePath, install);
  ASSERT_EQ(channels.size(), 4u);
  EXPECT_EQ(channels, (std::vector<int>{1, 2, 0, 3}));
}

}  // namespace
