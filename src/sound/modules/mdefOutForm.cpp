/*
 * Turns one row of tab-separated text into an output form. The kind keyword is looked up in a
 * fixed table, and the letters stored with it drive the parsing: each letter takes the next field
 * of the row and decides where it goes. Offsets and formats given by name are resolved to pointers
 * into the caller's lists, so those elements must outlive the form and its clones, which share the
 * same pointers.
 */
#include "mdefOutForm.h"

#include <new>

#include "mdefExFormat.h"
#include "mdefOffset.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "qoTextScan.h"
#include "qoTrace.h"

namespace {

// The fields of a row after its kind keyword, in order, before the option:
// c controller, M and L the parameter number, d the data form, P C N the
// port, channel and note series, F the format, 0 1 2 the exclusive parts.
struct KindRow {
  const char* keyword;
  int kind;
  const char* fields;
};

const KindRow kKinds[] = {
    {"bend", 3, ""},        {"pc", 4, ""},           {"cc", 5, "c"},
    {"rpn", 6, "MLd"},      {"nrpn", 7, "MLd"},      {"ex", 8, "F02"},
    {"ex.port.ch", 9, "PCF02"}, {"ex.ch", 10, "CF02"},  {"ex.note", 11, "CNF02"},
    {"ex2", 12, "F012"},    {"ex2.port.ch", 13, "PCF012"}, {"ex2.ch", 14, "CF012"},
    {"ex2.note", 15, "CNF012"},
};

// The result points into the static table and is not to be deleted. The whole keyword has to
// match, so "ex2" is not taken for "ex".
const KindRow* rowOfKeyword(qoStr keyword) {
  for (const KindRow& row : kKinds)
    if (keyword == row.keyword) return &row;
  return nullptr;
}

qoStr dashToEmpty(qoStr text) {
  return text == "-" ? qoStr("") : text;
}

// An empty field names nothing, not a series whose name is still empty.
template <class T>
T* findNamed(const qoPtrList<T*>& list, qoStr name) {
  if (name.length() == 0) return nullptr;
  // Null entries are stepped over, and of several entries with the same name the first is taken.
  for (int i = 0; i < list.count(); ++i)
    if (list.get(i) && list.get(i)->name == name) return list.get(i);
  return nullptr;
}

}  // namespace

mdefOutForm::mdefOutForm()
    : kind(0), dataForm(0), exFormat(nullptr), portOffset(nullptr), channelOffset(nullptr),
      noteOffset(nullptr) {}

mdefOutForm::~mdefOutForm() {}

bool mdefOutForm::assign(const mdefOutForm& other) {
  kind = other.kind;
  name = other.name;
  label = other.label;
  option = other.option;
  controller = other.controller;
  paramNumber[0] = other.paramNumber[0];
  paramNumber[1] = other.paramNumber[1];
  dataForm = other.dataForm;
  for (int i = 0; i < 3; ++i) exParts[i] = other.exParts[i];
  exFormat = other.exFormat;
  portOffset = other.portOffset;
  channelOffset = other.channelOffset;
  noteOffset = other.noteOffset;
  return true;
}

mdefOutForm* mdefOutForm::clone() const {
  mdefOutForm* copy = new (std::nothrow) mdefOutForm();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefOutForm", 78);
    return nullptr;
  }
  // assign does the copying for every clone, so a field added to the class has to be added there
  // too.
  copy->assign(*this);
  return copy;
}

mdefOutForm* mdefOutForm::fromSourceLine(const char* line, const mdefSegment* segment,
                                         const qoPtrList<mdefExFormat*>& formats,
                                         const qoPtrList<mdefOffset*>& offsets) {
  qoStr nameText;
  qoStr keyword;
  const char* p = readTabField(readTabField(line, &nameText), &keyword);
  if (nameText.length() == 0 || nameText.left(2) == "//") return nullptr;
  const KindRow* row = rowOfKeyword(keyword);
  if (!row) return nullptr;
  mdefOutForm* form = new (std::nothrow) mdefOutForm();
  if (!form) {
    traceLog("E:%s:%d\n", "mdefOutForm", 96);
    return nullptr;
  }
  form->kind = row->kind;
  form->name = nameText;
  const mdefParam* param = segment ? segment->findParam(nameText) : nullptr;
  form->label = param ? param->label : nameText;
  qoStr field;
  // The letters fix how many fields are read and in what order. For "ex.ch" the letters CF02 take
  // the third to sixth fields of the row as channel series, format, first address part and value
  // form, which leaves the seventh for the option. For "bend" there are no letters, so the option
  // is the third field.
  for (const char* f = row->fields; *f; ++f) {
    p = readTabField(p, &field);
    switch (*f) {
      case 'c': form->controller = field; break;
      case 'M': form->paramNumber[0] = field; break;
      case 'L': form->paramNumber[1] = field; break;
      case 'd': form->dataForm = dataFormOfKeyword(field); break;
      case 'P': form->portOffset = findNamed(offsets, field); break;
      case 'C': form->channelOffset = findNamed(offsets, field); break;
      case 'N': form->noteOffset = findNamed(offsets, field); break;
      case 'F': form->exFormat = findNamed(formats, field); break;
      case '0': form->exParts[0] = dashToEmpty(field); break;
      case '1': form->exParts[1] = dashToEmpty(field); break;
      // Unlike the two address parts, a "-" is stored here as written.
      case '2': form->exParts[2] = field; break;
    }
  }
  // p now stands behind the last field of the kind, so this read yields the option whatever the
  // kind.
  readTabField(p, &field);
  form->option = dashToEmpty(field);
  return form;
}

int mdefOutForm::kindOfKeyword(qoStr keyword) {
  const KindRow* row = rowOfKeyword(keyword);
  return row ? row->kind : 0;
}

int mdefOutForm::dataFormOfKeyword(qoStr keyword) {
  if (keyword == "msb.lsb") return 1;
  if (keyword == "msb") return 2;
  return 0;
}
