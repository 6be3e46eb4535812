/*
 * Passes the edit manager's requests on to the main window's dialogs, tool windows and switches.
 * It keeps nothing but the owner reference, so the main window must outlive it.
 */
#include "qowEditHost.h"

#include "qowMain.h"

qowEditHost::qowEditHost(qowMain& owner) : owner_(owner) {}

qowEditHost::~qowEditHost() {
  // Withdraws this host so that it does not stay installed after its destruction.
  qocEditHost::uninstall(this);
}

bool qowEditHost::setChordItem(qocItem* item) {
  return owner_.chordDialog.setItem(item);
}

bool qowEditHost::editChordItem(qocItem* item) {
  return owner_.chordDialog.editItem(item);
}

bool qowEditHost::releaseChordItem() {
  return owner_.chordDialog.releaseItem();
}

qocItem* qowEditHost::chordItem() {
  return owner_.chordDialog.item;
}

bool qowEditHost::openChordDialog() {
  return owner_.chordDialog.open(&owner_);
}

bool qowEditHost::closeChordDialog() {
  // A chord of the score may be deleted once nothing edits it; a chord
  // being written stays for the cursor's copy.
  if (owner_.chordDialog.editFlag) owner_.chordDialog.releaseItem();
  return owner_.chordDialog.close();
}

bool qowEditHost::showCursorItem(qocItem* item) {
  return owner_.cursorWindow.showItem(item);
}

bool qowEditHost::showEditedItem(qocItem* item, int bar, int part) {
  // Without an item the window is emptied, and bar and part are ignored.
  if (!item) return owner_.itemEditWindow.clear();
  return owner_.itemEditWindow.showItem(item, bar, part);
}

bool qowEditHost::applySwitch(int index, int value) {
  // Goes through the main window, not straight to the switches, because turning on switch 1 can
  // also run the MIDI setup.
  return owner_.applySwitch(index, value);
}
