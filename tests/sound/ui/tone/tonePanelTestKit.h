#pragma once
// What the floating panel tests share: a tone editor window set up over an
// instrument (so the panels' change notice reaches a real edit state and
// document), a partial generator with one layer of markers, and the
// pointer, typing and drop-list helpers that drive a panel's real window.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "guiWinTool.h"
#include "qoCtrl.h"
#include "qoWinDropList.h"
#include "suGuiwEd.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneLayers.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suMainKeyNode.h"
#include "suPartial.h"
#include "suPartialGen.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suToneGenRef.h"
#include "suVoiceSetup.h"
#include "suWs.h"

namespace tonepanels {

using sucontrols::pumpOwnRounds;
using sucontrols::ToolOwner;

inline std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }
inline std::string textOf(qoCtrl& c) { return str(c.text()); }

inline std::string windowText(HWND hwnd) {
  char text[256] = {0};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

// A copy of a randomiser table, to tell a refill from no refill.
inline std::vector<double> tableOf(const qoBlock8& block) {
  return std::vector<double>(block.data(), block.data() + block.count());
}

// Pointer messages at client points of a panel's real window.
inline void at(guiWinTool& w, UINT message, WPARAM keys, int x, int y) {
  SendMessageA(w.hwnd, message, keys, MAKELPARAM(x, y));
}
inline void click(guiWinTool& w, qoCtrl& c) {
  const int x = c.rect.x + c.rect.width / 2, y = c.rect.y + c.rect.height / 2;
  at(w, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  at(w, WM_LBUTTONUP, 0, x, y);
  pumpOwnRounds();
}
// A press on the field opens the in-place editor; Enter commits the text.
// Answers whether the editor opened.
inline bool type(guiWinTool& w, qoCtrl& field, const char* text) {
  click(w, field);
  if (!w.editor.hwnd) return false;
  SetWindowTextA(w.editor.hwnd, text);
  SendMessageA(w.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  pumpOwnRounds();
  return true;
}
// A control's notification as the control posts it.
inline void notify(guiWinTool& w, int id, int kind) {
  SendMessageA(w.hwnd, WM_COMMAND, (WPARAM)id, (LPARAM)kind);
  pumpOwnRounds();
}
// The drop list's choice of a row, as the drop-list window sends it.
inline void choose(guiWinTool& w, int command, int row) {
  SendMessageA(w.hwnd, WM_COMMAND, MAKEWPARAM(command, qoDropListChosen), row);
  pumpOwnRounds();
}

// An instrument editor with its document, and a tone editor window set up
// over it with the panels' layer pane; the tone's edit state is
// tone->voiceSetup.
struct EditorRig {
  EditorRig() : tone(new suMainKeyNode) {
    doc.header.name = "Piano";
    opener.attach(nullptr, &ws, &doc);
    window.setup(&opener, &content, tone.get(), 60);
    pane.attach(&window, nullptr, &content.waves, &content.effects, 60, tone.get());
  }
  suVoiceSetup& state() { return tone->voiceSetup; }
  suWs ws;
  suInstFile doc{1};
  suInstContent content;
  suGuiwEd opener;
  std::unique_ptr<suMainKeyNode> tone;
  suGuiwEdTone window;
  suGuiwToneLayers pane;
};

// A partial generator at 220 Hz with one layer holding markers at the
// given frequencies and levels, and a cursor bound to it.
struct PartialGenRig {
  explicit PartialGenRig(std::vector<std::pair<double, double>> markers) {
    gen.setBaseFrequency(220.0);
    gen.addGroup();
    for (const auto& m : markers) {
      suPartial* p = new suPartial;
      p->setFrequency(m.first);
      p->setLevel(m.second);
      layer()->partials.append(p);
    }
    cursor.bindSpectrum(&gen);
    gen.setDirty(0);
  }
  suPartialGroup* layer() { return gen.groups.at(0); }
  suPartial* marker(int i) { return layer()->partials.at(i); }
  suPartialGen gen;
  suToneGenRef cursor;
};

}  // namespace tonepanels
