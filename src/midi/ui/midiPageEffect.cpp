/*
 * Drives two effect pages that show a block's current type, let the user pick another and keep the
 * widgets in step with it. The larger class methods forward to shared template bodies, and
 * overloads chosen by the entry's or type's static type supply the MSB/LSB or number handling.
 * Binding fills the fields, builds the type list and calls readType; a chosen row is written to
 * the type parameter, applied to the module or channel, and read back through the same readType.
 * While a type parameter is bound, it therefore decides which type is current.
 */
#include "midiPageEffect.h"

#include "mdefSetupBlock.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamSet.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "midiParamValues.h"
#include "qoTrace.h"
#include "qoWin.h"

// The two pages share every body; what tells them apart is how a type is
// stored in the type parameter, found again and applied, given by these
// overloads.

static int midiPageEffectValueOf(const mdefVarMsbLsbType* type) { return type->msb * 128 + type->lsb; }
static int midiPageEffectValueOf(const mdefVarNoType* type) { return type->number; }

// Undoes the packing of msb * 128 + lsb: MSB 3 and LSB 5 are stored as 389, and 389 / 128 gives 3
// while 389 % 128 gives 5. This holds only while the LSB stays below 128. Without a parameter set
// no type is found.
static const mdefVarMsbLsbType* midiPageEffectFind(const mdefVarMsbLsbControl* entry, int value) {
  return entry->paramSet ? entry->paramSet->findByMsbLsb(value / 128, value % 128) : nullptr;
}
static const mdefVarNoType* midiPageEffectFind(const mdefVarNoControl* entry, int value) {
  return entry->paramSet ? entry->paramSet->findByNumber(value) : nullptr;
}

static const qoPtrList<mdefVarMsbLsbType*>* midiPageEffectTypesOf(const mdefVarMsbLsbControl* entry) {
  return entry && entry->paramSet ? &entry->paramSet->types : nullptr;
}
static const qoPtrList<mdefVarNoType*>* midiPageEffectTypesOf(const mdefVarNoControl* entry) {
  return entry && entry->paramSet ? &entry->paramSet->types : nullptr;
}

// A channel takes precedence over the module; with neither the answer is false. The caller passes
// only the one that matches the page's level.
static bool midiPageEffectApply(midiModule* module, midiModuleChannel* channel, const mdefVarMsbLsbControl* entry) {
  if (channel) return channel->applyPairCommand(entry, true, false);
  return module ? module->applyEffectByMsbLsb(entry, true, false) : false;
}
static bool midiPageEffectApply(midiModule* module, midiModuleChannel* channel, const mdefVarNoControl* entry) {
  if (channel) return channel->applySingleCommand(entry, true, false);
  return module ? module->applyEffectByNumber(entry, true, false) : false;
}

// The shared bodies, over either page.
template <class Page>
static int midiPageEffectRowOf(Page& page) {
  // Rows are compared by pointer, so a type from another block's list gives -1 even if its number
  // and name are the same.
  if (!page.types) return -1;
  for (int i = 0; i < page.types->count(); ++i)
    if (page.types->get(i) == page.current) return i;
  return -1;
}

template <class Page>
static qoStr midiPageEffectCaption(Page& page) {
  if (!page.current) return qoStr("no effects");
  return strFormat("%03d %s", page.current->number, page.current->name.text());
}

template <class Page>
static bool midiPageEffectFillList(Page& page) {
  page.typeList.choices.clear();
  // The old current type may come from a previous binding, so it is dropped unless the new list
  // holds it; the loop then falls back to the first type.
  if (midiPageEffectRowOf(page) < 0) page.current = nullptr;
  const int count = page.types ? page.types->count() : 0;
  for (int i = 0; i < count; ++i) {
    const auto* type = page.types->get(i);
    page.typeList.choices.add(strFormat("%03d %s", type->number, type->name.text()), strFormat("%d", i), 0);
    if (!page.current) page.current = type;
  }
  page.caption.setText(page.typeCaption());
  return true;
}

template <class Page>
static bool midiPageEffectRead(Page& page) {
  // Without a type parameter or block nothing is touched, which lets the bind keep the type that
  // fillTypeList selected.
  if (!page.typeParam || !page.effect) return false;
  // A stored value that no type has leaves current null, even when fillTypeList had just chosen
  // the first type; the caption then reads "no effects".
  page.current = midiPageEffectFind(page.effect, page.typeParam->get(0));
  page.caption.setText(page.typeCaption());
  // The select block is sent through the module or through the channel, as the page's level says.
  // This also happens on binding, since the bind calls readType.
  if (const mdefSetupBlock* block = page.effect->selectBlock) {
    if (page.level == midiPageCtrlMap::kLevelModule && page.module)
      page.module->sendEntries(block->steps);
    else if (page.level == midiPageCtrlMap::kLevelChannel && page.channelState)
      page.channelState->sendGroup(block);
  }
  page.buildWidgets();
  page.layout();
  return true;
}

template <class Page>
static bool midiPageEffectChoose(Page& page, qoWin* window, int row, const char* tag) {
  if (!page.types || row < 0 || row >= page.types->count()) {
    traceLog("E:%s:%d\n", tag, 1);
    return false;
  }
  page.current = page.types->get(row);
  // Without a type parameter the choice stays on the page: the module has
  // nowhere to hold it.
  if (page.typeParam) {
    // The value has to be stored before readType runs, because readType looks the type up from the
    // parameter again and would otherwise return to the old one.
    page.typeParam->set(0, midiPageEffectValueOf(page.current));
    midiPageEffectApply(page.level == midiPageCtrlMap::kLevelModule ? page.module : nullptr,
                        page.level == midiPageCtrlMap::kLevelChannel ? page.channelState : nullptr, page.effect);
    page.readType();
  } else {
    page.caption.setText(page.typeCaption());
    page.buildWidgets();
    page.layout();
  }
  if (window) window->redraw();
  return true;
}

// The binding fields both levels share; then the type list and the held
// type.
template <class Page, class Entry>
static bool midiPageEffectBind(Page& page, int level, const qoRect& rect, int origin, const qoRect* area,
                               int captionWidth, midiModule* module, int portIndex, int channel,
                               const Entry* entry) {
  // The fields are filled in order of dependence: port needs module, channelState needs port and
  // level, and typeParam needs the entry together with module or channelState. Any of these
  // pointers may end up null.
  page.clearWidgets();
  page.level = level;
  page.captionWidth = captionWidth;
  page.module = module;
  page.definition = module ? &module->definition : nullptr;
  page.portIndex = portIndex;
  page.channel = channel;
  page.port = module ? module->portAt(portIndex) : nullptr;
  page.channelState = level == midiPageCtrlMap::kLevelChannel && page.port ? page.port->channelAt(channel) : nullptr;
  page.effect = entry;
  page.types = midiPageEffectTypesOf(entry);
  page.nameMap = entry ? entry->segMap : nullptr;
  page.typeParam = nullptr;
  if (entry && level == midiPageCtrlMap::kLevelModule && module)
    page.typeParam = module->entryOf(entry->selectSegment, entry->selectParam);
  else if (entry && page.channelState)
    page.typeParam = page.channelState->channelValues(entry->selectSegment, entry->selectParam);
  page.pageRect = rect;
  page.origin = origin;
  page.setPageArea(area ? *area : rect);
  // fillTypeList comes first and picks a fallback type; readType then replaces it with the one the
  // parameter holds and builds the widgets itself, so they are built below only when it answers
  // false.
  page.fillTypeList();
  if (!page.readType()) {
    // The page still shows the first type's controllers.
    page.buildWidgets();
    page.layout();
  }
  return true;
}

// ---- midiPageEffectMsbLsb

midiPageEffectMsbLsb::midiPageEffectMsbLsb()
    : effect(nullptr), types(nullptr), current(nullptr), definition(nullptr), port(nullptr),
      channelState(nullptr), typeParam(nullptr), origin(0) {}

midiPageEffectMsbLsb::~midiPageEffectMsbLsb() {}

bool midiPageEffectMsbLsb::typeChosen(qoWin* window, int row) {
  return midiPageEffectChoose(*this, window, row, "midiPageEffectMsbLsb");
}

int midiPageEffectMsbLsb::currentTypeRow() { return midiPageEffectRowOf(*this); }

qoStr midiPageEffectMsbLsb::typeCaption() { return midiPageEffectCaption(*this); }

int midiPageEffectMsbLsb::spareTypeQuery() { return current ? current->items.count() : 0; }

bool midiPageEffectMsbLsb::setPicked(midiGuiCtrl* widget) {
  picked = widget;
  return widget != nullptr;
}

const mdefCellList* midiPageEffectMsbLsb::typeControllers() { return current ? &current->layout : nullptr; }

const mdefCellList* midiPageEffectMsbLsb::commonControllers() { return effect ? &effect->layout : nullptr; }

bool midiPageEffectMsbLsb::fillTypeList() { return midiPageEffectFillList(*this); }

bool midiPageEffectMsbLsb::readType() { return midiPageEffectRead(*this); }

bool midiPageEffectMsbLsb::bindSystem(const qoRect& rect, int origin, const qoRect* area, int captionWidth,
                                      midiModule* module, const mdefVarMsbLsbControl* entry) {
  // Port 0 and channel 0 are fixed here; the channel number is stored, but no channel state is
  // looked up at this level.
  return midiPageEffectBind(*this, kLevelModule, rect, origin, area, captionWidth, module, 0, 0, entry);
}

bool midiPageEffectMsbLsb::bindChannel(const qoRect& rect, int origin, const qoRect* area, int captionWidth,
                                       midiModule* module, int port, int channel,
                                       const mdefVarMsbLsbControl* entry) {
  // A missing port or channel leaves typeParam null, so readType answers false and the page shows
  // the type that fillTypeList left current, without sending anything.
  return midiPageEffectBind(*this, kLevelChannel, rect, origin, area, captionWidth, module, port, channel, entry);
}

// ---- midiPageEffectNumber

midiPageEffectNumber::midiPageEffectNumber()
    : effect(nullptr), types(nullptr), current(nullptr), definition(nullptr), port(nullptr),
      channelState(nullptr), typeParam(nullptr), origin(0) {}

midiPageEffectNumber::~midiPageEffectNumber() {}

// The same template bodies serve here; the type of current selects the overload that stores the
// plain number instead of the packed pair.
bool midiPageEffectNumber::typeChosen(qoWin* window, int row) {
  return midiPageEffectChoose(*this, window, row, "midiPageEffectNumber");
}

int midiPageEffectNumber::currentTypeRow() { return midiPageEffectRowOf(*this); }

qoStr midiPageEffectNumber::typeCaption() { return midiPageEffectCaption(*this); }

int midiPageEffectNumber::spareTypeQuery() { return current ? current->items.count() : 0; }

bool midiPageEffectNumber::setPicked(midiGuiCtrl* widget) {
  picked = widget;
  return widget != nullptr;
}

const mdefCellList* midiPageEffectNumber::typeControllers() { return current ? &current->layout : nullptr; }

const mdefCellList* midiPageEffectNumber::commonControllers() { return effect ? &effect->layout : nullptr; }

bool midiPageEffectNumber::fillTypeList() { return midiPageEffectFillList(*this); }

bool midiPageEffectNumber::readType() { return midiPageEffectRead(*this); }

bool midiPageEffectNumber::bindSystem(const qoRect& rect, int origin, const qoRect* area, int captionWidth,
                                      midiModule* module, const mdefVarNoControl* entry) {
  return midiPageEffectBind(*this, kLevelModule, rect, origin, area, captionWidth, module, 0, 0, entry);
}

bool midiPageEffectNumber::bindChannel(const qoRect& rect, int origin, const qoRect* area, int captionWidth,
                                       midiModule* module, int port, int channel, const mdefVarNoControl* entry) {
  return midiPageEffectBind(*this, kLevelChannel, rect, origin, area, captionWidth, module, port, channel, entry);
}
