/*
 * Turns the rows of a setup block into steps bound to parameters. A header row goes to
 * mdefSetupBlock::fromSourceLine, which fixes the kind; each later row goes to appendSourceLine,
 * which picks the system or channel segments from that kind and lets mdefSetupStep::fromSourceLine
 * look up the names. The segment lists must therefore be filled before the rows are read. A block
 * owns its steps, while a step only borrows its segment, parameter and output form.
 */
#include "mdefSetupBlock.h"

#include "mdefListOps.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "qoTextScan.h"

namespace {

// Position plus one is the kind number that scope sorts into ranges, so the order matters, and the
// loop bound of 6 in kindOfKeyword has to match the length.
const char* const kSetupKindKeywords[] = {"sys.reset", "sys.fx", "ch.basic", "ch.extend", "ch.fx", "ch.fx.extend"};

}  // namespace

mdefSetupStep::mdefSetupStep() : label(""), segment(nullptr), param(nullptr), outForm(nullptr), value("") {}

mdefSetupStep::mdefSetupStep(mdefSegment* segmentRef, mdefParam* paramRef, mdefOutForm* form, qoStr valueText)
    : label(paramRef ? paramRef->label : qoStr("")),
      segment(segmentRef),
      param(paramRef),
      outForm(form),
      value(valueText) {}

mdefSetupStep::~mdefSetupStep() {}

bool mdefSetupStep::assign(const mdefSetupStep& other) {
  label = other.label;
  value = other.value;
  // Only the pointers are copied, so a clone refers to the same segment, parameter and form, which
  // must live as long as the clone uses them.
  segment = other.segment;
  param = other.param;
  outForm = other.outForm;
  return true;
}

mdefSetupStep* mdefSetupStep::clone() const {
  mdefSetupStep* copy = new (std::nothrow) mdefSetupStep();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefSetupStep", 39);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

mdefSetupStep* mdefSetupStep::fromSourceLine(const char* line, const mdefSegmentList* segments) {
  qoStr segmentName;
  qoStr paramName;
  qoStr valueText;
  const char* p = readTabField(line ? line : "", &segmentName);
  if (segmentName.length() == 0 || segmentName.left(2) == "//") return nullptr;
  readTabField(readTabField(p, &paramName), &valueText);
  mdefSetupStep* step = new (std::nothrow) mdefSetupStep();
  if (!step) {
    traceLog("E:%s:%d\n", "mdefSetupStep", 55);
    return nullptr;
  }
  step->value = valueText;
  step->segment = segments ? segments->findByName(segmentName) : nullptr;
  if (step->segment) {
    step->param = step->segment->findParam(paramName);
    // Looked up apart from the parameter, so a step can have an output form and no parameter, or
    // the reverse.
    step->outForm = step->segment->outForms.findByName(paramName);
  }
  // An unknown name does not drop the row: with no segment "x", a row "x", "vol", "100" still
  // gives a step labelled "vol" with value "100" and null references.
  step->label = step->param ? step->param->label : paramName;
  return step;
}

mdefSetupBlock::mdefSetupBlock() : kind(0), name(""), text("") {}

mdefSetupBlock::mdefSetupBlock(int kindValue, qoStr nameText, qoStr textValue)
    : kind(kindValue), name(nameText), text(textValue) {}

mdefSetupBlock::~mdefSetupBlock() {
  deleteAll();
}

bool mdefSetupBlock::assign(const mdefSetupBlock& other) {
  deleteAll();
  kind = other.kind;
  name = other.name;
  text = other.text;
  return mdefListCloneAll(steps, other.steps, "mdefSetupBlock");
}

int mdefSetupBlock::scope() const {
  if (kind == 1 || kind == 2) return 1;
  if (kind >= 3 && kind <= 6) return 2;
  return 0;
}

bool mdefSetupBlock::deleteAll() {
  return ::deleteOwnedItems(steps);
}

mdefSetupStep* mdefSetupBlock::append(mdefSetupStep* step) {
  return mdefListAppend(steps, step, "mdefSetupBlock");
}

mdefSetupStep* mdefSetupBlock::insertAt(int index, mdefSetupStep* step) {
  return mdefListInsert(steps, index, step, "mdefSetupBlock");
}

mdefSetupStep* mdefSetupBlock::get(int index) const {
  return mdefListGet(steps, index);
}

bool mdefSetupBlock::removeAt(int index) {
  return mdefListRemoveAt(steps, index);
}

int mdefSetupBlock::indexOf(const mdefSetupStep* step) const {
  return mdefListIndexOf(steps, step);
}

// "ch.fx" sits at index 4 and so gives 5, which scope maps to 2.
int mdefSetupBlock::kindOfKeyword(qoStr keyword) {
  for (int i = 0; i < 6; ++i)
    if (keyword == kSetupKindKeywords[i]) return i + 1;
  return 0;
}

mdefSetupBlock* mdefSetupBlock::fromSourceLine(const char* line) {
  qoStr keyword;
  qoStr nameText;
  qoStr textValue;
  const char* p = readTabField(line ? line : "", &keyword);
  int found = kindOfKeyword(keyword);
  if (found == 0) return nullptr;
  readTabField(readTabField(p, &nameText), &textValue);
  mdefSetupBlock* block = new (std::nothrow) mdefSetupBlock(found, nameText, textValue);
  if (!block) traceLog("E:%s:%d\n", "mdefSetupBlock", 131);
  return block;
}

mdefSetupStep* mdefSetupBlock::appendSourceLine(const char* line, const mdefSegmentList& sysSegments,
                                                const mdefSegmentList& chSegments) {
  int blockScope = scope();
  // A kind outside 1 to 6 has no list, so its steps keep their texts but get null references.
  const mdefSegmentList* segments = blockScope == 1 ? &sysSegments : (blockScope == 2 ? &chSegments : nullptr);
  mdefSetupStep* step = mdefSetupStep::fromSourceLine(line, segments);
  return step ? append(step) : nullptr;
}
