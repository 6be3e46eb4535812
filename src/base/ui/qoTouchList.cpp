/*
 * Translates touch records into control events and keeps an owned list of the contacts. The window
 * must be registered before update can fill an event, since its handle is needed for the client
 * coordinates. update never touches the list: the caller adds, finds and removes the records.
 */
#include "qoTouchList.h"

#include "qoCtrl.h"
#include "qoTouchService.h"
#include "qoWin.h"

qoTouchList::qoTouchList() : window(nullptr) {}

qoTouchList::~qoTouchList() { clearContacts(); }

bool qoTouchList::registerWindow(qoWin* window) {
  qoTouchService* service = qoTouchService::instance();
  if (!service || !window) return false;
  if (!service->registerWindow(window->hwnd, 0)) return false;
  // Kept only once the service has accepted the handle, so a non-null window means registered.
  this->window = window;
  return true;
}

bool qoTouchList::unregister() {
  if (!window) return true;
  qoTouchService* service = qoTouchService::instance();
  if (!service) return false;
  service->unregisterWindow(window->hwnd);
  window = nullptr;
  return true;
}

bool qoTouchList::clearContacts() { return ::deleteOwnedItems(contacts); }

bool qoTouchList::update(qoCtrlEvent* event, const TOUCHINPUT* input) {
  if (!event) return false;
  // Cleared first, so a reused record does not keep its old kind when update fails.
  event->kind = 0;
  if (!window || !input) return false;
  int kind;
  if (input->dwFlags & TOUCHEVENTF_DOWN) {
    kind = 1;
  } else if (input->dwFlags & TOUCHEVENTF_UP) {
    kind = 2;
  } else if (input->dwFlags & TOUCHEVENTF_MOVE) {
    kind = 3;
  } else {
    return false;
  }
  // Hundredths of a screen pixel; integer division truncates toward zero.
  POINT point = {input->x / 100, input->y / 100};
  // A raw x of 12345 becomes screen pixel 123, then moves by the client area's origin.
  ScreenToClient(window->hwnd, &point);
  event->pointerId = (int)input->dwID;
  event->kind = kind;
  event->x = point.x;
  event->y = point.y;
  event->primary = (input->dwFlags & TOUCHEVENTF_PRIMARY) != 0;
  event->button = 0;
  event->doubleClick = false;
  event->window = window;
  return true;
}

bool qoTouchList::add(qoCtrlEvent* event) {
  if (!event) return false;
  int before = contacts.count();
  contacts.append(event);
  // Success is judged by growth; on false the event still belongs to the caller.
  return contacts.count() > before;
}

qoCtrlEvent* qoTouchList::find(int contactId) const {
  for (int i = 0; i < contacts.count(); ++i) {
    qoCtrlEvent* event = contacts.get(i);
    if (event && event->pointerId == contactId) return event;
  }
  return nullptr;
}

bool qoTouchList::remove(qoCtrlEvent* event) {
  bool found = false;
  // Runs backwards so that a removal does not shift entries still to be visited.
  for (int i = contacts.count() - 1; i >= 0; --i) {
    if (contacts.get(i) == event) {
      contacts.removeAt(i);
      found = true;
    }
  }
  // A record the list does not own (the window's mouse record, say) is
  // left alone.
  if (found) delete event;
  return false;
}
