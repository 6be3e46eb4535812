/*
 * Shows either the gain page or the release page inside a tab selector and passes lent curves down
 * to them. Pointer, drawing and text calls go through the selector, while commands come back up:
 * an entry id switches the page, and a page's finished change is reposted under the panel's own
 * id. The panel stores the curve pointers so that a page can be given its curve again whenever its
 * entry is picked.
 */
#include "suGuiwGainRelease.h"

#include "qoWin.h"
#include "suGuiwControl.h"

suGuiwGainRelease::suGuiwGainRelease()
    : currentEntry(kGainEntry),
      userWindow(nullptr),
      releaseCurve(nullptr),
      gainCurve(nullptr),
      attachment(nullptr) {
  selector.addTab(kGainEntry, "ｹﾞｲﾝ");
  selector.addTab(kReleaseEntry, "ﾘﾘｰｽﾀｲﾑ");
  releasePage.setId(kReleasePage);
  gainPage.setId(kGainPage);
  selector.attach(kGainEntry, &gainPage);
}

// The pages are declared after the selector and so are destroyed before it; detaching first keeps
// it from holding a page that is already gone.
suGuiwGainRelease::~suGuiwGainRelease() { selector.detach(); }

bool suGuiwGainRelease::selectPage(int id) {
  if (id == kReleaseEntry) {
    currentEntry = id;
    releasePage.setCurve(userWindow, releaseCurve);
    selector.attach(kReleaseEntry, &releasePage);
  } else if (id == kGainEntry) {
    currentEntry = id;
    gainPage.setCurve(userWindow, gainCurve);
    selector.attach(kGainEntry, &gainPage);
  } else {
    return false;
  }
  layout();
  // Called by the user window's code as well as from its commands.
  if (userWindow) userWindow->requestRedraw();
  return true;
}

bool suGuiwGainRelease::attach(qoColorSet* look, bool darkGraphs) {
  setOwner(look);
  selector.setOwner(look);
  releasePage.attach(look, darkGraphs);
  gainPage.attach(look, darkGraphs);
  return layout();
}

bool suGuiwGainRelease::setAttachment(void* pointer) {
  attachment = pointer;
  return true;
}

bool suGuiwGainRelease::setCurves(qoWin* window, suKeyReleaseCurve* release,
                                  suKeyGainCurve* gain) {
  userWindow = window;
  releaseCurve = release;
  gainCurve = gain;
  // The hidden page lets go of the old curve as well: its owner may delete
  // it before the page is shown again.
  releasePage.setCurve(window, release);
  gainPage.setCurve(window, gain);
  // Selecting the current entry again attaches its page and requests a redraw; before any switch
  // that is the gain entry.
  return selectPage(currentEntry);
}

bool suGuiwGainRelease::notifyUser() {
  if (!userWindow) return true;
  userWindow->postCommand((WPARAM)elementId, (LPARAM)suGuiwControl::kChanged);
  return userWindow->requestRedraw();
}

bool suGuiwGainRelease::refresh() {
  releasePage.refresh();
  return gainPage.refresh();
}

bool suGuiwGainRelease::onLayout() { return selector.setRect(rect); }

bool suGuiwGainRelease::draw(qoDraw* draw, int originX, int originY) {
  return selector.draw(draw, originX, originY);
}

bool suGuiwGainRelease::drawAt(qoDraw* draw, int, int, int, int) {
  return selector.draw(draw, 0, 0);
}

// Only a press is tested against the selector's area. Moves and releases pass on from anywhere, so
// a drag can leave the area and still end.
int suGuiwGainRelease::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled || !selector.contains(event->x, event->y)) return 0;
  return selector.onMouseDown(event);
}

int suGuiwGainRelease::onMouseMove(qoCtrlEvent* event) { return selector.onMouseMove(event); }

int suGuiwGainRelease::onMouseUp(qoCtrlEvent* event) { return selector.onMouseUp(event); }

bool suGuiwGainRelease::onCommand(int source, unsigned command, int code) {
  if (selector.onCommand(source, command, code)) return true;
  // The control id is in the low word of the command; the high word is ignored.
  int id = LOWORD(command);
  if (id == kReleaseEntry || id == kGainEntry) return selectPage(id);
  if ((id == kReleasePage || id == kGainPage) && code == suGuiwControl::kChanged) {
    return notifyUser();
  }
  return false;
}

int suGuiwGainRelease::onCommandText(int a, int b, qoStr text) {
  return selector.onCommandText(a, b, text);
}

bool suGuiwGainRelease::releasePresses() { return selector.releasePresses(); }
