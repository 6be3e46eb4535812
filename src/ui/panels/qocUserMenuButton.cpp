/*
 * Holds a command id, a borrowed picture and an optional width for a tab-row button, and turns a
 * press into a command sent through the event. Construction resets the fields, setup then fills
 * them, and layout asks preferredWidth for the space that draw later centres the picture in.
 */
#include "qocUserMenuButton.h"

#include "qoBitmap.h"
#include "qocUserMenuEvent.h"

// Width of a button without a fixed width.
static const int kButtonWidth = 20;
// Keyed copy at full level.
static const int kPictureMode = 100;
static const int kPictureLevel = 100;
static const int kRightButton = 2;

qocUserMenuButton::qocUserMenuButton() : qocUserMenuButton(kButton) {}

// The reset call in a constructor runs this class's version, never that of a derived class.
qocUserMenuButton::qocUserMenuButton(int entryKind)
    : qocUserMenuEntry(entryKind), command(0), picture(nullptr), fixedWidth(0) {
  reset();
}

qocUserMenuButton::~qocUserMenuButton() {}

bool qocUserMenuButton::reset() {
  qocUserMenuEntry::reset();
  command = 0;
  picture = nullptr;
  fixedWidth = 0;
  return true;
}

// Null acts as reset. Otherwise other must be a button, as the cast is not preceded by a kind
// test.
bool qocUserMenuButton::copyFrom(const qocUserMenuEntry* other) {
  if (!other) return reset();
  qocUserMenuEntry::copyFrom(other);
  const qocUserMenuButton* button = static_cast<const qocUserMenuButton*>(other);
  command = button->command;
  picture = button->picture;
  fixedWidth = button->fixedWidth;
  return true;
}

int qocUserMenuButton::preferredWidth(qoDraw*, int) {
  return fixedWidth != 0 ? fixedWidth : kButtonWidth;
}

bool qocUserMenuButton::draw(qoDraw* d, COLORREF) {
  if (!d || !picture) return true;
  // A picture 16 wide in a rect 20 wide starts 2 pixels in; one 24 wide starts 2 pixels before the
  // rect.
  int x = rect.x + (rect.width - picture->width()) / 2;
  int y = rect.y + (rect.height - picture->height()) / 2;
  d->blitAll(x, y, picture, kPictureMode, kPictureLevel, 0);
  return true;
}

int qocUserMenuButton::click(qocUserMenuEvent& event) {
  if (event.button == kRightButton) return 0;
  event.sendCommand(command);
  return 1;
}

bool qocUserMenuButton::setup(int commandId, qoBitmap* face, int width) {
  command = commandId;
  picture = face;
  fixedWidth = width;
  return true;
}

qocUserMenuSaveButton::qocUserMenuSaveButton(int commandId, qoBitmap* face, int width)
    : qocUserMenuButton(kSaveButton) {
  // Has to follow the base constructor, whose reset would otherwise clear these values.
  setup(commandId, face, width);
}

qocUserMenuSaveButton::~qocUserMenuSaveButton() {}
