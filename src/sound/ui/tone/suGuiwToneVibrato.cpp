/*
 * Fits the shared list-and-values page to vibratos and adds one value of its own, the range. A
 * press on the range field opens a text edit under kRangeId; the finished text comes back through
 * editOwn, goes into the current vibrato and is then shown again from it. The layer holds the
 * records and is told of changes and removals; without a layer those calls answer null or false.
 */
#include "suGuiwToneVibrato.h"

#include <new>

#include "qoChoiceList.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "suTone.h"
#include "suValueNames.h"
#include "suVibratoTone.h"

typedef suGuiwModPage<suToneVibrato, suVibratoList, suGuiwVibratoList> suGuiwVibratoPageBase;

namespace {
// Order is what counts, as the ids are matched by position: rename, 1917, stands ahead of add,
// 1914.
const suGuiwModPageIds kVibratoIds = {
    suGuiwToneVibrato::kRenameId, suGuiwToneVibrato::kAddId,   suGuiwToneVibrato::kDuplicateId,
    suGuiwToneVibrato::kDeleteId, suGuiwToneVibrato::kRateId,  suGuiwToneVibrato::kDepthId,
    suGuiwToneVibrato::kTypeId,   suGuiwToneVibrato::kListenId, suGuiwToneVibrato::kPhaseId,
    suGuiwToneVibrato::kRandomId};
}  // namespace

suGuiwToneVibrato::suGuiwToneVibrato()
    : suGuiwVibratoPageBase("ﾋﾞﾌﾞﾗｰﾄﾀｲﾌﾟ", kVibratoIds, 0) {
  rangeLabel.setText("ﾚﾝｼﾞ");
  rangeLabel.setAlignment(1);
  rangeField.setId(kRangeId);
  showValues();
}

suGuiwToneVibrato::~suGuiwToneVibrato() {}

bool suGuiwToneVibrato::setOwner(qoColorSet* look) {
  suGuiwVibratoPageBase::setOwner(look);
  rangeLabel.setOwner(look);
  rangeField.setOwner(look);
  return true;
}

// With a row height of 20 and spacing 4, x2 is rect.x + 238 and the rows start 0, 24, 48 and 72
// below rect.y; the extra spacing puts the listen button at 100. The range label starts 10 past
// the depth slider's end, and its width of 35 ends where the field begins.
bool suGuiwToneVibrato::arrange() {
  suGuiwVibratoPageBase::arrange();
  const int s = spacing();
  const int r = rowHeight();
  const int x = rect.x + 160 + s;
  const int x2 = x + 70 + s;
  const int step = r + s;
  int y = rect.y;
  typeLabel.setBounds(x, y, 70, r);
  typeChooser.setBounds(x2, y, 90, r);
  y += step;
  rateLabel.setBounds(x, y, 70, r);
  rateField.setBounds(x2, y, 80, r);
  y += step;
  depthLabel.setBounds(x, y, 70, r);
  depthSlider.setBounds(x2, y, 160, r);
  rangeLabel.setBounds(x2 + 170, y, 35, r);
  rangeField.setBounds(x2 + 205, y, 50, r);
  y += step;
  phaseLabel.setBounds(x, y, 70, r);
  phaseField.setBounds(x2, y, 50, r);
  randomLabel.setBounds(x2 + 60, y, 40, r);
  randomToggle.setBounds(x2 + 100, y, 24, r);
  y += step + s;
  listenButton.setBounds(x2, y, 80, r);
  return true;
}

bool suGuiwToneVibrato::draw(qoDraw* target, int originX, int originY) {
  if (!suGuiwVibratoPageBase::draw(target, originX, originY)) return false;
  rangeLabel.draw(target, originX, originY);
  rangeField.draw(target, originX, originY);
  return true;
}

suVibratoList* suGuiwToneVibrato::records() { return layer ? &layer->vibratos : nullptr; }

bool suGuiwToneVibrato::tellChanged(suToneVibrato* item) {
  return layer ? layer->vibratoChanged(item) : false;
}

bool suGuiwToneVibrato::tellRemoved(suToneVibrato* item) {
  return layer ? layer->dropVibrato(item) : false;
}

// Null when the allocation or the setup fails; a voice that was allocated but not set up is
// deleted first.
suSource* suGuiwToneVibrato::makePreviewTone(suToneVibrato* item, double rate, double level) {
  suVibratoTone* voice = new (std::nothrow) suVibratoTone();
  if (!voice || !voice->setup(item, rate, level)) {
    traceLog("E:%s:%d\n", "suGuiwToneVibrato", __LINE__);
    delete voice;
    return nullptr;
  }
  return voice;
}

bool suGuiwToneVibrato::fillTypes(qoChoiceList& choices) {
  choices.clear();
  suValueNames names;
  for (int type = 1; type <= 2; ++type) choices.add(names.lfoShapeName(type), strFormat("%d", type), 0);
  return true;
}

qoStr suGuiwToneVibrato::typeName(int type) { return suValueNames().lfoShapeName(type); }

int suGuiwToneVibrato::pressOwnField(qoCtrlEvent* event) {
  if (!rangeField.hitTest(event->x, event->y)) return 0;
  return editElementOwnTextWithId(event->window, kRangeId, &rangeField) ? 1 : 0;
}

bool suGuiwToneVibrato::editOwn(int id, const qoStr& text) {
  if (id != kRangeId) return false;
  suToneVibrato* item = currentItem();
  double value = 0.0;
  // Text that cannot be read changes nothing, yet the answer is true, as the id was this page's.
  if (!item || !readField(text, 1.0, &value)) return true;
  item->setRange(value);
  applyChange();
  // Shown from the vibrato, so the field follows what setRange stored.
  showValues();
  return true;
}

// Two decimals, so 1.5 shows as "1.50"; blank without a vibrato.
bool suGuiwToneVibrato::showOwn(suToneVibrato* item) {
  return rangeField.setText(item ? strFormat("%.2lf", item->range) : qoStr(""));
}

bool suGuiwToneVibrato::enableOwn(suToneVibrato* item) { return rangeField.setDisabled(item == nullptr); }
