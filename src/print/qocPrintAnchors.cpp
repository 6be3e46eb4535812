#include "qocPrintMain.h"

qocBarLayout* qocPrintMain::barLayoutOfScoreBar(int) {
  return nullptr;
}

qocLayoutColumn* qocPrintMain::locate(int&, int, int) {
  return nullptr;
}

qocLayoutColumn* qocPrintMain::anchorOf(int, int) {
  return nullptr;
}

qocLayoutColumn* qocPrintMain::openingAnchor(int) {
  return nullptr;
}

qocLayoutColumn* qocPrintMain::closingAnchor(int) {
  return nullptr;
}

int qocPrintMain::barOffset(int) {
  return 0;
}

qocBarLayout* qocPrintMain::nextBarLayout(int, int) {
  return nullptr;
}

bool qocPrintMain::scoreBarsOf(int&, int&, int, int) {
  return false;
}

bool qocPrintMain::collectNotes(qoPtrList<qocItem*>&, int) {
  return false;
}

int qocPrintMain::lastColumn(int) {
  return 0;
}

int qocPrintMain::columnAtOrAfter(int, int) {
  return 0;
}

int qocPrintMain::columnAtOrBefore(int, int) {
  return 0;
}

int qocPrintMain::columnAtOrBeforeOrEnd(int, int) {
  return 0;
}

int qocPrintMain::barEndColumn(int) {
  return 0;
}

int qocPrintMain::partColumn(int, int, int, int) {
  return 0;
}

