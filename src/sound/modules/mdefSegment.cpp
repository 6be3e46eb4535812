#include "mdefSegment.h"

#include "mdefListOps.h"
#include "mdefOutForm.h"
#include "mdefParam.h"

mdefSegment::mdefSegment() : label(""), name("") {}

mdefSegment::mdefSegment(qoStr labelText, qoStr nameText) : label(labelText), name(nameText) {}

mdefSegment::~mdefSegment() {
  outForms.deleteAll();
  ::deleteOwnedItems(params);
}

mdefParam* mdefSegment::addParam(qoStr paramName, qoStr paramLabel, qoStr valueType, qoStr initial) {
  return mdefListAppend(params, new (std::nothrow) mdefParam(paramName, paramLabel, valueType, initial),
                    "mdefSegment");
}

mdefParam* mdefSegment::findParam(qoStr paramName) const {
  for (int i = 0; i < params.count(); ++i)
    if (params.get(i)->name == paramName) return params.get(i);
  return nullptr;
}

mdefOutForm* mdefSegment::addOutForm(mdefOutForm* form) {
  return outForms.append(form);
}
