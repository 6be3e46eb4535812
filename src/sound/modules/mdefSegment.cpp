/*
 * Builds and owns a segment: two texts, a parameter list and a list of output forms. Rows of
 * tab-separated text come in through fromSourceLine, which yields an empty segment for parameters
 * and forms to be added to, while newVirtualPart makes a filled one from the table below. List
 * work goes through the shared mdefList helpers, which are handed the class name for their log
 * lines.
 */
#include "mdefSegment.h"

#include "mdefListOps.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "qoTextScan.h"

namespace {

// Name, label and default of every parameter of the virtual part, in
// order. Bend and tuning rest at the 14-bit centre, key, pan, reverb send
// and the sound controls at the 7-bit centre.
const char* const kVirtualPartParams[][3] = {
    {"pc", "PC", "0"},
    {"bank.msb", "MSB", "0"},
    {"bank.lsb", "LSB", "0"},
    {"bend", "ﾍﾞﾝﾄﾞ", "8192"},
    {"bend.range", "ﾍﾞﾝﾄﾞﾚﾝｼﾞ", "2"},
    {"key", "ｷｰ", "64"},
    {"tune", "ﾁｭｰﾆﾝｸﾞ", "8192"},
    {"pan", "ﾊﾟﾝﾎﾟｯﾄ", "64"},
    {"vol", "音量", "100"},
    {"reb", "ﾘﾊﾞｰﾌﾞ", "64"},
    {"cho", "ｺｰﾗｽ", "0"},
    {"dly", "ﾃﾞｨﾚｲ", "0"},
    {"var", "ﾊﾞﾘｴｰｼｮﾝ", "0"},
    {"hold", "ﾎｰﾙﾄﾞ", "0"},
    {"sos", "ｿｽﾃﾇｰﾄ", "0"},
    {"soft", "ｿﾌﾄ", "0"},
    {"mod", "ﾓｼﾞｭﾚｰｼｮﾝ", "0"},
    {"exp", "ｴｸｽﾌﾟﾚｯｼｮﾝ", "100"},
    {"cutoff", "ｶｯﾄｵﾌ", "64"},
    {"reso", "ﾚｿﾞﾅﾝｽ", "64"},
    {"vib.rate", "VIB周期", "64"},
    {"vib.depth", "VIB深さ", "64"},
    {"vib.delay", "VIB遅延", "64"},
    {"attack", "ｱﾀｯｸ", "64"},
    {"decay", "ﾃﾞｨｹｲ", "64"},
    {"release", "ﾘﾘｰｽ", "64"},
};

}  // namespace

mdefSegment::mdefSegment() : label(""), name("") {}

mdefSegment::mdefSegment(qoStr labelText, qoStr nameText) : label(labelText), name(nameText) {}

mdefSegment::~mdefSegment() {
  // deleteAll reaches the parameters only, so the output forms are emptied by a call of their own.
  outForms.deleteAll();
  deleteAll();
}

bool mdefSegment::assign(const mdefSegment& other) {
  deleteAll();
  label = other.label;
  name = other.name;
  // When cloning fails here, label and name are already other's and the output forms have not been
  // touched.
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
  // A row holds the name before the label, the reverse of the constructor's order: "ch", "v.part",
  // "Virtual Part" gives scope 2, name "v.part" and label "Virtual Part".
  readTabField(readTabField(p, &nameText), &labelText);
  mdefSegment* segment = new (std::nothrow) mdefSegment(labelText, nameText);
  if (!segment) {
    // Scope goes back to 0, so a non-zero scope tells the caller that a segment was returned.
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
    // A refused parameter has been deleted by append; deleting the segment frees the ones added
    // before it.
    if (!segment->append(new (std::nothrow) mdefParam(row[0], row[1], "n", row[2]))) {
      delete segment;
      return nullptr;
    }
  }
  return segment;
}
