#include "mdefSegment.h"

#include "mdefListOps.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "qoTextScan.h"

namespace {

// Name and label of every parameter of the virtual part, in order.
const char* const kVirtualPartParams[][2] = {
    {"pc", "PC"},
    {"bank.msb", "MSB"},
    {"bank.lsb", "LSB"},
    {"bend", "ﾍﾞﾝﾄﾞ"},
    {"bend.range", "ﾍﾞﾝﾄﾞﾚﾝｼﾞ"},
    {"key", "ｷｰ"},
    {"tune", "ﾁｭｰﾆﾝｸﾞ"},
    {"pan", "ﾊﾟﾝﾎﾟｯﾄ"},
    {"vol", "音量"},
    {"reb", "ﾘﾊﾞｰﾌﾞ"},
    {"cho", "ｺｰﾗｽ"},
    {"dly", "ﾃﾞｨﾚｲ"},
    {"var", "ﾊﾞﾘｴｰｼｮﾝ"},
    {"hold", "ﾎｰﾙﾄﾞ"},
    {"sos", "ｿｽﾃﾇｰﾄ"},
    {"soft", "ｿﾌﾄ"},
    {"mod", "ﾓｼﾞｭﾚｰｼｮﾝ"},
    {"exp", "ｴｸｽﾌﾟﾚｯｼｮﾝ"},
    {"cutoff", "ｶｯﾄｵﾌ"},
    {"reso", "ﾚｿﾞﾅﾝｽ"},
    {"vib.rate", "VIB周期"},
    {"vib.depth", "VIB深さ"},
    {"vib.delay", "VIB遅延"},
    {"attack", "ｱﾀｯｸ"},
    {"decay", "ﾃﾞｨｹｲ"},
    {"release", "ﾘﾘｰｽ"},
};

}  // namespace

mdefSegment::mdefSegment() : label(""), name("") {}

mdefSegment::mdefSegment(qoStr labelText, qoStr nameText) : label(labelText), name(nameText) {}

mdefSegment::~mdefSegment() {
  outForms.deleteAll();
  deleteAll();
}

bool mdefSegment::assign(const mdefSegment& other) {
  deleteAll();
  label = other.label;
  name = other.name;
  if (!mdefListCloneAll(params, other.params, "mdefSegment")) return false;
  return outForms.assign(other.outForms);
}

bool mdefSegment::deleteAll() {
  return ::deleteOwnedItems(params);
}

mdefParam* mdefSegment::insertAt(int index, mdefParam* param) {
  return mdefListInsert(params, index, param, "mdefSegment");
}

mdefParam* mdefSegment::append(mdefParam* param) {
  return mdefListAppend(params, param, "mdefSegment");
}

mdefParam* mdefSegment::get(int index) const {
  return mdefListGet(params, index);
}

mdefParam* mdefSegment::findParam(qoStr paramName) const {
  return mdefListFindByText(params, &mdefParam::name, paramName);
}

bool mdefSegment::removeAt(int index) {
  return mdefListRemoveAt(params, index);
}

int mdefSegment::indexOf(const mdefParam* param) const {
  return mdefListIndexOf(params, param);
}

int mdefSegment::scopeOfKeyword(qoStr keyword) {
  if (keyword == "sys") return 1;
  if (keyword == "ch") return 2;
  if (keyword == "note") return 3;
  return 0;
}

mdefSegment* mdefSegment::fromSourceLine(const char* line, int* scope) {
  qoStr keyword;
  qoStr nameText;
  qoStr labelText;
  const char* p = readTabField(line ? line : "", &keyword);
  int found = scopeOfKeyword(keyword);
  if (scope) *scope = found;
  if (found == 0) return nullptr;
  readTabField(readTabField(p, &nameText), &labelText);
  mdefSegment* segment = new (std::nothrow) mdefSegment(labelText, nameText);
  if (!segment) {
    if (scope) *scope = 0;
    traceLog("E:%s:%d\n", "mdefSegment", 114);
  }
  return segment;
}

mdefSegment* mdefSegment::newVirtualPart() {
  mdefSegment* segment = new (std::nothrow) mdefSegment("Virtual Part", "v.part");
  if (!segment) {
    traceLog("E:%s:%d\n", "mdefSegment", 121);
    return nullptr;
  }
  for (const auto& row : kVirtualPartParams) {
    if (!segment->append(new (std::nothrow) mdefParam(row[0], row[1], "n", ""))) {
      delete segment;
      return nullptr;
    }
  }
  return segment;
}
