#include "mdefSegment.h"

#include "mdefAppend.h"
#include "mdefOutForm.h"
#include "mdefParam.h"

mdefSegment::mdefSegment() : label(""), name("") {}

mdefSegment::mdefSegment(qoStr labelText, qoStr nameText) : label(labelText), name(nameText) {}

mdefSegment::~mdefSegment() {
  ::deleteOwnedItems(outForms);
  ::deleteOwnedItems(params);
}

mdefParam* mdefSegment::addParam(qoStr paramName, qoStr paramLabel, qoStr valueType, qoStr initial) {
  return mdefAppend(params, new (std::nothrow) mdefParam(paramName, paramLabel, valueType, initial),
                    "mdefSegment");
}

mdefParam* mdefSegment::findParam(qoStr paramName) const {
  for (int i = 0; i < params.count(); ++i)
    if (params.get(i)->name == paramName) return params.get(i);
  return nullptr;
}

mdefOutForm* mdefSegment::addOutForm(mdefOutForm* form) {
  return mdefAppend(outForms, form, "mdefSegment");
}
