#include "suGuiwPerfCtrl.h"

#include "qoColorSet.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suGuiwControl.h"
#include "suGuiwEdSamp.h"

suGuiwPerfCtrl::suGuiwPerfCtrl()
    : current(nullptr), editor(nullptr), colours(nullptr), controller(nullptr) {
  className = "suGuiwPerfCtrl";
  title = "演奏制御の設定";
  exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  // Until the editor hands over its panel colours.
  if (qocGuiSkin* skin = qocGuiSkin::instance()) look = &skin->darkStyle;
  view.setId(kViewId);
  view.setDisabled(true);
}

suGuiwPerfCtrl::~suGuiwPerfCtrl() {
  // Deleted while open, the window would stay on screen bound to nothing
  // and the editor's button lit.
  if (hwnd) destroyWindow();
}

bool suGuiwPerfCtrl::markChanged(bool rebuild) {
  // The curve changed in place; the editor decides what follows.
  if (editor) editor->change(rebuild, true);
  return update();
}

bool suGuiwPerfCtrl::update() {
  if (hwnd) requestRedraw();
  return true;
}

waveCurve* suGuiwPerfCtrl::curveAt(int index) {
  if (index < 0 || index >= (int)curves.size()) return nullptr;
  return curves[index];
}

waveCurve* suGuiwPerfCtrl::currentCurve() { return current; }

int suGuiwPerfCtrl::currentIndex() {
  if (!current) return 0;
  for (size_t i = 0; i < curves.size(); ++i)
    if (curves[i] == current) return (int)i + 1;
  return 0;
}

bool suGuiwPerfCtrl::create(qoColorSet* set, suGuiwEdSamp* owner) {
  if (!set) {
    traceLog("E:%s:%d\n", "suGuiwPerfCtrl", __LINE__);
    return false;
  }
  colours = set;
  look = set;
  editor = owner;
  view.setOwner(set);
  view.setId(kViewId);
  // Takes the shades of the new colours.
  return setCurrent(current);
}

bool suGuiwPerfCtrl::setController(muiMain* main) {
  controller = main;
  return true;
}

bool suGuiwPerfCtrl::setCurves(std::vector<waveCurve*> list) {
  curves = list;
  view.background = list;
  return selectIndex(0);
}

bool suGuiwPerfCtrl::setCurrent(waveCurve* curve) {
  if (curve != current && view.isBusy()) {
    // The drag's curve is taken away under the pointer: the capture goes
    // and the steps already made reach the editor like a release.
    view.releasePresses();
    if (hwnd && GetCapture() == hwnd) releaseMouse();
    if (hwnd) PostMessageA(hwnd, WM_COMMAND, (WPARAM)kViewId, (LPARAM)suGuiwControl::kChanged);
  }
  current = curve;
  view.setDisabled(curve == nullptr);
  return view.setCurve(curve);
}

bool suGuiwPerfCtrl::selectIndex(int index) { return setCurrent(curveAt(index)); }

bool suGuiwPerfCtrl::refreshView() {
  if (!hwnd) return true;
  view.paint();
  return requestRedraw();
}

bool suGuiwPerfCtrl::preferredSize(int& width, int& height) {
  width = 450;
  height = 300;
  return true;
}

bool suGuiwPerfCtrl::onLayout() {
  int gap = colours ? colours->layout.cellGap : (look ? look->layout.cellGap : 0);
  return view.setBounds(clientRect.x + gap, clientRect.y + gap, clientRect.width - 2 * gap,
                        clientRect.height - 2 * gap);
}

bool suGuiwPerfCtrl::drawContent(qoDraw& draw) { return view.draw(&draw, 0, 0); }

int suGuiwPerfCtrl::controlsPointerDown(qoCtrlEvent* event) { return view.onMouseDown(event); }

int suGuiwPerfCtrl::offerToChildren(qoCtrlEvent* event) { return view.onMouseMove(event); }

int suGuiwPerfCtrl::controlsPointerUp(qoCtrlEvent* event) { return view.onMouseUp(event); }

bool suGuiwPerfCtrl::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kViewId) {
    // 14 comes with every drag step; the editor hears only the finished drag.
    if ((int)lParam == suGuiwControl::kChanged) markChanged(true);
    return true;
  }
  return guiWinTool::controlsCommand(window, wParam, lParam);
}

bool suGuiwPerfCtrl::onCreated() {
  if (editor) editor->setButtonLit(kToggleButtonId, true);
  return true;
}

bool suGuiwPerfCtrl::onDestroying() {
  // A drag cut short by the close has moved the curve in place already:
  // unreported, the edit would be lost with the document left unmodified.
  const bool cut = view.isBusy();
  view.releasePresses();
  if (cut) markChanged(true);
  if (editor) editor->setButtonLit(kToggleButtonId, false);
  return true;
}
