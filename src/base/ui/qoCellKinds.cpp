#include "qoCellKinds.h"

#include "qoNumeric.h"

qoCellLabel::qoCellLabel(qoStr text, int align) : qoCell(3), align(align) {
  m_text = text;
}

qoCellLabel::~qoCellLabel() {}

qoCellCheck::qoCellCheck(qoStr text) : qoCell(4), checked(0) {
  m_text = text;
}

qoCellCheck::~qoCellCheck() {}

int qoCellCheck::value() const {
  return checked ? 1 : 0;
}

bool qoCellCheck::setValue(int value) {
  checked = value != 0 ? 1 : 0;
  return true;
}

bool qoCellCheck::click() {
  if (disabled) return false;
  checked = checked ? 0 : 1;
  notify(kChanged);
  return true;
}

qoCellChoice::qoCellChoice() : qoCell(6), selected(-1) {}

qoCellChoice::~qoCellChoice() {}

qoStr qoCellChoice::text() const {
  if (selected < 0 || selected >= labels.count()) return qoStr();
  return labels.get(selected);
}

int qoCellChoice::value() const {
  if (selected < 0 || selected >= values.count()) return -1;
  return values.get(selected).toInt();
}

bool qoCellChoice::setValue(int value) {
  selected = values.count() > 0 ? 0 : -1;
  for (int i = 0; i < values.count(); ++i) {
    if (values.get(i) == value) {
      selected = i;
      break;
    }
  }
  return true;
}

bool qoCellChoice::addEntry(qoStr value, qoStr label) {
  values.append(value);
  labels.append(label);
  return true;
}

bool qoCellChoice::clearEntries() {
  values.clear();
  labels.clear();
  selected = -1;
  return true;
}

int qoCellChoice::entryCount() const {
  return values.count();
}

bool qoCellChoice::pick(int index) {
  if (disabled || index < 0 || index >= values.count()) return false;
  selected = index;
  notify(kChanged);
  return true;
}

qoCellTextBox::qoCellTextBox() : qoCell(7) {}

qoCellTextBox::~qoCellTextBox() {}

bool qoCellTextBox::enterText(qoStr text) {
  if (disabled) return false;
  m_text = text;
  notify(kChanged);
  return true;
}

qoCellButton::qoCellButton(qoStr text, int style) : qoCell(8), style(style) {
  m_text = text;
}

qoCellButton::~qoCellButton() {}

bool qoCellButton::click() {
  if (disabled) return false;
  notify(kClicked);
  return true;
}

qoCellSlider::qoCellSlider(int minimum, int maximum) : qoCell(9), minimum(minimum), maximum(maximum) {
  m_text = qoStr(minimum);
}

qoCellSlider::~qoCellSlider() {}

bool qoCellSlider::setValue(int value) {
  return qoCell::setValue(clampTo(value, minimum, maximum));
}

bool qoCellSlider::pressAt(int px) {
  if (disabled) return false;
  int track = width - 8;
  int value = minimum;
  if (track > 0) value = minimum + (int)((long long)(maximum - minimum) * (px - 4) / track);
  setValue(value);
  notify(kChanged);
  return true;
}

qoCellNumber::qoCellNumber(int minimum, int maximum) : qoCell(10), minimum(minimum), maximum(maximum) {
  m_text = qoStr(clampTo(0, minimum, maximum));
}

qoCellNumber::~qoCellNumber() {}

bool qoCellNumber::setValue(int value) {
  return qoCell::setValue(clampTo(value, minimum, maximum));
}

bool qoCellNumber::enterValue(int value) {
  if (disabled) return false;
  setValue(value);
  notify(kChanged);
  return true;
}
