// The score's part list (made by kind through the part factory) and the
// bookkeeping that keeps the brackets' part ranges in step with it.
#include "qocScore.h"

#include <new>

#include "qoaSettings.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartConductor.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartSettings.h"
#include "qocPartSoundRef.h"
#include "qocScoreHost.h"

// The starting clef of a part by its clef code; none for other codes.
const char* qocScore::startingClefText(int clefCode) {
  static const char* const kClefTexts[] = {"clef.g",   "clef.f",   "clef.c",   "clef.perc",
                                       "clef.g.u", "clef.g.d", "clef.f.u", "clef.f.d"};
  return clefCode >= 1 && clefCode <= 8 ? kClefTexts[clefCode - 1] : nullptr;
}

// The sound-source kind of the settings: 1 MIDI modules, 2 built-in.
static int currentSoundKind() {
  qoaSettings* settings = qoaSettings::instance();
  return settings ? settings->clockMode : 1;
}

// Through the application, which also refreshes the window title, when this
// is the program's document.
static void markModified(qocScore* score) {
  qocScoreHost* app = qocScoreHost::instance();
  if (app && qocScore::instance() == score) {
    app->setModified(true);
  } else {
    score->modified = 1;
  }
}

static void beginScoreChange() {
  qocScoreHost* app = qocScoreHost::instance();
  if (app) app->suspendMeters();
}

static void endScoreChange() {
  qocScoreHost* app = qocScoreHost::instance();
  if (app) app->resumeMeters();
}

bool qocScore::deleteAllParts() {
  shownParts.clear();
  return ::deleteOwnedItems(parts);
}

qocPart* qocScore::createPart(int kind) {
  switch (kind) {
    case 1: return new (std::nothrow) qocPartConductor();
    case 2: return new (std::nothrow) qocPartNormal();
    case 3: return new (std::nothrow) qocPartDrum();
    default: return nullptr;
  }
}

qocPart* qocScore::appendPart(int kind) {
  qocPart* part = createPart(kind);
  if (part) parts.append(part);
  return part;
}

qocPart* qocScore::insertPart(int index, const qocPartSettings& settings,
                              const qocInstChoice* settingsArgument, qocPartSound* soundArgument) {
  if (index < 0 || index > parts.count()) return nullptr;
  qocPart* part = createPart(settings.kind);
  if (!part) return nullptr;
  part->setSoundKind(currentSoundKind());
  if (soundArgument) part->setActiveSound(soundArgument);
  part->applySettings(settings, settingsArgument);
  qocItemFactory* factory = qocItemFactory::instance();
  for (int b = 0; b < bars.count(); ++b) {
    qocPartBar* content = part->appendBar();
    if (!content || bars.get(b)->kind != 1) continue;
    // Every section head repeats the part's starting clef.
    const char* itemText = startingClefText(part->clefCode);
    qocItem* clef = itemText && factory ? factory->createFromText(itemText) : nullptr;
    if (!clef) continue;
    clef->startPos = 4;
    clef->startRow = part->clefPosition;
    content->addItem(clef);
    content->sortItems();
  }
  beginScoreChange();
  parts.insert(index, part);
  endScoreChange();
  part->setSoundKind(currentSoundKind());
  return part;
}

qocPart* qocScore::insertPartObject(int index, const qocPart* part) {
  if (!part || index < 0 || index > parts.count()) return nullptr;
  qocPart* copy = part->clone();
  if (!copy) return nullptr;
  // Every lyric entry the given part holds comes along (undo's copies keep
  // ranges and extension lines too).
  copy->copyAllLyricsFrom(*part);
  // A setting that is not in this score's lists is not kept, whichever of
  // the part's references (its own, a variation's, a drum's) points to it:
  // a part brought back by undo may still point to a setting deleted since.
  qoPtrList<qocPartSoundRef*> refs;
  copy->collectSoundRefs(refs);
  for (int i = 0; i < refs.count(); ++i) {
    qocPartSoundRef* ref = refs.get(i);
    if (ref->midiSetting && midiSettings.indexOf(ref->midiSetting) < 0) ref->forgetKind(1);
    if (ref->suSetting && builtinSettings.indexOf(ref->suSetting) < 0) ref->forgetKind(2);
  }
  // Bar clones leave the staff context behind: the clefs, keys and octave
  // lines in force at each bar are found again from bar 0.
  copy->propagateCarriedState(0);
  beginScoreChange();
  parts.insert(index, copy);
  endScoreChange();
  return copy;
}

qocPart* qocScore::getPart(int index) {
  if (index < 0 || index >= parts.count()) return nullptr;
  return parts.get(index);
}

bool qocScore::removePart(int index) {
  qocPart* part = getPart(index);
  if (!part) return false;
  beginScoreChange();
  for (int b = 0; b < part->barCount(); ++b) {
    releaseBarContent(part->bar(b));
    part->bar(b)->clear();
  }
  parts.removeAt(index);
  // The shown-parts view must not keep the deleted part.
  for (int i = shownParts.count() - 1; i >= 0; --i) {
    if (shownParts.get(i) == part) shownParts.removeAt(i);
  }
  delete part;
  endScoreChange();
  return true;
}

int qocScore::partIndex(const qocPart* part) {
  for (int i = 0; i < parts.count(); ++i) {
    if (parts.get(i) == part) return i;
  }
  return -1;
}

qocPart* qocScore::firstPart() {
  return parts.count() > 0 ? parts.get(0) : nullptr;
}

int qocScore::nextBracketStartPart(const qocBracket* bracket) {
  if (brackets.count() == 0) return 1;
  int lastPartIndex = parts.count() - 1;
  if (bracket) {
    return bracket->lastPart + 1 < lastPartIndex ? bracket->lastPart + 1 : bracket->lastPart;
  }
  for (int part = 1; part <= lastPartIndex; ++part) {
    bool covered = false;
    for (int i = 0; i < brackets.count() && !covered; ++i) {
      const qocBracket* b = brackets.at(i);
      covered = b->firstPart <= part && part <= b->lastPart;
    }
    if (!covered) return part;
  }
  return 1;
}

// The plain rule for one bracket and a part inserted at index.
static void shiftForInsertedPart(qocBracket* bracket, int index) {
  if (bracket->firstPart > index) {
    ++bracket->firstPart;
    ++bracket->lastPart;
  } else if (bracket->lastPart >= index) {
    ++bracket->lastPart;
  }
}

bool qocScore::bracketsOnPartInsertedPlain(int index) {
  for (int i = 0; i < brackets.count(); ++i) shiftForInsertedPart(brackets.at(i), index);
  return true;
}

bool qocScore::bracketsOnPartInserted(int index, bool after) {
  for (int i = 0; i < brackets.count(); ++i) {
    qocBracket* bracket = brackets.at(i);
    if (bracket->kind == 1) {
      shiftForInsertedPart(bracket, index);
    } else if (bracket->kind == 2) {
      if (index < bracket->firstPart || index > bracket->lastPart) {
        shiftForInsertedPart(bracket, index);
        continue;
      }
      // Inside a brace the neighbour on the inserting side decides.
      int neighbour = after ? index + 1 : index - 1;
      if (neighbour < bracket->firstPart) {
        ++bracket->firstPart;
        ++bracket->lastPart;
      } else if (neighbour <= bracket->lastPart) {
        ++bracket->lastPart;
      }
    }
  }
  return true;
}

bool qocScore::bracketsOnPartRemoved(int index) {
  for (int i = 0; i < brackets.count(); ++i) {
    qocBracket* bracket = brackets.at(i);
    if (bracket->firstPart > index) {
      --bracket->firstPart;
      --bracket->lastPart;
    } else if (bracket->lastPart >= index) {
      // A one-part bracket ends with its last part before its first; the
      // layout hides such a bracket.
      --bracket->lastPart;
    }
  }
  return true;
}

bool qocScore::setBracketValue(int bracketIndex, const qocBracket& bracket) {
  qocBracket* target = brackets.at(bracketIndex);
  if (!target) return false;
  target->copyFrom(bracket);
  markModified(this);
  return true;
}

bool qocScore::setBracketList(const qocBracketList& list) {
  brackets.copyFrom(list);
  markModified(this);
  return true;
}
