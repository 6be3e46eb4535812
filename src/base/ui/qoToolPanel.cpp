/*
 * Builds a panel's controls once and keeps them across later layouts. The first layout runs the
 * group's own layout, which reaches createControls through buildChildren, and saves the resulting
 * extent for reuse. Afterwards, accepted change codes from the children lead to onControl with
 * only the control's id.
 */
#include "qoToolPanel.h"

#include <new>

#include "qoItemLabel.h"
#include "qoToolButton.h"
#include "qoToolControl.h"

static const int kToolRowHeight = 20;
static const int kToolCodeClicked = 0;
static const int kToolCodeEdited = 3;
static const int kToolCodeChosen = 201;
static const int kToolKindButton = 8;

qoToolPanel::qoToolPanel()
    : tooltip(""), order(0), created(false), measuredWidth(0), measuredHeight(0) {}

qoToolPanel::~qoToolPanel() {}

bool qoToolPanel::layout() {
  if (created) {
    // The frame presets the extent before every layout: the one measured
    // with the controls is given back.
    extentWidth = measuredWidth;
    extentHeight = measuredHeight;
    laidOut = true;
    return true;
  }
  // Set before the group layout, so every later call takes the branch above, whatever this one
  // answers.
  created = true;
  bool done = qoFrameGroup::layout();
  measuredWidth = extentWidth;
  measuredHeight = extentHeight;
  return done;
}

bool qoToolPanel::buildChildren() { return createControls(); }

bool qoToolPanel::onChildChanged(int itemId, int code, int) {
  // Other codes answer false and never reach onControl.
  if (code != kToolCodeClicked && code != kToolCodeEdited && code != kToolCodeChosen) return false;
  return onControl(itemId);
}

bool qoToolPanel::setDescriptor(qoStr text, qoStr tip, int first, int second, int third) {
  title = text;
  tooltip = tip;
  order = first;
  iconIndex = second;
  groupId = third;
  return true;
}

bool qoToolPanel::createControls() { return true; }

bool qoToolPanel::onControl(int) { return true; }

// Takes ownership at once: a control that cannot be added is deleted here, so the caller must not
// use or delete it after a null answer.
qoFrameItem* qoToolPanel::addControl(int controlId, int width, int height, qoFrameItem* control) {
  if (!control) return nullptr;
  control->groupOwned = true;
  control->frame = frame;
  if (!addChildSized(controlId, width, height, control)) {
    delete control;
    return nullptr;
  }
  return control;
}

qoToolButton* qoToolPanel::addButton(int controlId, int width, qoToolButton* face) {
  return static_cast<qoToolButton*>(addControl(controlId, width, kToolRowHeight, face));
}

qoFrameItem* qoToolPanel::addLabel(qoStr text, int width) {
  qoItemLabel* label = new (std::nothrow) qoItemLabel();
  if (!label) return nullptr;
  label->text = text;
  // All labels share the id -1, so a label cannot be singled out by id.
  return addControl(-1, width, kToolRowHeight, label);
}

bool qoToolPanel::startRow() { return newRow(0); }

bool qoToolPanel::addGap(int n) {
  cursor.y += n;
  return true;
}

bool qoToolPanel::enableControl(int controlId, bool enabled) {
  // The flag is inverted because the group stores disabled, not enabled.
  return setChildDisabled(controlId, !enabled);
}

qoToolButton* qoToolPanel::buttonById(int controlId) {
  for (int i = 0; i < children.count(); ++i) {
    qoFrameItem* child = children.get(i);
    // The kind test skips other controls cheaply; the cast then answers null for a child of this
    // kind that is not a qoToolButton, and the search ends there.
    if (child->id == controlId && child->kind == kToolKindButton)
      return dynamic_cast<qoToolButton*>(child);
  }
  return nullptr;
}
